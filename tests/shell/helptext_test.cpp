// The help text: its lines as they must read character for character where
// look-alikes lurk, and the keys it names, tied to the keyboard map and the
// key table, so that a key moved in the map or renamed on the face cannot
// leave the help telling otherwise.
#include "input/keyboardmap.h"
#include "input/keytable.h"
#include "shell/helptext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace calc::shell {
namespace {

TEST(HelpText, LinesReadExactly) {
    ASSERT_EQ(kHelpLines.size(), 21u);
    EXPECT_EQ(kHelpLines[0], u"Управление калькулятором с клавиатуры.");
    EXPECT_EQ(kHelpLines[2], u"G - Ввод памяти, кнопка \u041F+"); // Latin G, Cyrillic П
    EXPECT_EQ(kHelpLines[6], u"C - Число в любой степени. Вводим число, ");
    EXPECT_EQ(kHelpLines[11], u"80 + 20% = 96");
    EXPECT_EQ(kHelpLines[12], u"Клавиша минус Num Lock \u2013 вычитание.");
    EXPECT_EQ(kHelpLines[14], u"Клавиша =  - Результат.");
    EXPECT_EQ(kHelpLines[16], u"Delete  - Сброс данных.");
    EXPECT_TRUE(kHelpLines[18].empty());
    EXPECT_FALSE(kHelpLines[19].empty());
    EXPECT_FALSE(kHelpLines[20].empty());
    for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
        if (i == 12) continue;
        EXPECT_EQ(kHelpLines[i].find(u'\u2013'), std::u16string_view::npos) << i;
    }
}

TEST(HelpText, JoinedWithTheGivenBreak) {
    const std::u16string unix = helpText(u"\n");
    const std::u16string windows = helpText(u"\r\n");
    EXPECT_EQ(std::count(unix.begin(), unix.end(), u'\n'), 20);
    EXPECT_EQ(windows.size(), unix.size() + 20);
    EXPECT_TRUE(unix.starts_with(std::u16string(kHelpLines[0]) + u"\n" +
                                 std::u16string(kHelpLines[1]) + u"\n"));
    EXPECT_TRUE(windows.ends_with(u"\r\n" + std::u16string(kHelpLines[20])));
}

// A line of the help and the key it speaks of: the keyboard code the line
// begins with, what the map does with it, and the caption of the face key
// it names (none where the line names no key of the face).
struct Mention {
    std::size_t line;
    std::u16string_view keyName;
    std::uint16_t code;
    std::optional<Key> key; // none: F1 closes
    std::u16string_view caption;
    bool doubleClick;
};

const Mention kMentions[] = {
    {2, u"G", 'G', Key::Store, u"\u041F+", false},
    {3, u"F", 'F', Key::Recall, u"\u041F", false},
    {4, u"H", 'H', Key::MemoryClear, u"\u041F+", true},
    {5, u"R", 'R', Key::Root, u"", false},
    {6, u"C", 'C', Key::Power, u"", false},
    {9, u"F1", 112, std::nullopt, u"", false},
    {14, u"Клавиша =", 187, Key::Equals, u"", false},
    {15, u"Клавиша ,", 188, Key::Comma, u"", false},
    {16, u"Delete", 46, Key::Clear, u"", false},
    {17, u"BackSpace", 8, Key::Backspace, u"", false},
};

TEST(HelpText, NamesTheKeysTheMapAndTheFaceHave) {
    for (const Mention& m : kMentions) {
        const std::u16string_view line = kHelpLines[m.line];
        SCOPED_TRACE(m.line);
        EXPECT_TRUE(line.starts_with(m.keyName));
        EXPECT_EQ(line[m.keyName.size()], u' ');
        const std::optional<ShortCut> row = FormShortCut(m.code);
        ASSERT_TRUE(row.has_value());
        if (!m.key) {
            EXPECT_EQ(row->action, ShortCut::Action::CloseMainWindow);
            continue;
        }
        EXPECT_EQ(row->action, ShortCut::Action::Press);
        EXPECT_EQ(row->key, *m.key);
        if (m.caption.empty()) continue;
        // The face key of that caption presses the same key, by a click or a
        // double click as the line says.
        EXPECT_TRUE(line.ends_with(u" " + std::u16string(m.caption)));
        bool found = false;
        for (const KeyDescription& face : kKeyTable) {
            if (face.caption != m.caption) continue;
            found = true;
            const std::optional<KeyAction> gesture =
                m.doubleClick ? face.doubleClick : std::optional<KeyAction>(face.click);
            ASSERT_TRUE(gesture.has_value());
            EXPECT_EQ(gesture->key, *m.key);
        }
        EXPECT_TRUE(found) << "no face key is captioned as the line says";
    }
}

} // namespace
} // namespace calc::shell

// The small rules every shell applies the same way: the error box's title from
// the executable's name, its text with the full stop, and where the main
// window first appears.
#include "engine/fault.h"
#include "shell/applicationtitle.h"
#include "shell/errorbox.h"
#include "shell/placement.h"

#include <gtest/gtest.h>

#include <string>

namespace calc::shell {
namespace {

// Drives three independent rules from tables: applicationTitle on a path, errorBoxText on a
// message, centredOnDesktop on a desktop and a window size. For each, a row type holds input and
// expected result, a PrintTo names the row, and a fixture runs one test per row. The rows share no
// state, so they can be added or reordered freely. One plain test also passes the messages of
// Fault through errorBoxText.
struct TitleRow {
    const char* name;
    std::u16string_view path;
    std::u16string_view title;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TitleRow. Without it a failure would show the row as raw bytes.
void PrintTo(const TitleRow& row, std::ostream* out) {
    *out << row.name;
}

// The name runs from after the last slash or backslash to the first full stop; its first character
// stays and the rest is lowered, so CALC.EXE gives CALC, then Calc. The leading X in the alphabet
// rows takes the place of that unchanged character, so that every letter after it is put through
// the lowering.
const TitleRow kTitles[] = {
    {"UpperCaseWithExtension", u"C:\\Programs\\CALC.EXE", u"Calc"},
    {"EverythingFromTheFirstFullStop", u"Calc.Tool.exe", u"Calc"},
    {"FirstCharacterUnchanged", u"/usr/bin/pocketcalc", u"pocketcalc"},
    {"RestLowered", u"build/PocketCalc", u"Pocketcalc"},
    {"ForwardSlashesOnWindows", u"C:/Programs/POCKETCALC.exe", u"Pocketcalc"},
    {"Cyrillic", u"/opt/КАЛЬК.exe", u"Кальк"},
    {"CyrillicIo", u"ЛЁД.exe", u"Лёд"},
    {"LatinOne", u"ÉCLAIR.exe", u"Éclair"},
    {"MultiplicationSignKept", u"A×B.exe", u"A×b"},
    {"Greek", u"ΑΒΓ.exe", u"Αβγ"},
    // Latin Extended-A: pairs with the capital on even codes, then on odd ones,
    // and the two that stand apart; small letters stay.
    {"LatinExtendedACapitalsEven", u"XĀāĞĲĶŊŒŶ", u"Xāāğĳķŋœŷ"},
    {"LatinExtendedACapitalsOdd", u"XĹĺĻŁŇŹŻŽ", u"Xĺĺļłňźżž"},
    {"LatinExtendedAApart", u"XİŸĸŉ", u"Xiÿĸŉ"},
    {"GreekWithTonos", u"XΆΈΉΊΌΎΏ", u"Xάέήίόύώ"},
    {"CyrillicBeyondRussian", u"XЀЏѠҊӀӁӐԮ", u"Xѐџѡҋӏӂӑԯ"},
    {"DigitsAndSigns", u"Calc-2_X.exe", u"Calc-2_x"},
    {"LeadingFullStop", u"/tmp/.hidden", u""},
    {"NoName", u"C:\\Programs\\", u""},
};

class ApplicationTitle : public testing::TestWithParam<TitleRow> {};

TEST_P(ApplicationTitle, FromTheExecutable) {
    EXPECT_EQ(applicationTitle(GetParam().path), GetParam().title);
}

// The row's name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, ApplicationTitle, testing::ValuesIn(kTitles),
                         [](const auto& row) { return std::string(row.param.name); });

struct FullStopRow {
    const char* name;
    std::u16string_view message;
    std::u16string_view text;
};

void PrintTo(const FullStopRow& row, std::ostream* out) {
    *out << row.name;
}

// "." is appended when the last character sorts above the full stop.
const FullStopRow kFullStops[] = {
    {"Letter", u"Floating point overflow", u"Floating point overflow."},
    {"Digit", u"value 5", u"value 5."},
    {"FullStopAlready", u"done.", u"done."},
    {"Comma", u"5,", u"5,"},
    {"Minus", u"5-", u"5-"},
    {"Apostrophe", u"'x'", u"'x'"},
    {"Slash", u"a/", u"a/."},
    {"Cyrillic", u"Нет числа", u"Нет числа."},
    {"Empty", u"", u""},
};

class ErrorBoxText : public testing::TestWithParam<FullStopRow> {};

// Apostrophe (0x27), comma (0x2C) and minus (0x2D) sort below the full stop (0x2E) and stay as
// they are, while the slash (0x2F) just after it gets one. An empty message has no last character
// and stays empty.
TEST_P(ErrorBoxText, FullStopWhereTheMessageEndsAboveIt) {
    EXPECT_EQ(errorBoxText(GetParam().message), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Rules, ErrorBoxText, testing::ValuesIn(kFullStops),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ErrorBoxText, TheFourFaults) {
    EXPECT_EQ(errorBoxText(Fault::conversion(u"--5").message()),
              u"'--5' is not a valid floating point value.");
    EXPECT_EQ(errorBoxText(Fault::conversion(u"").message()),
              u"'' is not a valid floating point value.");
    EXPECT_EQ(errorBoxText(Fault::invalidOperation().message()),
              u"Invalid floating point operation.");
    EXPECT_EQ(errorBoxText(Fault::divisionByZero().message()), u"Floating point division by zero.");
    EXPECT_EQ(errorBoxText(Fault::overflow().message()), u"Floating point overflow.");
}

struct PlacementRow {
    const char* name;
    Rect desktop;
    int outerWidth;
    int outerHeight;
    Point topLeft;
};

void PrintTo(const PlacementRow& row, std::ostream* out) {
    *out << row.name;
}

// Half the outer size is taken from the middle of the desktop: 512 - 163 = 349 across and 384 -
// 275 = 109 down for OneScreen. The desktop's own origin is added, so negative results are right
// where a screen lies left of or above the primary. A result before the desktop's left or top edge
// is moved to that edge, each axis on its own: 150 - 163 = -13 becomes 0 in the last row.
const PlacementRow kPlacements[] = {
    {"OneScreen", {0, 0, 1024, 768}, 326, 550, {349, 109}},
    {"OddSizesRoundDown", {0, 0, 1025, 769}, 327, 551, {349, 109}},
    // Each half rounded down on its own: 640 - 160, not (1280 - 321) / 2.
    {"OddDifferenceHalvesRoundedApart", {0, 0, 1280, 800}, 321, 521, {480, 140}},
    {"TwoScreensSideBySide", {0, 0, 3840, 1080}, 326, 550, {1757, 265}},
    {"ScreenLeftOfThePrimary", {-1920, 0, 3840, 1080}, 326, 550, {-163, 265}},
    {"ScreenAboveThePrimary", {0, -1080, 1920, 2160}, 326, 550, {797, -275}},
    {"DesktopSmallerThanTheWindow", {10, 20, 300, 400}, 326, 550, {10, 20}},
    {"NarrowerOnlyMovesLeftEdge", {0, 0, 300, 1080}, 326, 550, {0, 265}},
};

class CentredOnDesktop : public testing::TestWithParam<PlacementRow> {};

TEST_P(CentredOnDesktop, ByTheOuterSize) {
    const PlacementRow& row = GetParam();
    EXPECT_EQ(centredOnDesktop(row.desktop, row.outerWidth, row.outerHeight), row.topLeft);
}

INSTANTIATE_TEST_SUITE_P(Rules, CentredOnDesktop, testing::ValuesIn(kPlacements),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace calc::shell

/*
 * Holds the constant table of key areas and answers three lookups on it. findKeyArea scans the
 * rows for a name. The two token functions share a second array, filled from the same rows at
 * first use and indexed by key number: keyToken reads it by index, and keyFromToken searches it
 * and turns the index found back into a key. A token is therefore edited only in its table row,
 * and both directions follow.
 */
#include "input/keytable.h"

namespace calc {

namespace {

// The painted keys stand in six rows and four columns.
constexpr int kColumn1 = 11, kColumn2 = 89, kColumn3 = 167, kColumn4 = 246;
// Tops lie 52 or 53 pixels apart, so 40-pixel keys leave gaps of 12 or 13. The last row ends at
// pixel 475, above the help area, which starts at 483.
constexpr int kRow1 = 172, kRow2 = 225, kRow3 = 277, kRow4 = 330, kRow5 = 383, kRow6 = 436;

// Keys are 40 pixels tall; the last column is one pixel narrower.
constexpr Rect paintedAt(int left, int top) {
    // The last column is recognised by its left edge alone: paintedAt(kColumn4, kRow1) gives {246,
    // 172, 63, 40}.
    return {left, top, left == kColumn4 ? 63 : 64, 40};
}

// The token is a view of a string literal, which lives as long as the program, so the rows can
// keep it without owning it.
constexpr KeyAction press(Key key, std::string_view token) {
    return {key, token};
}

} // namespace

using enum Key;
using enum KeyStyle;

// clang-format off
const std::array<KeyDescription, 24> kKeyTable{{
    {"L1",  press(Digit1, "1"),         {}, {14, 280, 56, 33},  u"1",   Light, paintedAt(kColumn1, kRow3)},
    {"L2",  press(Digit2, "2"),         {}, {94, 280, 56, 33},  u"2",   Light, paintedAt(kColumn2, kRow3)},
    {"L3",  press(Digit3, "3"),         {}, {170, 280, 56, 33}, u"3",   Light, paintedAt(kColumn3, kRow3)},
    {"L4",  press(Digit4, "4"),         {}, {14, 334, 56, 33},  u"4",   Light, paintedAt(kColumn1, kRow4)},
    {"L5",  press(Digit5, "5"),         {}, {93, 334, 56, 33},  u"5",   Light, paintedAt(kColumn2, kRow4)},
    {"L6",  press(Digit6, "6"),         {}, {170, 334, 56, 33}, u"6",   Light, paintedAt(kColumn3, kRow4)},
    {"L7",  press(Digit7, "7"),         {}, {15, 387, 56, 33},  u"7",   Light, paintedAt(kColumn1, kRow5)},
    {"L8",  press(Digit8, "8"),         {}, {92, 387, 56, 33},  u"8",   Light, paintedAt(kColumn2, kRow5)},
    {"L9",  press(Digit9, "9"),         {}, {170, 387, 56, 33}, u"9",   Light, paintedAt(kColumn3, kRow5)},
    {"L0",  press(Digit0, "0"),         {}, {15, 440, 56, 33},  u"0",   Light, paintedAt(kColumn1, kRow6)},
    {"LZP", press(Comma, ","),          {}, {91, 440, 56, 33},  u",",   Dark,  paintedAt(kColumn2, kRow6)},
    {"LRV", press(Equals, "="),         {}, {169, 440, 56, 33}, u"=",   Dark,  paintedAt(kColumn3, kRow6)},
    {"LM",  press(Subtract, "-"),       {}, {250, 440, 56, 33}, u"-",   Dark,  paintedAt(kColumn4, kRow6)},
    {"LPL", press(Add, "+"),            {}, {250, 387, 56, 33}, u"+",   Dark,  paintedAt(kColumn4, kRow5)},
    {"LY",  press(Multiply, "*"),       {}, {250, 334, 56, 33}, u"*",   Dark,  paintedAt(kColumn4, kRow4)},
    {"LR",  press(Divide, "/"),         {}, {250, 280, 56, 33}, u"/",   Dark,  paintedAt(kColumn4, kRow3)},
    {"LPR", press(Percent, "%"),        {}, {249, 227, 56, 33}, u"%",   Dark,  paintedAt(kColumn4, kRow2)},
    {"LPA", press(Store, "store"),      press(MemoryClear, "mclear"),
                                            {170, 227, 56, 33}, u"П+",  Dark,  paintedAt(kColumn3, kRow2)},
    {"LPV", press(Recall, "recall"),    {}, {94, 227, 56, 33},  u"П",   Dark,  paintedAt(kColumn2, kRow2)},
    {"LZD", press(Backspace, "back"),   {}, {16, 227, 56, 33},  u"<-",  Dark,  paintedAt(kColumn1, kRow2)},
    {"LKK", press(Root, "root"),        {}, {14, 176, 56, 33},  u"√",   Dark,  paintedAt(kColumn1, kRow1)},
    {"LK",  press(Power, "pow"),        {}, {91, 176, 56, 33},  u"x²",  Dark,  paintedAt(kColumn2, kRow1)},
    {"LMP", press(Sign, "sign"),        {}, {170, 176, 56, 33}, u"+/-", Dark,  paintedAt(kColumn3, kRow1)},
    {"LC",  press(Clear, "C"),          {}, {249, 174, 56, 33}, u"C",   Red,   paintedAt(kColumn4, kRow1)},
}};
// clang-format on

const KeyDescription* findKeyArea(std::string_view name) {
    // The name is compared by its characters, case included. The pointer returned leads into the
    // constant table, so it stays valid and is not to be freed.
    for (const KeyDescription& row : kKeyTable)
        if (name == row.name) return &row;
    return nullptr;
}

namespace {

// Every key's token by its number, gathered once from the table: the clicks
// give 24 keys, the double click on П+ the memory clear.
const std::array<std::string_view, kKeyCount>& tokensByKey() {
    // The lambda runs once, at the first call; later calls return the same array.
    static const std::array<std::string_view, kKeyCount> tokens = [] {
        std::array<std::string_view, kKeyCount> out{};
        for (const KeyDescription& row : kKeyTable) {
            // The key's number is the slot, so two rows with one key would leave only the later
            // token. A key in no row keeps an empty view.
            out[static_cast<std::size_t>(row.click.key)] = row.click.token;
            // The LPA row fills two slots: Store with "store" and MemoryClear with "mclear".
            if (row.doubleClick)
                out[static_cast<std::size_t>(row.doubleClick->key)] = row.doubleClick->token;
        }
        return out;
    }();
    return tokens;
}

} // namespace

// The number of the key is used directly as an index, so it must lie below kKeyCount.
std::string_view keyToken(Key key) {
    return tokensByKey()[static_cast<std::size_t>(key)];
}

std::optional<Key> keyFromToken(std::string_view token) {
    // A slot that no row filled holds an empty view, which an empty token would match.
    if (token.empty()) return std::nullopt;
    const auto& tokens = tokensByKey();
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i] == token) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace calc

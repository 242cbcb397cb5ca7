/*
 * Cuts a program's file name out of its path and lowers everything after its first character. The
 * lowering takes one UTF-16 code unit at a time through a chain of range tests, where the first
 * match decides. No test reaches the surrogates, so characters beyond the Basic Multilingual Plane
 * pass through unchanged.
 */
#include "shell/applicationtitle.h"

namespace calc::shell {

namespace {

constexpr bool within(char16_t c, char16_t first, char16_t last) {
    return c >= first && c <= last;
}

// In these blocks the capitals and small letters alternate, the capital on an
// even code (or on an odd one where `capitalOdd`).
constexpr char16_t lowerOfPair(char16_t c, bool capitalOdd) {
    // With `capitalOdd` false, U+0100 is a capital and becomes U+0101, which itself comes back as
    // it is.
    const bool isCapital = ((c & 1U) != 0) == capitalOdd;
    return isCapital ? static_cast<char16_t>(c + 1) : c;
}

} // namespace

char16_t toLower(char16_t c) {
    auto shifted = [c](int by) { return static_cast<char16_t>(c + by); };
    if (within(c, u'A', u'Z')) return shifted(0x20);
    // U+00D7, the multiplication sign, lies among the letters; shifting it would give the division
    // sign U+00F7.
    if (within(c, u'\u00C0', u'\u00DE') && c != u'\u00D7') return shifted(0x20); // Latin-1
    // Must precede the pair rule below, which would turn U+0130 into the dotless U+0131.
    if (c == u'\u0130') return u'i';                                             // dotted capital I
    if (c == u'\u0178') return u'\u00FF';                                        // Y with diaeresis
    if (within(c, u'\u0100', u'\u0137') || within(c, u'\u014A', u'\u0177'))
        return lowerOfPair(c, false);
    if (within(c, u'\u0139', u'\u0148') || within(c, u'\u0179', u'\u017E'))
        return lowerOfPair(c, true);
    if (within(c, u'\u0391', u'\u03AB') && c != u'\u03A2') return shifted(0x20); // Greek
    if (c == u'\u0386') return u'\u03AC';
    if (within(c, u'\u0388', u'\u038A')) return shifted(0x25);
    if (c == u'\u038C') return u'\u03CC';
    if (within(c, u'\u038E', u'\u038F')) return shifted(0x3F);
    if (within(c, u'\u0400', u'\u040F')) return shifted(0x50); // Cyrillic Ѐ to Џ
    if (within(c, u'\u0410', u'\u042F')) return shifted(0x20); // А to Я
    if (within(c, u'\u0460', u'\u0481') || within(c, u'\u048A', u'\u04BF') ||
        within(c, u'\u04D0', u'\u052F'))
        return lowerOfPair(c, false);
    if (within(c, u'\u04C1', u'\u04CE')) return lowerOfPair(c, true);
    // This pair is not adjacent, so both ranges around it leave it out.
    if (c == u'\u04C0') return u'\u04CF';
    return c;
}

std::u16string applicationTitle(std::u16string_view executablePath) {
    const std::size_t slash = executablePath.find_last_of(u"/\\");
    std::u16string_view name =
        slash == std::u16string_view::npos ? executablePath : executablePath.substr(slash + 1);
    // Without a full stop, `find` gives npos and the whole name stays: "C:\Apps\CALC.v2.EXE"
    // leaves "CALC", which becomes "Calc".
    name = name.substr(0, name.find(u'.'));
    std::u16string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = toLower(title[i]);
    return title;
}

} // namespace calc::shell

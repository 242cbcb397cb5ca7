// The help text's background: the system's window colour where navy reads well
// on it, white where it would not.
#include "shell/helpbackground.h"

#include <gtest/gtest.h>

#include <string>

namespace calc::shell {
namespace {

// Fixes the scale of contrastRatio by pairs whose ratio is known, then feeds window colours
// through helpBackground. The parameterized test measures each colour it gets back with the same
// contrastRatio, so its last check means something only while the first test holds. The themes
// cover both outcomes: a colour handed back unchanged, and white in its place.
TEST(HelpBackground, ContrastRatioOfKnownPairs) {
    EXPECT_NEAR(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9); // either order
    EXPECT_NEAR(contrastRatio({10, 20, 30}, {10, 20, 30}), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kHelpTextColour, {255, 255, 255}), 16.0, 0.1);
    // A window this dark is almost as dark as the text, so the ratio falls to nearly 1; the
    // adwaitaDark row below expects white for the same colour.
    EXPECT_NEAR(contrastRatio(kHelpTextColour, {36, 36, 36}), 1.03, 0.01);
    // Green weighs most and blue least in luminance.
    EXPECT_GT(contrastRatio({0, 255, 0}, {0, 0, 0}), contrastRatio({255, 0, 0}, {0, 0, 0}));
    // Black is the second colour throughout, so the ratios rank the channels by luminance alone.
    EXPECT_GT(contrastRatio({255, 0, 0}, {0, 0, 0}), contrastRatio({0, 0, 255}, {0, 0, 0}));
}

struct Theme {
    const char* name;
    Rgb window;
    Rgb expected;
};

class HelpBackgroundOfTheme : public testing::TestWithParam<Theme> {};

TEST_P(HelpBackgroundOfTheme, KeepsALightWindowColourAndOtherwiseTakesWhite) {
    const Rgb got = helpBackground(GetParam().window);
    const Rgb& wanted = GetParam().expected;
    EXPECT_EQ(got.red, wanted.red);
    EXPECT_EQ(got.green, wanted.green);
    EXPECT_EQ(got.blue, wanted.blue);
    // Checked on the result, not the input: navy on navy would give 1, but the white that replaces
    // it gives about 16.
    EXPECT_GE(contrastRatio(kHelpTextColour, got), kLeastHelpContrast);
}

// Navy on grey 136 is just above 4.5:1, on grey 135 just below.
INSTANTIATE_TEST_SUITE_P(Themes, HelpBackgroundOfTheme,
                         testing::Values(Theme{"white", {255, 255, 255}, {255, 255, 255}},
                                         Theme{"lightYellow", {255, 255, 225}, {255, 255, 225}},
                                         Theme{
                                             "greyJustReadable", {136, 136, 136}, {136, 136, 136}},
                                         Theme{"greyJustTooDark", {135, 135, 135}, {255, 255, 255}},
                                         Theme{"adwaitaDark", {36, 36, 36}, {255, 255, 255}},
                                         Theme{"highContrastBlack", {0, 0, 0}, {255, 255, 255}},
                                         Theme{"navyItself", {0, 0, 128}, {255, 255, 255}}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace calc::shell

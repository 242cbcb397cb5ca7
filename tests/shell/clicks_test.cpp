// What a point of the main window hits, and which mouse gestures make a
// click: a left press and release on the same area, the memory-store key's
// double click, nothing for the right and middle buttons; at 96 dots per inch
// and at a scaled resolution.
#include "input/facelayout.h"
#include "shell/clicktracker.h"
#include "shell/hittest.h"
#include "shell/signlabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calc::shell {
namespace {

// Scales both edges and halves the distance between the results, instead of scaling the width, so
// the point lies within the pixels the scaled area really covers. L1 starts at 14 and is 56 wide:
// at 144 dpi its edges become 21 and 105, which puts the centre at 21 + 84 / 2 = 63.
Point centreOf(const Rect& r, int dpi = 96) {
    return {
        scaledEdge(r.left, dpi) + (scaledEdge(r.left + r.width, dpi) - scaledEdge(r.left, dpi)) / 2,
        scaledEdge(r.top, dpi) + (scaledEdge(r.top + r.height, dpi) - scaledEdge(r.top, dpi)) / 2};
}

// The names are compared as text through string_view, since == on two char pointers would compare
// addresses. A name not handled in the first three branches must be a key area's, because the
// lookup result is dereferenced without a check.
Point centreOf(const char* name, int dpi = 96) {
    if (std::string_view(name) == "Label1") return centreOf(kHelpArea, dpi);
    if (std::string_view(name) == "LP") return centreOf(kLP.rect, dpi);
    // A spot on the bare face, close to the left border; HitTest checks at 96 dpi that {3, 150}
    // hits no area.
    if (std::string_view(name) == "face") return {3, scaledEdge(150, dpi)};
    return centreOf(findKeyArea(name)->area, dpi);
}

TEST(HitTest, EveryAreaAtItsCentreAndItsEdges) {
    // The help area has the last index, so the bound is inclusive.
    for (int area = 0; area <= kHelpAreaIndex; ++area) {
        const Rect& r = areaRect(area);
        EXPECT_EQ(areaAt(centreOf(r)), area);
        EXPECT_EQ(areaAt({r.left, r.top}), area);
        // right() and bottom() are the last pixels inside the area, not the first ones past it.
        EXPECT_EQ(areaAt({r.right(), r.bottom()}), area);
        // Just outside, the test asks only for a different result than this area, so a
        // neighbouring area would pass as well as none.
        EXPECT_NE(areaAt({r.left - 1, r.top}), area);
        EXPECT_NE(areaAt({r.right() + 1, r.bottom()}), area);
        EXPECT_NE(areaAt({r.right(), r.bottom() + 1}), area);
    }
    // The display, the dot and the bare face take no click.
    for (const Point p : {centreOf(kLP.rect), centreOf(kShape1Rect), Point{3, 150}, Point{-1, 0}})
        EXPECT_EQ(areaAt(p), kNoArea);
}

TEST(HitTest, ScaledEdgesRoundAsWindowsDoes) {
    EXPECT_EQ(scaledEdge(267, 144), 401); // 400.5 rounds up
    EXPECT_EQ(scaledEdge(14, 120), 18);   // 17.5
    EXPECT_EQ(scaledEdge(-3, 144), -5);   // -4.5 away from zero
    EXPECT_EQ(scaledEdge(70, 96), 70);
    // L1 spans x 14 to 69 at 96 dpi, 21 to 104 at 144 dpi.
    EXPECT_EQ(areaAt({104, 420}, 144), 0);
    // The first pixel past L1 is its scaled end, 70 * 144 / 96 = 105. Its left edge scales to 21,
    // so 20 falls just before it.
    EXPECT_EQ(areaAt({105, 420}, 144), kNoArea);
    EXPECT_EQ(areaAt({20, 420}, 144), kNoArea);
}

// The corners are inclusive, and one pixel further left or right loses the hand.
TEST(HitTest, PointingHandOverTheHelpAreaOnly) {
    EXPECT_TRUE(pointingHandAt({72, 483}));
    EXPECT_TRUE(pointingHandAt({248, 507}));
    EXPECT_FALSE(pointingHandAt({71, 490}));
    EXPECT_FALSE(pointingHandAt({249, 490}));
    EXPECT_FALSE(pointingHandAt(centreOf("L0")));
    EXPECT_TRUE(pointingHandAt({372, 990}, 192));
    // The area's top edge, 483, doubles to 966 at 192 dpi, so 965 is one pixel too high.
    EXPECT_FALSE(pointingHandAt({372, 965}, 192));
}

// The panel covers x 11 to 307 and y 24 to 104, both ends included. At 192 dpi its left edge moves
// to 22, which leaves 21 outside.
TEST(HitTest, DisplayPanel) {
    EXPECT_TRUE(onDisplayPanel({11, 24}));
    EXPECT_TRUE(onDisplayPanel({307, 104}));
    EXPECT_FALSE(onDisplayPanel({308, 60}));
    EXPECT_FALSE(onDisplayPanel({100, 105}));
    EXPECT_FALSE(onDisplayPanel({10, 60}));
    EXPECT_TRUE(onDisplayPanel({22, 48}, 192));
    EXPECT_FALSE(onDisplayPanel({21, 48}, 192));
}

// The indexes are the ones areaAt returns: 0 is L1, whose name here is the digit on it.
TEST(HitTest, AccessibleNames) {
    EXPECT_EQ(accessibleName(0), u"1");
    EXPECT_EQ(accessibleName(17), u"П+");
    EXPECT_EQ(accessibleName(kHelpAreaIndex), u"Справка");
}

// An empty sign is measured as a single space. Only the corner scales with the resolution, 267 to
// 401 and 118 to 177 at 144 dpi; the measured size is taken over unchanged.
TEST(SignLabel, KeepsItsCornerAndTakesItsTextsSize) {
    EXPECT_EQ(signLabelMeasuredText(u""), u" ");
    EXPECT_EQ(signLabelMeasuredText(u"*"), u"*");
    EXPECT_EQ(signLabelRect({12, 41}), (Rect{267, 118, 12, 41}));
    EXPECT_EQ(signLabelRect({18, 62}, 144), (Rect{401, 177, 18, 62}));
}

using Kind = MouseEvent::Kind;
using Button = MouseButton;

// The area is held by name and turned into a point only when the test runs, so one row serves
// every resolution.
struct Action {
    Kind kind;
    const char* area; // a key area's name, "Label1", "LP" or "face"
    Button button = Button::Left;
};

// The clicks are listed in the order they must come; an empty list means that the whole gesture
// makes none. In a double click, the DoubleClick event stands in place of the second Press and has
// its own Release.
struct GestureRow {
    const char* name;
    std::vector<Action> actions;
    std::vector<Click> clicks;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GestureRow; failures then show the row's name.
void PrintTo(const GestureRow& row, std::ostream* out) {
    *out << row.name;
}

const Click k7{Click::Kind::Key, Key::Digit7};
const Click k8{Click::Kind::Key, Key::Digit8};
const Click kHelp{Click::Kind::HelpArea};

// clang-format off
const GestureRow kGestures[] = {
    {"Click", {{Kind::Press, "L7"}, {Kind::Release, "L7"}}, {k7}},
    {"HelpArea", {{Kind::Press, "Label1"}, {Kind::Release, "Label1"}}, {kHelp}},
    {"PressOn8ReleaseOn9", {{Kind::Press, "L8"}, {Kind::Release, "L9"}}, {}},
    {"PressOnTheFaceReleaseOn9", {{Kind::Press, "face"}, {Kind::Release, "L9"}}, {}},
    {"PressOn9ReleaseOnTheDisplay", {{Kind::Press, "L9"}, {Kind::Release, "LP"}}, {}},
    {"ReleaseWithoutPress", {{Kind::Release, "L7"}}, {}},
    {"DoubleClickTypesOneDigit",
     {{Kind::Press, "L7"}, {Kind::Release, "L7"}, {Kind::DoubleClick, "L7"}, {Kind::Release, "L7"}},
     {k7}},
    {"DoubleClickOnStoreStoresThenClears",
     {{Kind::Press, "LPA"}, {Kind::Release, "LPA"}, {Kind::DoubleClick, "LPA"}, {Kind::Release, "LPA"}},
     {{Click::Kind::Key, Key::Store}, {Click::Kind::Key, Key::MemoryClear}}},
    {"DoubleClickOnTheHelpAreaOpensOnce",
     {{Kind::Press, "Label1"}, {Kind::Release, "Label1"}, {Kind::DoubleClick, "Label1"},
      {Kind::Release, "Label1"}},
     {kHelp}},
    {"RightButton", {{Kind::Press, "L7", Button::Right}, {Kind::Release, "L7", Button::Right}}, {}},
    {"MiddleButton", {{Kind::Press, "L7", Button::Middle}, {Kind::Release, "L7", Button::Middle}}, {}},
    {"RightDoubleClickOnStore",
     {{Kind::Press, "LPA", Button::Right}, {Kind::Release, "LPA", Button::Right},
      {Kind::DoubleClick, "LPA", Button::Right}, {Kind::Release, "LPA", Button::Right}},
     {}},
    {"RightClickDuringALeftPress",
     {{Kind::Press, "L8"}, {Kind::Press, "L7", Button::Right}, {Kind::Release, "L7", Button::Right},
      {Kind::Release, "L8"}},
     {k8}},
    {"RightReleaseEndsNoLeftPress", {{Kind::Press, "L8"}, {Kind::Release, "L8", Button::Right}}, {}},
};
// clang-format on

class Gestures : public testing::TestWithParam<std::tuple<GestureRow, int>> {};

// One tracker handles the whole row, as a release is judged by the press before it. It must have
// the same resolution as the points, or they would be tested against areas of another scale.
TEST_P(Gestures, MakeTheirClicks) {
    const auto& [row, dpi] = GetParam();
    ClickTracker tracker;
    tracker.setResolution(dpi);
    std::vector<Click> clicks;
    for (const Action& action : row.actions) {
        const Click click =
            tracker.handle({action.kind, action.button, centreOf(action.area, dpi)});
        // Events that complete no click are dropped, so a row fixes which clicks come and in what
        // order, but not which event gives each.
        if (click.kind != Click::Kind::None) clicks.push_back(click);
    }
    EXPECT_EQ(clicks, row.clicks);
}

INSTANTIATE_TEST_SUITE_P(Clicks, Gestures,
                         testing::Combine(testing::ValuesIn(kGestures), testing::Values(96, 144)),
                         [](const auto& row) {
                             // Test names must be unique, and every row runs at two resolutions,
                             // so the dpi is appended: "ClickAt96", "ClickAt144".
                             return std::string(std::get<0>(row.param).name) + "At" +
                                    std::to_string(std::get<1>(row.param));
                         });

// A release back inside the pressed area, anywhere in it, clicks; one just
// outside does not.
TEST(Clicks, ReleaseInsideThePressedArea) {
    const Rect& l1 = findKeyArea("L1")->area;
    ClickTracker tracker;
    tracker.handle({Kind::Press, Button::Left, {l1.left, l1.top}});
    EXPECT_EQ(tracker.handle({Kind::Release, Button::Left, {l1.right(), l1.bottom()}}),
              (Click{Click::Kind::Key, Key::Digit1}));
    // The release above ended the first gesture, so the same tracker needs a new press before the
    // second case.
    tracker.handle({Kind::Press, Button::Left, {l1.left, l1.top}});
    EXPECT_EQ(tracker.handle({Kind::Release, Button::Left, {l1.right() + 1, l1.bottom()}}),
              Click{});
}

// After cancel() the release must act as if nothing had been pressed, even though it lands on the
// same key.
TEST(Clicks, CancelledPressMakesNoClick) {
    ClickTracker tracker;
    tracker.handle({Kind::Press, Button::Left, centreOf("L7")});
    tracker.cancel();
    EXPECT_EQ(tracker.handle({Kind::Release, Button::Left, centreOf("L7")}), Click{});
}

} // namespace
} // namespace calc::shell

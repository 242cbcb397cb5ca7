// The face is scaled down from the nearest larger prebuilt picture by
// averaging; these pictures are small enough to work out by hand.
#include "windows/boxfilter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace {

using calc::win::boxFilter;
using calc::win::Pixels;

// A grey level in all three channels.
constexpr std::uint32_t grey(std::uint32_t level) {
    return level << 16 | level << 8 | level;
}

Pixels row(std::initializer_list<std::uint32_t> pixels) {
    return {static_cast<int>(pixels.size()), 1, pixels};
}

TEST(BoxFilter, SameSizeKeepsEveryPixel) {
    const Pixels picture{3, 2, {0x102030, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000}};
    EXPECT_EQ(boxFilter(picture, 3, 2).data, picture.data);
}

TEST(BoxFilter, HalvingAveragesEachTwoByTwoBlock) {
    const Pixels checker{
        4, 2, {grey(0), grey(255), grey(10), grey(10), grey(255), grey(0), grey(20), grey(30)}};
    const Pixels half = boxFilter(checker, 2, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0), grey(128)); // 127.5 rounds up
    EXPECT_EQ(half.at(1, 0), grey(18));  // 17.5
}

// Three pixels into two: each target pixel covers one and a half source pixels.
TEST(BoxFilter, PartlyCoveredPixelsCountByTheirShare) {
    const Pixels two = boxFilter(row({grey(0), grey(90), grey(180)}), 2, 1);
    EXPECT_EQ(two.at(0, 0), grey(30));  // (0 + 90 / 2) / 1.5
    EXPECT_EQ(two.at(1, 0), grey(150)); // (90 / 2 + 180) / 1.5
    // The same down a column.
    const Pixels column{1, 3, {grey(0), grey(90), grey(180)}};
    const Pixels tall = boxFilter(column, 1, 2);
    EXPECT_EQ(tall.at(0, 0), grey(30));
    EXPECT_EQ(tall.at(0, 1), grey(150));
}

TEST(BoxFilter, ChannelsDoNotMix) {
    const Pixels half = boxFilter(row({0xFF0000, 0x0000FF}), 1, 1);
    EXPECT_EQ(half.at(0, 0), 0x800080U); // red and blue at 127.5 each
}

// A flat area, such as the face's background, keeps its exact colour at any
// ratio, larger or smaller.
TEST(BoxFilter, FlatAreaKeepsItsColour) {
    constexpr std::uint32_t face = 0x4B49D8;
    Pixels flat{13, 7, {}};
    flat.data.assign(13 * 7, face);
    for (const auto& [width, height] : {std::pair{8, 5}, std::pair{12, 6}, std::pair{20, 11}}) {
        const Pixels resized = boxFilter(flat, width, height);
        ASSERT_EQ(resized.data.size(), static_cast<std::size_t>(width * height));
        for (std::uint32_t pixel : resized.data)
            ASSERT_EQ(pixel, face) << width << "x" << height;
    }
}

// Above the largest prebuilt scale the picture is enlarged: a target pixel
// straddling two source pixels takes some of each.
TEST(BoxFilter, EnlargingBlendsOnlyWhereTargetPixelsStraddle) {
    const Pixels wide = boxFilter(row({grey(0), grey(60)}), 3, 1);
    EXPECT_EQ(wide.at(0, 0), grey(0));
    EXPECT_EQ(wide.at(1, 0), grey(30));
    EXPECT_EQ(wide.at(2, 0), grey(60));
}

} // namespace

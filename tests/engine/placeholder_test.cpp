/*
 * Keys 2, divide, 3 and equals must show 0,6666666, cut, not rounded.
 */
#include "engine/calculator.h"

#include <gtest/gtest.h>

TEST(Calculator, TwoThirds)
{
    calc::Calculator c;
    for (auto k : {calc::Key::Digit2, calc::Key::Divide, calc::Key::Digit3, calc::Key::Equals})
        c.press(k);
    EXPECT_EQ(c.LP(), u"0,6666666");
}

/*
 * Checks feltPensHeight() against a table of screen heights: the result is whole 32-pixel pens, as
 * 15 * 32 = 480 for 601, and stops at 24 pens.
 */
#include "painting/left_panel.h"

#include <gtest/gtest.h>

using namespace quilla;

TEST(LeftPanel, TheFeltPensFillTheScreenInWholePensUpToTwentyFour)
{
    const struct {
        int screen, height;
    } cases[] = {
        {600, 448},  // 14 pens: one fewer on a small screen
        {601, 480},  // 15
        {768, 640},  // 20
        {800, 672},  // 21
        {875, 736},  // 23
        {876, 768},  // 24, the most
        {1440, 768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(feltPensHeight(c.screen), c.height) << c.screen;
}

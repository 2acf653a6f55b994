/*
 * Works out the pen column's height.
 */
#include "painting/left_panel.h"

#include <algorithm>

namespace quilla {

int feltPensHeight(int screenHeightPx)
{
    constexpr int kPen = 32;
    // Height 768 leaves 660, which is 20 whole pens or 640 pixels.
    int height = std::max(0, screenHeightPx - 44 - 64) / kPen * kPen;
    height = std::min(height, 24 * kPen);
    if (screenHeightPx < 601)
        height -= kPen;
    return std::max(0, height);
}

}  // namespace quilla

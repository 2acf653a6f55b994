/*
 * Scales a page to the largest size that fits the free part of the screen, centres it along the
 * side with room to spare, and derives the shadow from the result.
 */
#include "page_items/page_fit.h"

#include "common/numbers.h"

namespace quilla {

PageFit fitPageToScreen(PageRoom room, int screenWidthPx, int screenHeightPx, int widthMm, int heightMm,
                        int toolsPanelWidth, int toolbarHeight)
{
    const int freeW = nearestInt(screenWidthPx - toolsPanelWidth - 32 - 88) + room.extraWidth;
    const int freeH = nearestInt(screenHeightPx - toolbarHeight - 32 - 16);

    PageFit fit;
    // Guards the divisions below; the caller then gets empty rectangles and a scale of 1.
    if (widthMm <= 0 || heightMm <= 0 || freeW <= 0 || freeH <= 0)
        return fit;
    double left = 0, top = 0;
    int w = 0, h = 0;
    // A page narrower in proportion than the room is limited by height: 210 x 297 mm in 1600 x
    // 1000 pixels gives a scale of 1000 / 297, about 3.37.
    if (static_cast<double>(widthMm) / heightMm < static_cast<double>(freeW) / freeH) {
        fit.pageScale = static_cast<float>(freeH) / heightMm;
        h = wholePart(heightMm * fit.pageScale);
        w = wholePart(widthMm * fit.pageScale);
        left = toolsPanelWidth + (freeW - w) / 2.0;
        top = toolbarHeight + 8;
        if (room.richTextRow)
            top += 30;
    } else {
        fit.pageScale = static_cast<float>(freeW) / widthMm;
        h = wholePart(heightMm * fit.pageScale);
        w = wholePart(widthMm * fit.pageScale);
        left = toolsPanelWidth + 16;
        top = (freeH - h) / 2.0 + toolbarHeight;
    }
    fit.paper = QRectF(left, top, w, h);
    fit.shadow = fit.paper.translated(8, 8);
    return fit;
}

}  // namespace quilla

// Fits a template's page into the part of the screen the general editor
// leaves free for it.
#pragma once

#include <QRectF>

namespace quilla {

struct PageFit {
    QRectF paper;
    QRectF shadow;
    float pageScale = 1.0f;
};

// What a kind's page leaves room for beside and above it: extraWidth more
// pixels across (less when negative, for a panel of its own), and the
// rich-text row above a page that is as high as the room.
struct PageRoom {
    int extraWidth = 0;
    bool richTextRow = false;
};

// toolsPanelWidth and toolbarHeight are the width of the window's left
// panel and the height of its title bar, pixels.
PageFit fitPageToScreen(PageRoom room, int screenWidthPx, int screenHeightPx, int widthMm, int heightMm,
                        int toolsPanelWidth, int toolbarHeight);

}  // namespace quilla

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

// kind is the document kind; toolsPanelWidth and toolbarHeight are the
// width of the window's left panel and the height of its title bar, pixels.
PageFit fitPageToScreen(int kind, int screenWidthPx, int screenHeightPx, int widthMm, int heightMm,
                        int toolsPanelWidth, int toolbarHeight);

}  // namespace quilla

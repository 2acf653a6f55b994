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
// general editor's left panel width and title bar height, in pixels.
PageFit fitPageToScreen(int kind, int screenWidthPx, int screenHeightPx, int widthMm, int heightMm,
                        int toolsPanelWidth, int toolbarHeight);

}  // namespace quilla

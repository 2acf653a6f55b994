// Fits a template's page into the part of the screen the general editor
// leaves free for it.
#pragma once

#include <QRectF>

namespace quilla {

// The general editor's title bar height and left tools panel width, pixels.
inline constexpr int kGeneralToolbarHeight = 44;
inline constexpr int kGeneralToolsPanelWidth = 106;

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

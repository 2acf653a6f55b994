// Fits the page of the Anywhere, circle, table and comic-strip editors
// to the screen.
#pragma once

#include "shell/document_kind.h"

#include <QRectF>

namespace quilla {

struct EditorContext;
class EditorWindow;

struct PaperFit {
    bool fitted = false;  // false for kinds without a rule of their own: only the shadow moves
    QRectF paper;
    QRectF shadow;
    float pageScale = 0.0f;
};

// kind is the current document kind; current is where the page is now (the
// circle keeps its top, other kinds without a rule keep everything).
PaperFit computePaperFit(DocumentKind kind, int screenWidthPx, int screenHeightPx, int widthMm, int heightMm,
                         const QRectF& current);

// Records the page size, fits and places the page and its shadow of window and
// sets the page scale.
void fitPaperToWindow(EditorContext& ctx, EditorWindow& window, int widthMm, int heightMm);

}  // namespace quilla

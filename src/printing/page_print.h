// One copy of the general editor's page drawn on paper: the border, the
// pictures (masks drawn into copies, never into the child's pictures), the
// texts and rich texts written again in the paper's fonts so that each takes
// the same share of its box as on the screen, and the lines and boxes that
// only paper shows.
#pragma once

#include <QSizeF>

class QPainter;

namespace quilla {

struct EditorContext;
class GeneralEditor;

// What the page's copy is drawn with: scale printer units per screen pixel,
// the page zoom and the printable area in printer units.
struct PagePrintScale {
    double scale = 1;
    double zoom = 1;
    QSizeF printable;
};

// The pen width of a paper line from its thickness as the layout gave it:
// the nearest whole number (halves to even), at least 1.
int printedLineWidth(const QString& thickness);

// Draws one copy of the page of window on paper. Throws std::runtime_error
// when part of the page cannot be drawn (a mask picture that cannot be read).
void drawPageCopy(EditorContext& ctx, GeneralEditor& window, QPainter& paper, const PagePrintScale& print);

class PrintSurface;

// Prints ctx.print.numCopies copies of the general page on surface, in the
// print job's frame; false when the job failed (the child has seen the
// printer message).
bool printPage(EditorContext& ctx, GeneralEditor& window, PrintSurface& surface);

}  // namespace quilla

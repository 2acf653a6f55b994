// One copy of the general editor's page drawn on paper: the border, the
// pictures (masks drawn into copies, never into the child's pictures), the
// texts and rich texts written again in the paper's fonts so that each takes
// the same share of its box as on the screen, and the lines and boxes that
// only paper shows.
#pragma once

#include <QSizeF>

class QFont;
class QPainter;
class QString;

namespace quilla {

struct EditorContext;
class GeneralEditor;
class PrintJob;

// The pen width of a paper line from its thickness as the layout gave it:
// the nearest whole number (halves to even), at least 1.
int printedLineWidth(const QString& thickness);

class PrintSurface;

// The font size factor that gives a text on paper the share of its box (of
// boxWidth screen pixels) that the sample word "Testy" has on the screen,
// scale being the printer units per screen pixel.
float paperFontScale(const QFont& font, int boxWidth, QPainter& paper, double scale);

// Draws one copy of the page of window on sheet, at the job's scales. Throws
// std::runtime_error when part of the page cannot be drawn (a mask picture
// that cannot be read).
void drawPageCopy(EditorContext& ctx, GeneralEditor& window, PrintSurface& sheet, const PrintJob& job);

// Prints ctx.print.numCopies copies of the general page on surface, in the
// print job's frame; false when the job failed (the child has seen the
// printer message).
bool printPage(EditorContext& ctx, GeneralEditor& window, PrintSurface& surface);

// The child's own layout on paper, each copy with its ring of border tiles,
// the picture boxes that show and then the rich texts that show; nothing else
// of the page prints. A picture brought in from a file prints from that file,
// sharp whatever its size on the screen; a file that can no longer be read
// prints the screen's picture instead, without a word.
bool printAdvancedPage(EditorContext& ctx, GeneralEditor& window, PrintSurface& surface);

}  // namespace quilla

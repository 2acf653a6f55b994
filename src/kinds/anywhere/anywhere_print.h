// The Anywhere page on paper: the painting 10 mm in from the top and
// left of the printable area, whatever its place on the screen, and over it
// every free text that shows and whose centre lies on the page, written at
// its place measured from the painting's corner.
#pragma once

#include <QRect>
#include <QSize>

namespace quilla {

struct EditorContext;
class AnywhereEditor;
class PrintJob;
class PrintSurface;

// The printer length of the 10 mm margin: 10/297 of the printable width on a
// landscape sheet, 10/210 on a portrait one, times the page zoom, to the
// nearest whole unit.
int anywhereMargin(double printableWidth, bool landscape, double zoom);

// True when the centre of a text box (its place measured from the painting's
// corner) lies on the page: from 0 to the page picture's width and height,
// both bounds included.
bool textCentreOnPage(const QRect& textBox, const QSize& page);

// One copy of the page at the job's print scale, margin printer units in.
void drawAnywhereCopy(EditorContext& ctx, AnywhereEditor& page, PrintSurface& sheet, const PrintJob& job,
                           int margin);

// Prints ctx.print.numCopies copies in the print job's frame; false when the
// job failed (the child has seen the printer message).
bool printAnywherePage(EditorContext& ctx, AnywhereEditor& page, PrintSurface& surface);

}  // namespace quilla

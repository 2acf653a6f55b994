// The comic strip on paper: one picture of its page as the child sees it,
// panels and bubbles together (the handles and the selection frame left
// out), trimmed by 8 mm of page on every side and printed 8 mm in from the
// sheet's corner, landscape for a page wider than it is high.
#pragma once

#include <QImage>
#include <QSize>

namespace quilla {

struct EditorContext;
class PrintJob;
class PrintSurface;

// The page's picture less 8 mm of page (pageScale pixels a millimetre) on
// every side; the right and bottom edges are taken inclusively, as the page
// is cropped by its corners.
QImage trimmedComicPage(const QImage& page, double pageScale);

// Draws one copy: the trimmed picture at 8 mm from the sheet's corner,
// 281 x 194 mm on a page wider than it is high, 194 x 281 mm otherwise.
void drawComicCopy(const QImage& trimmed, QSize paper, double pageScale, PrintSurface& sheet, const PrintJob& job);

// Prints ctx.print.numCopies copies of page (the page as the screen shows
// it, paper pixels) in the print job's frame; false when the job failed
// (the child has seen the printer message).
bool printComicPage(EditorContext& ctx, const QImage& page, double pageScale, PrintSurface& surface);

}  // namespace quilla

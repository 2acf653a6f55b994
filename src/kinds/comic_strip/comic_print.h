// The comic strip on paper: one picture of its page as the child sees it,
// panels and bubbles together (the handles and the selection frame left
// out), trimmed by 8 mm of page on every side and printed 8 mm in from the
// sheet's corner, landscape for a page wider than it is high. The bubbles'
// texts go over the picture at the printer's resolution.
#pragma once

#include "printing/page_texts.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace quilla {

struct EditorContext;
class PrintJob;
class PrintSurface;

// The part of a page of this size (paper pixels) left after 8 mm of page
// (pageScale pixels a millimetre) on every side; the right and bottom edges
// are taken inclusively, as the page is cropped by its corners. Empty when
// nothing is left.
QRect trimmedComicRect(QSize page, double pageScale);
// The page's picture cut to that part.
QImage trimmedComicPage(const QImage& page, double pageScale);

// Draws one copy: the trimmed page at 8 mm from the sheet's corner, 281 x
// 194 mm on a page wider than it is high, 194 x 281 mm otherwise, its texts
// at the sheet's resolution.
void drawComicCopy(const PictureWithTexts& page, double pageScale, PrintSurface& sheet, const PrintJob& job);

// Prints ctx.print.numCopies copies of page (the page as the screen shows
// it, one picture pixel a paper pixel, with the bubbles' texts apart) in the
// print job's frame; false when the job failed (the child has seen the
// printer message).
bool printComicPage(EditorContext& ctx, const PictureWithTexts& page, double pageScale, PrintSurface& surface);

}  // namespace quilla

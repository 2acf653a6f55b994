// A laid-out page drawn on paper: the border, the pictures (masks drawn
// into copies, never into the child's pictures), the texts and rich texts
// written again in the paper's fonts so that each takes the same share of
// its box as on the screen, and the lines and boxes that only paper shows.
// The kinds' print routines are made of these.
#pragma once

#include "page_items/text_drawing.h"
#include "printing/border_print.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QVector>
#include <functional>

class QFont;
class QPainter;
class QString;

namespace quilla {

struct EditorContext;
struct PageItemModel;
class PageItems;
class PrintJob;

// The pen width of a paper line from its thickness as the layout gave it:
// the nearest whole number (halves to even), at least 1.
int printedLineWidth(const QString& thickness);

class PrintSurface;

// The font size factor that gives a text on paper the share of its box (of
// boxWidth screen pixels) that the sample word "Testy" has on the screen,
// scale being the printer units per screen pixel.
float paperFontScale(const QFont& font, int boxWidth, QPainter& paper, double scale);

// What goes round the page on paper: nothing, the ring of border tiles, or
// the tiles the shaped border's map marks.
enum class PaperBorder { None, Ring, Map };

// How a kind's page goes on paper: its border, and "^" numbered on a page of
// several copies.
struct PageOnPaper {
    PaperBorder border = PaperBorder::None;
    CopyMark copyMark = CopyMark::Kept;
};

// Draws one copy of the laid-out page of window on sheet, at the job's
// scales: the border, the pictures that show (masks drawn into copies), the
// texts, the rich texts that show, and the lines and boxes. Throws
// std::runtime_error when part of the page cannot be drawn (a mask picture
// that cannot be read).
void drawPageCopy(EditorContext& ctx, PageItems& window, const PageOnPaper& how, PrintSurface& sheet,
                  const PrintJob& job);

// Draws one copy on a sheet of the job.
using CopyRoutine = std::function<void(PrintSurface&, const PrintJob&)>;
// Prints ctx.print.numCopies copies of a page whose paper shows
// paperPicture pixels on the screen, in the print job's frame, each drawn by
// drawCopy; false when the job failed (the child has seen the printer
// message).
bool printPageCopies(EditorContext& ctx, QSize paperPicture, PrintSurface& surface, const CopyRoutine& drawCopy);

// The pieces the pages' drawings share: a screen rectangle at s printer
// units a pixel, a border's tiles at their places, the page's border sizes,
// and the rich texts that show written at the job's scale.
QRectF scaledRect(const QRect& r, double s);
void drawBorderTiles(PrintSurface& sheet, const QImage& tile, const QVector<QRectF>& places);
PrintedBorder printedBorder(const PageItemModel& page);
void writeRichTexts(PageItems& window, CopyMark mark, PrintSurface& sheet, const PrintJob& job, float textScale);

}  // namespace quilla

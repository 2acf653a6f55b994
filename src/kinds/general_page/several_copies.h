// The sheet of several copies: a grid of the same page on one landscape A4
// sheet, the copies numbered in reading order where a text holds "^". The
// grid's arithmetic, one copy drawn into a picture, the sheet drawn with its
// dotted cut lines (the panel's preview, the PNG picture) and the print, all
// without windows, so they are checked directly.
#pragma once

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVector>

class QPainter;
class QTextEdit;

namespace quilla {

struct EditorContext;
struct PageContext;
class PageItems;
class PrintSurface;

// The copies a side: the scroll bar's range, and the value below which each
// change of it ticks "Auto".
inline constexpr int kFewestCopiesPerSide = 2;
inline constexpr int kMostCopiesPerSide = 15;
inline constexpr int kAutoRefreshBelow = 5;
// The copies along the sheet's other side, which follow from the page's
// proportions, are at most this many: the narrowest page of the kind's
// templates (50 x 180 mm) gives 78 at 15 copies a side. A page stretched
// further by a file takes no more, so a sheet holds at most 1200 copies.
inline constexpr int kMostCopiesAlong = 80;

// The panel's preview: A4 landscape at a pixel a millimetre. The PNG
// picture: three pixels a millimetre, with the same margin in pixels.
inline constexpr QSize kPreviewSheetSize{297, 210};
inline constexpr QSize kPictureSheetSize{891, 630};
inline constexpr int kSheetMarginPx = 10;

// How the copies lie on a sheet. A landscape page (wider than high) takes
// copiesPerSide across and as many rows as fit; any other page takes
// copiesPerSide down and as many columns as fit. The grid starts at the
// margin and is not centred: what the whole copies leave over stays at the
// right or bottom edge. The copies along the other side are at most
// kMostCopiesAlong; the strip past them stays free.
struct CopiesGrid {
    int rows = 0;
    int columns = 0;
    float copyWidth = 0;
    float copyHeight = 0;
    float margin = 0;

    int count() const { return rows * columns; }
    // The cell of row r and column c, from 0, in the sheet's units.
    QRectF cell(int r, int c) const { return QRectF(margin + c * copyWidth, margin + r * copyHeight, copyWidth, copyHeight); }
};

// sheet: the usable width and height; page: the page's size on the screen.
CopiesGrid copiesGrid(int copiesPerSide, QSizeF sheet, float margin, QSizeF page);

// The cut lines: rows + 1 across and columns + 1 down, each from edge to
// edge of the sheet through the margins.
QVector<QLineF> cutLines(const CopiesGrid& grid, QSizeF sheet);

// The size of one copy on paper, whole millimetres with the fraction
// dropped, as the title bar shows it: "138 x 97 mm". On the preview a
// pixel is a millimetre of the printed sheet.
QString copySizeReadout(const CopiesGrid& grid);

// What a copy is drawn from: the page's size on the screen, its tiled
// border as the page shows it (null without one), every picture box shown
// or hidden with its mask drawn into a copy of its picture, and every text
// box, shown or hidden. Rich texts, the lines and boxes only paper shows,
// handles and a shaped border's map are left out.
struct PageForCopies {
    struct Picture {
        QRect place;  // on the page
        QImage image;
    };
    QSize page;
    QImage border;
    QVector<Picture> pictures;
    QVector<const QTextEdit*> texts;
    float textScale = 1.0f;  // the paper text scale, as a factor
};

// The page of window as its copies draw it. Throws LayoutError when a mask
// picture cannot be read; the child's pictures are never changed.
PageForCopies pageForCopies(const PageContext& ctx, PageItems& window);

// Whether any text of the page holds "^", so that every copy is drawn with
// its own number.
bool pageIsNumbered(const PageForCopies& page);

// One copy of the page drawn at size on white: the border stretched over
// it, the pictures at their places in index order, then the texts, each
// keeping the share of its box that the word "Testy" has on the screen,
// "^" written as copyNumber.
QImage renderCopy(const PageForCopies& page, QSize size, int copyNumber);
// The same in two parts: the picture without the texts, and the texts
// written on painter over a copy of size (a printer plays them at its own
// resolution).
QImage renderCopyPictures(const PageForCopies& page, QSize size);
void writeCopyTexts(const PageForCopies& page, QSize size, int copyNumber, QPainter& painter);

// What drawing a sheet did.
struct SheetOfCopies {
    CopiesGrid grid;
    int copiesRendered = 0;  // 1 for a page without "^", one a cell otherwise
};

// Draws the sheet of copies over the whole of sheet (cleared to white) with
// the margin of kSheetMarginPx: one copy rendered at the cell size rounded
// to whole pixels and stretched into every cell, or each copy rendered with
// its number 1, 2, ... in reading order, then the dotted grey cut lines.
SheetOfCopies drawSheetOfCopies(QImage& sheet, const PageForCopies& page, int copiesPerSide);

// The sheet as a picture of kPictureSheetSize, for the PNG file.
QImage sheetOfCopiesPicture(const PageForCopies& page, int copiesPerSide);

// The size a copy is rendered at for printing, from the page's size on the
// screen: the page times factor over the copies a side, fractions dropped;
// but a third of the page when a third (tested on the width alone, at 0.33)
// is wider than that.
QSize printedCopyPictureSize(QSizeF page, float factor, int copiesPerSide);

// Prints ctx.print.numCopies sheets of copies of window's page on a
// landscape sheet, whatever the page's shape: the grid with a 10 mm margin,
// each copy stretched from a picture of printedCopyPictureSize, the numbers
// running on from sheet to sheet, each copy's texts written at the
// printer's resolution, and the dotted grey cut lines. False when
// the job failed (the child has seen the printer message).
bool printSheetsOfCopies(EditorContext& ctx, PageItems& window, PrintSurface& surface);

}  // namespace quilla

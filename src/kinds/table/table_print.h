// The table on paper, from its plain data: the title (unless it still reads
// the "Title" a new table starts with), every cell's picture part with its
// text written under it at the whole cell's width, then the grid over them.
// Everything is placed by the table's geometry on its page of screen pixels,
// times the job's print scale.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace quilla {

struct EditorContext;
struct PrintPen;
struct TableDocument;
struct TableGeometry;
class PrintJob;
class PrintSurface;

// True unless the title is exactly the placeholder "Title" (case counts).
bool tableTitlePrints(const QString& title);

// The title's box on a page of paper pixels: half the page wide and centred,
// a margin down, and nine tenths of the room above the first row high.
QRect tableTitleBox(QSize paper, const TableGeometry& geometry);

// The pen of the grid: 10 printer units, black and solid, whatever the texts
// were written in.
PrintPen tableGridPen();

// Draws one copy of table, whose page shows paperPicture pixels on the
// screen, on sheet at the job's print scale; textScale multiplies every font
// size (the print text scale, 1 for the size shown).
void drawTableCopy(const TableDocument& table, QSize paperPicture, float textScale, PrintSurface& sheet,
                   const PrintJob& job);

// Prints ctx.print.numCopies copies of table, one sheet each, in the print
// job's frame, landscape when the page is wider than high; false when the
// job failed (the child has seen the printer message).
bool printTable(EditorContext& ctx, const TableDocument& table, QSize paperPicture, PrintSurface& surface);

}  // namespace quilla

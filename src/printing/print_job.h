// The frame every print routine runs in: the busy pointer, the orientation,
// the scales, the copies loop, the end of the job and the printer message
// when anything fails.
#pragma once

#include <QSizeF>
#include <functional>

namespace quilla {

struct PageContext;
struct ShellContext;
class PrintSurface;

enum class PrintOrientation { FromPaper, Portrait, Landscape };

struct PrintJobPlan {
    QSizeF paperPicture;  // the document's paper picture in screen pixels
    // FromPaper: landscape when the paper picture is wider than it is high.
    PrintOrientation orientation = PrintOrientation::FromPaper;
    float scaleFactor = 1.0f;  // a routine's own factor on printScale
    // Runs after the orientation is set and before the printable width is read.
    std::function<void(PrintSurface&)> prepare;
    // Draws one copy; ctx.print.sheetNumber is the copy's number.
    std::function<void(PrintSurface&)> drawCopy;
};

// Prints ctx.print.numCopies copies, each followed by a page break, and ends
// the job. On any failure the job is dropped, the printer message is shown
// and false comes back; the busy pointer is restored either way.
bool runPrintJob(PageContext& ctx, PrintSurface& surface, const PrintJobPlan& plan);

// True when the surface's page has gone past the sheet the job expects:
// ctx.print.sheetNumber, or twice that for a "6b" leaflet, whose copies take
// two sheets each.
bool printerPastLimit(const ShellContext& ctx, int page);

}  // namespace quilla

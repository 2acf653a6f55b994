// The frame every print routine runs in: the busy pointer, the orientation,
// the scales, the copies loop, the end of the job and the printer message
// when anything fails. What belongs to one job (the sheet being printed, its
// scales, whether the printer has gone past it) lives in its PrintJob, which
// the drawing routines receive.
#pragma once

#include "page_items/text_drawing.h"

#include <QSizeF>
#include <functional>

namespace quilla {

struct PageContext;
class PrintSurface;

enum class PrintOrientation { FromPaper, Portrait, Landscape };

// One print job's sheet in progress, as the drawing routines and the text
// writers see it.
class PrintJob : public TextSheet {
public:
    // sheetsPerCopy: how many sheets of the printer one copy takes.
    explicit PrintJob(const PrintSurface& surface, int sheetsPerCopy = 1);

    int sheetNumber = 1;          // the copy being printed, from 1; the copies loop runs on it
    int copyOnSheet = 1;          // the copy being drawn on a sheet of several copies, which "^" writes
    float printScale = 1.0f;      // printer units per screen pixel of the paper picture
    float printTextScale = 1.0f;  // twips per page millimetre on the screen
    float unitsPerMm = 1.0f;      // printer units per page millimetre, for routines that place by millimetres
    double pageZoom = 1.0;        // the page scale chosen for printing, as a factor

    int copyNumber() const override { return copyOnSheet; }
    // True once the printer has moved past the sheets of the copy being printed.
    bool printerPastSheet() const override;

private:
    const PrintSurface& surface_;
    int sheetsPerCopy_ = 1;
};

struct PrintJobPlan {
    QSizeF paperPicture;  // the document's paper picture in screen pixels
    // FromPaper: landscape when the paper picture is wider than it is high.
    PrintOrientation orientation = PrintOrientation::FromPaper;
    float scaleFactor = 1.0f;  // a routine's own factor on the print scale
    int sheetsPerCopy = 1;     // two for a folded leaflet, whose copies take two sheets each
    // One copy whatever the copies asked for, its sheets broken by drawCopy
    // itself: the frame adds no break of its own, and the end of the job
    // ends the last sheet (a break just before it adds no blank sheet).
    bool printsOnce = false;
    // Runs after the orientation is set and before the printable width is read.
    std::function<void(PrintSurface&)> prepare;
    // Draws one copy; job.sheetNumber is the copy's number.
    std::function<void(PrintSurface&, const PrintJob& job)> drawCopy;
};

// The print scale of a job on surface, once its sheet is turned: printer
// units per screen pixel of a paper picture paperWidth wide, at the page zoom
// and with a routine's own factor.
float jobPrintScale(const PrintSurface& surface, double paperWidth, double pageZoom, float scaleFactor = 1.0f);

// Prints ctx.print.numCopies copies, each followed by a page break (or one
// copy as it breaks itself, for a plan that prints once), and ends the job. On any failure the job is dropped, the printer message is shown
// and false comes back; the busy pointer is restored either way.
bool runPrintJob(PageContext& ctx, PrintSurface& surface, const PrintJobPlan& plan);

}  // namespace quilla

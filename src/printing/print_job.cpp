/*
 * Runs a print job around the plan's callbacks. drawJob sets the orientation, lets the plan
 * prepare the surface, works out the scales and draws the copies; this order matters, since the
 * scale depends on the printable width that the first two steps may change. Failures leave drawJob
 * as exceptions or show in the surface's failed state, and runPrintJob turns both into one message
 * and false.
 */
#include "printing/print_job.h"

#include "page_items/page_context.h"
#include "printing/print_surface.h"
#include "shell/modal_dialogs.h"

#include <algorithm>

namespace quilla {

namespace {

bool printsLandscape(const PrintJobPlan& plan)
{
    switch (plan.orientation) {
    case PrintOrientation::Portrait:
        return false;
    case PrintOrientation::Landscape:
        return true;
    case PrintOrientation::FromPaper:
        break;
    }
    // A square paper picture prints as portrait.
    return plan.paperPicture.width() > plan.paperPicture.height();
}

void drawJob(PageContext& ctx, PrintSurface& surface, const PrintJobPlan& plan)
{
    surface.setLandscape(printsLandscape(plan));
    if (plan.prepare)
        plan.prepare(surface);
    // jobPrintScale divides by this width, so a missing one stops the job before it opens.
    if (plan.paperPicture.width() <= 0)
        throw PrintFailure(QStringLiteral("The page to print has no width."));
    PrintJob job(surface, plan.sheetsPerCopy);
    job.pageZoom = ctx.print.pageZoom();
    job.printScale = jobPrintScale(surface, plan.paperPicture.width(), job.pageZoom, plan.scaleFactor);
    ctx.program.drawScale = ctx.page.pageScale;
    job.printTextScale = ctx.print.twipsPerPixelX * ctx.program.drawScale;

    surface.open();
    if (plan.printsOnce) {
        if (plan.drawCopy)
            plan.drawCopy(surface, job);
    } else {
        // With numCopies at 0 nothing is drawn, yet the job is still opened and ended.
        for (job.sheetNumber = 1; job.sheetNumber <= ctx.print.numCopies; ++job.sheetNumber) {
            if (plan.drawCopy)
                plan.drawCopy(surface, job);
            surface.newPage();
        }
    }
    surface.end();
    surface.setFont(QFont(QStringLiteral("Arial"), 8));
}

}  // namespace

bool runPrintJob(PageContext& ctx, PrintSurface& surface, const PrintJobPlan& plan)
{
    ctx.sys.setBusyPointer(true);
    bool printed = false;
    try {
        drawJob(ctx, surface, plan);
        printed = !surface.failed();
    } catch (...) {
        // Whatever failed, the job goes no further.
    }
    if (!printed)
        surface.abort();
    // The pointer comes back before the message, so the child can press OK.
    ctx.sys.setBusyPointer(false);
    if (!printed)
        showInfo(ctx, ctx.lang.translate(QStringLiteral("There seems to be some problem with your Printer.")));
    return printed;
}

float jobPrintScale(const PrintSurface& surface, double paperWidth, double pageZoom, float scaleFactor)
{
    // A printable width of 4800, a zoom of 0.5 and a picture 800 wide give 3 units per pixel,
    // before the routine's own factor.
    return static_cast<float>(surface.printableSize().width() * pageZoom / paperWidth) * scaleFactor;
}

PrintJob::PrintJob(const PrintSurface& surface, int sheetsPerCopy)
    : surface_(surface), sheetsPerCopy_(std::max(1, sheetsPerCopy))
{
}

// With two sheets per copy, copy 3 takes sheets 5 and 6, so this turns true at page 7.
bool PrintJob::printerPastSheet() const { return surface_.pageNumber() > sheetNumber * sheetsPerCopy_; }

}  // namespace quilla

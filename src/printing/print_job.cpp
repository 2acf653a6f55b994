#include "printing/print_job.h"

#include "page_items/page_context.h"
#include "printing/print_surface.h"
#include "shell/document_kind.h"
#include "shell/modal_dialogs.h"

#include <utility>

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
    return plan.paperPicture.width() > plan.paperPicture.height();
}

// Gives the text writers the guard for the length of the job, and puts back
// what was there before.
class PastLimitGuard {
public:
    PastLimitGuard(PageContext& ctx, const PrintSurface& surface) : print_(ctx.print)
    {
        previous_ = std::exchange(print_.printerPastLimit,
                                  [&ctx, &surface] { return printerPastLimit(ctx, surface.pageNumber()); });
    }
    ~PastLimitGuard() { print_.printerPastLimit = std::move(previous_); }
    PastLimitGuard(const PastLimitGuard&) = delete;
    PastLimitGuard& operator=(const PastLimitGuard&) = delete;

private:
    PrintState& print_;
    std::function<bool()> previous_;
};

void drawJob(PageContext& ctx, PrintSurface& surface, const PrintJobPlan& plan)
{
    surface.setLandscape(printsLandscape(plan));
    if (plan.prepare)
        plan.prepare(surface);
    if (plan.paperPicture.width() <= 0)
        throw PrintFailure(QStringLiteral("The page to print has no width."));
    PrintState& print = ctx.print;
    print.printScale = static_cast<float>(surface.printableSize().width() * print.pageZoom()
                                          / plan.paperPicture.width()) * plan.scaleFactor;
    ctx.program.drawScale = ctx.page.pageScale;
    print.printTextScale = print.twipsPerPixelX * ctx.program.drawScale;

    surface.open();
    for (print.sheetNumber = 1; print.sheetNumber <= print.numCopies; ++print.sheetNumber) {
        if (plan.drawCopy)
            plan.drawCopy(surface);
        surface.newPage();
    }
    surface.end();
    surface.setFont(QFont(QStringLiteral("Arial"), 8));
}

}  // namespace

bool runPrintJob(PageContext& ctx, PrintSurface& surface, const PrintJobPlan& plan)
{
    ctx.sys.setBusyPointer(true);
    bool printed = false;
    {
        PastLimitGuard guard(ctx, surface);
        try {
            drawJob(ctx, surface, plan);
            printed = !surface.failed();
        } catch (...) {
            // Whatever failed, the job goes no further.
        }
    }
    if (!printed)
        surface.abort();
    // The pointer comes back before the message, so the child can press OK.
    ctx.sys.setBusyPointer(false);
    if (!printed)
        showInfo(ctx, ctx.lang.translate(QStringLiteral("There seems to be some problem with your Printer.")));
    return printed;
}

bool printerPastLimit(const ShellContext& ctx, int page)
{
    int expected = ctx.print.sheetNumber;
    if (ctx.program.documentKind == kindLeaflet && ctx.leaflet.leafletStyle == QLatin1String("6b"))
        expected = 2 * ctx.print.sheetNumber;
    return page > expected;
}

}  // namespace quilla

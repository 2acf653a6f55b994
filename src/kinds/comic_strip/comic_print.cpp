#include "kinds/comic_strip/comic_print.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QRectF>

namespace quilla {

namespace {

// The A4 sheet less an 8 mm margin on either side, millimetres.
constexpr double kMarginMm = 8;
constexpr double kLongSideMm = 281;
constexpr double kShortSideMm = 194;

}  // namespace

QImage trimmedComicPage(const QImage& page, double pageScale)
{
    const int left = nearestInt(kMarginMm * pageScale);
    const int right = nearestInt(page.width() - kMarginMm * pageScale);
    const int bottom = nearestInt(page.height() - kMarginMm * pageScale);
    if (right < left || bottom < left)
        return QImage();
    return page.copy(QRect(QPoint(left, left), QPoint(right, bottom)));
}

void drawComicCopy(const QImage& trimmed, QSize paper, double pageScale, PrintSurface& sheet, const PrintJob& job)
{
    const bool landscape = paper.width() > paper.height();
    const double unitsPerMm = pageScale * static_cast<double>(job.printScale);
    const double corner = kMarginMm * unitsPerMm;
    const int width = static_cast<int>((landscape ? kLongSideMm : kShortSideMm) * unitsPerMm);
    const int height = static_cast<int>((landscape ? kShortSideMm : kLongSideMm) * unitsPerMm);
    if (!trimmed.isNull())
        sheet.drawImage(QRectF(corner, corner, width, height), trimmed);
}

bool printComicPage(EditorContext& ctx, const QImage& page, double pageScale, PrintSurface& surface)
{
    const QImage trimmed = trimmedComicPage(page, pageScale);
    PrintJobPlan plan;
    plan.paperPicture = QSizeF(page.size());
    plan.orientation = PrintOrientation::FromPaper;
    plan.drawCopy = [&](PrintSurface& sheet, const PrintJob& job) {
        drawComicCopy(trimmed, page.size(), pageScale, sheet, job);
    };
    return runPrintJob(ctx, surface, plan);
}

}  // namespace quilla

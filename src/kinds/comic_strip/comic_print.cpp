/*
 * Prints the strip's page: printComicPage hands a plan to runPrintJob, and drawComicCopy draws
 * each copy from the part of the page that trimmedComicRect leaves.
 */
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
// 297 - 16 = 281 for the long side and 210 - 16 = 194 for the short one.
constexpr double kLongSideMm = 281;
constexpr double kShortSideMm = 194;

}  // namespace

QRect trimmedComicRect(QSize page, double pageScale)
{
    // Serves as the top edge too. A 1000 x 700 page at 4 pixels per millimetre keeps 32 to 968
    // across and 32 to 668 down, which is 937 x 637 pixels.
    const int left = nearestInt(kMarginMm * pageScale);
    const int right = nearestInt(page.width() - kMarginMm * pageScale);
    const int bottom = nearestInt(page.height() - kMarginMm * pageScale);
    if (right < left || bottom < left)
        return QRect();
    return QRect(QPoint(left, left), QPoint(right, bottom)) & QRect(QPoint(0, 0), page);
}

QImage trimmedComicPage(const QImage& page, double pageScale)
{
    const QRect trim = trimmedComicRect(page.size(), pageScale);
    // QImage::copy takes a null rectangle as the whole image, so an empty trim must not reach it.
    return trim.isEmpty() ? QImage() : page.copy(trim);
}

void drawComicCopy(const PictureWithTexts& page, double pageScale, PrintSurface& sheet, const PrintJob& job)
{
    const QSize paper = page.picture.size();
    // Judged by the untrimmed page; a square one counts as upright.
    const bool landscape = paper.width() > paper.height();
    const double unitsPerMm = pageScale * static_cast<double>(job.printScale);
    const double corner = kMarginMm * unitsPerMm;
    const int width = static_cast<int>((landscape ? kLongSideMm : kShortSideMm) * unitsPerMm);
    const int height = static_cast<int>((landscape ? kShortSideMm : kLongSideMm) * unitsPerMm);
    const QRect trim = trimmedComicRect(paper, pageScale);
    if (!trim.isEmpty())
        drawPictureWithTexts(sheet, QRectF(corner, corner, width, height), page, QRectF(trim));
}

bool printComicPage(EditorContext& ctx, const PictureWithTexts& page, double pageScale, PrintSurface& surface)
{
    PrintJobPlan plan;
    plan.paperPicture = QSizeF(page.picture.size());
    plan.orientation = PrintOrientation::FromPaper;
    // Holds page and pageScale by reference, so the plan must not outlive this call.
    plan.drawCopy = [&](PrintSurface& sheet, const PrintJob& job) { drawComicCopy(page, pageScale, sheet, job); };
    return runPrintJob(ctx, surface, plan);
}

}  // namespace quilla

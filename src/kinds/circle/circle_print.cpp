#include "kinds/circle/circle_print.h"

#include "editor/editor_context.h"
#include "kinds/circle/circle_document.h"
#include "kinds/circle/circle_drawing.h"
#include "kinds/circle/circle_geometry.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace quilla {

namespace {

// The page's width takes this share of the printable width.
constexpr float kCircleSheetShare = 0.96f;

}  // namespace

PrintPen circleLinePen() { return PrintPen{30, Qt::black, false}; }

QImage circlePrintComposite(const CircleDocument& circle)
{
    if (!circle.composite.isNull())
        return circle.composite;
    QVector<QImage> pictures;
    pictures.reserve(circle.parts.size());
    for (const CircleDocument::Segment& part : circle.parts)
        pictures << part.picture;
    return circleComposite(pictures, circle.live, circleRadius(circle.paper.height()), false);
}

void drawCircleCopy(const CircleDocument& circle, PrintSurface& sheet, const PrintJob& job)
{
    const QSizeF printable = sheet.printableSize();
    const QPointF centre(printable.width() * job.pageZoom / 2, printable.height() * job.pageZoom / 2);
    const double radius = circleRadius(circle.paper.height()) * static_cast<double>(job.printScale);

    if (!circle.composite.isNull())
        sheet.drawImage(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), circle.composite);

    const PrintPen pen = circleLinePen();
    sheet.drawCircle(centre, radius, pen);
    for (const float a : drawnBoundaryAngles(circle.segments)) {
        const double angle = a;
        sheet.drawLine(QLineF(centre, centre + QPointF(radius * std::cos(angle), radius * std::sin(angle))), pen);
    }
}

bool printCircle(EditorContext& ctx, const CircleDocument& circle, PrintSurface& surface)
{
    CircleDocument ready = circle;
    PrintJobPlan plan;
    plan.paperPicture = QSizeF(circle.paper);
    plan.orientation = PrintOrientation::Landscape;
    plan.scaleFactor = kCircleSheetShare;
    // The composite is made once for every copy, while the busy pointer shows.
    plan.prepare = [&](PrintSurface&) { ready.composite = circlePrintComposite(circle); };
    plan.drawCopy = [&](PrintSurface& sheet, const PrintJob& job) { drawCircleCopy(ready, sheet, job); };
    return runPrintJob(ctx, surface, plan);
}

}  // namespace quilla

/*
 * Prints a circle by preparing one composite picture and drawing it on each copy, with the lines
 * on top. printCircle fills a print plan with two steps: prepare makes the composite and, when
 * text boxes are given, a separate recording of their texts; drawCopy then passes both to
 * drawCircleCopy. Pictures and recorded texts share the composite's pixels until they are mapped
 * to the sheet, which keeps them aligned.
 */
#include "kinds/circle/circle_print.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "kinds/circle/circle_document.h"
#include "kinds/circle/circle_drawing.h"
#include "kinds/circle/circle_geometry.h"
#include "page_items/text_drawing.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QLineF>
#include <QPainter>
#include <QPicture>
#include <QTextEdit>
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
    // A ready composite is used as it is, whatever the parts hold; only a null one is rebuilt,
    // turned so that the live segment is at the top.
    if (!circle.composite.isNull())
        return circle.composite;
    QVector<QImage> pictures;
    pictures.reserve(circle.parts.size());
    for (const CircleDocument::Segment& part : circle.parts)
        pictures << part.picture;
    return circleComposite(pictures, circle.live, circleRadius(circle.paper.height()), false);
}

PictureWithTexts circlePrintPicture(const CircleDocument& circle, const QVector<CircleSegmentText>& texts)
{
    const int radius = circleRadius(circle.paper.height());
    const int segments = static_cast<int>(circle.parts.size());
    QVector<QImage> pictures;
    pictures.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        // A copy of its own, so wiping the text's place leaves the document's picture unchanged.
        QImage picture = circle.parts[i].picture.copy();
        // value gives an entry with a null box beyond the end of the list, so texts may be shorter
        // than the segments.
        const CircleSegmentText text = texts.value(i);
        if (text.box && !picture.isNull())
            QPainter(&picture).fillRect(QRect(text.topLeft, text.box->size()), Qt::white);
        pictures << picture;
    }
    PictureWithTexts page;
    page.picture = circleComposite(pictures, circle.live, radius, false);
    QPainter painter(&page.texts);
    for (int i = 0; i < segments; ++i) {
        const CircleSegmentText text = texts.value(i);
        if (!text.box || pictures[i].isNull())
            continue;
        const float angle = segmentDrawAngle(i, circle.live, segments);
        // Clip and transform belong to one segment; restoring them lets the next segment start
        // from the composite's plain pixels.
        painter.save();
        // Set before the transform, while the painter still works in the composite's pixels. After
        // it, the wedge would be moved and turned along with the text.
        painter.setClipPath(segmentWedge(radius, angle, segments));
        painter.setTransform(segmentToSquare(pictures[i].size(), radius, angle));
        // Centred across the picture, as the baking writes it.
        const int x = nearestInt(pictures[i].width() / 2.0 - text.box->width() / 2.0);
        writeTextBox(CopyMark::Kept, nullptr, *text.box, painter, x, text.topLeft.y(), 1.0f, text.box->width(), 1.0f);
        painter.restore();
    }
    return page;
}

void drawCircleCopy(const CircleDocument& circle, PrintSurface& sheet, const PrintJob& job, const QPicture* texts)
{
    const QSizeF printable = sheet.printableSize();
    const QPointF centre(printable.width() * job.pageZoom / 2, printable.height() * job.pageZoom / 2);
    // Page pixels become sheet units through the print scale: a page 1000 high has radius 470,
    // which at a scale of 5 is 2350 on the sheet.
    const double radius = circleRadius(circle.paper.height()) * static_cast<double>(job.printScale);

    if (!circle.composite.isNull()) {
        const QRectF square(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        sheet.drawImage(square, circle.composite);
        // The recording is mapped from the composite's rectangle to the very square the composite
        // fills, so each text lands on its wiped place.
        if (texts)
            playPageTexts(sheet.painter(), *texts, pictureToSheet(QRectF(circle.composite.rect()), square), square);
    }

    const PrintPen pen = circleLinePen();
    sheet.drawCircle(centre, radius, pen);
    for (const float a : drawnBoundaryAngles(circle.segments)) {
        const double angle = a;
        sheet.drawLine(QLineF(centre, centre + QPointF(radius * std::cos(angle), radius * std::sin(angle))), pen);
    }
}

bool printCircle(EditorContext& ctx, const CircleDocument& circle, PrintSurface& surface,
                 const QVector<CircleSegmentText>& texts)
{
    // The prepared composite goes into this copy, as the caller's circle is const. The two steps
    // below capture it and the other locals by reference, so they can run only while this function
    // does.
    CircleDocument ready = circle;
    QPicture writtenTexts;
    PrintJobPlan plan;
    plan.paperPicture = QSizeF(circle.paper);
    plan.orientation = PrintOrientation::Landscape;
    plan.scaleFactor = kCircleSheetShare;
    // The composite is made once for every copy, while the busy pointer shows.
    plan.prepare = [&](PrintSurface&) {
        if (texts.isEmpty()) {
            ready.composite = circlePrintComposite(circle);
            return;
        }
        // With texts the composite is always laid together anew, even if the document has one,
        // because the texts' places must be wiped before they are written again.
        PictureWithTexts page = circlePrintPicture(circle, texts);
        ready.composite = page.picture;
        writtenTexts = page.texts;
    };
    plan.drawCopy = [&](PrintSurface& sheet, const PrintJob& job) {
        // Null tells drawCircleCopy that no texts were recorded, so it plays nothing over the
        // composite.
        drawCircleCopy(ready, sheet, job, texts.isEmpty() ? nullptr : &writtenTexts);
    };
    return runPrintJob(ctx, surface, plan);
}

}  // namespace quilla

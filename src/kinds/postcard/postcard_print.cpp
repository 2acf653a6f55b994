#include "kinds/postcard/postcard_print.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "page_items/text_drawing.h"
#include "printing/page_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QPainter>
#include <QTextEdit>

namespace quilla {

namespace {

// The address rules and the centre line: thin, black and solid.
const PrintPen kLinePen{1, Qt::black, false};
// The fold: thin, light grey and dotted.
const PrintPen kFoldPen{1, QColor(0xC0, 0xC0, 0xC0), true};

// The picture, or a white one of the place's size when there is none.
QImage pictureOrBlank(const QImage& picture, QSize place)
{
    if (!picture.isNull())
        return picture;
    QImage blank(place, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

// The picture stretched over a scratch picture of the place's size, mirrored
// both ways: turned by 180 degrees.
QImage turnedOver(const QImage& picture, QSize place)
{
    QImage turned(place, QImage::Format_RGB32);
    turned.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&turned);
        painter.drawImage(QRect(QPoint(0, 0), place), picture.mirrored(true, true));
    }
    return turned;
}

void drawStretched(PrintSurface& sheet, const QRect& place, const QImage& picture, double s, double down)
{
    if (place.isEmpty())
        return;
    sheet.drawImage(scaledRect(place, s).translated(0, down), pictureOrBlank(picture, place.size()));
}

}  // namespace

void drawPostcardCopy(const PostcardFaces& faces, float textScale, PrintSurface& sheet, const PrintJob& job)
{
    const double s = job.printScale;
    const QSizeF printable = sheet.printableSize();
    // The writing side's items come down by half the (zoomed) printable
    // height, into the lower half; the picture side stays in the upper half.
    const int offset = nearestInt(printable.height() * job.pageZoom / 2);

    drawStretched(sheet, faces.stampFrame, faces.stampFramePicture, s, offset);
    drawStretched(sheet, faces.stamp, faces.stampPicture, s, offset);

    // The picture side upside down, at its own place: the card is read by
    // turning it over about the fold.
    if (!faces.picture.isEmpty())
        sheet.drawImage(scaledRect(faces.picture, s), turnedOver(faces.picturePicture, faces.picture.size()));

    // Every text in order, shown or not (the writer leaves out an untouched
    // "Abc"), each keeping the share of its box that the sample word has on
    // the screen.
    for (const QTextEdit* text : faces.texts) {
        if (!text)
            continue;
        const float fontScale = paperFontScale(text->font(), text->width(), sheet.painter(), s);
        writeTextBox(CopyMark::Kept, &job, *text, sheet.painter(), nearestInt(text->x() * s),
                     nearestInt(text->y() * s + offset), fontScale, nearestInt(text->width() * s), textScale);
    }

    for (const QLineF& line : faces.lines)
        sheet.drawLine(QLineF(line.x1() * s, line.y1() * s + offset, line.x2() * s, line.y2() * s + offset), kLinePen);

    // The fold across the whole printable width at half its height, both at the zoom.
    const double foldY = printable.height() * job.pageZoom / 2;
    sheet.drawLine(QLineF(0, foldY, printable.width() * job.pageZoom, foldY), kFoldPen);
}

bool printPostcard(EditorContext& ctx, const PostcardFaces& faces, PrintSurface& surface)
{
    PrintJobPlan plan;
    plan.paperPicture = QSizeF(faces.side);
    // Both sides go on one upright sheet, whatever the sides' shape.
    plan.orientation = PrintOrientation::Portrait;
    const float textScale = ctx.print.printTextScalePercent / 100.0f;
    plan.drawCopy = [&](PrintSurface& sheet, const PrintJob& job) { drawPostcardCopy(faces, textScale, sheet, job); };
    return runPrintJob(ctx, surface, plan);
}

}  // namespace quilla

/*
 * Draws one copy of a page by multiplying screen pixels by the job's printScale, and hands a copy
 * routine to the print job. drawPageCopy paints in a fixed order, border, pictures, texts, rich
 * texts, then lines and boxes, so later parts lie over earlier ones. Texts also need a font
 * factor, because a font's width on paper does not simply follow that scale.
 */
#include "printing/page_print.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "page_items/item_frames.h"
#include "page_items/page_items.h"
#include "page_items/text_drawing.h"
#include "printing/border_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <stdexcept>

namespace quilla {

namespace {

// One fixed word is measured for every box, so the factor depends on the font and not on what the
// child wrote.
const QString kSample = QStringLiteral("Testy");

// At the start of a text that is not empty, charFormat gives the first character's format. A box
// with mixed fonts therefore gets its single factor from its first character.
QFont richTextStartFont(const RichTextItem& box)
{
    QTextCursor start(box.document());
    start.movePosition(QTextCursor::Start);
    return start.charFormat().font();
}

void drawBorder(EditorContext& ctx, PageItems& window, PaperBorder border, PrintSurface& sheet, const PrintJob& job)
{
    if (border == PaperBorder::None || !window.borderTile)
        return;
    const QImage tile = window.borderTile->visiblePart().copy();
    drawBorderTiles(sheet, tile,
                    border == PaperBorder::Map
                        ? borderMapTiles(sheet.printableSize().height(), job.printScale, job.pageZoom,
                                         printedBorder(ctx.page), window.borderShapeMap)
                        : borderRingTiles(sheet.printableSize(), job.printScale, job.pageZoom, printedBorder(ctx.page)));
}

}  // namespace

QRectF scaledRect(const QRect& r, double s) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); }

void drawBorderTiles(PrintSurface& sheet, const QImage& tile, const QVector<QRectF>& places)
{
    // Tiles go down in list order, so where map tiles overlap the later one covers the earlier.
    for (const QRectF& place : places)
        sheet.drawImage(place, tile);
}

PrintedBorder printedBorder(const PageItemModel& page)
{
    // The values must follow the order of PrintedBorder's fields; all are whole numbers, so a swap
    // would still compile.
    return PrintedBorder{page.borderEdgeWidth, page.borderEdgeHeight, page.borderTileWidth, page.borderTileHeight};
}

void writeRichTexts(PageItems& window, CopyMark mark, PrintSurface& sheet, const PrintJob& job, float textScale)
{
    const double s = job.printScale;
    for (RichTextItem* box : window.richTextBoxes) {
        if (box->isHidden())
            continue;
        // Measured afresh for each box, since each may start in another font.
        const float fontScale = paperFontScale(richTextStartFont(*box), box->width(), sheet.painter(), s);
        writeRichText(mark, &job, *box, sheet.painter(), nearestInt(box->x() * s), nearestInt(box->y() * s), fontScale,
                      nearestInt(box->width() * s), textScale);
    }
}

bool printPageCopies(EditorContext& ctx, QSize paperPicture, PrintSurface& surface, const CopyRoutine& drawCopy)
{
    PrintJobPlan plan;
    plan.paperPicture = paperPicture;
    plan.drawCopy = drawCopy;
    // Only the paper size and the routine are set here; the plan's other fields keep their
    // defaults, and the job's own answer is passed on.
    return runPrintJob(ctx, surface, plan);
}

float paperFontScale(const QFont& font, int boxWidth, QPainter& paper, double scale)
{
    if (boxWidth <= 0 || scale <= 0)
        return 1.0f;
    // A sample 40 pixels wide in a 200-pixel box has a share of 0.2. At scale 5 the box is 1000
    // units; if the sample measures 250 there, its share is 0.25 and the factor is 0.8.
    const double screenShare = QFontMetricsF(font).horizontalAdvance(kSample) / boxWidth;
    // The painter must already be active, since its device supplies the paper's font metrics.
    const double paperShare = QFontMetricsF(font, paper.device()).horizontalAdvance(kSample) / (boxWidth * scale);
    return paperShare > 0 ? static_cast<float>(screenShare / paperShare) : 1.0f;
}

int printedLineWidth(const QString& thickness)
{
    // "0.4" rounds to 0 and is raised to 1, while "2.5" gives 2.
    return std::max(1, nearestInt(parseDecimal(thickness)));
}

void drawPageCopy(EditorContext& ctx, PageItems& window, const PageOnPaper& how, PrintSurface& sheet, const PrintJob& job)
{
    const double s = job.printScale;
    drawBorder(ctx, window, how.border, sheet, job);

    // Pictures that show; a masked one through a copy with its mask drawn in.
    for (int i = 0; i < window.pictureBoxes.size(); ++i) {
        PictureBox& box = *window.pictureBoxes[i];
        if (box.isHidden())
            continue;
        // The index is checked against kMaxPictureBoxes before it reaches the page's mask flags;
        // pictures beyond that limit are drawn without a mask.
        const bool masked = i < kMaxPictureBoxes && ctx.page.hasMaskPicture[i];
        const QImage picture = masked ? pictureWithMask(ctx, window, i) : box.visiblePart().copy();
        sheet.drawImage(scaledRect(box.geometry(), s), picture);
    }

    // Texts, shown or not; the writers leave out an untouched "Abc".
    const float textScale = ctx.print.printTextScalePercent / 100.0f;
    for (TextItem* box : window.textBoxes) {
        const float fontScale = paperFontScale(box->font(), box->width(), sheet.painter(), s);
        // Position and width are rounded to whole printer units here, while pictures, lines and
        // boxes keep their fractions.
        writeTextBox(how.copyMark, &job, *box, sheet.painter(), nearestInt(box->x() * s), nearestInt(box->y() * s), fontScale,
                     nearestInt(box->width() * s), textScale);
    }
    writeRichTexts(window, how.copyMark, sheet, job, textScale);

    // Lines and boxes in black. The boxes take the last line's width, or 1 on
    // a page without lines: never a width left by an earlier job.
    PrintPen pen;
    for (const PrintLine& line : window.printLines) {
        // The tag wins over the number when both are there.
        const QString thickness = line.thicknessTag.isEmpty() ? QString::number(line.thickness) : line.thicknessTag;
        pen.width = printedLineWidth(thickness);
        sheet.drawLine(QLineF(line.line.p1() * s, line.line.p2() * s), pen);
    }
    // These are QRectF, which scaledRect does not take, so they are scaled in place.
    for (const QRectF& box : window.printBoxes)
        sheet.drawRect(QRectF(box.x() * s, box.y() * s, box.width() * s, box.height() * s), pen);
}

}  // namespace quilla

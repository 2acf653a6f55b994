#include "printing/page_print.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/general_editor.h"
#include "page_items/item_frames.h"
#include "page_items/text_drawing.h"
#include "printing/border_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"
#include "shell/document_kind.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <stdexcept>

namespace quilla {

namespace {

const QString kSample = QStringLiteral("Testy");

// The font size factor that gives a text on paper the share of its box that
// the sample word has on the screen.
float paperFontScale(const QFont& font, int boxWidth, QPainter& paper, double scale)
{
    if (boxWidth <= 0 || scale <= 0)
        return 1.0f;
    const double screenShare = QFontMetricsF(font).horizontalAdvance(kSample) / boxWidth;
    const double paperShare = QFontMetricsF(font, paper.device()).horizontalAdvance(kSample) / (boxWidth * scale);
    return paperShare > 0 ? static_cast<float>(screenShare / paperShare) : 1.0f;
}

QFont richTextStartFont(const RichTextItem& box)
{
    QTextCursor start(box.document());
    start.movePosition(QTextCursor::Start);
    return start.charFormat().font();
}

void drawBorder(EditorContext& ctx, GeneralEditor& window, QPainter& paper, const PagePrintScale& print)
{
    const int kind = ctx.program.documentKind;
    const int mode = ctx.page.borderMode;
    const bool map = kind == kindShapes && mode == 2;
    const bool ring = kind == kindBorders || ((kind == kindLayouts || kind == kindCertificate) && mode == 1);
    if ((!map && !ring) || !window.borderTile)
        return;
    const PrintedBorder border{ctx.page.borderEdgeWidth, ctx.page.borderEdgeHeight, ctx.page.borderTileWidth,
                               ctx.page.borderTileHeight};
    const QImage tile = window.borderTile->visiblePart().copy();
    const QVector<QRectF> places = map ? borderMapTiles(print.printable.height(), print.scale, print.zoom, border,
                                                        window.borderShapeMap)
                                       : borderRingTiles(print.printable, print.scale, print.zoom, border);
    for (const QRectF& place : places)
        paper.drawImage(place, tile);
}

}  // namespace

int printedLineWidth(const QString& thickness)
{
    return std::max(1, nearestInt(parseDecimal(thickness)));
}

void drawPageCopy(EditorContext& ctx, GeneralEditor& window, QPainter& paper, const PagePrintScale& print)
{
    const double s = print.scale;
    const auto scaled = [s](const QRect& r) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); };
    paper.save();
    drawBorder(ctx, window, paper, print);

    // Pictures that show; a masked one through a copy with its mask drawn in.
    for (int i = 0; i < window.pictureBoxes.size(); ++i) {
        PictureBox& box = *window.pictureBoxes[i];
        if (box.isHidden())
            continue;
        const bool masked = i < kMaxPictureBoxes && ctx.page.hasMaskPicture[i];
        const QImage picture = masked ? pictureWithMask(ctx, window, i) : box.visiblePart().copy();
        paper.drawImage(scaled(box.geometry()), picture);
    }

    // Texts, shown or not; the writers leave out an untouched "Abc".
    const float textScale = ctx.print.printTextScalePercent / 100.0f;
    for (TextItem* box : window.textBoxes) {
        const float fontScale = paperFontScale(box->font(), box->width(), paper, s);
        writeTextBox(ctx, true, *box, paper, nearestInt(box->x() * s), nearestInt(box->y() * s), fontScale,
                     nearestInt(box->width() * s), textScale);
    }
    for (RichTextItem* box : window.richTextBoxes) {
        if (box->isHidden())
            continue;
        const float fontScale = paperFontScale(richTextStartFont(*box), box->width(), paper, s);
        writeRichText(ctx, true, *box, paper, nearestInt(box->x() * s), nearestInt(box->y() * s), fontScale,
                      nearestInt(box->width() * s), textScale);
    }

    // Lines and boxes in black. The boxes take the last line's width, or 1 on
    // a page without lines: never a width left by an earlier job.
    paper.setBrush(Qt::NoBrush);
    int width = 1;
    for (const PrintLine& line : window.printLines) {
        const QString thickness = line.thicknessTag.isEmpty() ? QString::number(line.thickness) : line.thicknessTag;
        width = printedLineWidth(thickness);
        paper.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        paper.drawLine(QLineF(line.line.p1() * s, line.line.p2() * s));
    }
    paper.setPen(QPen(Qt::black, width));
    for (const QRectF& box : window.printBoxes)
        paper.drawRect(QRectF(box.x() * s, box.y() * s, box.width() * s, box.height() * s));
    paper.restore();
}

bool printPage(EditorContext& ctx, GeneralEditor& window, PrintSurface& surface)
{
    PrintJobPlan plan;
    plan.paperPicture = window.paper->size();
    plan.drawCopy = [&ctx, &window](PrintSurface& sheet) {
        drawPageCopy(ctx, window, sheet.painter(),
                     {ctx.print.printScale, ctx.print.pageZoom(), sheet.printableSize()});
    };
    return runPrintJob(ctx, surface, plan);
}

}  // namespace quilla

#include "kinds/anywhere/anywhere_print.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/editor_context.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/anywhere/free_text_boxes.h"
#include "page_items/text_drawing.h"
#include "printing/page_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QPalette>
#include <QTextEdit>

namespace quilla {

namespace {

// The wrapping width on paper is a fifth wider than the printed box, so a
// line that just fits on the screen still fits on paper.
constexpr double kPaperWrapShare = 1.2;

// A text writer's copy of a free text: its text, font and colour in a box of
// its size, on one line as the page shows it.
class PaperCopyOfFreeText : public QTextEdit {
public:
    explicit PaperCopyOfFreeText(const FreeTextEdit& text)
    {
        setLineWrapMode(QTextEdit::NoWrap);
        setFrameStyle(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QFont font = text.look().font();
        setFont(font);
        document()->setDefaultFont(font);
        QPalette colours = palette();
        colours.setColor(QPalette::Text, text.look().colour);
        setPalette(colours);
        resize(text.size());
        setPlainText(text.text());
    }
};

}  // namespace

int anywhereMargin(double printableWidth, bool landscape, double zoom)
{
    return nearestInt(printableWidth * (10.0 / (landscape ? 297 : 210)) * zoom);
}

bool textCentreOnPage(const QRect& textBox, const QSize& page)
{
    const int cx = centreX(textBox);
    const int cy = centreY(textBox);
    return cx >= 0 && cx <= page.width() && cy >= 0 && cy <= page.height();
}

void drawAnywhereCopy(EditorContext& ctx, AnywhereEditor& page, PrintSurface& sheet, const PrintJob& job,
                           int margin)
{
    const double scale = job.printScale;
    PictureBox& painting = *page.paintingBox;
    sheet.drawImage(QRectF(margin, margin, painting.width() * scale, painting.height() * scale),
                    painting.visiblePart().copy());

    for (int i = 0; i < page.textEditors.size() && i < page.textLabels.size(); ++i) {
        const FreeTextEdit& text = *page.textEditors[i];
        if (page.textLabels[i]->isHidden() || !textCentreOnPage(text.geometry(), page.paper->size()))
            continue;
        const PaperCopyOfFreeText copy(text);
        QPainter& paper = sheet.painter();
        const float fontScale = paperFontScale(copy.font(), text.width(), paper, scale);
        // The page prints its text at the size it shows, whatever the text
        // scale chosen for the other kinds.
        writeTextBox(CopyMark::Kept, &job, copy, paper, nearestInt(text.x() * scale) + margin,
                     nearestInt(text.y() * scale) + margin, fontScale,
                     nearestInt(text.width() * kPaperWrapShare * scale), 1.0f);
    }
}

bool printAnywherePage(EditorContext& ctx, AnywhereEditor& page, PrintSurface& surface)
{
    int margin = 0;
    PrintJobPlan plan;
    plan.paperPicture = page.paper->size();
    // Read once the sheet is turned.
    plan.prepare = [&ctx, &margin](PrintSurface& sheet) {
        margin = anywhereMargin(sheet.printableSize().width(), sheet.isLandscape(), ctx.print.pageZoom());
    };
    plan.drawCopy = [&ctx, &page, &margin](PrintSurface& sheet, const PrintJob& job) {
        drawAnywhereCopy(ctx, page, sheet, job, margin);
    };
    return runPrintJob(ctx, surface, plan);
}

}  // namespace quilla

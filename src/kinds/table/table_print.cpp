#include "kinds/table/table_print.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/editor_context.h"
#include "kinds/table/table_document.h"
#include "page_items/text_drawing.h"
#include "printing/page_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QPalette>
#include <QTextEdit>
#include <QTextOption>

namespace quilla {

namespace {

const QString kTitlePlaceholder = QStringLiteral("Title");
const QString kDefaultFont = QStringLiteral("Arial");

// A text writer's copy of the title or a cell's text: its words, font and
// colour in a box of the given size, wrapped and centred as the table shows
// its texts.
class PaperCopyOfTableText : public QTextEdit {
public:
    PaperCopyOfTableText(const QString& text, const TableTextStyle& style, bool underlined, QSize box)
    {
        setLineWrapMode(QTextEdit::WidgetWidth);
        setFrameStyle(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont base(kDefaultFont);
        base.setPointSizeF(14.25);
        QFont font = styledFont(base, style);
        font.setUnderline(underlined);
        setFont(font);
        document()->setDefaultFont(font);
        QTextOption option = document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        document()->setDefaultTextOption(option);
        QPalette colours = palette();
        colours.setColor(QPalette::Text, colourFromBgr(style.colour));
        setPalette(colours);
        resize(box);
        setPlainText(text);
    }
};

// The cell's picture, or a white one of its picture part's size for a cell
// never painted.
QImage cellPicture(const TableDocument::Cell& cell, QSize part)
{
    if (!cell.picture.isNull())
        return cell.picture;
    QImage blank(part, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

}  // namespace

bool tableTitlePrints(const QString& title) { return title != kTitlePlaceholder; }

QRect tableTitleBox(QSize paper, const TableGeometry& geometry)
{
    return QRect(nearestInt(paper.width() / 4.0), geometry.margin, nearestInt(paper.width() / 2.0),
                 wholePart(0.9 * (geometry.top - geometry.margin)));
}

PrintPen tableGridPen() { return PrintPen{10, Qt::black, false}; }

void drawTableCopy(const TableDocument& table, QSize paperPicture, float textScale, PrintSurface& sheet,
                   const PrintJob& job)
{
    const double s = job.printScale;
    const TableGeometry g = tableGeometry(paperPicture, table.columns, table.rows);

    if (tableTitlePrints(table.title)) {
        const QRect box = tableTitleBox(paperPicture, g);
        const PaperCopyOfTableText title(table.title, table.titleStyle, true, box.size());
        const float fontScale = paperFontScale(title.font(), box.width(), sheet.painter(), s);
        writeTextBox(CopyMark::Kept, &job, title, sheet.painter(), nearestInt(box.x() * s), nearestInt(box.y() * s),
                     fontScale, nearestInt(box.width() * s), textScale);
    }

    // Row by row; each cell's picture part, then its text under it, laid out
    // at the whole cell's width with the font matched on its text part's.
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            const int index = r * table.columns + c;
            if (index >= table.cells.size())
                continue;
            const TableDocument::Cell& cell = table.cells[index];
            const QRect picturePart = g.picturePart(r, c);
            const int x = nearestInt(picturePart.x() * s);
            const int y = nearestInt(picturePart.y() * s);
            // Pixel for pixel: what lies beyond the picture part does not print.
            const QImage picture = cellPicture(cell, picturePart.size());
            const QRect source = QRect(QPoint(0, 0), picturePart.size()).intersected(picture.rect());
            sheet.drawImage(QRectF(x, y, source.width() * s, source.height() * s), picture, source);

            const QRect textPart = g.textPart(r, c);
            const PaperCopyOfTableText text(cell.text, cell.style, false, QSize(g.cellWidth, g.textHeight));
            const float fontScale = paperFontScale(text.font(), textPart.width(), sheet.painter(), s);
            writeTextBox(CopyMark::Kept, &job, text, sheet.painter(), x, nearestInt(textPart.y() * s), fontScale,
                         nearestInt(g.cellWidth * s), textScale);
        }
    }

    // The grid over the pictures' edges: numCols + 1 lines down, numRows + 1
    // across, with a pen of its own rather than what the texts left.
    const PrintPen pen = tableGridPen();
    const double left = g.margin * s, right = (g.margin + table.columns * g.cellWidth) * s;
    const double top = g.top * s, bottom = (g.top + table.rows * g.cellHeight) * s;
    for (int c = 0; c <= table.columns; ++c) {
        const double lineX = (g.margin + c * g.cellWidth) * s;
        sheet.drawLine(QLineF(lineX, top, lineX, bottom), pen);
    }
    for (int r = 0; r <= table.rows; ++r) {
        const double lineY = (g.top + r * g.cellHeight) * s;
        sheet.drawLine(QLineF(left, lineY, right, lineY), pen);
    }
}

bool printTable(EditorContext& ctx, const TableDocument& table, QSize paperPicture, PrintSurface& surface)
{
    const float textScale = ctx.print.printTextScalePercent / 100.0f;
    return printPageCopies(ctx, paperPicture, surface, [&](PrintSurface& sheet, const PrintJob& job) {
        drawTableCopy(table, paperPicture, textScale, sheet, job);
    });
}

}  // namespace quilla

/*
 * Lays out, draws and prints a grid of copies of one page on a single sheet. pageForCopies gathers
 * what a copy needs from the window, copiesGrid works out the cells, and the render functions turn
 * the gathered page into one copy's picture. drawSheetOfCopies paints the texts into that
 * picture's pixels, while printSheetsOfCopies keeps them as a recording beside it. Both limit the
 * copies a side in the same way and share the grid and cut-line arithmetic, so a change to either
 * shows on screen and on paper.
 */
#include "kinds/general_page/several_copies.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "page_items/item_frames.h"
#include "page_items/page_context.h"
#include "page_items/page_items.h"
#include "page_items/text_drawing.h"
#include "printing/page_print.h"
#include "printing/page_texts.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QPainter>
#include <QPen>
#include <QTextEdit>
#include <algorithm>

namespace quilla {

namespace {

// Shared by the drawn sheet and the print, so their cut lines match.
const QColor kCutLineColour(0xC0, 0xC0, 0xC0);

// The copy a text writer numbers "^" with; a copy is never on a printer's sheet.
class NumberedCopy : public TextSheet {
public:
    explicit NumberedCopy(int number) : number_(number) {}
    int copyNumber() const override { return number_; }
    bool printerPastSheet() const override { return false; }

private:
    int number_;
};

// A page's layout can set the copies a side as well as the scroll bar, so the value is limited
// before it is used: 0 becomes 2 and 20 becomes 15.
int copiesPerSideInRange(int copiesPerSide)
{
    return std::clamp(copiesPerSide, kFewestCopiesPerSide, kMostCopiesPerSide);
}

// The page's white paper with its border picture drawn over it.
QImage paperWithBorder(QSize page, const QImage& border)
{
    QImage paper(page, QImage::Format_RGB32);
    paper.fill(Qt::white);
    // The painter is a temporary: it has finished with the paper before the picture is returned.
    QPainter(&paper).drawImage(0, 0, border);
    return paper;
}

}  // namespace

// sheet is the whole drawable area; the margin comes off both ends here, so a caller must not
// subtract it first. With a 297 x 210 sheet, a margin of 10 and a page of the same shape, 2 copies
// a side give a width of 277 / 2 = 138.5 and a height of about 97.9; 190 / 97.9 then leaves room
// for one row.
CopiesGrid copiesGrid(int copiesPerSide, QSizeF sheet, float margin, QSizeF page)
{
    CopiesGrid grid;
    grid.margin = margin;
    const int n = std::max(1, copiesPerSide);
    const auto usableWidth = static_cast<float>(sheet.width() - 2 * margin);
    const auto usableHeight = static_cast<float>(sheet.height() - 2 * margin);
    const auto pageWidth = static_cast<float>(page.width());
    const auto pageHeight = static_cast<float>(page.height());
    // Without a page size there are no proportions to divide by: the grid keeps 0 rows and 0
    // columns, and no cell is drawn.
    if (pageWidth <= 0 || pageHeight <= 0)
        return grid;
    if (pageWidth > pageHeight) {
        grid.columns = n;
        grid.copyWidth = usableWidth / static_cast<float>(n);
        grid.copyHeight = pageHeight / pageWidth * grid.copyWidth;
        grid.rows = grid.copyHeight > 0 ? wholePart(usableHeight / grid.copyHeight) : 0;
    } else {
        grid.rows = n;
        grid.copyHeight = usableHeight / static_cast<float>(n);
        grid.copyWidth = pageWidth / pageHeight * grid.copyHeight;
        grid.columns = grid.copyWidth > 0 ? wholePart(usableWidth / grid.copyWidth) : 0;
    }
    // A sheet smaller than its margins gives negative counts, which become 0. The upper limit is
    // never below n, so it cuts only the side that follows from the proportions.
    grid.rows = std::clamp(grid.rows, 0, std::max(n, kMostCopiesAlong));
    grid.columns = std::clamp(grid.columns, 0, std::max(n, kMostCopiesAlong));
    return grid;
}

// Neighbouring cells share a line, so 1 row of 2 columns gives 2 lines across and 3 down. An empty
// grid still gives one line each way, at the margin.
QVector<QLineF> cutLines(const CopiesGrid& grid, QSizeF sheet)
{
    QVector<QLineF> lines;
    for (int r = 0; r <= grid.rows; ++r) {
        const qreal y = grid.margin + r * grid.copyHeight;
        lines << QLineF(0, y, sheet.width(), y);
    }
    for (int c = 0; c <= grid.columns; ++c) {
        const qreal x = grid.margin + c * grid.copyWidth;
        lines << QLineF(x, 0, x, sheet.height());
    }
    return lines;
}

QString copySizeReadout(const CopiesGrid& grid)
{
    return QString::number(wholePart(grid.copyWidth)) + QStringLiteral(" x ") + QString::number(wholePart(grid.copyHeight))
           + QStringLiteral(" mm");
}

// Border and pictures are taken as they are now, but the texts are pointers to the window's own
// boxes: they must outlive the result, and later typing shows in it.
PageForCopies pageForCopies(const PageContext& ctx, PageItems& window)
{
    PageForCopies page;
    page.page = window.paper->size();
    if (ctx.page.borderMode == 1)
        page.border = window.paper->borderPicture();
    for (int i = 0; i < window.pictureBoxes.size(); ++i) {
        PictureBox& box = *window.pictureBoxes[i];
        // The index is checked first because the mask flags cover only kMaxPictureBoxes boxes.
        const bool masked = i < kMaxPictureBoxes && ctx.page.hasMaskPicture[static_cast<std::size_t>(i)];
        // A copy of the picture, so that nothing drawn into it reaches the child's.
        page.pictures.push_back({box.geometry(), masked ? pictureWithMask(ctx, window, i) : box.visiblePart().copy()});
    }
    for (const TextItem* box : window.textBoxes)
        page.texts.push_back(box);
    page.textScale = ctx.print.printTextScalePercent / 100.0f;
    return page;
}

bool pageIsNumbered(const PageForCopies& page)
{
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [](const QTextEdit* box) { return box->toPlainText().contains(u'^'); });
}

QImage renderCopyPictures(const PageForCopies& page, QSize size)
{
    // An empty grid asks for a copy of size 0 x 0; at least one pixel keeps the image valid for
    // the painter.
    QImage copy(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    copy.fill(Qt::white);
    if (page.page.width() <= 0)
        return copy;
    // One factor, taken from the widths, scales places and sizes both ways: a 600 pixel page on a
    // 300 pixel copy gives 0.5.
    const double sf = static_cast<double>(copy.width()) / page.page.width();
    QPainter painter(&copy);
    if (!page.border.isNull())
        painter.drawImage(QRectF(copy.rect()), paperWithBorder(page.page, page.border));
    for (const PageForCopies::Picture& picture : page.pictures) {
        const QRect& r = picture.place;
        painter.drawImage(QRectF(r.x() * sf, r.y() * sf, r.width() * sf, r.height() * sf), picture.image);
    }
    return copy;
}

// size must be the one given to renderCopyPictures, and is raised to a pixel in the same way, or
// the texts would not land on their places in the picture.
void writeCopyTexts(const PageForCopies& page, QSize size, int copyNumber, QPainter& painter)
{
    if (page.page.width() <= 0)
        return;
    const double sf = static_cast<double>(size.expandedTo(QSize(1, 1)).width()) / page.page.width();
    const NumberedCopy numbered(copyNumber);
    for (const QTextEdit* box : page.texts) {
        const float ratio = paperFontScale(box->font(), box->width(), painter, sf);
        writeTextBox(CopyMark::Numbered, &numbered, *box, painter, nearestInt(box->x() * sf), nearestInt(box->y() * sf),
                     ratio, nearestInt(box->width() * sf), page.textScale);
    }
}

QImage renderCopy(const PageForCopies& page, QSize size, int copyNumber)
{
    QImage copy = renderCopyPictures(page, size);
    QPainter painter(&copy);
    writeCopyTexts(page, size, copyNumber, painter);
    return copy;
}

SheetOfCopies drawSheetOfCopies(QImage& sheet, const PageForCopies& page, int copiesPerSide)
{
    SheetOfCopies drawn;
    sheet.fill(Qt::white);
    const QSizeF area(sheet.size());
    drawn.grid = copiesGrid(copiesPerSideInRange(copiesPerSide), area, kSheetMarginPx, QSizeF(page.page));
    const CopiesGrid& grid = drawn.grid;
    const QSize copySize(nearestInt(grid.copyWidth), nearestInt(grid.copyHeight));
    // Copy 1 is rendered before the loop, so the loop renders again only from number 2 on, and
    // only on a numbered page. Otherwise this one picture fills every cell.
    QImage copy = renderCopy(page, copySize, 1);
    ++drawn.copiesRendered;
    const bool numbered = pageIsNumbered(page);
    QPainter painter(&sheet);
    int number = 1;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            if (numbered && number > 1) {
                copy = renderCopy(page, copySize, number);
                ++drawn.copiesRendered;
            }
            const QRectF cell = grid.cell(r, c);
            // Each cell is rounded from its exact place, so errors do not add up: at 3 copies
            // across 277 pixels the columns start at 10, 102 and 195, where adding a rounded width
            // of 92 would put the last at 194.
            painter.drawImage(QRect(nearestInt(cell.x()), nearestInt(cell.y()), nearestInt(cell.width()),
                                    nearestInt(cell.height())),
                              copy);
            ++number;
        }
    }
    // Drawn after the copies, which would otherwise cover the lines.
    painter.setPen(QPen(kCutLineColour, 1, Qt::DotLine));
    for (const QLineF& line : cutLines(grid, area))
        painter.drawLine(line);
    return drawn;
}

QImage sheetOfCopiesPicture(const PageForCopies& page, int copiesPerSide)
{
    QImage sheet(kPictureSheetSize, QImage::Format_RGB32);
    drawSheetOfCopies(sheet, page, copiesPerSide);
    return sheet;
}

// With a factor of 1, an 800 x 600 page at 2 a side gives 400 x 300. At 4 a side the width of 200
// is below 264, so both measures are replaced, giving 266 x 199.
QSize printedCopyPictureSize(QSizeF page, float factor, int copiesPerSide)
{
    const auto n = static_cast<float>(copiesPerSideInRange(copiesPerSide));
    const auto pageWidth = static_cast<float>(page.width());
    const auto pageHeight = static_cast<float>(page.height());
    int width = wholePart(pageWidth * factor / n);
    int height = wholePart(pageHeight * factor / n);
    // Many small copies are never drawn coarser than a third of the page.
    if (pageWidth * 0.33f > static_cast<float>(width)) {
        width = wholePart(pageWidth * 0.333f);
        height = wholePart(pageHeight * 0.333f);
    }
    return QSize(std::max(1, width), std::max(1, height));
}

bool printSheetsOfCopies(EditorContext& ctx, PageItems& window, PrintSurface& surface)
{
    const QSize paper = window.paper->size();
    const int n = copiesPerSideInRange(ctx.page.sheetCopiesPerSide);
    const QSize pictureSize = printedCopyPictureSize(QSizeF(paper), ctx.print.multiCopyResolutionFactor, n);
    PageForCopies page;
    // One copy's picture for every cell, its texts written over it at the
    // printer's resolution: once, or with each copy's number.
    PictureWithTexts copy;
    bool numbered = false;
    int number = 1;  // runs on across the sheets of the job
    // Starts an empty recording, so the last copy's number is not played again. The painter ends
    // with the lambda, which completes the recording before it is drawn.
    const auto recordTexts = [&](int copyNumber) {
        copy.texts = QPicture();
        QPainter texts(&copy.texts);
        writeCopyTexts(page, pictureSize, copyNumber, texts);
    };

    PrintJobPlan plan;
    plan.paperPicture = QSizeF(paper);
    plan.orientation = PrintOrientation::Landscape;
    // drawCopy relies on what this fills in, so it has to run first. The pictures are rendered
    // once for the whole job; only numbered texts are recorded again for each cell.
    plan.prepare = [&](PrintSurface&) {
        page = pageForCopies(ctx, window);
        numbered = pageIsNumbered(page);
        copy.picture = renderCopyPictures(page, pictureSize);
        if (!numbered)
            recordTexts(number);
    };
    plan.drawCopy = [&](PrintSurface& sheet, const PrintJob& job) {
        const QSizeF area = sheet.printableSize() * job.pageZoom;
        // The area's width counts as 297 mm, so the margin follows the printer's resolution: 3508
        // units give about 11.8 a millimetre and a margin of 118.
        const double unitsPerMm = area.width() / 297.0;
        const auto margin = static_cast<float>(nearestInt(unitsPerMm * 10));
        const CopiesGrid grid = copiesGrid(n, area, margin, QSizeF(paper));
        for (int r = 0; r < grid.rows; ++r) {
            for (int c = 0; c < grid.columns; ++c) {
                if (numbered)
                    recordTexts(number);
                drawPictureWithTexts(sheet, grid.cell(r, c), copy);
                ++number;
            }
        }
        const PrintPen pen{1, kCutLineColour, true};
        for (const QLineF& line : cutLines(grid, area))
            sheet.drawLine(line, pen);
    };
    return runPrintJob(ctx, surface, plan);
}

}  // namespace quilla

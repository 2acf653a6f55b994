// The table on paper: the title unless it is still the placeholder, each
// cell's picture part and text in the cell's place at the job's scale, and
// the grid over them in black, however the last cell's text is coloured.
#include "app/app_context.h"
#include "common/misc.h"
#include "common/numbers.h"
#include "kinds/table/table_document.h"
#include "kinds/table/table_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"
#include "support/sheet_pixels.h"

#include <QFile>
#include <QFontInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

constexpr quint32 kRed = 0x0000ff;  // BBGGRR

class TablePrintTest : public EditorFixture {
protected:
    // A landscape A4 page as the table window shows it.
    const QSize paper{1122, 793};

    // A table with empty cells, never painted, in black Arial, its title untouched.
    static TableDocument table(int rows, int columns)
    {
        TableDocument t;
        t.rows = rows;
        t.columns = columns;
        t.title = QStringLiteral("Title");
        t.titleStyle = TableTextStyle{QStringLiteral("Arial"), 20.25, 0};
        t.cells.resize(rows * columns);
        for (TableDocument::Cell& cell : t.cells)
            cell.style = TableTextStyle{QStringLiteral("Arial"), 14.25, 0};
        return t;
    }
    double printScale(const PrintSurface& surface) const
    {
        return jobPrintScale(surface, paper.width(), ctx.print.pageZoom());
    }
    RecordingSurface print(const TableDocument& t)
    {
        RecordingSurface sheet;
        EXPECT_TRUE(printTable(ctx, t, paper, sheet));
        EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
        return sheet;
    }
};

QRectF scaled(const QRect& r, double s) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); }

// The bounding box of the ink in area, or an empty one.
QRect inkBox(const QImage& sheet, const QRect& area)
{
    QRect box;
    const QRect r = area.intersected(sheet.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(sheet.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST_F(TablePrintTest, AnUntouchedTitlePrintsNoTitle)
{
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    struct Case {
        const char* title;
        bool printed;
    };
    for (const Case c : {Case{"Title", false}, Case{"title", true}, Case{"Our pets", true}}) {
        SCOPED_TRACE(c.title);
        TableDocument t = table(4, 6);
        t.title = QString::fromLatin1(c.title);
        const RecordingSurface sheet = print(t);
        const QRectF titleArea = scaled(tableTitleBox(paper, tableGeometry(paper, 6, 4)), printScale(sheet));
        EXPECT_EQ(darkPixels(sheet.canvas(), titleArea) > 50, c.printed);
        // Nothing at all above the grid but the title.
        const QRectF aboveGrid(0, 0, sheet.canvas().width(), tableGeometry(paper, 6, 4).top * printScale(sheet) - 6);
        EXPECT_EQ(darkPixels(sheet.canvas(), aboveGrid), darkPixels(sheet.canvas(), titleArea));
    }
}

TEST_F(TablePrintTest, ATwelveByTwelveTableDrawsThirteenAndThirteenBlackSolidLinesWhateverTheLastText)
{
    TableDocument t = table(12, 12);
    t.title = QStringLiteral("Our pets");
    // The last cell written is red: the grid stays black.
    t.cell(11, 11).text = QStringLiteral("fish");
    t.cell(11, 11).style.colour = kRed;
    t.cell(11, 11).style.pointSize = 8;  // as the cell's fitting leaves it in so small a cell
    const RecordingSurface sheet = print(t);
    const double s = printScale(sheet);
    const TableGeometry g = tableGeometry(paper, 12, 12);

    const QList<PrintCall> lines = sheet.callsOf(PrintCall::Line);
    ASSERT_EQ(lines.size(), 26);
    const double left = g.margin * s, right = (g.margin + 12 * g.cellWidth) * s;
    const double top = g.top * s, bottom = (g.top + 12 * g.cellHeight) * s;
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        const double x = (g.margin + i * g.cellWidth) * s, y = (g.top + i * g.cellHeight) * s;
        EXPECT_EQ(lines[i].line, QLineF(x, top, x, bottom)) << "down";
        EXPECT_EQ(lines[13 + i].line, QLineF(left, y, right, y)) << "across";
        EXPECT_EQ(lines[i].pen, tableGridPen());
        EXPECT_EQ(lines[13 + i].pen, tableGridPen());
    }
    EXPECT_EQ(tableGridPen(), (PrintPen{10, Qt::black, false}));
    EXPECT_EQ(lines[0].line.x1(), left) << "the outer lines frame the grid";
    EXPECT_EQ(lines[25].line.y1(), bottom);

    // On the sheet: the line beside the red text, and the red text itself.
    const QImage& canvas = sheet.canvas();
    canvas.save(QStringLiteral(QUILLA_SCREENSHOTS "/table_print_12x12.png"));
    const QPoint onRightEdge(nearestInt(right), nearestInt((g.textPart(11, 11).center().y()) * s));
    EXPECT_EQ(canvas.pixelColor(onRightEdge), QColor(Qt::black));
    const QRect lastText = scaled(g.textPart(11, 11), s).toAlignedRect().adjusted(8, 0, -8, -6);
    int red = 0;
    for (int y = lastText.top(); y <= lastText.bottom(); ++y)
        for (int x = lastText.left(); x <= lastText.right(); ++x)
            red += colourDistance(canvas.pixelColor(x, y), QColor(255, 0, 0)) < 60;
    EXPECT_GT(red, 20) << "the cell's own text is red";
}

TEST_F(TablePrintTest, CellTextsAndPicturesLandInTheirCellsAtTheJobsScaleOnEveryCopy)
{
    TableDocument t = table(2, 3);
    const TableGeometry g = tableGeometry(paper, 3, 2);
    const QSize part = g.picturePart(0, 0).size();
    const QColor light(255, 230, 120);  // lighter than ink
    for (TableDocument::Cell& cell : t.cells) {
        cell.picture = QImage(part, QImage::Format_RGB32);
        cell.picture.fill(light);
    }
    t.cell(0, 2).picture = QImage();  // never painted
    t.cell(1, 0).picture = QImage(part + QSize(30, 40), QImage::Format_RGB32);  // larger: cut to its part
    t.cell(1, 0).picture.fill(light);
    t.cell(0, 0).text = QStringLiteral("cat");
    t.cell(1, 2).text = QStringLiteral("dog");
    t.cell(1, 2).style.pointSize = 20;
    ctx.print.numCopies = 3;
    const RecordingSurface sheet = print(t);
    const double s = printScale(sheet);
    EXPECT_TRUE(sheet.isLandscape()) << "a wide page prints landscape";

    const QList<PrintCall> images = sheet.callsOf(PrintCall::Image);
    ASSERT_EQ(images.size(), 3 * 6);
    for (int copy = 0; copy < 3; ++copy) {
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                SCOPED_TRACE(testing::Message() << "copy " << copy + 1 << " cell " << r << "," << c);
                const PrintCall& image = images[copy * 6 + r * 3 + c];
                const QRect place = g.picturePart(r, c);
                EXPECT_EQ(image.page, copy + 1);
                EXPECT_EQ(image.rect, QRectF(nearestInt(place.x() * s), nearestInt(place.y() * s),
                                             place.width() * s, place.height() * s));
                EXPECT_EQ(image.sourceRect, QRectF(QPointF(0, 0), QSizeF(part)));
                EXPECT_EQ(image.imageSize, r == 1 && c == 0 ? part + QSize(30, 40) : part);
            }
        }
    }
    EXPECT_EQ(sheet.callsOf(PrintCall::Line).size(), 3 * (4 + 3));
    EXPECT_EQ(sheet.callsOf(PrintCall::NewPage).size(), 3);
    EXPECT_EQ(sheet.callsOf(PrintCall::End).size(), 1);

    // The texts under their pictures, centred in the whole cell; none in the others.
    const QImage& canvas = sheet.canvas();
    canvas.save(QStringLiteral(QUILLA_SCREENSHOTS "/table_print_cells.png"));
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
            // Inside the grid lines, which are 10 units wide.
            const QRect text = scaled(g.textPart(r, c), s).toAlignedRect().adjusted(6, 0, -6, -6);
            const QRect picture = scaled(g.picturePart(r, c), s).toAlignedRect().adjusted(6, 6, -6, 0);
            EXPECT_EQ(darkPixels(canvas, picture), 0) << "the pictures are light";
            const bool written = (r == 0 && c == 0) || (r == 1 && c == 2);
            EXPECT_EQ(darkPixels(canvas, text) > 30, written);
            if (written) {
                const QRect ink = inkBox(canvas, text);
                EXPECT_NEAR(ink.center().x(), (g.cellRect(r, c).center().x() + 0.5) * s, 0.05 * g.cellWidth * s)
                    << "centred";
            }
        }
    }
    const QRect blankCell = scaled(g.picturePart(0, 2), s).toAlignedRect().adjusted(6, 6, -6, -6);
    EXPECT_EQ(canvas.pixelColor(blankCell.center()), QColor(Qt::white)) << "a cell never painted prints white";
    EXPECT_EQ(canvas.pixelColor(scaled(g.picturePart(0, 1), s).toAlignedRect().center()), light);
}

// Needs cupsd with the cups-pdf queue "PDF", as scripts/test.sh sets it up.
TEST_F(TablePrintTest, TwoCopiesThroughTheCupsPdfQueueComeOutOnTwoLandscapeSheetsWithABlackGrid)
{
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;
    TableDocument t = table(4, 6);
    t.title = QStringLiteral("Our pets");
    t.cell(0, 0).text = QStringLiteral("cat");
    t.cell(0, 1).text = QStringLiteral("dog");
    t.cell(3, 5).text = QStringLiteral("fish");
    t.cell(3, 5).style.colour = kRed;
    ctx.print.numCopies = 2;

    const QString jobName = uniqueJobName("table");
    PrinterSurface surface(PrintDestination::Printer, QStringLiteral("PDF"), jobName);
    ASSERT_TRUE(printTable(ctx, t, paper, surface));
    EXPECT_TRUE(surface.isLandscape());
    const TableGeometry g = tableGeometry(paper, 6, 4);
    const QRectF printable = surface.printer().pageRect(QPrinter::Point);
    const double pointsPerUnit = 72.0 / surface.printer().resolution();
    const double s = printScale(surface);
    // Points on the grid: the left edge halfway down row 0, the right edge
    // beside the red text, the bottom edge under the red text.
    const QPointF onGrid[] = {
        QPointF(g.margin, g.top + g.cellHeight / 2.0),
        QPointF(g.margin + 6 * g.cellWidth, g.textPart(3, 5).center().y()),
        QPointF(g.cellRect(3, 5).center().x(), g.top + 4 * g.cellHeight),
    };

    const QString pdf = waitForCupsPdf(jobName);
    ASSERT_FALSE(pdf.isEmpty()) << "No PDF of job " << jobName.toStdString() << " within 60 s";
    const PdfFacts facts = readPdf(pdf);
    EXPECT_EQ(facts.pages, 2);
    EXPECT_EQ(facts.paperName, QStringLiteral("A4"));
    for (const char* word : {"Our pets", "cat", "dog", "fish"})
        EXPECT_TRUE(facts.text.contains(QString::fromLatin1(word))) << word << " in " << facts.text.toStdString();
    EXPECT_FALSE(facts.text.contains(QStringLiteral("Title")));

    QTemporaryDir folder;
    const QImage page = pdfPagePicture(pdf, 50, folder.path());
    ASSERT_FALSE(page.isNull());
    page.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_table.png"));
    // The job is landscape; cups-pdf may turn it a quarter to the left onto
    // its A4 paper, which puts the job's top left at the sheet's bottom left.
    const bool turned = facts.pageSize.width() < facts.pageSize.height();
    EXPECT_EQ(turned, page.width() < page.height());
    for (const QPointF& point : onGrid) {
        const QPointF inJob = printable.topLeft() + point * s * pointsPerUnit;
        const QPointF onSheet = turned ? QPointF(inJob.y(), facts.pageSize.height() - inJob.x()) : inJob;
        const QPoint at = (onSheet * 50.0 / 72.0).toPoint();
        // The darkest pixel across the line (which may fall between two pixels).
        QColor darkest(Qt::white);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor seen = page.pixelColor(at + QPoint(dx, dy));
                if (qGray(seen.rgb()) < qGray(darkest.rgb()))
                    darkest = seen;
            }
        EXPECT_LE(colourDistance(darkest, Qt::black), 150)
            << "at " << at.x() << "," << at.y() << ": " << darkest.name().toStdString();
    }
    QFile::remove(pdf);
}

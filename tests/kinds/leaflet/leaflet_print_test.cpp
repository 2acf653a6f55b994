// Booklets, cards and leaflets on paper: the pages imposed for folding on a
// recording surface, and the real sheets through the CUPS PDF queue.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "common/numbers.h"
#include "kinds/document_kind_family.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "kinds/leaflet/leaflet_print.h"
#include "page_items/page_widgets.h"
#include "printing/print_surface.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>
#include <set>

using namespace quilla;
using namespace quilla::test;

namespace {

class LeafletPrintTest : public EditorFixture {
protected:
    LeafletEditor* sheet = nullptr;

    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        ctx.print.numCopies = 1;
    }
    void start(int kind, int choice = 0)
    {
        ctx.program.layoutChoiceIndex = static_cast<qint16>(choice);
        startNewDocument(ctx, kind);
        sheet = static_cast<LeafletEditor*>(findEditor(ctx, EditorType::Leaflet));
        ASSERT_NE(sheet, nullptr);
    }
    // Page page's picture box: its left half in left, its right half in right.
    void paintPicture(int page, QColor left, QColor right)
    {
        PictureBox* box = sheet->pictureBoxes[page];
        QImage& picture = box->image();
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, box->width() / 2, box->height()), left);
        painter.fillRect(QRect(box->width() / 2, 0, box->width() - box->width() / 2, box->height()), right);
        painter.end();
        sheet->recordPictureStep(*box);
    }
};

const QColor kPageColours[6][2] = {{Qt::red, Qt::blue},        {Qt::green, Qt::magenta}, {Qt::cyan, Qt::yellow},
                                   {Qt::darkRed, Qt::darkBlue}, {Qt::darkGreen, Qt::gray}, {Qt::darkCyan, Qt::darkYellow}};

}  // namespace

TEST_F(LeafletPrintTest, TheOneSidedFoldsImposeTheirPagesWithTheTopRowTurned)
{
    const struct {
        const char* name;
        DocumentKind kind;
        int choice;
        double zoom;
        bool landscape;
    } cases[] = {
        {"booklet", kindBooklet, 0, 1.0, false},
        {"booklet at 85 %", kindBooklet, 0, 0.85, false},
        {"small leaflet", kindLeaflet, 1, 1.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.kind, c.choice);
        ctx.print.printPageScalePercent = static_cast<qint16>(c.zoom * 100);
        const LeafletStyle style = *sheet->style();
        for (int page = 0; page < sheet->pageCount(); ++page)
            paintPicture(page, kPageColours[page][0], kPageColours[page][1]);
        RecordingSurface surface;
        ASSERT_TRUE(documentKindFamily(c.kind).print(ctx, c.kind, surface));
        EXPECT_EQ(surface.isLandscape(), c.landscape);
        EXPECT_FALSE(sheet->pageMarks()->anyMarked()) << "the page pictures were brought up to date";

        const QSizeF printable = surface.printableSize();
        const double u = printable.width() * c.zoom / (c.landscape ? 297 : 210);
        const QRectF region = leafletPrintedRegionMm(style);
        const QVector<LeafletSheetPage> places = leafletSheetPages(style);
        const QList<PrintCall> images = surface.callsOf(PrintCall::Image);
        ASSERT_EQ(images.size(), places.size());
        const QImage canvas = surface.canvas();
        for (int i = 0; i < places.size(); ++i) {
            const LeafletSheetPage& p = places[i];
            SCOPED_TRACE(p.page);
            EXPECT_NEAR(images[i].rect.left(), p.leftMm * u, 0.01);
            EXPECT_NEAR(images[i].rect.top(), p.topMm * u, 0.01);
            EXPECT_NEAR(images[i].rect.width(), region.width() * u, 0.01);
            EXPECT_NEAR(images[i].rect.height(), region.height() * u, 0.01);
            // The middle of the picture's left and right halves, in page millimetres from the printed region.
            const PictureBox* box = sheet->pictureBoxes[p.page];
            const double scale = sheet->holderFit().pageScale;
            const double midY = (box->y() + box->height() / 2.0) / scale - region.top();
            const double quarter = box->width() / 4.0 / scale;
            const double leftX = region.width() / 2 - quarter, rightX = region.width() / 2 + quarter;
            auto at = [&](double x, double y) {
                const double sx = p.turned ? region.width() - x : x, sy = p.turned ? region.height() - y : y;
                return canvas.pixelColor(QPointF((p.leftMm + sx) * u, (p.topMm + sy) * u).toPoint());
            };
            EXPECT_EQ(at(leftX, midY), kPageColours[p.page][0]);
            EXPECT_EQ(at(rightX, midY), kPageColours[p.page][1]);
        }
        // The fold lines, dotted and grey, over the whole zoomed sheet; the
        // booklet's middle fold runs on to the sheet's right edge whatever the zoom.
        const double w = printable.width() * c.zoom, h = printable.height() * c.zoom;
        QList<QLineF> lines;
        for (const PrintCall& call : surface.callsOf(PrintCall::Line)) {
            lines << call.line;
            EXPECT_EQ(call.pen, (PrintPen{1, QColor(0xC0, 0xC0, 0xC0), true}));
        }
        const QList<QLineF> expected = c.landscape
                                           ? QList<QLineF>{{0, h / 2, w, h / 2}, {w / 3, 0, w / 3, h}, {2 * w / 3, 0, 2 * w / 3, h}}
                                           : QList<QLineF>{{w / 2, 0, w / 2, h}, {0, h / 2, 2 * w, h / 2}};
        ASSERT_EQ(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i].x1(), expected[i].x1(), 0.01) << i;
            EXPECT_NEAR(lines[i].y1(), expected[i].y1(), 0.01) << i;
            EXPECT_NEAR(lines[i].x2(), expected[i].x2(), 0.01) << i;
            EXPECT_NEAR(lines[i].y2(), expected[i].y2(), 0.01) << i;
        }
        if (!c.landscape) {
            EXPECT_GE(lines[1].x2(), printable.width());
        }
        EXPECT_EQ(surface.callsOf(PrintCall::NewPage).size(), 1);
    }
}

TEST_F(LeafletPrintTest, TheCardsTurnedTilesFrameItsCoverAfterThePages)
{
    const struct {
        int zoomPercent;
        int across, down;
    } cases[] = {{100, 6, 9}, {85, 7, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoomPercent);
        start(kindCard);
        ctx.print.printPageScalePercent = static_cast<qint16>(c.zoomPercent);
        // The tile red above, blue below.
        QImage& tile = sheet->borderTile->image();
        QPainter(&tile).fillRect(QRect(0, 0, tile.width(), sheet->borderTile->height() / 2), Qt::red);
        QPainter(&tile).fillRect(QRect(0, sheet->borderTile->height() / 2, tile.width(), tile.height()), Qt::blue);
        RecordingSurface surface;
        ASSERT_TRUE(documentKindFamily(kindCard).print(ctx, kindCard, surface));
        EXPECT_FALSE(surface.isLandscape());
        // Four pages, the two fold lines, then the tiles over the cover.
        ASSERT_GE(surface.calls.size(), 7);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(surface.calls[i].kind, PrintCall::Image) << i;
        EXPECT_EQ(surface.calls[5].kind, PrintCall::Line);
        EXPECT_EQ(surface.calls[6].kind, PrintCall::Line);
        const QList<PrintCall> images = surface.callsOf(PrintCall::Image);
        const QList<PrintCall> tiles = images.mid(4);
        std::set<int> xs, ys;
        for (const PrintCall& t : tiles) {
            // A column's first tile stands where its row's does, give or take the rounding.
            xs.insert(qRound(t.rect.left()));
            ys.insert(qRound(t.rect.top()));
        }
        EXPECT_EQ(int(xs.size()), c.across);
        EXPECT_EQ(int(ys.size()), c.down);
        EXPECT_EQ(tiles.size(), 2 * c.across + 2 * c.down) << "the corners come twice";
        // Within the sheet's top left quarter, each tile turned: blue above, red below.
        const QSizeF printable = surface.printableSize();
        EXPECT_LT(*xs.rbegin() + tiles[0].rect.width(), printable.width() / 2);
        EXPECT_LT(*ys.rbegin() + tiles[0].rect.height(), printable.height() / 2);
        const QRectF first = tiles[0].rect;
        EXPECT_EQ(surface.canvas().pixelColor(first.center().toPoint() - QPoint(0, int(first.height() / 4))),
                  QColor(Qt::blue));
        EXPECT_EQ(surface.canvas().pixelColor(first.center().toPoint() + QPoint(0, int(first.height() / 4))),
                  QColor(Qt::red));
        const double k = c.zoomPercent / 100.0 * c.zoomPercent / 100.0 * printable.width() / 210 / sheet->holderFit().pageScale;
        EXPECT_NEAR(first.width(), ctx.page.borderTileWidth * k, 0.01) << "the tiles shrink by the zoom twice";
    }
}

TEST_F(LeafletPrintTest, TheLargeLeafletComposesItsPanelsOnBothSidesOfEachCopy)
{
    start(kindLeaflet, 0);
    ctx.print.numCopies = 3;
    for (int page = 0; page < 6; ++page)
        paintPicture(page, kPageColours[page][0], kPageColours[page][1]);
    // Only panel 0's upper text has words; the other boxes still read "Abc".
    sheet->richTextBoxes[0]->setPlainText(QStringLiteral("Seaside"));
    RecordingSurface surface;
    ASSERT_TRUE(documentKindFamily(kindLeaflet).print(ctx, kindLeaflet, surface));
    EXPECT_TRUE(surface.isLandscape());
    EXPECT_EQ(surface.callsOf(PrintCall::NewPage).size(), 6) << "two sides a copy";
    const QList<PrintCall> images = surface.callsOf(PrintCall::Image);
    ASSERT_EQ(images.size(), 18) << "every picture prints, with or without words";
    const double u = surface.printableSize().width() / 297;
    const double s = u / sheet->holderFit().pageScale;
    // Side one holds panels 2, 3 and 0 from the left, side two 1, 4 and 5.
    const int order[6] = {2, 3, 0, 1, 4, 5};
    for (int i = 0; i < 6; ++i) {
        const PrintCall& call = images[i];
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(call.page, i < 3 ? 1 : 2);
        EXPECT_NEAR(call.rect.left(), 10 * u + nearestInt(leafletPanelOffsetMm(order[i]) * u), 0.01);
        EXPECT_NEAR(leafletPanelOffsetMm(order[i]), (i % 3) * 99, 0.01);
        EXPECT_NEAR(call.rect.width(), 79 * u, 0.01);
        EXPECT_NEAR(call.rect.top(), sheet->pictureBoxes[order[i]]->y() * s, 0.01);
    }
    EXPECT_EQ(images[6].page, 3);
    EXPECT_EQ(images[17].page, 6);
    // The words of panel 0 in the right third of side one, at 10 mm from the top; no "Abc" anywhere.
    const QImage canvas = surface.canvas();
    auto inkIn = [&](QRectF mm) {
        int ink = 0;
        const QRect r = QRectF(mm.x() * u, mm.y() * u, mm.width() * u, mm.height() * u).toRect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += qGray(canvas.pixel(x, y)) < 100;
        return ink;
    };
    EXPECT_GT(inkIn(QRectF(198 + 10, 10, 79, 20)), 50);
    EXPECT_EQ(inkIn(QRectF(10, 10, 79, 20)), 0);
    EXPECT_EQ(inkIn(QRectF(99 + 10, 10, 79, 20)), 0);
    // The fold marks at the top edge only, on both sides.
    const QList<PrintCall> lines = surface.callsOf(PrintCall::Line);
    ASSERT_EQ(lines.size(), 12);
    const double h = surface.printableSize().height();
    EXPECT_NEAR(lines[0].line.y2(), 0.05 * h, 0.01);
}

// Needs cupsd with the cups-pdf queue "PDF", as scripts/test.sh sets it up.
TEST_F(LeafletPrintTest, ThroughTheCupsPdfQueueEachFoldPrintsItsSheets)
{
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;
    QTemporaryDir folder;
    bool landscape = false;
    auto print = [&](DocumentKind kind, const char* name) {
        const QString jobName = uniqueJobName(name);
        PrinterSurface surface(PrintDestination::Printer, QStringLiteral("PDF"), jobName);
        EXPECT_TRUE(documentKindFamily(kind).print(ctx, kind, surface));
        landscape = surface.isLandscape();
        return waitForCupsPdf(jobName);
    };
    // The printed page as the sheet lies: cups-pdf turns a landscape sheet onto a portrait page.
    auto sheetPicture = [&](const QString& pdf) {
        const QImage page = pdfPagePicture(pdf, 50, folder.path());
        return landscape && page.height() > page.width() ? page.transformed(QTransform().rotate(90)) : page;
    };
    auto pageText = [](const QString& pdf, int page) {
        return output(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                    QString::number(page), pdf, QStringLiteral("-")});
    };
    // A large leaflet, three copies: both sides of each, one after the other.
    start(kindLeaflet, 0);
    ctx.print.numCopies = 3;
    sheet->richTextBoxes[2]->setPlainText(QStringLiteral("Lighthouse"));
    sheet->richTextBoxes[1]->setPlainText(QStringLiteral("Harbour"));
    QString pdf = print(kindLeaflet, "leaflet");
    ASSERT_FALSE(pdf.isEmpty());
    PdfFacts facts = readPdf(pdf);
    EXPECT_EQ(facts.pages, 6);
    EXPECT_TRUE(landscape);
    for (int page = 1; page <= 6; ++page) {
        const QString text = pageText(pdf, page);
        EXPECT_EQ(text.contains(QStringLiteral("Lighthouse")), page % 2 == 1) << page;
        EXPECT_EQ(text.contains(QStringLiteral("Harbour")), page % 2 == 0) << page;
        EXPECT_FALSE(text.contains(QStringLiteral("Abc"))) << page;
    }
    QFile::remove(pdf);

    // A booklet: one portrait sheet, the cover upside down in the top left quarter.
    start(kindBooklet);
    ctx.print.numCopies = 1;
    {
        QImage& cover = sheet->pictureBoxes[0]->image();
        QPainter(&cover).fillRect(QRect(0, 0, sheet->pictureBoxes[0]->width(), 20), Qt::red);
        sheet->recordPictureStep(*sheet->pictureBoxes[0]);
    }
    // Words on the cover and on an inside page, printed as letters a PDF reader finds.
    sheet->textBoxes[0]->setPlainText(QStringLiteral("Seaside picnic"));
    sheet->textBoxes[1]->setPlainText(QStringLiteral("Sandcastles"));
    pdf = print(kindBooklet, "booklet");
    ASSERT_FALSE(pdf.isEmpty());
    facts = readPdf(pdf);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(facts.text.contains(QStringLiteral("Seaside picnic"))) << facts.text.toStdString();
    EXPECT_TRUE(facts.text.contains(QStringLiteral("Sandcastles"))) << facts.text.toStdString();
    EXPECT_FALSE(landscape);
    EXPECT_LT(facts.pageSize.width(), facts.pageSize.height());
    QImage printed = sheetPicture(pdf);
    ASSERT_FALSE(printed.isNull());
    printed.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_booklet.png"));
    // cups-pdf turns a sheet so that most of its letters stand upright; a
    // fold's sheet turned by 180 degrees is the same sheet. The cover's red
    // band in the right half means the sheet came back turned.
    {
        int redLeft = 0, redRight = 0;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x) {
                const QColor p = printed.pixelColor(x, y);
                if (p.red() > 200 && p.green() < 80 && p.blue() < 80)
                    (x < printed.width() / 2 ? redLeft : redRight)++;
            }
        if (redRight > redLeft)
            printed = printed.transformed(QTransform().rotate(180));
    }
    // The red band at the top of the cover's picture prints at the picture's
    // bottom, above the middle fold in the left half.
    int lowestRed = -1, highestRed = printed.height();
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width() / 2; ++x) {
            const QColor p = printed.pixelColor(x, y);
            if (p.red() > 200 && p.green() < 80 && p.blue() < 80) {
                lowestRed = std::max(lowestRed, y);
                highestRed = std::min(highestRed, y);
            }
        }
    ASSERT_GE(lowestRed, 0) << "the red band prints";
    EXPECT_LT(lowestRed, printed.height() / 2);
    EXPECT_GT(highestRed, printed.height() / 4) << "in the lower part of the top quarter: turned";
    QFile::remove(pdf);

    // A small leaflet with a picture pasted just before printing.
    start(kindLeaflet, 1);
    {
        QImage& picture = sheet->pictureBoxes[1]->image();
        picture.fill(Qt::green);
        sheet->recordPictureStep(*sheet->pictureBoxes[1]);
    }
    pdf = print(kindLeaflet, "small");
    ASSERT_FALSE(pdf.isEmpty());
    facts = readPdf(pdf);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(landscape);
    printed = sheetPicture(pdf);
    printed.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_small_leaflet.png"));
    int green = 0;
    for (int y = printed.height() / 2; y < printed.height(); ++y)
        for (int x = 0; x < printed.width() / 3; ++x) {
            const QColor p = printed.pixelColor(x, y);
            green += p.green() > 200 && p.red() < 80 && p.blue() < 80;
        }
    EXPECT_GT(green, 500) << "page 1 in the bottom left shows the pasted picture";
    QFile::remove(pdf);

    // A card: the tiles round the turned cover.
    start(kindCard);
    sheet->borderTile->image().fill(Qt::blue);
    pdf = print(kindCard, "card");
    ASSERT_FALSE(pdf.isEmpty());
    printed = sheetPicture(pdf);
    printed.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_card.png"));
    int blueTop = 0, blueBottom = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x) {
            const QColor p = printed.pixelColor(x, y);
            if (p.blue() > 200 && p.red() < 80 && p.green() < 80)
                (y < printed.height() / 2 && x < printed.width() / 2 ? blueTop : blueBottom)++;
        }
    EXPECT_GT(blueTop, 1000) << "the border frames the cover";
    EXPECT_EQ(blueBottom, 0) << "and nothing else";
    QFile::remove(pdf);
}

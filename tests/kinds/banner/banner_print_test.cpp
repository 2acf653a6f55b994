// The display banner on paper: the bordered banner's sheets and tiles and
// the lettering's stamps on a recording surface, and the real sheets
// through the CUPS PDF queue.
#include "app/app_context.h"
#include "kinds/banner/banner_document.h"
#include "kinds/banner/banner_print.h"
#include "printing/print_surface.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"
#include "support/sheet_pixels.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

using K = PrintCall::Kind;

// The recording sheet prints 2870 units across when landscape.
constexpr double kLandscapeUnitsPerMm = 2870.0 / 297;

// A tile blue on its left half and green on its right.
QImage twoColourTile()
{
    QImage tile(BannerDocument::kTileSide, BannerDocument::kTileSide, QImage::Format_RGB32);
    QPainter painter(&tile);
    painter.fillRect(QRect(0, 0, 80, 160), Qt::blue);
    painter.fillRect(QRect(80, 0, 80, 160), Qt::green);
    return tile;
}

BannerDocument bordered(const QString& text)
{
    BannerDocument banner;
    banner.mode = BannerDocument::kBordered;
    banner.text = text;
    banner.fontName = QStringLiteral("DejaVu Sans");
    banner.letterColour = Qt::red;
    banner.tile = twoColourTile();
    return banner;
}

BannerDocument lettering(const QString& text, int thickness)
{
    BannerDocument banner;
    banner.mode = BannerDocument::kLettering;
    banner.text = text;
    banner.fontName = QStringLiteral("DejaVu Sans");
    banner.thickness = thickness;
    banner.outlineColour = Qt::black;
    banner.fillColour = Qt::yellow;
    return banner;
}

class BannerPrintTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.print.numCopies = 1;
        QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    }
};

// The calls of one kind made on sheet.
QList<PrintCall> onSheet(const RecordingSurface& surface, K kind, int sheet)
{
    QList<PrintCall> found;
    for (const PrintCall& call : surface.callsOf(kind))
        if (call.page == sheet)
            found << call;
    return found;
}

// Where a letter ends, measured in the font it was printed in.
double letterEnd(const PrintCall& text)
{
    RecordingSurface probe;
    probe.setFont(text.font);
    return text.position.x() + probe.textWidth(text.text);
}

// The images of the top row of tiles on sheet, left to right.
QList<PrintCall> topRow(const RecordingSurface& surface, int sheet, double u)
{
    QList<PrintCall> row;
    for (const PrintCall& image : onSheet(surface, K::Image, sheet))
        if (qAbs(image.rect.top() - 10 * u) < 0.01 && image.rect.left() > 10 * u + 0.01)
            row << image;
    // The right column's top tile sits in the row too; it comes last.
    return row;
}

// The x of the column of five tiles at y 10, 48, 86, 124 and 162 mm on sheet, or -1.
double columnAt(const RecordingSurface& surface, int sheet, double u, double after)
{
    for (const PrintCall& image : onSheet(surface, K::Image, sheet)) {
        if (image.rect.left() < after - 0.01 || qAbs(image.rect.top() - 48 * u) > 0.01)
            continue;
        int tiles = 0;
        for (const PrintCall& other : onSheet(surface, K::Image, sheet))
            if (qAbs(other.rect.left() - image.rect.left()) < 0.01 && qAbs(other.rect.width() - 38 * u) < 0.01)
                ++tiles;
        if (tiles >= 5)
            return image.rect.left();
    }
    return -1;
}

}  // namespace

TEST(BannerLettering, TheOutlineIsStampedFromMinusToPlusTheThicknessInStepsOfAMillimetre)
{
    struct Case {
        int thickness;
        double unitsPerMm;
        QList<int> offsets;
    };
    const QList<Case> cases = {
        {1, 10, {-10, 0, 10}},
        {4, 10, {-40, -30, -20, -10, 0, 10, 20, 30, 40}},
        {0, 10, {0}},
        {2, 9.52, {-19, -9, 1, 11}},  // rounded reach and step: 19 and 10
        {1, 2.5, {-2, 0, 2}},         // halves round to even
        // A sheet so coarse that a millimetre rounds to no unit still ends its grid.
        {4, 0.3, {-1, 0, 1}},
        {1, 0.3, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thickness << " mm at " << c.unitsPerMm << " units a millimetre");
        EXPECT_EQ(letteringStampOffsets(c.thickness, c.unitsPerMm), c.offsets);
    }
}

TEST_F(BannerPrintTest, AShortBorderedWordPrintsOnOneLandscapeSheetFramedByWholeTiles)
{
    const double u = kLandscapeUnitsPerMm;
    for (int copies : {1, 3}) {
        SCOPED_TRACE(copies);
        ctx.print.numCopies = static_cast<qint16>(copies);
        RecordingSurface surface;
        ASSERT_TRUE(printBanner(ctx, bordered(QStringLiteral("Hi")), surface));
        EXPECT_TRUE(surface.isLandscape());
        EXPECT_TRUE(surface.callsOf(K::NewPage).isEmpty()) << "once, whatever the copies";
        EXPECT_EQ(surface.calls.last().kind, K::End);
        EXPECT_TRUE(desk.infos.isEmpty());

        // The letters, half the printable height tall, from 67 mm at a quarter of the paper's height.
        const QList<PrintCall> texts = surface.callsOf(K::Text);
        ASSERT_EQ(texts.size(), 2);
        EXPECT_NEAR(texts[0].position.x(), 67 * u, 0.01);
        EXPECT_DOUBLE_EQ(texts[0].position.y(), 2100 / 4.0);
        EXPECT_NEAR(texts[1].position.x(), letterEnd(texts[0]), 0.01);
        EXPECT_EQ(texts[0].colour, QColor(Qt::red));
        RecordingSurface probe;
        probe.setFont(texts[0].font);
        EXPECT_NEAR(probe.textHeight(QStringLiteral("Testy")), 1000, 30);
        const double textEnd = letterEnd(texts[1]);

        // The left column at 10 mm, five tiles down.
        EXPECT_NEAR(columnAt(surface, 1, u, 0), 10 * u, 0.01);
        // The rows in whole tiles from 48 mm, up to the first that reaches past the text.
        const QList<PrintCall> row = topRow(surface, 1, u);
        ASSERT_GE(row.size(), 3);
        for (int i = 0; i < row.size(); ++i) {
            EXPECT_NEAR(row[i].rect.left(), (48 + 38 * i) * u, 0.01) << i;
            EXPECT_NEAR(row[i].rect.width(), 38 * u, 0.01) << i;
            EXPECT_TRUE(row[i].sourceRect.isNull()) << "the whole tile";
        }
        const PrintCall& lastRowTile = row[row.size() - 2];
        EXPECT_LE(lastRowTile.rect.left(), textEnd);
        EXPECT_GT(lastRowTile.rect.right(), textEnd);
        EXPECT_EQ(onSheet(surface, K::Image, 1).size(), 5 + 2 * (row.size() - 1) + 5) << "and the bottom row as long";
        // The right column right after it.
        EXPECT_NEAR(columnAt(surface, 1, u, 11 * u), lastRowTile.rect.right(), 0.01);
        EXPECT_TRUE(surface.callsOf(K::Line).isEmpty()) << "no cut marks on the first sheet";

        if (copies == 1) {
            surface.canvas().save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_banner_short.png"));
            // The red letters lie between the rows.
            int red = 0;
            for (int y = qRound(48 * u); y < qRound(162 * u); y += 4)
                for (int x = qRound(67 * u); x < qRound(textEnd); x += 4)
                    red += surface.canvas().pixelColor(x, y) == QColor(Qt::red);
            EXPECT_GT(red, 100);
        }
    }
}

TEST_F(BannerPrintTest, ALongBorderedTextGoesOnToMoreSheetsWhereTheRowsResumeWithTheRestOfTheCutTile)
{
    const double u = kLandscapeUnitsPerMm;
    RecordingSurface surface;
    // "WIDE BANNER TEXT" runs over three sheets.
    ASSERT_TRUE(printBanner(ctx, bordered(QStringLiteral("WIDE BANNER TEXT")), surface));
    const QList<PrintCall> texts = surface.callsOf(K::Text);
    ASSERT_EQ(texts.size(), 16) << "the spaces too";
    const int sheets = surface.callsOf(K::NewPage).size() + 1;
    ASSERT_GE(sheets, 3);
    EXPECT_EQ(surface.calls.last().kind, K::End);

    for (int sheet = 2; sheet <= sheets; ++sheet) {
        SCOPED_TRACE(sheet);
        // The sheet before ends its rows with the left part of a tile, exactly where its letters end.
        const QList<PrintCall> before = onSheet(surface, K::Text, sheet - 1);
        const QList<PrintCall> here = onSheet(surface, K::Text, sheet);
        ASSERT_FALSE(before.isEmpty());
        const double cutAt = letterEnd(before.last());
        EXPECT_LE(cutAt, 287 * u + 0.01);
        if (!here.isEmpty()) {
            EXPECT_NEAR(here.first().position.x(), 10 * u, 0.01) << "the text resumes at 10 mm";
            RecordingSurface probe;
            probe.setFont(here.first().font);
            EXPECT_GT(cutAt + probe.textWidth(here.first().text), 287 * u) << "the letter would not have fitted";
        }
        const QList<PrintCall> rowBefore = topRow(surface, sheet - 1, u);
        ASSERT_FALSE(rowBefore.isEmpty());
        const PrintCall& left = rowBefore.last();
        EXPECT_NEAR(left.rect.right(), cutAt, 0.01);
        ASSERT_FALSE(left.sourceRect.isNull());
        EXPECT_DOUBLE_EQ(left.sourceRect.left(), 0);
        const double fraction = left.rect.width() / (38 * u);
        EXPECT_NEAR(left.sourceRect.width(), fraction * 160, 0.01);
        EXPECT_DOUBLE_EQ(left.sourceRect.height(), 160);

        // This sheet's rows begin at 10 mm with the rest of that tile.
        QList<PrintCall> rests;
        for (const PrintCall& image : onSheet(surface, K::Image, sheet))
            if (qAbs(image.rect.left() - 10 * u) < 0.01 && !image.sourceRect.isNull())
                rests << image;
        ASSERT_EQ(rests.size(), 2) << "top and bottom";
        for (const PrintCall& rest : rests) {
            EXPECT_NEAR(rest.rect.width(), (1 - fraction) * 38 * u, 0.01);
            EXPECT_NEAR(rest.sourceRect.left(), left.sourceRect.width(), 0.01);
            EXPECT_NEAR(rest.sourceRect.right(), 160, 0.01) << "the tile's right part";
        }
        EXPECT_NEAR(rests[1].rect.top(), 162 * u, 0.01);
        const QList<PrintCall> row = topRow(surface, sheet, u);
        if (!row.isEmpty()) {
            EXPECT_NEAR(row.first().rect.left(), rests[0].rect.right(), 0.01) << "whole tiles follow";
        }

        // Dotted cut marks at 10 mm at the joining edge.
        const QList<PrintCall> marks = onSheet(surface, K::Line, sheet);
        ASSERT_EQ(marks.size(), 2);
        EXPECT_EQ(marks[0].line, QLineF(10 * u, 8 * u, 10 * u, 28 * u));
        EXPECT_EQ(marks[1].line, QLineF(10 * u, 182 * u, 10 * u, 202 * u));
        for (const PrintCall& mark : marks)
            EXPECT_EQ(mark.pen, (PrintPen{1, Qt::black, true}));
    }
    EXPECT_TRUE(onSheet(surface, K::Line, 1).isEmpty());
    // The last sheet closes the border with the right column.
    EXPECT_GT(columnAt(surface, sheets, u, 11 * u), 10 * u);
    // Spaces advance the text by their width.
    EXPECT_NEAR(texts[5].position.x(), letterEnd(texts[4]), 0.01);
    EXPECT_EQ(texts[4].text, QStringLiteral(" "));
}

TEST_F(BannerPrintTest, WhenTheClosingBorderDoesNotFitItTakesOneMoreSheet)
{
    const double u = kLandscapeUnitsPerMm;
    // Longer and longer words on one sheet: the first whose closing border
    // does not fit after it ends on a sheet without letters.
    RecordingSurface surface;
    QString text;
    for (int letters = 1; letters <= 12; ++letters) {
        text = QString(letters, QLatin1Char('H'));
        surface = RecordingSurface();
        ASSERT_TRUE(printBanner(ctx, bordered(text), surface));
        if (!surface.callsOf(K::NewPage).isEmpty())
            break;
    }
    SCOPED_TRACE(text.toStdString());
    ASSERT_EQ(surface.callsOf(K::NewPage).size(), 1);
    const QList<PrintCall> texts = surface.callsOf(K::Text);
    ASSERT_EQ(onSheet(surface, K::Text, 1).size(), texts.size()) << "every letter on the first sheet";
    const double textEnd = letterEnd(texts.last());
    EXPECT_GT(textEnd + 38 * u, (287 - 76) * u) << "the border after it would pass 287 mm";

    // The first sheet's border ends exactly at the last letter, no right column.
    const QList<PrintCall> row = topRow(surface, 1, u);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_NEAR(row.last().rect.right(), textEnd, 0.01);
    EXPECT_FALSE(row.last().sourceRect.isNull());
    EXPECT_LT(columnAt(surface, 1, u, 11 * u), 0);
    // The second: the rest of the tile, the cut marks and the right column right after.
    const double rest = (1 - row.last().rect.width() / (38 * u)) * 38 * u;
    EXPECT_EQ(onSheet(surface, K::Line, 2).size(), 2);
    EXPECT_NEAR(columnAt(surface, 2, u, 0), 10 * u + rest, 0.01);
    EXPECT_EQ(onSheet(surface, K::Image, 2).size(), 2 + 5);
}

TEST_F(BannerPrintTest, TheLetteringPrintsEachLetterOnItsOwnPortraitSheetOutlinedThenFilled)
{
    struct Case {
        int thickness;
        int copies;
        int outlineStamps;
    };
    const QList<Case> cases = {{1, 1, 9}, {4, 3, 81}, {0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "thickness " << c.thickness << ", " << c.copies << " copies");
        ctx.print.numCopies = static_cast<qint16>(c.copies);
        RecordingSurface surface;
        surface.portraitPrintable = QSizeF(2100, 2970);  // ten units a millimetre
        ASSERT_TRUE(printBanner(ctx, lettering(QStringLiteral("AB C"), c.thickness), surface));
        EXPECT_FALSE(surface.isLandscape());
        EXPECT_EQ(surface.callsOf(K::NewPage).size(), 3) << "one sheet a letter, none for the space";
        EXPECT_EQ(surface.calls.last().kind, K::End);

        const QString letters = QStringLiteral("ABC");
        for (int sheet = 1; sheet <= 3; ++sheet) {
            SCOPED_TRACE(sheet);
            const QList<PrintCall> stamps = onSheet(surface, K::Text, sheet);
            ASSERT_EQ(stamps.size(), c.outlineStamps + 1);
            for (const PrintCall& stamp : stamps)
                EXPECT_EQ(stamp.text, letters.mid(sheet - 1, 1));
            for (int i = 0; i < c.outlineStamps; ++i)
                EXPECT_EQ(stamps[i].colour, QColor(Qt::black));
            // The fill last, the letter centred on the printable area, the
            // outline around it by the thickness.
            const PrintCall& fill = stamps.last();
            EXPECT_EQ(fill.colour, QColor(Qt::yellow));
            RecordingSurface probe;
            probe.setFont(fill.font);
            EXPECT_NEAR(fill.position.x() + probe.textWidth(fill.text) / 2, 1050, 0.01);
            EXPECT_NEAR(fill.position.y() + probe.textHeight(fill.text) / 2, 1485, 0.01);
            EXPECT_EQ(stamps.first().position, fill.position - QPointF(10 * c.thickness, 10 * c.thickness));
            EXPECT_EQ(stamps[c.outlineStamps - 1].position, fill.position + QPointF(10 * c.thickness, 10 * c.thickness));
            // A "W" fills 95 % of the printable width, the narrower side for it.
            EXPECT_NEAR(probe.textWidth(QStringLiteral("W")), 0.95 * 2100, 40);
        }
    }

    // One letter on the recording canvas: yellow inside a black outline 4 mm thick.
    RecordingSurface surface;
    surface.portraitPrintable = QSizeF(2100, 2970);
    ASSERT_TRUE(printBanner(ctx, lettering(QStringLiteral("O"), 4), surface));
    const QImage& canvas = surface.canvas();
    canvas.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_banner_lettering.png"));
    // Across the middle from the left: white, then 8 mm of black at least (the
    // outline beyond and over the letter's edge), then yellow.
    const int y = 1485;
    int x = 0;
    while (x < 1050 && canvas.pixelColor(x, y) == QColor(Qt::white))
        ++x;
    const int outlineStart = x;
    while (x < 1050 && canvas.pixelColor(x, y) != QColor(Qt::yellow))
        ++x;
    EXPECT_GT(outlineStart, 0);
    EXPECT_NEAR(x - outlineStart, 40, 3) << "the outline stands 4 mm beyond the body";
    EXPECT_LT(x, 1050) << "the body is yellow";
}

TEST_F(BannerPrintTest, ABannerWithNothingToPrintOpensNoJob)
{
    struct Case {
        const char* name;
        BannerDocument banner;
        bool prints;
    };
    const QList<Case> cases = {
        {"an empty bordered banner", bordered(QString()), false},
        {"an empty lettering", lettering(QString(), 2), false},
        {"an all-space lettering", lettering(QStringLiteral("   "), 2), false},
        // Spaces are letters of the bordered banner: they move its border along.
        {"an all-space bordered banner", bordered(QStringLiteral("  ")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface;
        EXPECT_TRUE(printBanner(ctx, c.banner, surface));
        EXPECT_EQ(surface.calls.isEmpty(), !c.prints);
        EXPECT_TRUE(desk.infos.isEmpty());
        EXPECT_EQ(desk.system.busyPointerDepth, 0);
    }
}

TEST_F(BannerPrintTest, APrinterFailureEndsTheBannerWithTheMessage)
{
    RecordingSurface surface;
    surface.failAtCall = 4;
    EXPECT_FALSE(printBanner(ctx, lettering(QStringLiteral("AB"), 1), surface));
    EXPECT_EQ(surface.calls.last().kind, K::Abort);
    EXPECT_EQ(desk.infos, QStringList{QStringLiteral("There seems to be some problem with your Printer.")});
}

// Needs cupsd with the cups-pdf queue "PDF", as scripts/test.sh sets it up.
TEST_F(BannerPrintTest, ThroughTheCupsPdfQueueTheBannerPrintsItsSheets)
{
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;
    QTemporaryDir folder;
    bool landscape = false;
    int pagesOpened = 0;
    auto print = [&](const BannerDocument& banner, const char* name) {
        const QString jobName = uniqueJobName(name);
        PrinterSurface surface(PrintDestination::Printer, QStringLiteral("PDF"), jobName);
        EXPECT_TRUE(printBanner(ctx, banner, surface));
        landscape = surface.isLandscape();
        pagesOpened = surface.pageNumber();
        return pagesOpened ? waitForCupsPdf(jobName) : QString();
    };
    // Page page as the sheet lies: cups-pdf turns a landscape sheet onto a portrait page.
    auto sheetPicture = [&](const QString& pdf, int page) {
        const QString stem = folder.filePath(QStringLiteral("page%1").arg(page));
        output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                                            QString::number(page), QStringLiteral("-l"), QString::number(page),
                                            QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
        const QImage picture(stem + QStringLiteral(".png"));
        return landscape && picture.height() > picture.width() ? picture.transformed(QTransform().rotate(90)) : picture;
    };
    auto pageText = [](const QString& pdf, int page) {
        return output(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                    QString::number(page), pdf, QStringLiteral("-")});
    };
    // The left edge of the tiles and whether a dark mark stands just above them there.
    struct Edge {
        int left = -1, top = -1;
        bool markAbove = false;
    };
    auto tileEdge = [](const QImage& sheet) {
        Edge edge;
        edge.left = sheet.width();
        edge.top = sheet.height();
        for (int y = 0; y < sheet.height() / 2; ++y)
            for (int x = 0; x < sheet.width() / 4; ++x) {
                const QColor p = sheet.pixelColor(x, y);
                const bool blue = p.blue() > 200 && p.red() < 80 && p.green() < 80;
                const bool green = p.green() > 200 && p.red() < 80 && p.blue() < 80;
                if (blue || green) {
                    edge.left = std::min(edge.left, x);
                    edge.top = std::min(edge.top, y);
                }
            }
        // The mark starts 2 mm (8 pixels at 100 dots an inch) above the top row.
        for (int y = edge.top - 7; y < edge.top - 1; ++y)
            for (int x = edge.left - 2; x <= edge.left + 2; ++x)
                edge.markAbove = edge.markAbove || qGray(sheet.pixel(x, y)) < 160;
        return edge;
    };

    // A short word: one landscape sheet.
    QString pdf = print(bordered(QStringLiteral("I")), "bannerShort");
    ASSERT_FALSE(pdf.isEmpty());
    PdfFacts facts = readPdf(pdf);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_EQ(facts.paperName, QStringLiteral("A4"));
    EXPECT_TRUE(landscape);
    QImage sheet = sheetPicture(pdf, 1);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_GT(sheet.width(), sheet.height());
    sheet.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_banner_short_sheet.png"));
    EXPECT_FALSE(tileEdge(sheet).markAbove) << "no cut mark on the first sheet";
    QFile::remove(pdf);

    // A long text: a sheet more at each break, cut marks from the second on.
    ctx.print.numCopies = 3;
    pdf = print(bordered(QStringLiteral("WIDE BANNER TEXT")), "bannerLong");
    ASSERT_FALSE(pdf.isEmpty());
    facts = readPdf(pdf);
    EXPECT_EQ(facts.pages, pagesOpened) << "no blank sheet at the end";
    EXPECT_GE(facts.pages, 3) << "and one print whatever the copies";
    for (int page = 1; page <= facts.pages; ++page) {
        SCOPED_TRACE(page);
        sheet = sheetPicture(pdf, page);
        ASSERT_FALSE(sheet.isNull());
        if (page == 2)
            sheet.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_banner_second_sheet.png"));
        const Edge edge = tileEdge(sheet);
        EXPECT_EQ(edge.markAbove, page > 1);
        // The tiles begin 10 mm into the printable area (39 pixels), the printer's margin before it.
        EXPECT_GE(edge.left, 38);
        EXPECT_LE(edge.left, 39 + 30);
    }
    QFile::remove(pdf);

    // The lettering: three portrait sheets for "AB C", with one copy or three.
    for (int copies : {1, 3}) {
        SCOPED_TRACE(copies);
        ctx.print.numCopies = static_cast<qint16>(copies);
        pdf = print(lettering(QStringLiteral("AB C"), 2), "bannerLetters");
        ASSERT_FALSE(pdf.isEmpty());
        facts = readPdf(pdf);
        EXPECT_EQ(facts.pages, 3);
        EXPECT_FALSE(landscape);
        EXPECT_LT(facts.pageSize.width(), facts.pageSize.height());
        for (int page = 1; page <= 3; ++page)
            EXPECT_TRUE(pageText(pdf, page).contains(QStringLiteral("ABC").mid(page - 1, 1))) << page;
        if (copies == 1)
            sheetPicture(pdf, 2).save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_banner_letter_b.png"));
        QFile::remove(pdf);
    }

    // An all-space lettering starts no job.
    EXPECT_TRUE(print(lettering(QStringLiteral("  "), 2), "bannerSpaces").isEmpty());
    EXPECT_EQ(pagesOpened, 0);
}

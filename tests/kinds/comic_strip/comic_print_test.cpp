// The comic strip's page on paper, through a recording surface.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "kinds/comic_strip/comic_strip_editor.h"
#include "kinds/document_kind_family.h"
#include "page_items/page_widgets.h"
#include "kinds/comic_strip/comic_print.h"
#include "printing/print_surface.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class ComicPrintTest : public EditorFixture {};

// A page with a red square 20 mm in from its corner, at 3 pixels a millimetre.
QImage pageWithRedSquare(QSize page)
{
    QImage picture(page, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 60; y < 90; ++y)
        for (int x = 60; x < 90; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    return picture;
}

}  // namespace

TEST(ComicPrint, ThePageIsTrimmedByEightMillimetresOnEverySide)
{
    const QImage trimmed = trimmedComicPage(pageWithRedSquare(QSize(891, 630)), 3.0);
    // Left and top 24 pixels go; the right and bottom edges are inclusive.
    EXPECT_EQ(trimmed.size(), QSize(891 - 48 + 1, 630 - 48 + 1));
    EXPECT_EQ(trimmed.pixel(60 - 24, 60 - 24), qRgb(255, 0, 0));
    EXPECT_EQ(trimmed.pixel(60 - 25, 60 - 25), qRgb(255, 255, 255));
    EXPECT_TRUE(trimmedComicPage(QImage(10, 10, QImage::Format_RGB32), 3.0).isNull()) << "nothing is left";
}

TEST_F(ComicPrintTest, EachCopyIsThePagePictureEightMillimetresInLandscapeWhenWide)
{
    struct Case {
        QSize page;
        double zoom;
        int copies;
        bool landscape;
        double widthMm, heightMm;
    };
    const Case cases[] = {
        {QSize(891, 630), 1.0, 2, true, 281, 194},
        {QSize(630, 630), 1.0, 1, false, 194, 281},  // a square page prints upright
        {QSize(891, 630), 0.85, 1, true, 281, 194},
    };
    for (const Case& c : cases) {
        RecordingSurface surface;
        ctx.print.numCopies = c.copies;
        ctx.print.printPageScalePercent = static_cast<int>(c.zoom * 100);
        ASSERT_TRUE(printComicPage(ctx, PictureWithTexts{pageWithRedSquare(c.page), QPicture()}, 3.0, surface));
        EXPECT_EQ(surface.isLandscape(), c.landscape);
        const QList<PrintCall> images = surface.callsOf(PrintCall::Image);
        ASSERT_EQ(images.size(), c.copies);
        EXPECT_EQ(images.last().page, c.copies) << "one sheet a copy";
        const double scale = surface.printableSize().width() * c.zoom / c.page.width();
        const double unitsPerMm = 3.0 * scale;
        EXPECT_NEAR(images[0].rect.left(), 8 * unitsPerMm, 0.01);
        EXPECT_NEAR(images[0].rect.top(), 8 * unitsPerMm, 0.01);
        EXPECT_NEAR(images[0].rect.width(), int(c.widthMm * unitsPerMm), 0.01);
        EXPECT_NEAR(images[0].rect.height(), int(c.heightMm * unitsPerMm), 0.01);
    }
}

// Needs cupsd with the cups-pdf queue "PDF", as scripts/test.sh sets it up.
TEST_F(ComicPrintTest, ThroughTheCupsPdfQueueTheStripPrintsAsSeenWithoutItsHandles)
{
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;
    ctx.program.screenWidthPx = 1024;
    ctx.program.screenHeightPx = 768;
    // A square page of one panel beside the shipped landscape strip.
    const QString square = desk.path(QStringLiteral("square.xml"));
    writeFile(square, "<layout width='200' height='200' NumPicBoxes='1'>\r\n"
                      "<picbox name='pb0' x='20' y='20' width='160' height='160'/>\r\n</layout>\r\n");
    struct Case {
        QString layout;
        int copies;
        bool landscape;
    };
    const Case cases[] = {
        {ctx.program.dataFolder + QStringLiteral("/layouts/cartoon/3 panels.xml"), 2, true},
        {square, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.toStdString());
        ctx.program.chosenLayoutPath = c.layout;
        startNewDocument(ctx, kindComicStrip);
        auto* strip = static_cast<ComicStripEditor*>(findEditor(ctx, EditorType::ComicStrip));
        ASSERT_NE(strip, nullptr);
        PictureBox* first = strip->pictureBoxes[0];
        first->image().fill(Qt::red);
        // A bubble with its handles showing, and the first panel framed.
        strip->bubbleIconDropped(0, QPoint(first->width() / 2, first->height() / 2), BubbleType::Speech);
        strip->showBubbleHandles(1);
        ctx.print.numCopies = static_cast<qint16>(c.copies);
        const QString jobName = uniqueJobName("comic");
        PrinterSurface surface(PrintDestination::Printer, QStringLiteral("PDF"), jobName);
        ASSERT_TRUE(documentKindFamily(kindComicStrip).print(ctx, kindComicStrip, surface));
        EXPECT_EQ(surface.isLandscape(), c.landscape);
        EXPECT_TRUE(strip->sizeHandle(1)->isVisible()) << "the handles are back on the screen";
        ASSERT_NE(strip->editTargetFrame, nullptr);
        EXPECT_TRUE(strip->editTargetFrame->isVisible()) << "so is the frame";

        const QString pdf = waitForCupsPdf(jobName);
        ASSERT_FALSE(pdf.isEmpty()) << "No PDF of job " << jobName.toStdString() << " within 60 s";
        const PdfFacts facts = readPdf(pdf);
        EXPECT_EQ(facts.pages, c.copies);
        EXPECT_EQ(facts.paperName, QStringLiteral("A4"));
        QTemporaryDir folder;
        const QImage page = pdfPagePicture(pdf, 50, folder.path());
        ASSERT_FALSE(page.isNull());
        page.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_comic_%1.png").arg(c.landscape ? "strip" : "square"));
        int red = 0, handles = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor p = page.pixelColor(x, y);
                red += p.red() > 200 && p.green() < 60 && p.blue() < 60;
                // The navy and purple of the handles, give or take the printing.
                const bool navy = p.red() < 40 && p.green() < 40 && p.blue() > 90 && p.blue() < 170;
                const bool purple = p.red() > 60 && p.red() < 130 && p.green() < 40 && p.blue() > 60 && p.blue() < 130;
                handles += navy || purple;
            }
        }
        EXPECT_GT(red, 500) << "the red panel prints";
        EXPECT_EQ(handles, 0) << "no handle prints";
        QFile::remove(pdf);
    }
}

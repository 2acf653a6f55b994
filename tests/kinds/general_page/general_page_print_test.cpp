// One copy of a general page drawn on paper (a picture standing in for the
// sheet): pictures at their places, texts written again and the untouched
// placeholder left out, masks drawn into a copy only, and the line widths.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/general_page/general_page_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"
#include "shell/document_kind.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"
#include "support/sheet_pixels.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

// Checks how a general page reaches paper. The page tests open a document through the fixture's
// context, change the editor's boxes directly, then draw one copy with drawGeneralPageCopy or a
// whole job with printGeneralPage. A RecordingSurface keeps the calls and a canvas, so pens,
// rectangles, failures and pixels can be compared without a printer, while the PDF and queue tests
// read the finished document back. Boxes have to be filled before the print call, as a job draws
// the page as it stands then. Expected places on paper are widget geometry multiplied by the job's
// scale.
TEST(PrintedLines, TheThicknessIsRoundedToEvenAndAtLeastOne)
{
    // A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4. A comma counts as
    // the decimal sign (2,6 gives 3), and empty text or 0 is lifted to the minimum of 1.
    const std::pair<const char*, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"", 1}, {"0", 1}, {"2,6", 3}, {"7", 7}};
    for (const auto& [thickness, width] : cases)
        EXPECT_EQ(printedLineWidth(QString::fromLatin1(thickness)), width) << thickness;
}

TEST_F(EditorFixture, APageCopyDrawsItsPicturesAndTextsAtThePapersScale)
{
    startNewDocument(ctx, kindSimple);
    auto& w = *static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    // One flat colour lets a single pixel tell whether the picture landed in its place.
    w.pictureBoxes[0]->visiblePart().fill(qRgb(220, 40, 40));
    ASSERT_EQ(w.textBoxes.size(), 1);
    ASSERT_EQ(w.textBoxes[0]->toPlainText(), QStringLiteral("Abc"));

    // A sheet twice the page's size on the screen.
    const double scale = 2;
    QImage sheet;
    // Each call draws on a fresh surface, so the second sheet holds nothing of the first and the
    // dark pixels counted after it belong to the new text alone.
    const auto print = [&] {
        RecordingSurface paper;
        // The printable area is exactly the page times the scale, so a point p of the screen is
        // looked for at 2p on the sheet.
        paper.portraitPrintable = QSizeF(w.paper->size() * scale);
        PrintJob job(paper);
        job.printScale = static_cast<float>(scale);
        drawGeneralPageCopy(ctx, w, paper, job);
        sheet = paper.canvas();
    };
    print();
    const QRect picture = w.pictureBoxes[0]->geometry();
    EXPECT_EQ(QColor(sheet.pixel(picture.center() * scale)), QColor(220, 40, 40));
    // Four screen pixels beyond the box's corner lie outside the picture but close enough to catch
    // a frame or handle drawn round it.
    EXPECT_EQ(QColor(sheet.pixel((picture.bottomRight() + QPoint(4, 4)) * scale)), QColor(Qt::white))
        << "nothing of the screen's frames or handles";
    const QRect text(w.textBoxes[0]->geometry().topLeft() * scale, w.textBoxes[0]->size() * scale);
    EXPECT_EQ(darkPixels(sheet, text), 0) << "the untouched placeholder is not printed";

    w.textBoxes[0]->setPlainText(QStringLiteral("Hello"));
    print();
    EXPECT_GT(darkPixels(sheet, text), 50) << "written text is";
    sheet.save(QStringLiteral(QUILLA_SCREENSHOTS "/page_print_copy.png"));
}

TEST_F(EditorFixture, ASimplePagePrintsItsCopiesWithItsTextAndWithoutThePlaceholder)
{
    startNewDocument(ctx, kindSimple);
    auto& w = *static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    w.pictureBoxes[0]->visiblePart().fill(qRgb(20, 60, 220));
    ctx.print.numCopies = 2;
    struct Case {
        const char* text;
        bool printed;
    };
    // "Hello" comes first on purpose for the second case: a box that was once written in still
    // counts as untouched when its text is "Abc" again.
    for (const Case c : {Case{"Hello", true}, Case{"Abc", false}}) {
        SCOPED_TRACE(c.text);
        w.textBoxes[0]->setPlainText(QString::fromLatin1(c.text));
        const QString pdf = desk.path(QStringLiteral("page.pdf"));
        PrinterSurface surface(PrintDestination::PdfFile, pdf);
        ASSERT_TRUE(printGeneralPage(ctx, w, surface));
        const PdfFacts facts = readPdf(pdf);
        // Zero pages means that no facts were read, so the comparisons below would fail for a
        // reason unrelated to printing. The skip leaves the whole test, not just this case.
        if (facts.pages == 0)
            GTEST_SKIP() << "pdfinfo could not read the PDF (poppler-utils missing?)";
        EXPECT_EQ(facts.pages, 2);
        EXPECT_EQ(facts.paperName, QStringLiteral("A4"));
        EXPECT_LT(facts.pageSize.width(), facts.pageSize.height()) << "a tall page prints portrait";
        EXPECT_EQ(facts.text.contains(QStringLiteral("Hello")), c.printed);
        EXPECT_FALSE(facts.text.contains(QStringLiteral("Abc")));
    }
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
}

TEST_F(EditorFixture, EveryJobSetsItsOwnPenForLinesAndBoxes)
{
    startNewDocument(ctx, kindSimple);
    auto& w = *static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    // The second line carries the width 3 beside the text "3.5". The pen of 4 expected below
    // therefore shows that the printed width comes from the text.
    w.printLines = {PrintLine{QLineF(10, 10, 200, 10), 2, QStringLiteral("2.5")},
                    PrintLine{QLineF(10, 20, 200, 20), 3, QStringLiteral("3.5")}};
    w.printBoxes = {QRectF(20, 30, 100, 50)};
    RecordingSurface first;
    ASSERT_TRUE(printGeneralPage(ctx, w, first));
    const QList<PrintCall> lines = first.callsOf(PrintCall::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].pen.width, 2);
    EXPECT_EQ(lines[1].pen.width, 4);
    ASSERT_EQ(first.callsOf(PrintCall::Rect).size(), 1);
    EXPECT_EQ(first.callsOf(PrintCall::Rect)[0].pen.width, 4) << "a box takes the last line's width";
    // Boxes are stored in page coordinates and reach the surface multiplied by the job's scale: at
    // a scale of 6, x 20 would become 120 and the width 100 would become 600.
    const double s = jobPrintScale(first, w.paper->width(), ctx.print.pageZoom());
    EXPECT_EQ(first.callsOf(PrintCall::Rect)[0].rect, QRectF(20 * s, 30 * s, 100 * s, 50 * s));

    // Without lines the box is drawn 1 wide, whatever the job before used.
    w.printLines.clear();
    // The same context and editor print again, so a pen width of 4 kept from the first job would
    // show up here.
    RecordingSurface second;
    ASSERT_TRUE(printGeneralPage(ctx, w, second));
    ASSERT_EQ(second.callsOf(PrintCall::Rect).size(), 1);
    EXPECT_EQ(second.callsOf(PrintCall::Rect)[0].pen, (PrintPen{1, Qt::black, false}));
}

TEST_F(EditorFixture, AFailureInTheMiddleOfAPageDropsTheJob)
{
    startNewDocument(ctx, kindSimple);
    auto& w = *static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ctx.print.numCopies = 3;
    // An undisturbed run first proves the order of the calls, on which the choice of the failing
    // call below depends.
    RecordingSurface whole;
    ASSERT_TRUE(printGeneralPage(ctx, w, whole));
    ASSERT_EQ(whole.callsOf(PrintCall::NewPage).size(), 3);

    // The picture of the second copy fails.
    RecordingSurface failing;
    // The count starts at 1 while the list of calls starts at 0, so call 4 is whole.calls[3], the
    // picture of the second copy.
    failing.failAtCall = 4;  // open, picture, break, picture
    ASSERT_EQ(whole.calls[3].kind, PrintCall::Image);
    EXPECT_FALSE(printGeneralPage(ctx, w, failing));
    ASSERT_FALSE(failing.calls.isEmpty());
    EXPECT_EQ(failing.calls.last().kind, PrintCall::Abort);
    EXPECT_TRUE(failing.callsOf(PrintCall::End).isEmpty());
    // The one picture recorded is the first copy's; the failed call and the third copy leave none.
    EXPECT_EQ(failing.callsOf(PrintCall::Image).size(), 1) << "nothing is drawn after the failure";
    EXPECT_EQ(desk.infos, QStringList{QStringLiteral("There seems to be some problem with your Printer.")});
    // The busy pointer has to be given back on the failing path too, or it would stay on after the
    // message.
    EXPECT_EQ(desk.system.busyPointerDepth, 0);
}

// Needs cupsd with the cups-pdf queue "PDF", as scripts/test.sh sets it up.
TEST_F(EditorFixture, APageWithABorderThroughTheCupsPdfQueue)
{
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;
    ctx.program.chosenLayoutPath = QStringLiteral(QUILLA_DATA_FOLDER "/layouts/borders/my page.xml");
    startNewDocument(ctx, kindBorders);
    auto& w = *static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ASSERT_EQ(ctx.page.borderMode, 1);
    ASSERT_EQ(w.textBoxes.size(), 1);
    ASSERT_EQ(w.richTextBoxes.size(), 1);
    ASSERT_EQ(w.richTextBoxes[0]->toPlainText(), QStringLiteral("Abc"));
    // The two colours are far apart, so picture and border can be told from each other in the
    // rendered page.
    const QColor pictureColour(20, 60, 220), tileColour(30, 170, 40);
    w.pictureBoxes[0]->visiblePart().fill(pictureColour);
    w.borderTile->visiblePart().fill(tileColour);
    w.textBoxes[0]->setPlainText(QStringLiteral("Hello"));
    ctx.print.numCopies = 2;

    const QString jobName = uniqueJobName("border");
    PrinterSurface surface(PrintDestination::Printer, QStringLiteral("PDF"), jobName);
    ASSERT_TRUE(printGeneralPage(ctx, w, surface));
    // Where the picture's centre lies on the sheet, in points.
    const QRectF printable = surface.printer().pageRect(QPrinter::Point);
    // One inch is 72 points, so at a resolution of 600 a device unit is 0.12 points.
    const double pointsPerUnit = 72.0 / surface.printer().resolution();
    const double printScale = jobPrintScale(surface, w.paper->width(), ctx.print.pageZoom());
    // Screen pixels become device units through the print scale and then points; the printable
    // area's corner is added last because it is already in points.
    const QPointF centre = printable.topLeft()
                           + QPointF(w.pictureBoxes[0]->geometry().center()) * printScale * pointsPerUnit;

    const QString pdf = waitForCupsPdf(jobName);
    ASSERT_FALSE(pdf.isEmpty()) << "No PDF of job " << jobName.toStdString() << " within 60 s";
    const PdfFacts facts = readPdf(pdf);
    EXPECT_EQ(facts.pages, 2);
    EXPECT_EQ(facts.paperName, QStringLiteral("A4"));
    EXPECT_LT(facts.pageSize.width(), facts.pageSize.height());
    EXPECT_TRUE(facts.text.contains(QStringLiteral("Hello"))) << facts.text.toStdString();
    EXPECT_FALSE(facts.text.contains(QStringLiteral("Abc")));

    QTemporaryDir folder;
    const QImage page = pdfPagePicture(pdf, 50, folder.path());
    ASSERT_FALSE(page.isNull());
    page.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_border_page.png"));
    // The page is rendered at 50 pixels an inch, so 72 points make 50 pixels.
    const QPoint at = (centre * 50.0 / 72.0).toPoint();
    const QColor seen = page.pixelColor(at);
    // The colour has passed through the queue and a renderer, so a near match is accepted in place
    // of an exact one.
    EXPECT_LE(colourDistance(seen, pictureColour), 30)
        << "at " << at.x() << "," << at.y() << ": " << seen.name().toStdString();
    // The border's tiles run round the edge: the corner tile sits inside the margin band.
    const QPointF corner = printable.topLeft()
                           + QPointF(ctx.page.borderEdgeWidth + ctx.page.borderTileWidth / 2.0,
                                     ctx.page.borderEdgeHeight + ctx.page.borderTileHeight / 2.0)
                                 * printScale * ctx.print.pageZoom() * pointsPerUnit;
    EXPECT_EQ(page.pixelColor((corner * 50.0 / 72.0).toPoint()).green() > 120, true)
        << page.pixelColor((corner * 50.0 / 72.0).toPoint()).name().toStdString();
    QFile::remove(pdf);
}

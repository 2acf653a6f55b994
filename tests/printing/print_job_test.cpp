/*
 * Runs print jobs against a recording surface, and in one test against a PDF as well, and checks
 * what reached the paper. A test sets the print settings in the context, builds a plan whose
 * drawing callback notes the sheet, page and scales it was given, and passes both to runPrintJob.
 * The verdict then comes from the order of the recorded calls, the callback's notes, and what the
 * job leaves behind: the font, the busy pointer depth and the messages shown. The fixture's
 * surface and notes outlive a single job, so tests that run several reset what they compare before
 * the next run.
 */
#include "printing/print_job.h"

#include "app/app_context.h"
#include "printing/print_surface.h"
#include "shell/document_kind.h"
#include "support/fake_system.h"
#include "support/pdf_facts.h"

#include <QTemporaryDir>

#include <QList>
#include <stdexcept>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class PrintJobTest : public ::testing::Test {
protected:
    // Must stay declared before ctx: members are initialised in declaration order, and ctx binds
    // to the context that desk holds.
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    RecordingSurface surface;

    // A copy: a frame and a word, each on the sheet of its copy.
    PrintJobPlan framedWord(QSizeF paperPicture = QSizeF(800, 1131))
    {
        PrintJobPlan plan;
        plan.paperPicture = paperPicture;
        // The callback writes into the fixture through this, so a plan must not be run after its
        // test has ended. The scales are overwritten by each copy, so after a job they hold what
        // the last copy saw.
        plan.drawCopy = [this](PrintSurface& s, const PrintJob& job) {
            sheetsDrawn << QPair<int, int>(job.sheetNumber, s.pageNumber());
            printScale = job.printScale;
            printTextScale = job.printTextScale;
            s.drawRect(QRectF(10, 10, 100, 50), PrintPen{3, Qt::red, false});
            s.setFont(QFont(QStringLiteral("Arial"), 20));
            s.drawText(QPointF(20, 20), QStringLiteral("Hello"), Qt::black);
        };
        return plan;
    }

    // Reduces the record to the order of calls, so a whole job can be compared with one list.
    // Setting a font leaves no entry of its own; it shows up in the font stored with a text call.
    QList<PrintCall::Kind> kinds() const
    {
        QList<PrintCall::Kind> found;
        for (const PrintCall& call : surface.calls)
            found << call.kind;
        return found;
    }

    // A fresh surface does not empty this list; a test that compares it after several jobs has to
    // clear it itself.
    QList<QPair<int, int>> sheetsDrawn;  // sheet number and surface page as each copy began
    float printScale = 0, printTextScale = 0;  // the job's scales as its copies saw them
};

using K = PrintCall::Kind;

}  // namespace

TEST_F(PrintJobTest, DrawsEachCopyOnItsOwnSheetAndEndsWithoutABlankOne)
{
    struct Case {
        int copies;
        QList<PrintCall::Kind> calls;
    };
    // The job breaks after the last copy too, so one copy already ends in NewPage, End. The
    // surface has to keep that last break from becoming a blank sheet.
    const QList<Case> cases = {
        {1, {K::Open, K::Rect, K::Text, K::NewPage, K::End}},
        {3, {K::Open, K::Rect, K::Text, K::NewPage, K::Rect, K::Text, K::NewPage, K::Rect, K::Text, K::NewPage, K::End}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        surface = RecordingSurface();
        sheetsDrawn.clear();
        // A font that is neither the copy's nor the one expected at the end, so the checks below
        // cannot pass on a leftover.
        surface.setFont(QFont(QStringLiteral("Courier"), 30));
        ctx.print.numCopies = static_cast<qint16>(c.copies);

        EXPECT_TRUE(runPrintJob(ctx, surface, framedWord()));

        EXPECT_EQ(kinds(), c.calls);
        QList<QPair<int, int>> expected;
        for (int sheet = 1; sheet <= c.copies; ++sheet)
            expected << QPair<int, int>(sheet, sheet);
        // Sheet and page must advance together: without the break between copies, the second copy
        // would note sheet 2 on page 1.
        EXPECT_EQ(sheetsDrawn, expected);
        for (const PrintCall& call : surface.callsOf(K::Text))
            EXPECT_EQ(call.font.pointSize(), 20);
        // The job leaves the printer font as every job does.
        EXPECT_EQ(surface.font().family(), QStringLiteral("Arial"));
        // The copy drew at 20 points, so 8 shows that the job set the font again after the
        // drawing.
        EXPECT_EQ(surface.font().pointSize(), 8);
        EXPECT_EQ(desk.system.busyPointerDepth, 0);
        EXPECT_TRUE(desk.infos.isEmpty());
    }
}

TEST_F(PrintJobTest, APlanThatPrintsOnceDrawsOneCopyWhateverTheCopiesAndBreaksOnlyWhereItBreaks)
{
    // Two sheets drawn by the copy itself: broken between them only, or
    // after each (as a routine printing one thing a sheet does).
    struct Case {
        int copies;
        bool breaksAfterLast;
        QList<PrintCall::Kind> calls;
    };
    // With printsOnce the job adds no break of its own: the NewPage entries here are the ones the
    // callback makes, and the first two cases go straight from Rect to End.
    const QList<Case> cases = {
        {1, false, {K::Open, K::Rect, K::NewPage, K::Rect, K::End}},
        {3, false, {K::Open, K::Rect, K::NewPage, K::Rect, K::End}},
        {3, true, {K::Open, K::Rect, K::NewPage, K::Rect, K::NewPage, K::End}},
    };
    QTemporaryDir out;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " copies, break after the last sheet " << c.breaksAfterLast);
        ctx.print.numCopies = static_cast<qint16>(c.copies);
        int drawn = 0;
        PrintJobPlan plan;
        // Wider than high, so the job turns the sheet; the PDF is checked for that below.
        plan.paperPicture = QSizeF(297, 210);
        plan.printsOnce = true;
        plan.drawCopy = [&](PrintSurface& s, const PrintJob& job) {
            ++drawn;
            EXPECT_EQ(job.sheetNumber, 1);
            s.drawRect(QRectF(10, 10, 100, 50), PrintPen{3, Qt::red, false});
            s.newPage();
            s.drawRect(QRectF(10, 10, 100, 50), PrintPen{3, Qt::red, false});
            if (c.breaksAfterLast)
                s.newPage();
        };
        surface = RecordingSurface();
        ASSERT_TRUE(runPrintJob(ctx, surface, plan));
        // Checked before the PDF run, because the same plan is used again there and raises the
        // count to 2.
        EXPECT_EQ(drawn, 1);
        EXPECT_EQ(kinds(), c.calls);
        EXPECT_EQ(surface.font().pointSize(), 8) << "the font is reset as after every job";

        // On paper: two sheets, never a blank third.
        const QString path = out.filePath(QStringLiteral("once%1%2.pdf").arg(c.copies).arg(c.breaksAfterLast));
        PrinterSurface pdf(PrintDestination::PdfFile, path);
        ASSERT_TRUE(runPrintJob(ctx, pdf, plan));
        EXPECT_EQ(readPdf(path).pages, 2);
        EXPECT_TRUE(pdf.isLandscape());
        EXPECT_TRUE(desk.infos.isEmpty());
    }
}

TEST_F(PrintJobTest, TurnsTheSheetForWidePaperAndScalesToThePrintableWidthAfterTurning)
{
    // The recording sheet prints 2000 x 2870 units upright.
    struct Case {
        QSizeF picture;
        PrintOrientation orientation;
        bool landscape;
        float printScale;
    };
    // The scale is printable width over picture width, taken after turning: 1148 x 800 turns,
    // giving 2870 / 1148 = 2.5, where the upright width would give about 1.74. A square stays
    // upright, and half a unit less height is enough to turn it. A fixed orientation overrides the
    // shape.
    const QList<Case> cases = {
        {{800, 1131}, PrintOrientation::FromPaper, false, 2.5f},
        {{800, 800}, PrintOrientation::FromPaper, false, 2.5f},
        {{1148, 800}, PrintOrientation::FromPaper, true, 2.5f},
        {{800, 799.5}, PrintOrientation::FromPaper, true, 2870.0f / 800},
        {{1148, 800}, PrintOrientation::Portrait, false, 2000.0f / 1148},
        {{800, 1131}, PrintOrientation::Landscape, true, 2870.0f / 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        surface = RecordingSurface();
        PrintJobPlan plan = framedWord(c.picture);
        plan.orientation = c.orientation;
        ASSERT_TRUE(runPrintJob(ctx, surface, plan));
        EXPECT_EQ(surface.isLandscape(), c.landscape);
        EXPECT_FLOAT_EQ(printScale, c.printScale);
    }
}

TEST_F(PrintJobTest, PageZoomShrinksThePageAndTheScalesFollowThePageScale)
{
    ctx.page.pageScale = 3.5f;
    ctx.print.twipsPerPixelX = 15;
    for (const auto& [percent, printScale] : {std::pair{100, 2.5f}, std::pair{85, 2.125f}}) {
        SCOPED_TRACE(percent);
        ctx.print.printPageScalePercent = static_cast<qint16>(percent);
        surface = RecordingSurface();
        ASSERT_TRUE(runPrintJob(ctx, surface, framedWord()));
        EXPECT_FLOAT_EQ(printScale, printScale);
        EXPECT_FLOAT_EQ(ctx.program.drawScale, 3.5f);
        // 3.5 page scale times 15 twips per pixel is 52.5. The zoom percent has no part in it, so
        // both rounds expect the same text scale.
        EXPECT_FLOAT_EQ(printTextScale, 52.5f);
    }

    // A routine's own factor multiplies in, and its preparation comes before the measuring.
    surface = RecordingSurface();
    PrintJobPlan plan = framedWord();
    plan.scaleFactor = 0.5f;
    plan.prepare = [](PrintSurface& s) { static_cast<RecordingSurface&>(s).portraitPrintable = QSizeF(1600, 2000); };
    ASSERT_TRUE(runPrintJob(ctx, surface, plan));
    // The 0.85 is the 85 percent left by the loop's last round. 1600 x 0.85 / 800 x 0.5 = 0.85;
    // measuring before the preparation would use the width of 2000 and give 1.0625.
    EXPECT_FLOAT_EQ(printScale, 1600.0f * 0.85f / 800 * 0.5f);
}

TEST_F(PrintJobTest, ThePrinterIsPastTheSheetBeyondTheSheetsOfTheCopyBeingPrinted)
{
    struct Case {
        int sheetsPerCopy;
        int sheet;
        int page;
        bool past;
    };
    // The limit is the sheet number times the sheets per copy, and the printer is past it only
    // when its page is greater. With two sheets a copy, sheet 2 ends at page 4, so page 4 is not
    // past it and page 5 is.
    const QList<Case> cases = {
        {1, 1, 1, false}, {1, 1, 2, true}, {1, 2, 2, false}, {1, 2, 3, true},
        // A folded leaflet's copies take two sheets each.
        {2, 2, 4, false}, {2, 2, 5, true}, {2, 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheetsPerCopy << " sheets a copy, sheet " << c.sheet << " page " << c.page);
        RecordingSurface paper;
        // Opened by hand, since no runPrintJob does it here; the sheet number below is set by hand
        // for the same reason.
        paper.open();
        for (int page = 1; page < c.page; ++page) {
            paper.drawRect(QRectF(0, 0, 1, 1), PrintPen{});
            paper.newPage();
        }
        paper.drawRect(QRectF(0, 0, 1, 1), PrintPen{});
        ASSERT_EQ(paper.pageNumber(), c.page);
        PrintJob job(paper, c.sheetsPerCopy);
        job.sheetNumber = c.sheet;
        EXPECT_EQ(job.printerPastSheet(), c.past);
    }
}

TEST_F(PrintJobTest, TheTextWritersAskTheJobWhetherThePrinterIsPastTheSheet)
{
    ctx.print.numCopies = 2;
    QList<QPair<bool, bool>> seen;  // before and after the text runs onto a new page
    PrintJobPlan plan = framedWord();
    plan.drawCopy = [&](PrintSurface& s, const PrintJob& job) {
        // Asked through the base type, as code that knows only a TextSheet would, so the answer
        // must come from the job's own override.
        const TextSheet& sheet = job;
        const bool before = sheet.printerPastSheet();
        s.newPage();  // as a text box running past the bottom does
        seen << QPair<bool, bool>(before, sheet.printerPastSheet());
    };
    ASSERT_TRUE(runPrintJob(ctx, surface, plan));
    // Copy 1 starts on page 1 and its extra break takes it past sheet 1. The job then adds its own
    // break, so copy 2 begins on page 3, already past sheet 2, and its first answer is true as
    // well.
    EXPECT_EQ(seen, (QList<QPair<bool, bool>>{{false, true}, {true, true}}));
}

TEST_F(PrintJobTest, AFailureStopsTheJobDropsItAndShowsThePrinterMessageOnce)
{
    // Where the second copy's word would be drawn, in a job that goes well.
    ctx.print.numCopies = 3;
    ASSERT_TRUE(runPrintJob(ctx, surface, framedWord()));
    int secondWord = 0;
    for (int i = 0; i < surface.calls.size() && !secondWord; ++i) {
        // Call positions count from 1, so 0 can mean not found here and no failure in failAtCall.
        // With Open, Rect, Text, NewPage, Rect before it, the second word is call 6.
        if (surface.calls[i].kind == K::Text && surface.calls[i].page == 2)
            secondWord = i + 1;
    }
    ASSERT_GT(secondWord, 0);

    struct Case {
        const char* name;
        int failAtCall;
        bool throwInSecondCopy;
        QSizeF picture;
        QList<PrintCall::Kind> calls;
        QList<int> sheets;
    };
    // A call that fails is not recorded, so the record stops just before it and ends in Abort
    // instead of End. A failed start, or a page with no width, leaves Abort alone and no copy
    // drawn. Copy 3 is never reached in any case.
    const QList<Case> cases = {
        {"the printer fails in copy 2", secondWord, false, {800, 1131},
         {K::Open, K::Rect, K::Text, K::NewPage, K::Rect, K::Abort}, {1, 2}},
        {"the drawing fails in copy 2", 0, true, {800, 1131},
         {K::Open, K::Rect, K::Text, K::NewPage, K::Abort}, {1, 2}},
        {"the printer cannot start", 1, false, {800, 1131}, {K::Abort}, {}},
        {"the page has no width", 0, false, {0, 1131}, {K::Abort}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface = RecordingSurface();
        surface.failAtCall = c.failAtCall;
        sheetsDrawn.clear();
        desk.infos.clear();
        PrintJobPlan plan = framedWord(c.picture);
        if (c.throwInSecondCopy) {
            // The original callback is copied into inner before plan.drawCopy is replaced; calling
            // plan.drawCopy from inside would call this lambda again without end.
            plan.drawCopy = [this, inner = plan.drawCopy](PrintSurface& s, const PrintJob& job) {
                if (job.sheetNumber == 2) {
                    // Noted here because inner, which normally does it, is not reached for this
                    // copy.
                    sheetsDrawn << QPair<int, int>(2, s.pageNumber());
                    throw std::runtime_error("a picture went missing");
                }
                inner(s, job);
            };
        }

        // The exception must not leave runPrintJob: a throwing callback is reported as false, just
        // like a printer failure.
        EXPECT_FALSE(runPrintJob(ctx, surface, plan));

        EXPECT_EQ(kinds(), c.calls);
        QList<int> sheets;
        for (const auto& drawn : sheetsDrawn)
            sheets << drawn.first;
        EXPECT_EQ(sheets, c.sheets);
        // Comparing the whole list also catches a message shown twice.
        EXPECT_EQ(desk.infos, QStringList{QStringLiteral("There seems to be some problem with your Printer.")});
        EXPECT_EQ(desk.system.busyPointerDepth, 0);
    }
}

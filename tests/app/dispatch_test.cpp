/*
 * Checks how documents are started, opened, saved and printed according to their kind, and how the
 * page is fitted to the screen. Most tests start a document through the shared context, look up
 * its editor and read back the program, page and window state. Dialogs are recorded by name, and
 * some get scripted answers. Messages collect in infos, so a test that goes through several cases
 * clears that list before the step it wants to judge.
 */
#include "app/dispatch.h"

#include "app/editors.h"
#include "app/entry_points.h"
#include "editor/editor_window.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "kinds/paper_fitting.h"
#include "shell/picture_image.h"
#include "shell/shell_fixture.h"
#include "support/pdf_facts.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace quilla;
using namespace quilla::test;

// The expected numbers follow from a free area of 890 by 664 at (120, 44). A 297 by 210 page is
// limited by the width: 890 / 297 gives a height of 629.3, cut to 629, and centring puts the top
// at 44 + (664 - 629) / 2 = 61.5. A 210 by 297 page is limited by the height: 664 / 297 gives a
// width of 469, so the left edge is 120 + (890 - 469) / 2 = 330.5, and its top is 58.
TEST(PaperFitting, FitsTheLargestPageIntoTheFreeArea)
{
    // The table and the comic strip have smaller widths of their own, 837 and 802, but are centred
    // in the same height: (664 - 591) / 2 + 44 = 80.5 and (664 - 567) / 2 + 44 = 92.5.
    struct Case {
        DocumentKind kind;
        int widthMm, heightMm;
        QRectF paper;
        double scale;
    } cases[] = {
        {kindAnywhere, 297, 210, {120, 61.5, 890, 629}, 890.0 / 297},
        {kindAnywhere, 210, 297, {330.5, 58, 469, 664}, 664.0 / 297},
        {kindTable, 297, 210, {120, 80.5, 837, 591}, 837.0 / 297},
        {kindComicStrip, 297, 210, {120, 92.5, 802, 567}, 802.0 / 297},
        {kindCircle, 297, 210, {120, 33, 890, 629}, 890.0 / 297},  // the circle keeps its top
        {kindAnywhere, 890, 664, {120, 44, 890, 664}, 1.0},       // a tie: the width limits, top 44 not 58
    };
    for (const Case& c : cases) {
        // The last argument is the paper's place before fitting. Its top of 33 comes back in the
        // circle's row.
        const PaperFit fit = computePaperFit(c.kind, 1024, 768, c.widthMm, c.heightMm, QRectF(5, 33, 10, 10));
        EXPECT_TRUE(fit.fitted);
        EXPECT_EQ(fit.paper, c.paper) << c.kind << " " << c.widthMm << "x" << c.heightMm;
        // The shadow has the paper's size and lies 8 pixels to the right and 8 down.
        EXPECT_EQ(fit.shadow, c.paper.translated(8, 8));
        EXPECT_FLOAT_EQ(fit.pageScale, static_cast<float>(c.scale));
    }
    // A kind without a rule of its own keeps its page; only the shadow follows it.
    const PaperFit other = computePaperFit(kindNews, 1024, 768, 297, 210, QRectF(5, 33, 10, 12));
    EXPECT_FALSE(other.fitted);
    EXPECT_EQ(other.paper, QRectF(5, 33, 10, 12));
    // The same offset applied to the unchanged page: 5 + 8 = 13 and 33 + 8 = 41.
    EXPECT_EQ(other.shadow, QRectF(13, 41, 10, 12));
}

class DispatchTest : public ShellFixture {};

// Each round first puts the program and page into a used state, then starts one kind and checks
// that nothing of that state is left. The editors array is indexed by the kind code, so its
// entries must stay in the order of the codes.
TEST_F(DispatchTest, EveryKindOpensItsOwnEditorFromACleanState)
{
    // The window each kind code opens in.
    const char* const editors[kDocumentKindCount] = {
        "Form1",       "circleForm", "tableForm",   "Form1", "postCardForm", "LeafletForm", "cartoonForm",
        "LeafletForm", "Form1",      "Form1",       "Form1", "anyWhereForm", "Form1",       "Form1",
        "BannerForm",  "LeafletForm", "Form1",      "Form1", "Form1"};
    // The kinds whose editors are blank pages so far say so; the others start quietly.
    for (int kind = 0; kind < kDocumentKindCount; ++kind) {
        // Messages add up over the rounds, so the list is emptied to tie any message to the kind
        // being started.
        infos.clear();
        // The comic strip gets a layout from the cartoon folder; the other kinds are all handed
        // the news page.
        ctx.program.chosenLayoutPath = path(kind == kindComicStrip ? "layouts/cartoon/three panels.xml"
                                                                   : "layouts/news/front page.xml");
        // This value and the ones below differ from what is expected after the start, so a field
        // that is not reset shows up.
        ctx.program.changeCount = 7;
        ctx.program.lastSavedCount = 3;
        ctx.program.currentTool = 5;
        ctx.page.currentKind = ObjectKind::PictureBox;
        // The page before painted mirrored, turned copies in every box.
        ctx.page.symmetryTypes.fill(3);
        ctx.page.rotationCounts.fill(6);
        startNewDocument(ctx, kind);

        EXPECT_EQ(ctx.program.documentKind, kind);
        // Collects every visible editor, not just the expected one. A window left open from the
        // previous round would add a second name and fail the comparison.
        QStringList shown;
        for (EditorType which : kAllEditorTypes) {
            EditorWindow* window = findEditor(ctx, which);
            if (window && window->isVisible())
                shown << window->objectName();
        }
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(editors[kind])}) << "kind " << kind;
        EXPECT_EQ(ctx.program.changeCount, 0);
        EXPECT_EQ(ctx.program.lastSavedCount, 0);
        EXPECT_EQ(ctx.program.currentTool, 0);
        EXPECT_EQ(ctx.program.toolSize, 16);
        EXPECT_TRUE(ctx.program.ignoreMouseUntilDown);
        // Adds one for each box that still has a mirror or a turn, so a failure also tells how
        // many boxes were missed.
        int mirrored = 0;
        for (int box = 0; box < kMaxPictureBoxes; ++box)
            mirrored += ctx.page.symmetryTypes[box] != 0 || ctx.page.rotationCounts[box] != 0;
        EXPECT_EQ(mirrored, 0) << "kind " << kind << ": no box keeps the mirrors of the page before";
        // The Anywhere page's one painting is its current picture from the
        // start, the table's framed cell is the current object, and the
        // circle's live text is.
        const ObjectKind current = kind == kindAnywhere ? ObjectKind::PictureBox
                                   : kind == kindTable  ? ObjectKind::Table
                                   : kind == kindCircle ? ObjectKind::TextBox
                                                        : ObjectKind::None;
        EXPECT_TRUE(ctx.page.currentKind == current) << "kind " << kind;
        // A depth of zero means that each switch to the busy pointer was matched by a switch back.
        EXPECT_EQ(desk.system.busyPointerDepth, 0) << "the hourglass is put away again";
        EXPECT_TRUE(infos.isEmpty()) << "kind " << kind << ": every kind is ready";
    }
}

// Starts the same kind twice to see that the window is replaced, then checks which leaflet style
// each kind and layout choice leads to.
TEST_F(DispatchTest, TheSameKindAgainGivesAFreshWindowAndTheLeafletStyleFollowsTheKind)
{
    startNewDocument(ctx, kindTable);
    EditorWindow* first = findEditor(ctx, EditorType::Table);
    // The new name marks this window. If the second start reused it, the name would still be
    // "marked" instead of "tableForm".
    first->setObjectName(QStringLiteral("marked"));
    startNewDocument(ctx, kindTable);
    EditorWindow* second = findEditor(ctx, EditorType::Table);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->objectName(), QStringLiteral("tableForm"));
    EXPECT_FALSE(first->isVisible());

    // Booklet, card and leaflet share one editor type and differ in its style. For the leaflet the
    // layout choice decides as well: 0 gives "6b" and 1 gives "6s".
    struct Case {
        int kind, choice;
        const char* style;
    } styles[] = {{kindBooklet, 0, "4p"}, {kindCard, 0, "4c"}, {kindLeaflet, 0, "6b"}, {kindLeaflet, 1, "6s"}};
    for (const Case& c : styles) {
        // The choice has to be in place before the start, because the editor takes its style while
        // it is being set up.
        ctx.program.layoutChoiceIndex = static_cast<qint16>(c.choice);
        startNewDocument(ctx, c.kind);
        EXPECT_EQ(static_cast<LeafletEditor*>(ctx.editors->find(EditorType::Leaflet))->state.leafletStyle,
                  QString::fromLatin1(c.style));
    }
}

// Checks that the fitted rectangles really reach the editor windows and the page, using the same
// numbers as the fitting test above.
TEST_F(DispatchTest, TablePageAndTemplatePagesArePlacedOnTheScreen)
{
    startNewDocument(ctx, kindTable);
    EditorWindow* table = findEditor(ctx, EditorType::Table);
    EXPECT_EQ(table->paperRect(), QRectF(120, 80.5, 837, 591));
    EXPECT_EQ(table->shadowRect(), QRectF(128, 88.5, 837, 591));
    // The scale is in pixels for each millimetre of the page: 837 / 297 is about 2.82.
    EXPECT_FLOAT_EQ(ctx.page.pageScale, 837.0f / 297);

    // Layout choice 1 gives the upright Anywhere page, hence the 469 by 664 paper of a 210 by 297
    // page.
    ctx.program.layoutChoiceIndex = 1;
    startNewDocument(ctx, kindAnywhere);
    EXPECT_EQ(findEditor(ctx, EditorType::Anywhere)->paperRect(), QRectF(330.5, 58, 469, 664));

    startNewDocument(ctx, kindSimple);
    // This test sets no chosen layout, so the path shows that the simple kind finds its own
    // template. The page's size in millimetres is checked next.
    EXPECT_EQ(ctx.program.layoutPath, path("layouts/simple/simple.xml"));
    EXPECT_EQ(ctx.page.layoutWidthMm, 210);
    EXPECT_EQ(ctx.page.layoutHeightMm, 297);
    // Only a lower bound: it shows that the page was enlarged for the screen without fixing its
    // exact height.
    EXPECT_GT(findEditor(ctx, EditorType::General)->paperRect().height(), 500);
}

// A news document is opened first so that there is something to lose. Each refused kind must leave
// its kind, change count and window as they were.
TEST_F(DispatchTest, KindOutsideTheListIsRefusedBeforeAnythingIsReset)
{
    ctx.program.chosenLayoutPath = path("layouts/news/front page.xml");
    startNewDocument(ctx, kindNews);
    // A count other than zero, because a reset would set it to 0 and otherwise go unnoticed.
    ctx.program.changeCount = 4;
    EditorWindow* news = findEditor(ctx, EditorType::General);
    // One value below the range, the first one past the last code, 18, and one far above.
    for (int bad : {-1, 19, 300}) {
        startNewDocument(ctx, bad);
        EXPECT_EQ(ctx.program.documentKind, kindNews);
        EXPECT_EQ(ctx.program.changeCount, 4);
        // Comparing the pointers shows that the window is the same one, not a new one of the same
        // type.
        EXPECT_EQ(findEditor(ctx, EditorType::General), news);
        EXPECT_TRUE(news->isVisible());
    }
    // One message and one start screen for each of the three refused kinds.
    EXPECT_EQ(ctx.dialogs.messages(), QStringList(3, QStringLiteral("Not ready")));
    EXPECT_EQ(shownCount(QStringLiteral("splashNew")), 3);
}

// The chosen layout does not exist, so the start fails part way. The user must get exactly one
// message and then the start screen.
TEST_F(DispatchTest, MissingTemplateSaysSoAndGoesBackToTheStartScreen)
{
    ctx.program.chosenLayoutPath = path("layouts/news/gone.xml");
    startNewDocument(ctx, kindNews);
    EXPECT_EQ(infos, QStringList{QStringLiteral(
                         "Sorry. There was a problem setting up the screen. Some layout files maybe missing. Please "
                         "re-install Quillora")});
    EXPECT_EQ(shownCount(QStringLiteral("splashNew")), 1);
}

// Calls the entry points directly with only the kind set and no document started, so the route
// taken depends on the kind and not on an open editor.
TEST_F(DispatchTest, EntryPointsChooseTheirRouteByTheKindInHand)
{
    ctx.program.workFolder = desk.path(QStringLiteral("home/Documents"));
    // Each row expects either a message or a dialog, and the other one is nullptr.
    struct Case {
        int kind;
        void (*entry)(AppContext&);
        const char* message;  // or nullptr, and the dialog shown
        const char* dialog;
    } cases[] = {
        {kindShapes, saveDocument, nullptr, "fileform"},
        {kindNews, saveDocument, nullptr, "CDsave"},
        {kindTable, openDocument, nullptr, "fileform"},
        {kindComicStrip, openDocument, nullptr, "CDopen"},
        {kindSimple, printDocument, "There are no printers available on this computer.", nullptr},
    };
    for (const Case& c : cases) {
        infos.clear();
        // The list of shown dialogs keeps growing over the rows. Its length before the call lets
        // mid() pick out just the dialogs this row opened.
        const int shown = ctx.dialogs.shownDialogs().size();
        ctx.program.documentKind = static_cast<qint16>(c.kind);
        c.entry(ctx);
        // A row without a message expects an empty list, so an unexpected message fails as well.
        EXPECT_EQ(infos, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.kind;
        if (c.dialog) {
            EXPECT_EQ(ctx.dialogs.shownDialogs().mid(shown), QStringList{QString::fromLatin1(c.dialog)}) << c.kind;
        }
    }
    infos.clear();
    // The kind is still the simple one from the last row. Only the printer list changes, and that
    // turns the earlier message into the print dialog.
    desk.system.printers = {QStringLiteral("Classroom")};
    printDocument(ctx);
    EXPECT_EQ(shownCount(QStringLiteral("frmPrint")), 1) << "a printer: the print dialog";
    EXPECT_TRUE(infos.isEmpty()) << "answered No: nothing printed";
}

// Works through the title bar of one table window. The dialog counts build up from step to step,
// so the order of the steps matters.
TEST_F(DispatchTest, TitleBarFollowsTheScreenWidthAndItsButtonsCallTheEntryPoints)
{
    startNewDocument(ctx, kindTable);
    EditorWindow& window = *findEditor(ctx, EditorType::Table);
    EXPECT_EQ(window.exitButton->width(), 40);
    // On a 1024 wide screen the exit button spans 980 to 1020, leaving 4 pixels at the right. The
    // minimise button sits 44 pixels further left, at 936.
    EXPECT_EQ(window.exitButton->x(), 980);
    EXPECT_EQ(window.minimiseButton->x(), 936);
    EXPECT_EQ(window.titleBar->width(), 1024);
    const QImage shot = screenshot(window, QStringLiteral("table_stand_in"));
    // The paper spans 120 to 957 across and 80.5 to 671.5 down, so (500, 300) lies well inside it.
    EXPECT_EQ(shot.pixelColor(500, 300), QColor(Qt::white)) << "the page";
    // This point is beyond the paper's right and bottom edges but inside the shadow, which reaches
    // 965 and 679.5.
    EXPECT_EQ(shot.pixelColor(960, 676), QColor(64, 64, 64)) << "the shadow below the page's right end";

    // Save from a table goes through the own file browser.
    infos.clear();
    ctx.program.workFolder = desk.path(QStringLiteral("home/Documents"));
    QTest::mouseClick(window.saveButton, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(shownCount(QStringLiteral("fileform")), 1);
    EXPECT_EQ(window.saveButton->pos(), QPoint(92, 2)) << "back from its pressed place";

    // Ctrl+Shift+O opens the options, Ctrl+Shift+Alt+O does not.
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shownCount(QStringLiteral("optForm")), 1);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // The count stays at 1, which shows that the second key press opened nothing.
    EXPECT_EQ(shownCount(QStringLiteral("optForm")), 1);

    // New shows the start screen.
    QTest::mouseClick(window.newButton, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(shownCount(QStringLiteral("splashNew")), 1);

    // Exit, and closing the window from outside, ask "Exit?".
    ctx.dialogs.scriptAnswer(QStringLiteral("exitForm"), DialogAnswer::No);
    QTest::mouseClick(window.exitButton, Qt::LeftButton, {}, QPoint(20, 20));
    // Answered again because the exit question is asked a second time, now through the window's
    // close.
    ctx.dialogs.scriptAnswer(QStringLiteral("exitForm"), DialogAnswer::No);
    // close() returns false when the window refuses the close event, which is what the answer No
    // must lead to.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(shownCount(QStringLiteral("exitForm")), 2);
    EXPECT_TRUE(window.isVisible());
}

// With -1 the button is hidden from the start. With 5 it is visible on a new document and is
// hidden only after a print.
TEST_F(DispatchTest, PrintButtonIsHiddenWhenPrintingIsSwitchedOff)
{
    ctx.settings.printButtonHiding = -1;
    startNewDocument(ctx, kindTable);
    EXPECT_TRUE(findEditor(ctx, EditorType::Table)->printButton->isHidden());
    ctx.settings.printButtonHiding = 5;
    startNewDocument(ctx, kindCircle);
    EXPECT_FALSE(findEditor(ctx, EditorType::Circle)->printButton->isHidden());
}

// Every kind in the table is printed to a queue that does not exist, which must give one message
// and leave the button visible. A working print to the PDF queue then shows the opposite.
TEST_F(DispatchTest, PrintingTakesTheKindsRoutineAndRestsTheButtonOnlyAfterAPrintThatWorked)
{
    // With this setting a successful print hides the button, so a button that is still visible
    // proves the failure was noticed.
    ctx.settings.printButtonHiding = 5;
    struct Case {
        int kind;
        EditorType editor;
        const char* message;
    } cases[] = {
        {kindSimple, EditorType::General, "There seems to be some problem with your Printer."},
        {kindMyLayout, EditorType::General, "There seems to be some problem with your Printer."},
        {kindAnywhere, EditorType::Anywhere, "There seems to be some problem with your Printer."},
        {kindTable, EditorType::Table, "There seems to be some problem with your Printer."},
        {kindCircle, EditorType::Circle, "There seems to be some problem with your Printer."},
        {kindPostcard, EditorType::Postcard, "There seems to be some problem with your Printer."},
        {kindComicStrip, EditorType::ComicStrip, "There seems to be some problem with your Printer."},
        {kindBooklet, EditorType::Leaflet, "There seems to be some problem with your Printer."},
        {kindCard, EditorType::Leaflet, "There seems to be some problem with your Printer."},
        {kindLeaflet, EditorType::Leaflet, "There seems to be some problem with your Printer."},
    };
    for (const Case& c : cases) {
        infos.clear();
        ctx.program.chosenLayoutPath = path("layouts/news/front page.xml");
        startNewDocument(ctx, c.kind);
        // Cleared a second time so that messages from starting the document are not counted as
        // print messages.
        infos.clear();
        // The lookup may give null when no free page is open. The cast keeps null as null, and the
        // typing checks are then left out.
        auto* freePage = static_cast<AnywhereEditor*>(findEditor(ctx, EditorType::Anywhere));
        if (freePage)
            freePage->startTypingMode();
        ctx.print.printerName = QStringLiteral("No such printer");
        printByKind(ctx);
        EXPECT_EQ(infos, QStringList{QString::fromUtf8(c.message)}) << c.kind;
        if (freePage) {
            EXPECT_FALSE(freePage->typingMode()) << "the free page paints with the brush again before it prints";
        }
        EXPECT_FALSE(findEditor(ctx, c.editor)->printButton->isHidden()) << c.kind;
    }

    // A print that works rests the button for the set minutes.
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;
    // Reached only when the PDF queue is ready. Otherwise the test ends as skipped, after all the
    // failing prints have been checked.
    infos.clear();
    ctx.program.layoutChoiceIndex = 1;
    startNewDocument(ctx, kindAnywhere);
    ctx.print.printerName = QStringLiteral("PDF");
    printByKind(ctx);
    EXPECT_TRUE(infos.isEmpty()) << infos.join(u'\n').toStdString();
    EXPECT_TRUE(findEditor(ctx, EditorType::Anywhere)->printButton->isHidden());
    // Waits for the PDF this print produced and deletes it, so no output is left behind by the
    // test.
    QFile::remove(waitForCupsPdf(QStringLiteral("Quilla")));
}

/*
 * Checks the state the program sets up around its documents: the lookup from a kind's code to its
 * tile and editor, the count of unsaved changes, the registry of windows, the modal dialogs and
 * the start itself. The start-up tests put files and system values into a FakeDesktop first and
 * only then call prepareProgramState, since that call reads them. The dialogs run
 * non-interactively from queued scripts, so no test waits for a person.
 */
#include "app/app_context.h"
#include "shell/document_kind.h"
#include "app/startup.h"
#include "support/fake_system.h"

#include <QDialog>
#include <QDir>
#include <QImageReader>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>

using namespace quilla;
using namespace quilla::test;

TEST(DocumentKinds, AFewKindsByTheirCodeCaptionFolderAndEditor)
{
    // Codes as a document's information file stores them, with the caption on their tile,
    // the folder their templates come from and the window they open in.
    struct Case {
        int code;
        const char* caption;
        const char* subFolder;
        const char* editor;
    } cases[] = {
        {0, "Simple", "", "Form1"},
        {1, "Circle", "", "circleForm"},
        {6, "Comic-strip", "cartoon", "cartoonForm"},
        {7, "Card", "", "LeafletForm"},
        {11, "Anywhere", "anywhere", "anyWhereForm"},
        {13, "Sign", "borders", "Form1"},
        {14, "Display", "display", "BannerForm"},
        {17, "My layout", "advanced", "Form1"},
        {18, "Posters", "posters", "Form1"},
    };
    for (const Case& c : cases) {
        const auto info = documentKindInfo(c.code);
        ASSERT_TRUE(info.has_value()) << c.code;
        EXPECT_STREQ(info->caption, c.caption) << c.code;
        EXPECT_STREQ(info->subFolder, c.subFolder) << c.code;
        ASSERT_TRUE(editorForKind(c.code).has_value()) << c.code;
        EXPECT_EQ(editorObjectName(*editorForKind(c.code)), QString::fromLatin1(c.editor)) << c.code;
        // An empty subFolder skips the template check, because the path would then be the layouts
        // folder itself.
        if (*c.subFolder) {
            const QDir folder(QStringLiteral(QUILLA_DATA_FOLDER "/layouts/") + QString::fromLatin1(c.subFolder));
            EXPECT_FALSE(folder.entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty())
                << "templates to choose from in " << folder.path().toStdString();
        }
    }

    // Ten kinds share the general editor and three the leaflet editor; the other six have one each.
    std::map<QString, int> kindsPerEditor;
    // value() throws when a code has no editor, so a gap anywhere in 0 to 18 fails the test. With
    // 8 names in the map and 10 + 3 kinds accounted for, the 6 kinds left must fall one each on
    // the 6 names left.
    for (int code = 0; code < 19; ++code)
        ++kindsPerEditor[editorObjectName(editorForKind(code).value())];
    EXPECT_EQ(kindsPerEditor.size(), 8u);
    EXPECT_EQ(kindsPerEditor["Form1"], 10);
    EXPECT_EQ(kindsPerEditor["LeafletForm"], 3);

    // -1 and 19 lie just outside the valid codes 0 to 18, where an off-by-one in the bounds would
    // show.
    for (int code : {-1, 19, 1000}) {
        EXPECT_EQ(editorForKind(code), std::nullopt) << code;
        EXPECT_EQ(documentKindInfo(code), std::nullopt) << code;
    }
}

TEST(ChangeCounter, UnsavedExactlyWhenAboveZeroAndAboveTheLastSave)
{
    ProgramState p;
    EXPECT_FALSE(p.workIsUnsaved());
    p.countChange();
    EXPECT_TRUE(p.workIsUnsaved());
    p.markSaved();
    EXPECT_FALSE(p.workIsUnsaved());
    // The change after a save matters: a markSaved that silenced the counter for good would pass
    // the checks above.
    p.countChange();
    EXPECT_TRUE(p.workIsUnsaved());
}

namespace {

// Counts its constructions, so a test can tell a new window from one handed out again. The count
// is shared by the whole process, so a test sets it to zero before use.
struct Window : QWidget {
    static inline int made = 0;
    Window() { ++made; }
};

}  // namespace

TEST(FormRegistry, OneInstanceCreatedOnFirstUseAndAfreshAfterUnloading)
{
    FormRegistry forms;
    Window::made = 0;
    auto make = [] { return new Window; };
    Window& a = forms.get<Window>(make);
    a.setObjectName("first");
    // The factory is passed on each call but may run only when no window is loaded: the same
    // address and a count still at 1 prove it did not run again.
    EXPECT_EQ(&forms.get<Window>(make), &a);
    EXPECT_EQ(Window::made, 1);
    forms.unload<Window>();
    EXPECT_FALSE(forms.isLoaded<Window>());
    Window& b = forms.get<Window>(make);
    EXPECT_EQ(Window::made, 2);
    // The addresses are not compared, since the allocator may reuse the freed memory; the missing
    // name "first" shows that no state was carried over.
    EXPECT_EQ(b.objectName(), "") << "a fresh instance";

    // A window destroyed elsewhere is made again too.
    delete &b;
    // The registry has to notice a deletion it did not carry out. A bare pointer kept there would
    // dangle, and the next get would hand out freed memory.
    EXPECT_FALSE(forms.isLoaded<Window>());
    forms.get<Window>(make);
    EXPECT_EQ(Window::made, 3);
}

TEST(DialogService, ScriptedAnswersAndActionsShowNothing)
{
    DialogService dialogs;
    dialogs.setInteractive(false);
    QDialog exitForm;
    exitForm.setObjectName("exitForm");
    auto* yes = new QPushButton("Yes", &exitForm);
    QObject::connect(yes, &QPushButton::clicked, &exitForm, [&] { exitForm.done(static_cast<int>(DialogAnswer::Yes)); });

    // Scripts for a dialog are used up in the order they were added: the first run takes the No,
    // the second runs the action, whose click ends the dialog through done() with Yes.
    dialogs.scriptAnswer("exitForm", DialogAnswer::No);
    dialogs.scriptAction("exitForm", [](QDialog& d) { d.findChild<QPushButton*>()->click(); });
    EXPECT_EQ(dialogs.runModal(exitForm), DialogAnswer::No);
    EXPECT_EQ(dialogs.runModal(exitForm), DialogAnswer::Yes);
    // No script left: nothing is shown, and the earlier Yes does not count again.
    EXPECT_EQ(dialogs.runModal(exitForm), DialogAnswer::Cancelled) << "a dialog closed without an answer answers Cancelled";
    // Only the third run had no script, so the name appears once here, while shownDialogs counts
    // all three runs although none became visible.
    EXPECT_EQ(dialogs.unscripted(), QStringList{"exitForm"});
    EXPECT_EQ(dialogs.shownDialogs().size(), 3);
    EXPECT_FALSE(exitForm.isVisible());
}

TEST(StartUp, PreparesStateInOrderAndReadsTheCommandLine)
{
    FakeDesktop desk;
    desk.system.screen = QSize(1280, 800);
    desk.system.pixelRatio = 2;
    writeFile(desk.path("app/language/lang.txt"), "\"Quillora\",\"Quillora!\"\r\n");
    writeFile(desk.system.program + "/quilla.ini", "presMode=True\r\n");
    prepareProgramState(*desk.ctx);
    const AppContext& ctx = *desk.ctx;
    EXPECT_EQ(ctx.program.runName.size(), 8);
    EXPECT_TRUE(ctx.lang.isLoaded());
    EXPECT_EQ(ctx.program.screenWidthPx, 1280);
    EXPECT_EQ(ctx.program.screenHeightPx, 800);
    EXPECT_EQ(ctx.art.devicePixelRatio(), 2) << "pictures are drawn for the screen's pixels";
    EXPECT_EQ(ctx.paint.snapGrid, 8);
    EXPECT_TRUE(ctx.editor.presentationModeAllowed);
    EXPECT_EQ(QImageReader::allocationLimit(), kPictureAllocationLimitMb);

    FakeDesktop same;
    prepareProgramState(*same.ctx);
    // Both desktops keep their default clock, so the names must match even though the second has
    // no language or settings file.
    EXPECT_EQ(same.ctx->program.runName, ctx.program.runName) << "the run name follows the clock seed";
    EXPECT_EQ(same.ctx->art.devicePixelRatio(), 1);

    // A path with a blank arrives in pieces: they are joined with one blank and the surrounding
    // quotes dropped, so "my and page.qwp" become my page.qwp.
    EXPECT_EQ(commandLinePath({"\"/home/ann/my", "page.qwp\""}), "/home/ann/my page.qwp");
    EXPECT_EQ(commandLinePath({"/home/ann/my", "page.qwp"}), "/home/ann/my page.qwp");
    EXPECT_EQ(commandLinePath({"\"/home/ann/my page.qwp\""}), "/home/ann/my page.qwp");
    EXPECT_EQ(commandLinePath({}), "");
}

// Asking the computer for its printers loads the printing system, so the
// start leaves it until the printer is needed; then the printer is chosen by
// the same rules (here: the stored one is gone and the default takes its place).
TEST(StartUp, LooksUpThePrintersOnlyWhenThePrinterIsNeeded)
{
    FakeDesktop desk;
    desk.system.printers = {QStringLiteral("Inkjet"), QStringLiteral("Laser")};
    desk.system.defaultPrinter = QStringLiteral("Laser");
    const QString ini = desk.system.program + "/quilla.ini";
    writeFile(ini, "iniPrinterName=Gone\r\n");
    prepareProgramState(*desk.ctx);
    EXPECT_EQ(desk.system.printerQueries, 0);

    // Saving has to store a printer name, so this is the call that triggers the lookup.
    ASSERT_TRUE(writeSettings(*desk.ctx));
    EXPECT_GT(desk.system.printerQueries, 0);
    EXPECT_EQ(desk.ctx->print.printerName, QStringLiteral("Laser"));
    EXPECT_TRUE(readFile(ini).contains("iniPrinterName=Laser\r\n"));

    // Once chosen, the printer is not looked up again.
    const int queries = desk.system.printerQueries;
    ASSERT_TRUE(writeSettings(*desk.ctx));
    EXPECT_EQ(desk.system.printerQueries, queries);
}

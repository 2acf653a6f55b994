/*
 * Checks how the program ends and how it starts. The exit tests script the answers to the exit
 * question and the save offer, run the exit and then look at the settings file, the count of quits
 * and the files left on disk. The start tests set the time since the start and look at the windows
 * from inside scripted dialog actions, because the start screen has closed again by the time
 * startProgram returns. Scripts must be set before the call that opens their dialog.
 */
#include "app/dispatch.h"
#include "support/dialog_answers.h"
#include "app/editors.h"
#include "app/startup.h"
#include "shell/shell_fixture.h"
#include "shell/start_screen.h"

#include <QTest>
#include <QDir>
#include <QFileInfo>

using namespace quilla;
using namespace quilla::test;

namespace {

class ExitTest : public ShellFixture {
protected:
    // The file's existence stands for the write, which works only if the file is not there when
    // the test begins.
    bool settingsWritten() const { return QFileInfo::exists(ctx.settings.settingsWritePath); }
    // Without an offerAnswer no answer is scripted for the save offer, which suits tests that
    // expect it not to appear.
    void exitAnswering(const char* exitAnswer, const char* offerAnswer = nullptr)
    {
        ctx.dialogs.scriptAnswer(QStringLiteral("exitForm"), answerNamed(QString::fromLatin1(exitAnswer)));
        if (offerAnswer)
            ctx.dialogs.scriptAnswer(QStringLiteral("SaveOffer"), answerNamed(QString::fromLatin1(offerAnswer)));
        confirmExit(ctx);
    }
};

}  // namespace

TEST_F(ExitTest, NoChangesWritesTheSettingsAndEnds)
{
    exitAnswering("Yes");
    EXPECT_EQ(shownCount(QStringLiteral("SaveOffer")), 0);
    EXPECT_TRUE(settingsWritten());
    EXPECT_EQ(desk.system.quits, 1);
    EXPECT_TRUE(ctx.exiting);
}

// With five unsaved changes, No to the exit question must stop everything before the save offer is
// reached.
TEST_F(ExitTest, AnsweringNoChangesNothing)
{
    ctx.program.changeCount = 5;
    exitAnswering("No");
    EXPECT_EQ(shownCount(QStringLiteral("SaveOffer")), 0);
    EXPECT_FALSE(settingsWritten());
    EXPECT_EQ(desk.system.quits, 0);
}

// Each row gives the offer's answer and the outcome: whether the program ends, how often the offer
// appears and which file exists afterwards.
TEST_F(ExitTest, TheOfferDecidesWhetherChangedWorkIsLeft)
{
    struct Case {
        const char* offer;
        bool dontOffer;
        bool ends;
        int offersShown;
        const char* savedAs;  // the name given in Save Work; nullptr cancels it
    } cases[] = {
        {"cancelled", false, false, 1, nullptr},  // the close box keeps the program running
        {"No", false, true, 1, nullptr},
        {"Yes", false, false, 1, nullptr},        // a save that does not happen keeps the work
        {"Yes", false, true, 1, "mine"},          // saved: the program ends and the file is there
        {"N key", false, true, 1, nullptr},       // N on the offer answers No
        {"Yes", true, true, 0, nullptr},          // never offered
    };
    for (const Case& c : cases) {
        // Each row gets its own desktop. Quits, shown dialogs and the settings file would
        // otherwise carry over from one row to the next.
        FakeDesktop fresh;
        AppContext& x = *fresh.ctx;
        x.settings.settingsPath = x.settings.settingsWritePath = fresh.path("quilla.ini");
        const QStringList& messages = fresh.infos;
        x.program.changeCount = 3;
        x.program.lastSavedCount = 1;
        x.program.dontOfferToSave = c.dontOffer;
        x.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER);
        startNewDocument(x, kindSimple);
        // Set again because starting a document puts both counts back to 0. Three changes against
        // one saved means there is unsaved work.
        x.program.changeCount = 3;
        x.program.lastSavedCount = 1;
        // Without a name this is just the folder's path, and the check at the end then looks for a
        // bare ".qwp", which must not exist.
        const QString saved = fresh.path(QStringLiteral("home/Documents/")) + QString::fromLatin1(c.savedAs ? c.savedAs : "");
        // An empty file name makes the save dialog count as cancelled.
        x.dialogs.scriptFileName(QStringLiteral("CDsave"), c.savedAs ? saved : QString());
        x.dialogs.scriptAnswer(QStringLiteral("exitForm"), DialogAnswer::Yes);
        // This row presses the real key on the open dialog instead of scripting its answer, so the
        // shortcut itself is tested.
        if (QLatin1String(c.offer) == QLatin1String("N key"))
            x.dialogs.scriptAction(QStringLiteral("SaveOffer"), [](QDialog& d) { QTest::keyClick(&d, Qt::Key_N); });
        else
            x.dialogs.scriptAnswer(QStringLiteral("SaveOffer"), answerNamed(QString::fromLatin1(c.offer)));
        confirmExit(x);
        EXPECT_EQ(x.dialogs.shownDialogs().count(QStringLiteral("SaveOffer")), c.offersShown) << c.offer;
        EXPECT_EQ(fresh.system.quits, c.ends ? 1 : 0) << c.offer;
        // The settings are written exactly when the program ends, so an exit that was called off
        // must not leave the file.
        EXPECT_EQ(QFileInfo::exists(x.settings.settingsWritePath), c.ends) << c.offer;
        EXPECT_TRUE(messages.isEmpty()) << c.offer;
        // Saving adds the extension: the name "mine" must lead to "mine.qwp".
        EXPECT_EQ(QFileInfo::exists(saved + QStringLiteral(".qwp")), c.savedAs != nullptr) << c.offer;
    }
}

// The change count is 4 and not 0, so the missing offer shows that changes are measured from the
// last save.
TEST_F(ExitTest, SavedWorkThatDidNotChangeIsNotOffered)
{
    ctx.program.changeCount = 4;
    ctx.program.markSaved();
    exitAnswering("Yes");
    EXPECT_EQ(shownCount(QStringLiteral("SaveOffer")), 0);
    EXPECT_EQ(desk.system.quits, 1);
}

// Only names that begin with "upic" and this run's name may go, which is true of the first two.
// The others belong to another run, lack the prefix or have it later in the name.
TEST_F(ExitTest, OnlyThisRunsScratchFilesAreDeleted)
{
    ctx.program.runName = QStringLiteral("ABCDEFGH");
    const QString t = ctx.settings.tempFolder + u'/';
    for (const char* name : {"upicABCDEFGH1.bmp", "upicABCDEFGH", "upicZZZZZZZZ1.bmp", "pic1.bmp", "xupicABCDEFGH"})
        writeFile(t + QString::fromLatin1(name), "x");
    exitAnswering("Yes");
    // entryList sorts by name by default, so the expected names are in that order and not in the
    // order they were written.
    EXPECT_EQ(QDir(ctx.settings.tempFolder).entryList(QDir::Files),
              (QStringList{"pic1.bmp", "upicZZZZZZZZ1.bmp", "xupicABCDEFGH"}));
}

// The limit itself still counts as fast: exactly kSlowStartMs shows no waiting window, and one
// millisecond more does.
TEST_F(ExitTest, ASlowStartShowsPleaseWaitUnderTheStartScreenAndAFastOneGoesStraightToIt)
{
    const struct {
        qint64 sinceStart;
        bool waits;
    } cases[] = {{kSlowStartMs + 1, true}, {5000, true}, {kSlowStartMs, false}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sinceStart);
        desk.system.sinceStart = c.sinceStart;
        bool screenShown = false, waitingShown = false;
        // Runs while the start screen is in use. The waiting window must be looked at here,
        // because it is gone once startProgram returns.
        ctx.dialogs.scriptAction(QStringLiteral("splashNew"), [&](QDialog&) {
            screenShown = true;
            auto* wait = ctx.forms.find<PleaseWaitWindow>();
            waitingShown = wait && wait->isVisible() && wait->messageLabel->text() == QStringLiteral("Please wait...");
        });
        startProgram(ctx, {});
        EXPECT_TRUE(screenShown);
        EXPECT_EQ(waitingShown, c.waits);
        EXPECT_FALSE(ctx.forms.isLoaded<PleaseWaitWindow>()) << "gone when the start screen closes";
    }
}

// Picks the circle on the start screen, because its set-up opens a dialog of its own. That gives
// the test a moment to look for the waiting window during the set-up.
TEST_F(ExitTest, PleaseWaitGoesWhenTheStartScreenClosesBeforeTheEditorIsSetUp)
{
    // The circle's set-up asks for its segments: by then the wait is over.
    desk.system.sinceStart = kSlowStartMs * 4;
    ctx.dialogs.scriptAction(QStringLiteral("splashNew"),
                             [](QDialog& screen) { static_cast<StartScreen&>(screen).startDocument(kindCircle); });
    // Starts as true, so the test fails if the choice dialog's action never runs.
    bool waitingDuringSetUp = true;
    ctx.dialogs.scriptAction(QStringLiteral("choiceForm"), [&](QDialog&) {
        const auto* wait = ctx.forms.find<PleaseWaitWindow>();
        waitingDuringSetUp = wait && wait->isVisible();
    });
    startProgram(ctx, {});
    EXPECT_EQ(shownCount(QStringLiteral("choiceForm")), 1);
    EXPECT_FALSE(waitingDuringSetUp) << "the \"Please wait...\" window is gone once the start screen has closed";
    EXPECT_FALSE(ctx.forms.isLoaded<PleaseWaitWindow>());
    EXPECT_NE(ctx.current(), nullptr) << "the circle's editor is up";
}

TEST_F(ExitTest, PleaseWaitGoesTheMomentTheStartScreenShows)
{
    desk.system.sinceStart = kSlowStartMs * 4;
    // Each flag starts with the opposite of its expected value, so an action that never runs
    // cannot pass.
    bool waitingBefore = false, waitingAfter = true, screenUp = false;
    ctx.dialogs.scriptAction(QStringLiteral("splashNew"), [&](QDialog& screen) {
        // Looks the window up afresh each time, since it may have been deleted between the two
        // questions.
        const auto waiting = [this] {
            const auto* wait = ctx.forms.find<PleaseWaitWindow>();
            return wait && wait->isVisible();
        };
        waitingBefore = waiting();
        screen.show();
        screenUp = screen.isVisible();
        // The child looks at the start screen for a while: nothing under it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Asked after the pending deletions above have run, so a window that was only marked for
        // deletion is really gone.
        waitingAfter = waiting();
    });
    startProgram(ctx, {});
    EXPECT_TRUE(waitingBefore) << "a slow start shows \"Please wait...\" first";
    EXPECT_TRUE(screenUp);
    EXPECT_FALSE(waitingAfter) << "gone as soon as the start screen shows, not when it closes";
    EXPECT_FALSE(ctx.forms.isLoaded<PleaseWaitWindow>());
}

// The quoted path holds a space and arrives as two arguments with the quotes still on them. A
// single message shows that they were taken as one file, not two.
TEST_F(ExitTest, ADocumentThatCannotBeOpenedLeadsToTheStartScreen)
{
    startProgram(ctx, {QStringLiteral("\"/home/ann/my"), QStringLiteral("page.qwp\"")});
    // An ASSERT, because reading infos[0] below needs at least one entry.
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].startsWith(QStringLiteral("Sorry. This file couldn't be opened. [DoOpenFile]")));
    EXPECT_EQ(shownCount(QStringLiteral("splashNew")), 1);
    EXPECT_EQ(shownCount(QStringLiteral("briefPurposeForm")), 0);
}

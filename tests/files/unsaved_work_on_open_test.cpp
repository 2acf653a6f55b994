// Opening a document while the work in hand is unsaved: the file is checked
// first, then "Save?" is offered before anything changes, whichever way the
// file was chosen (the own file browser, its More button, Open Work, the
// command line at start).
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/entry_points.h"
#include "app/startup.h"
#include "files/document_files.h"
#include "files/own_file_browser.h"
#include "files/save_offer.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"
#include "support/dialog_answers.h"
#include "support/editor_fixture.h"

#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Drives document opening from end to end against a fake desktop and scripted dialogs, and reads
// the result back as a page colour. The fixture leaves a blue document on disk and a new page on
// screen; the tests turn that page red or count a change, script the answers, then call
// openDocument. Blue on screen afterwards means the file opened, red that the work was kept.
// Answers are queued before the call, because the dialogs run inside it. The unsaved flag, the
// number of offers and the messages shown confirm the outcome.
const QRgb kTheirs = qRgb(0, 0, 200);  // the page of the document on disk
const QRgb kMine = qRgb(200, 0, 0);    // the unsaved page on screen

class UnsavedWorkOnOpenTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.workFolder = desk.system.documents;
        ctx.files.lastFolder = desk.system.documents;
        // A page painted blue, saved in the work folder.
        startNewDocument(ctx, kindSimple);
        paint(kTheirs);
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // without theirs.qwp on disk.
        ASSERT_EQ(saveDocumentTo(ctx, documents(QStringLiteral("theirs.qwp"))), SaveOutcome::Saved);
        startNewDocument(ctx, kindSimple);
    }
    QString documents(const QString& name) const { return desk.system.documents + u'/' + name; }
    GeneralEditor* page() { return static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General)); }
    // Filling the picture directly bypasses the mouse handling, so the change is counted by hand;
    // without it the page would not be unsaved.
    void paint(QRgb colour)
    {
        page()->pictureBoxes[0]->visiblePart().fill(colour);
        ctx.program.countChange();
    }
    // With no General editor this gives 0, which matches neither test colour. One pixel is enough
    // because paint fills the whole picture with one colour.
    QRgb shown() { return page() ? page()->pictureBoxes[0]->visiblePart().pixel(5, 5) : 0; }
    // The next showing of the own file browser chooses name and answers Yes.
    void chooseInBrowser(const QString& name)
    {
        // The action runs later, when openDocument shows the browser, so name is captured by copy.
        // The cast relies on "fileform" being the own file browser.
        ctx.dialogs.scriptAction(QStringLiteral("fileform"), [name](QDialog& d) {
            auto& browser = static_cast<OwnFileBrowser&>(d);
            browser.nameBox->setText(name);
            browser.okButton->click();
        });
    }
    // The count covers the context's whole life; tests that open several times compare it with a
    // count taken just before.
    int offers() const { return ctx.dialogs.shownDialogs().count(QStringLiteral("SaveOffer")); }
};

}  // namespace

TEST_F(UnsavedWorkOnOpenTest, TheOfferDecidesWhetherTheWorkGoesAndTheFileOpens)
{
    struct Case {
        const char* what;
        bool unsaved;
        bool dontOffer;
        const char* offer;    // the answer to "Save?", when it is shown
        const char* savedAs;  // the name given in Save Work after Yes; nullptr cancels it
        bool offered;
        bool opens;
    } cases[] = {
        {"the offer closed", true, false, "cancelled", nullptr, true, false},
        {"No", true, false, "No", nullptr, true, true},
        {"Yes and saved", true, false, "Yes", "mine", true, true},
        {"Yes and Save Work cancelled", true, false, "Yes", nullptr, true, false},
        {"nothing unsaved", false, false, nullptr, nullptr, false, true},
        {"the offer switched off", true, true, nullptr, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startNewDocument(ctx, kindSimple);
        paint(kMine);
        if (!c.unsaved)
            ctx.program.markSaved();
        ctx.program.dontOfferToSave = c.dontOffer;
        // Taken after startNewDocument, so that nothing shown while setting up the case is counted
        // as an offer made by opening.
        const int offersBefore = offers();
        bool pageIntactDuringOffer = false;
        if (c.offer) {
            // answer lives only in this block and is gone when the dialog appears, so the action
            // copies it. The names it takes by reference last until openDocument has returned.
            const DialogAnswer answer = answerNamed(QString::fromLatin1(c.offer));
            ctx.dialogs.scriptAction(QStringLiteral("SaveOffer"), [&, answer](QDialog& d) {
                // Nothing has changed yet while the offer is up.
                pageIntactDuringOffer = ctx.program.documentKind == kindSimple && shown() == kMine;
                d.done(static_cast<int>(answer));
            });
        }
        const QString saved = c.savedAs ? documents(QString::fromLatin1(c.savedAs)) : QString();
        if (c.offer && QLatin1String(c.offer) == QLatin1String("Yes"))
            ctx.dialogs.scriptFileName(QStringLiteral("CDsave"), saved);
        chooseInBrowser(QStringLiteral("theirs"));
        openDocument(ctx);

        EXPECT_EQ(offers() - offersBefore, c.offered ? 1 : 0);
        if (c.offer) {
            EXPECT_TRUE(pageIntactDuringOffer);
        }
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(QColor(shown()), QColor(c.opens ? kTheirs : kMine));
        EXPECT_EQ(ctx.program.workIsUnsaved(), !c.opens) << "kept work is still unsaved; an opened file is not";
        // For "mine" the path becomes mine.qwp. In the cases without a name saved is null, so the
        // mine.qwp left by the third case does not disturb them.
        EXPECT_EQ(QFileInfo::exists(saved + QStringLiteral(".qwp")), c.savedAs != nullptr);
        EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
        EXPECT_TRUE(ctx.dialogs.unscripted().isEmpty()) << ctx.dialogs.unscripted().join(u' ').toStdString();
    }
    ctx.program.dontOfferToSave = false;

    // The work saved after Yes is the work that was on screen.
    ASSERT_TRUE(openDocumentAt(ctx, documents(QStringLiteral("mine.qwp"))));
    EXPECT_EQ(QColor(shown()), QColor(kMine));
}

TEST_F(UnsavedWorkOnOpenTest, EveryWayOfChoosingTheFileOffersFirst)
{
    const QString theirs = documents(QStringLiteral("theirs.qwp"));
    // The three routes end in the same openDocument call; the kind of the current page and the
    // queued answers decide which dialogs appear. choose only queues answers.
    const struct Route {
        const char* what;
        int kind;
        std::function<void()> choose;
    } routes[] = {
        {"the own file browser", kindSimple, [this] { chooseInBrowser(QStringLiteral("theirs")); }},
        {"the browser's More", kindSimple,
         [this, theirs] {
             ctx.dialogs.scriptAction(QStringLiteral("fileform"),
                                      [](QDialog& d) { static_cast<OwnFileBrowser&>(d).moreButton->click(); });
             ctx.dialogs.scriptFileName(QStringLiteral("CDopen"), theirs);
         }},
        {"Open Work", kindAnywhere, [this, theirs] { ctx.dialogs.scriptFileName(QStringLiteral("CDopen"), theirs); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        for (const bool keep : {true, false}) {
            startNewDocument(ctx, route.kind);
            // paint works on the General editor, which an Anywhere page does not have, so just the
            // change count is raised here.
            ctx.program.countChange();
            ctx.dialogs.scriptAnswer(QStringLiteral("SaveOffer"), keep ? DialogAnswer::Cancelled : DialogAnswer::No);
            const int offersBefore = offers();
            route.choose();
            openDocument(ctx);
            EXPECT_EQ(offers() - offersBefore, 1);
            // For the first two routes both kinds are kindSimple, and the unsaved flag tells the
            // outcomes apart. Open Work goes from kindAnywhere to kindSimple when the file opens.
            EXPECT_EQ(ctx.program.documentKind, keep ? route.kind : kindSimple);
            EXPECT_EQ(ctx.program.workIsUnsaved(), keep);
            if (!keep) {
                EXPECT_EQ(QColor(shown()), QColor(kTheirs));
            }
        }
    }
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
    EXPECT_TRUE(ctx.dialogs.unscripted().isEmpty()) << ctx.dialogs.unscripted().join(u' ').toStdString();
}

TEST_F(UnsavedWorkOnOpenTest, AFileThatCannotBeOpenedIsRefusedBeforeAnyOffer)
{
    writeFile(documents(QStringLiteral("damaged.qwp")), "not a document");
    // The work must be unsaved, or the absence of an offer would say nothing about the file being
    // checked first.
    paint(kMine);
    chooseInBrowser(QStringLiteral("damaged"));
    openDocument(ctx);
    EXPECT_EQ(offers(), 0);
    ASSERT_EQ(desk.infos.size(), 1);
    EXPECT_TRUE(desk.infos[0].startsWith(QLatin1String(kOpenFailedMessage)));
    EXPECT_EQ(QColor(shown()), QColor(kMine));
    EXPECT_TRUE(ctx.program.workIsUnsaved());
}

TEST_F(UnsavedWorkOnOpenTest, WorkSavedOverTheChosenFileOpensAsSaved)
{
    // The document opened, changed, and then opened again: Yes saves the
    // change over the file, and the page that opens is the one just saved.
    const QString theirs = documents(QStringLiteral("theirs.qwp"));
    ASSERT_TRUE(openDocumentAt(ctx, theirs));
    paint(kMine);
    ctx.dialogs.scriptAnswer(QStringLiteral("SaveOffer"), DialogAnswer::Yes);
    ctx.dialogs.scriptFileName(QStringLiteral("CDsave"), documents(QStringLiteral("theirs")));
    ctx.dialogs.scriptAnswer(QStringLiteral("CDsaveReplace"), DialogAnswer::Yes);
    // Queued last though the browser is shown before the offer: answers are found by dialog name,
    // not by the order of these calls.
    chooseInBrowser(QStringLiteral("theirs"));
    openDocument(ctx);
    EXPECT_EQ(offers(), 1);
    // The file held blue when it was chosen. Red shows that the page comes from what Yes has just
    // written, not from contents read before the save.
    EXPECT_EQ(QColor(shown()), QColor(kMine));
    EXPECT_FALSE(ctx.program.workIsUnsaved());
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
}

TEST_F(UnsavedWorkOnOpenTest, TheCommandLineAtStartHasNoWorkToOffer)
{
    // The program's state as it starts: nothing made yet.
    FakeDesktop fresh;
    AppContext& x = *fresh.ctx;
    x.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER);
    // Both settings paths point into the fresh desktop's own folder, so this start shares no
    // settings file with the fixture's context.
    x.settings.settingsPath = x.settings.settingsWritePath = fresh.path(QStringLiteral("quilla.ini"));
    // The path belongs to the fixture's desktop: the second context opens the document that SetUp
    // saved with the first.
    startProgram(x, {documents(QStringLiteral("theirs.qwp"))});
    EXPECT_EQ(x.dialogs.shownDialogs().count(QStringLiteral("SaveOffer")), 0);
    EXPECT_EQ(x.program.documentKind, kindSimple);
    EXPECT_TRUE(x.dialogs.unscripted().isEmpty()) << x.dialogs.unscripted().join(u' ').toStdString();
    EXPECT_TRUE(fresh.infos.isEmpty());
}

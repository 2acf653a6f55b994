// Saving and opening through the program's own file browser, from the title
// bar's Save and Open of the young children's kinds: the work folder, the
// name box kept or emptied, the More button, a document of another kind
// opened in its own kind, and a work folder that is not there.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/entry_points.h"
#include "files/document_files.h"
#include "files/own_file_browser.h"
#include "files/package_archive.h"
#include "files/save_offer.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/anywhere/free_text_boxes.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"
#include "support/editor_fixture.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class ClassicSaveOpenTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.workFolder = desk.path(QStringLiteral("home/Documents/Work"));
        QDir().mkpath(ctx.program.workFolder);
        startNewDocument(ctx, kindSimple);
    }
    QString work(const QString& name) const { return ctx.program.workFolder + u'/' + name; }
    GeneralEditor* page() { return static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General)); }
    // The next showing of the browser types name (when given) and answers.
    void inBrowser(const char* name, BrowserAnswer answer)
    {
        ctx.dialogs.scriptAction(QStringLiteral("fileform"), [name, answer](QDialog& d) {
            auto& browser = static_cast<OwnFileBrowser&>(d);
            if (name)
                browser.nameBox->setText(QString::fromUtf8(name));
            if (answer == BrowserAnswer::Yes)
                browser.okButton->click();
            else if (answer == BrowserAnswer::No)
                browser.cancelButton->click();
            else
                browser.moreButton->click();
        });
    }
};

}  // namespace

TEST_F(ClassicSaveOpenTest, TheBrowserSavesUnderTheTypedNameInTheWorkFolder)
{
    page()->pictureBoxes[0]->visiblePart().fill(qRgb(0, 0, 200));
    ctx.program.countChange();

    // No, and Yes with an empty name, save nothing.
    inBrowser("abc", BrowserAnswer::No);
    saveDocument(ctx);
    inBrowser("", BrowserAnswer::Yes);
    saveDocument(ctx);
    EXPECT_TRUE(QDir(ctx.program.workFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(ctx.program.workIsUnsaved());

    inBrowser("abc", BrowserAnswer::Yes);
    saveDocument(ctx);
    EXPECT_TRUE(QFileInfo::exists(work(QStringLiteral("abc.qwp"))));
    EXPECT_EQ(ctx.files.currentFilePath, work(QStringLiteral("abc.qwp")));
    EXPECT_FALSE(ctx.program.workIsUnsaved());

    // The browser offers the name again, and a second save replaces the file without a question.
    QString offered;
    ctx.dialogs.scriptAction(QStringLiteral("fileform"), [&offered](QDialog& d) {
        auto& browser = static_cast<OwnFileBrowser&>(d);
        offered = browser.nameBox->text();
        browser.okButton->click();
    });
    page()->pictureBoxes[0]->visiblePart().fill(qRgb(200, 0, 0));
    saveDocument(ctx);
    EXPECT_EQ(offered, QStringLiteral("abc"));
    EXPECT_EQ(QDir(ctx.program.workFolder).entryList(QDir::Files), QStringList{QStringLiteral("abc.qwp")});
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();

    // More hands over to Save Work.
    inBrowser(nullptr, BrowserAnswer::More);
    ctx.dialogs.scriptFileName(QStringLiteral("CDsave"), QString());
    saveDocument(ctx);
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(QStringLiteral("CDsave")), 1);
}

TEST_F(ClassicSaveOpenTest, ADocumentOfAnotherKindOpensInItsOwnKind)
{
    // A Posters page saved in the work folder, under a name with a capital extension.
    const QString folder = desk.path(QStringLiteral("layouts"));
    writeFile(folder + QStringLiteral("/poster.xml"),
              "<layout name='poster' width='210' height='297' numpicboxes='1' numtextboxes='1'>\r\n"
              "<picbox name='pb0' x='10' y='10' width='190' height='200' />\r\n"
              "<textbox name='tb0' x='10' y='220' width='190' height='60' size='20' colour='0' />\r\n</layout>\r\n");
    ctx.program.chosenLayoutPath = folder + QStringLiteral("/poster.xml");
    startNewDocument(ctx, kindPosters);
    page()->textBoxes[0]->setPlainText(QStringLiteral("Lost cat"));
    ASSERT_EQ(saveDocumentTo(ctx, work(QStringLiteral("Lost Cat.QWP"))), SaveOutcome::Saved);

    startNewDocument(ctx, kindSimple);
    ctx.dialogs.scriptAction(QStringLiteral("fileform"), [](QDialog& d) {
        auto& browser = static_cast<OwnFileBrowser&>(d);
        EXPECT_TRUE(browser.nameBox->text().isEmpty()) << "opening starts with an empty name";
        EXPECT_EQ(browser.documentCount(), 1);
        browser.selectFileSlot(0);
        EXPECT_EQ(browser.nameBox->text(), QStringLiteral("Lost Cat"));
        browser.okButton->click();
    });
    openDocument(ctx);
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
    EXPECT_EQ(ctx.program.documentKind, kindPosters);
    EXPECT_EQ(page()->textBoxes[0]->toPlainText(), QStringLiteral("Lost cat"));
    EXPECT_TRUE(ctx.files.currentFilePath.isEmpty());
    EXPECT_EQ(ownFileBrowser(ctx).nameText(), QStringLiteral("Lost Cat")) << "kept for the next save";

    // Open answered No: the name box is empty the next time.
    ctx.program.documentKind = kindSimple;
    inBrowser("Lost Cat", BrowserAnswer::No);
    openDocument(ctx);
    EXPECT_TRUE(ownFileBrowser(ctx).nameText().isEmpty());
    EXPECT_EQ(ctx.program.documentKind, kindSimple);
}

TEST_F(ClassicSaveOpenTest, TheNameOfAnotherDocumentAsksBeforeReplacingIt)
{
    const QString replace = QStringLiteral("ReplaceQuestion");
    // Another child's document in the work folder.
    page()->textBoxes[0]->setPlainText(QStringLiteral("Tom's"));
    ASSERT_EQ(saveDocumentTo(ctx, work(QStringLiteral("Tom.qwp"))), SaveOutcome::Saved);
    const QByteArray toms = readFile(work(QStringLiteral("Tom.qwp")));
    startNewDocument(ctx, kindSimple);
    page()->textBoxes[0]->setPlainText(QStringLiteral("Ann's"));
    ctx.program.countChange();

    // No keeps both.
    inBrowser("Tom", BrowserAnswer::Yes);
    ctx.dialogs.scriptAction(replace, [](QDialog& d) {
        auto& question = static_cast<ReplaceQuestion&>(d);
        question.show();
        // The whole question shows in its place, above the answers.
        const QRect needed = question.questionLabel->fontMetrics().boundingRect(
            QRect(0, 0, question.questionLabel->width(), 1000), Qt::TextWordWrap, question.questionLabel->text());
        EXPECT_LE(needed.height(), question.questionLabel->height());
        EXPECT_LT(question.questionLabel->geometry().bottom(), question.okButton->y());
        screenshot(question, QStringLiteral("replace_question"));
        question.cancelButton->click();
    });
    saveDocument(ctx);
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(replace), 1);
    EXPECT_EQ(readFile(work(QStringLiteral("Tom.qwp"))), toms);
    EXPECT_TRUE(ctx.program.workIsUnsaved());
    EXPECT_EQ(page()->textBoxes[0]->toPlainText(), QStringLiteral("Ann's"));

    // A name of her own asks nothing, and saving again under it asks nothing.
    for (int i = 0; i < 2; ++i) {
        inBrowser("Ann", BrowserAnswer::Yes);
        saveDocument(ctx);
    }
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(replace), 1);
    EXPECT_FALSE(ctx.program.workIsUnsaved());

    // Yes replaces the other document.
    ctx.program.countChange();
    inBrowser("Tom", BrowserAnswer::Yes);
    ctx.dialogs.scriptAnswer(replace, DialogAnswer::Yes);
    saveDocument(ctx);
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(replace), 2);
    EXPECT_NE(readFile(work(QStringLiteral("Tom.qwp"))), toms);
    EXPECT_FALSE(ctx.program.workIsUnsaved());

    // A document opened from the browser is saved again under its name without a question.
    ctx.dialogs.scriptAction(QStringLiteral("fileform"), [](QDialog& d) {
        auto& browser = static_cast<OwnFileBrowser&>(d);
        browser.nameBox->setText(QStringLiteral("Ann"));
        browser.okButton->click();
    });
    openDocument(ctx);
    EXPECT_EQ(page()->textBoxes[0]->toPlainText(), QStringLiteral("Ann's"));
    ctx.program.countChange();
    inBrowser(nullptr, BrowserAnswer::Yes);
    saveDocument(ctx);
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(replace), 2);
    EXPECT_FALSE(ctx.program.workIsUnsaved());
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
}

TEST_F(ClassicSaveOpenTest, TheEnterThatSavedIsNoTypingInThePage)
{
    TextItem* box = page()->textBoxes[0];
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A);
    ASSERT_TRUE(ctx.program.workIsUnsaved()) << "a key typed in the box is a change";

    // Enter in the browser's name box saves; the key is let go after the
    // browser has gone, over the text box that has the focus again.
    ctx.dialogs.scriptAction(QStringLiteral("fileform"), [](QDialog& d) {
        auto& browser = static_cast<OwnFileBrowser&>(d);
        browser.nameBox->setText(QStringLiteral("entered"));
        QTest::keyPress(browser.nameBox, Qt::Key_Return);
    });
    saveDocument(ctx);
    ASSERT_TRUE(QFileInfo::exists(work(QStringLiteral("entered.qwp"))));
    ASSERT_FALSE(ctx.program.workIsUnsaved());
    QTest::keyRelease(box, Qt::Key_Return);
    EXPECT_FALSE(ctx.program.workIsUnsaved()) << "Exit would ask \"Save?\" right after the save";

    QTest::keyClick(box, Qt::Key_B);
    EXPECT_TRUE(ctx.program.workIsUnsaved());

    // The same on the Anywhere page, saved through the Save Work dialog.
    startNewDocument(ctx, kindAnywhere);
    auto* f = static_cast<AnywhereEditor*>(findEditor(ctx, EditorType::Anywhere));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->addStoredTextBox(100, 50, QStringLiteral("Hi"), FreeTextLook{}), 1);
    FreeTextEdit* text = f->textEditors[1];
    text->show();
    QTest::keyClick(text, Qt::Key_C);
    ASSERT_TRUE(ctx.program.workIsUnsaved());
    ctx.files.lastFolder = ctx.program.workFolder;
    ctx.dialogs.scriptAction(QStringLiteral("CDsave"), [](QDialog& d) {
        d.show();
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("free"));
        QTest::keyPress(name, Qt::Key_Return);
    });
    saveDocument(ctx);
    ASSERT_TRUE(QFileInfo::exists(work(QStringLiteral("free.qwp"))));
    ASSERT_FALSE(ctx.program.workIsUnsaved());
    QTest::keyRelease(text, Qt::Key_Return);
    EXPECT_FALSE(ctx.program.workIsUnsaved());
    QTest::keyClick(text, Qt::Key_D);
    EXPECT_TRUE(ctx.program.workIsUnsaved());
}

TEST_F(ClassicSaveOpenTest, AWorkFolderThatIsNotThereGivesTheMessagesAndShowsNoBrowser)
{
    ctx.program.workFolder = desk.path(QStringLiteral("gone"));
    saveDocument(ctx);
    ASSERT_EQ(desk.infos.size(), 1);
    EXPECT_TRUE(desk.infos[0].startsWith(QStringLiteral("Sorry. This file couldn't be saved here.\n(")));
    openDocument(ctx);
    EXPECT_EQ(ctx.dialogs.messages(), QStringList{QStringLiteral("Sorry. This file couldn't be Opened.")});
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(QStringLiteral("fileform")), 0);
}

// Each showing of the browser starts afresh: saving from the name of the
// document's own file (selected whole, so typing replaces it) or from an
// empty box, opening from an empty box, whatever was typed before.
TEST_F(ClassicSaveOpenTest, EveryShowingStartsFromTheDocumentsOwnNameOrNone)
{
    writeFile(work(QStringLiteral("damaged.qwp")), "not a document");
    struct Showing {
        bool saving;
        QString expected;
    };
    std::vector<Showing> seen;
    // The browser shown as to a person: what it starts with, then typing.
    const auto showAndType = [&](bool saving, const char* typed, BrowserAnswer answer) {
        ctx.dialogs.scriptAction(QStringLiteral("fileform"), [&seen, saving, typed, answer](QDialog& d) {
            auto& browser = static_cast<OwnFileBrowser&>(d);
            browser.show();
            seen.push_back({saving, browser.nameBox->hasSelectedText() ? browser.nameBox->selectedText()
                                                                        : browser.nameBox->text()});
            EXPECT_EQ(browser.nameBox->selectedText(), browser.nameBox->text()) << "a name to start with is selected";
            QTest::keyClicks(browser.nameBox, QString::fromLatin1(typed));
            (answer == BrowserAnswer::Yes ? browser.okButton : browser.cancelButton)->click();
        });
        if (saving)
            saveDocument(ctx);
        else
            openDocument(ctx);
    };
    page()->pictureBoxes[0]->visiblePart().fill(qRgb(0, 0, 200));
    ctx.program.countChange();

    showAndType(false, "damaged", BrowserAnswer::Yes);  // refused: the work stays
    ASSERT_EQ(desk.infos.size(), 1);
    showAndType(true, "cyr", BrowserAnswer::Yes);       // a new page has no name of its own
    EXPECT_TRUE(QFileInfo::exists(work(QStringLiteral("cyr.qwp"))));
    EXPECT_FALSE(QFileInfo::exists(work(QStringLiteral("damagedcyr.qwp"))));
    showAndType(true, "zz", BrowserAnswer::No);         // starts from "cyr", typed over, answered No
    showAndType(true, "", BrowserAnswer::No);           // still "cyr"
    showAndType(false, "", BrowserAnswer::No);          // opening starts empty
    showAndType(true, "tree", BrowserAnswer::Yes);      // "cyr" replaced by what is typed
    EXPECT_TRUE(QFileInfo::exists(work(QStringLiteral("tree.qwp"))));
    EXPECT_FALSE(QFileInfo::exists(work(QStringLiteral("cyrtree.qwp"))));
    startNewDocument(ctx, kindSimple);
    showAndType(true, "", BrowserAnswer::No);           // a new document: empty again

    const std::vector<Showing> expected = {{false, ""}, {true, ""}, {true, "cyr"}, {true, "cyr"},
                                           {false, ""}, {true, "cyr"}, {true, ""}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].expected, expected[i].expected) << "showing " << i;
}

// Without a documents folder in the home folder, the young children's kinds
// make it and reach the browser for saving and for opening.
TEST_F(ClassicSaveOpenTest, AMissingDocumentsFolderIsMadeAndTheBrowserShows)
{
    const auto browserShowings = [this] { return ctx.dialogs.shownDialogs().count(QStringLiteral("fileform")); };
    for (const int kind : {int(kindSimple), int(kindCircle), int(kindTable), int(kindPostcard)}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(QDir(desk.system.documents).removeRecursively());
        ctx.program.workFolder = desk.system.documents;
        ctx.files.lastFolder = desk.system.documents;
        startNewDocument(ctx, kind);
        ctx.program.countChange();
        const qsizetype before = browserShowings();
        inBrowser("mine", BrowserAnswer::Yes);
        saveDocument(ctx);
        EXPECT_TRUE(QFileInfo::exists(desk.system.documents + QStringLiteral("/mine.qwp")));
        ASSERT_TRUE(QDir(desk.system.documents).removeRecursively());
        inBrowser(nullptr, BrowserAnswer::No);
        openDocument(ctx);
        EXPECT_EQ(browserShowings() - before, 2) << "both reach the browser";
        EXPECT_TRUE(QFileInfo(desk.system.documents).isDir());
    }
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
    EXPECT_TRUE(ctx.dialogs.messages().isEmpty()) << ctx.dialogs.messages().join(u'\n').toStdString();
}

// Save Work after "Save?" when its folder is not there: the real dialog
// starts in the documents folder (made when missing) or the nearest folder
// that is there, and proposes the document's own name or none, never a
// folder's name.
TEST_F(ClassicSaveOpenTest, SaveWorkAfterTheOfferProposesTheDocumentsNameOrNone)
{
    const QString documents = desk.system.documents;
    const QString gone = desk.path(QStringLiteral("gone/deeper"));
    struct Case {
        const char* what;
        QString workFolder, lastFolder;
        bool named;
        QString startsIn;
    } cases[] = {
        {"no documents folder, a new document", documents, documents, false, documents},
        {"no documents folder, a document saved before", documents, documents, true, documents},
        {"the last folder gone", documents, documents + QStringLiteral("/old class"), false, documents},
        {"a chosen work folder gone", gone, gone, true, desk.root()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(documents).removeRecursively());
        ctx.program.workFolder = c.workFolder;
        ctx.files.lastFolder = c.lastFolder;
        ctx.files.currentFilePath = c.named ? documents + QStringLiteral("/Our trip.qwp") : QString();
        ctx.program.countChange();
        QString proposed = QStringLiteral("(not shown)");
        QString folder;
        ctx.dialogs.scriptAnswer(QStringLiteral("SaveOffer"), DialogAnswer::Yes);
        ctx.dialogs.scriptAction(QStringLiteral("CDsave"), [&](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                proposed = name->text();
            folder = dialog.directory().absolutePath();
            dialog.reject();
        });
        EXPECT_EQ(ctx.actions->offerToSave(), DialogAnswer::Cancelled);
        EXPECT_EQ(proposed, c.named ? QStringLiteral("Our trip") : QString());
        EXPECT_EQ(folder, QDir(c.startsIn).absolutePath());
    }
    EXPECT_FALSE(QFileInfo::exists(gone)) << "a chosen folder that has gone is not made again";
}

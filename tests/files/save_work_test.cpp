// The standard Save Work and Open Work dialogs and the page saved as a PNG
// picture: names without an extension, the folder remembered, the picture
// of the page without its editing aids, and the failures.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/border_editor.h"
#include "editor/edit_target.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/page_export.h"
#include "files/zip_library.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/drag_handles.h"
#include "painting/border_magnifier.h"
#include "shell/document_kind.h"
#include "shell/start_screen.h"
#include "support/editor_fixture.h"
#include "support/file_size_limit.h"
#include "support/small_disk.h"

#include <QApplication>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// The zip library out of reach for as long as it lives.
class NoZipLibrary {
public:
    // The name is meant to match no library, so loading fails from here on, as it would on a
    // system that lacks it.
    NoZipLibrary() { setZipLibraryName(QStringLiteral("quilla_no_such_zip"), 4); }
    // The name is set for the whole program, so it is put back here even when a failed assertion
    // leaves the test early.
    ~NoZipLibrary() { setZipLibraryName(QStringLiteral("zip"), 4); }
};

class SaveWorkTest : public EditorFixture {
protected:
    // Looks the editor up at each call, so it follows a change of document. The cast is unchecked
    // and callers use the result directly, so a document shown in the general editor must have
    // been started.
    GeneralEditor* page() { return static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General)); }
    // An empty name gives the folder itself with its closing slash, the form in which lastFolder
    // is compared.
    QString documents(const QString& name) const { return desk.path(QStringLiteral("home/Documents/") + name); }
};

}  // namespace

TEST_F(SaveWorkTest, SaveWorkAddsTheTypesExtensionAndRemembersTheFile)
{
    startNewDocument(ctx, kindSimple);
    ctx.program.countChange();
    struct Case {
        const char* typed;
        int type;  // 1 the document, 2 the PNG picture
        const char* written;
    };
    // The type supplies the extension for a name that has none: story becomes story.qwp for 1,
    // picture becomes picture.png for 2. The second row must end in the same file as the first,
    // not in story.qwp.qwp.
    const Case cases[] = {
        {"story", 1, "story.qwp"},
        {"story.qwp", 1, "story.qwp"},
        {"old.work", 1, "old.work"},  // a name with an extension is used as it is
        {"picture", 2, "picture.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The scripted answer takes the place of the dialog and hands back the typed path and the
        // chosen type, so adding the extension is left to saveWithDialog.
        ctx.dialogs.scriptFileName(QStringLiteral("CDsave"), documents(QString::fromLatin1(c.typed)), c.type);
        const SaveOutcome outcome = saveWithDialog(ctx);
        EXPECT_TRUE(QFileInfo::exists(documents(QString::fromLatin1(c.written))));
        EXPECT_EQ(outcome, c.type == 1 ? SaveOutcome::Saved : SaveOutcome::Cancelled)
            << "only the document saves the work";
        // Both the path and the folder follow a picture too, although its outcome is not Saved.
        EXPECT_EQ(ctx.files.currentFilePath, documents(QString::fromLatin1(c.written)));
        EXPECT_EQ(ctx.files.lastFolder, documents(QString()));
    }
    EXPECT_TRUE(QImage(documents(QStringLiteral("picture.png"))).size() == page()->paper->size());

    // Cancelled: nothing changes.
    const QString before = ctx.files.currentFilePath;
    ctx.dialogs.scriptFileName(QStringLiteral("CDsave"), QString());
    EXPECT_EQ(saveWithDialog(ctx), SaveOutcome::Cancelled);
    EXPECT_EQ(ctx.files.currentFilePath, before);

    // Open Work opens the document in its kind; the next Save Work proposes no name.
    ctx.dialogs.scriptFileName(QStringLiteral("CDopen"), documents(QStringLiteral("story.qwp")));
    openWithDialog(ctx);
    EXPECT_EQ(ctx.program.documentKind, kindSimple);
    EXPECT_TRUE(ctx.files.currentFilePath.isEmpty());
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
}

TEST_F(SaveWorkTest, TheDialogsOfferThePngTypeOnlyWhereThePageCanBeExported)
{
    const QString documentsType = QStringLiteral("Quillora Files (*.qwp)");
    struct Case {
        int kind;
        bool png;
    };
    for (const Case c : {Case{kindNews, true}, Case{kindAnywhere, true}, Case{kindPostcard, false},
                         Case{kindBooklet, false}, Case{kindCard, false}, Case{kindDisplay, false},
                         Case{kindLeaflet, false}}) {
        // Setting the kind is enough, with no document started: no file name is scripted either,
        // and the test reads only what the dialog was given to show.
        ctx.program.documentKind = static_cast<qint16>(c.kind);
        // Two dots on purpose: only the last part counts as the extension, so my.page.qwp is
        // offered as my.page.
        ctx.files.currentFilePath = QStringLiteral("/work/class 2/my.page.qwp");
        ctx.files.lastFolder = QStringLiteral("/work/class 2/");
        saveWithDialog(ctx);
        const DialogService::FileDialogSettings& shown = ctx.dialogs.lastFileDialog();
        EXPECT_EQ(shown.title, QStringLiteral("Save Work"));
        EXPECT_EQ(shown.folder, QStringLiteral("/work/class 2/"));
        EXPECT_EQ(shown.fileName, QStringLiteral("my.page")) << "the last file's name, without its extension";
        const QStringList expected = c.png ? QStringList{documentsType, QStringLiteral("PNG file (*.png)")}
                                           : QStringList{documentsType};
        EXPECT_EQ(shown.filters, expected) << c.kind;
    }
    openWithDialog(ctx);
    EXPECT_EQ(ctx.dialogs.lastFileDialog().title, QStringLiteral("Open Work"));
    EXPECT_EQ(ctx.dialogs.lastFileDialog().filters, QStringList{documentsType});
}

TEST_F(SaveWorkTest, ThePngOfAPageHasThePapersSizeAndNoEditingAids)
{
    startNewDocument(ctx, kindSimple);
    GeneralEditor& w = *page();
    // A plain colour makes the picture easy to find again in the PNG, and shows that hiding the
    // aids did not hide the contents.
    w.pictureBoxes[0]->visiblePart().fill(qRgb(30, 160, 60));
    // The text box is the edit target: its frame shows round it on the screen.
    selectEditTarget(ctx, w, ObjectKind::TextBox, 0);
    // If the frame were hidden already, finding none of it in the PNG would prove nothing.
    ASSERT_FALSE(w.editTargetFrame->isHidden());
    const QString path = documents(QStringLiteral("page.png"));
    ASSERT_TRUE(savePageAsPng(ctx, path));
    EXPECT_FALSE(w.editTargetFrame->isHidden()) << "the frame is back on the screen";

    const QImage png(path);
    ASSERT_EQ(png.size(), w.paper->size());
    // Widget positions serve as pixel positions below, since the PNG has the paper's size without
    // scaling.
    const QRect frame = w.editTargetFrame->geometry();
    int framePixels = 0;
    for (int x = frame.left(); x <= frame.right(); ++x)
        framePixels += QColor(png.pixel(x, frame.top())) == kEditTargetColour;
    EXPECT_EQ(framePixels, 0) << "no edit target frame in the picture";
    const QPoint inPicture = w.pictureBoxes[0]->geometry().center();
    EXPECT_EQ(QColor(png.pixel(inPicture)), QColor(30, 160, 60));
    ASSERT_FALSE(w.handles.isEmpty());
    for (const DragHandle* handle : w.handles) {
        if (!handle->isHidden()) {
            EXPECT_NE(QColor(png.pixel(handle->geometry().center())), DragHandle::kColour);
        }
    }
    screenshot(w, QStringLiteral("png_export_window"));
    png.save(QStringLiteral(QUILLA_SCREENSHOTS "/png_export_page.png"));
}

TEST_F(SaveWorkTest, AnExportThatCannotBeMadeWritesNothing)
{
    startNewDocument(ctx, kindSimple);
    EXPECT_FALSE(savePageAsPng(ctx, desk.path(QStringLiteral("no/such/folder/page.png"))));
    EXPECT_EQ(desk.infos, QStringList{QStringLiteral("Sorry. This file couldn't be saved.\n(doSavePaper)")});
    EXPECT_FALSE(QFileInfo::exists(desk.path(QStringLiteral("no/such/folder/page.png"))));

    desk.infos.clear();
    // The general page is still open, so it is the kind alone that rules the export out.
    ctx.program.documentKind = kindPostcard;
    EXPECT_FALSE(savePageAsPng(ctx, documents(QStringLiteral("card.png"))));
    EXPECT_EQ(desk.infos, QStringList{QStringLiteral("Sorry, this screen cannot be saved as a PNG file.")});
    EXPECT_FALSE(QFileInfo::exists(documents(QStringLiteral("card.png"))));
}

TEST_F(SaveWorkTest, SaveWorkAsksBeforeReplacingWhateverTheFinalNameIs)
{
    startNewDocument(ctx, kindSimple);
    ctx.program.countChange();
    // These bytes are neither a package nor a picture, so a file that reads as one afterwards must
    // have been written anew.
    const QByteArray old("another child's work");
    for (const char* name : {"abc.qwp", "pic.png"})
        writeFile(documents(QString::fromLatin1(name)), old);

    struct Case {
        const char* typed;
        int type;
        const char* written;
        DialogAnswer answer;
    };
    // The No rows come first because they compare with the old bytes, which the Yes rows destroy.
    // The typed pic.qwp, chosen as a picture, becomes pic.png, so the question has to be about a
    // name the user did not type.
    const Case cases[] = {
        {"abc", 1, "abc.qwp", DialogAnswer::No},
        {"pic", 2, "pic.png", DialogAnswer::No},
        {"pic.qwp", 2, "pic.png", DialogAnswer::No},  // a picture never goes into a document's name
        {"abc", 1, "abc.qwp", DialogAnswer::Yes},
        {"pic.qwp", 2, "pic.png", DialogAnswer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.answer == DialogAnswer::Yes ? " yes" : " no"));
        // The log of shown dialogs grows across the rows, so each row measures its own increase:
        // exactly one question, whatever the answer.
        const qsizetype asked = ctx.dialogs.shownDialogs().count(QStringLiteral("CDsaveReplace"));
        ctx.dialogs.scriptFileName(QStringLiteral("CDsave"), documents(QString::fromLatin1(c.typed)), c.type);
        ctx.dialogs.scriptAnswer(QStringLiteral("CDsaveReplace"), c.answer);
        const SaveOutcome outcome = saveWithDialog(ctx);
        EXPECT_EQ(ctx.dialogs.shownDialogs().count(QStringLiteral("CDsaveReplace")), asked + 1);
        const QByteArray now = readFile(documents(QString::fromLatin1(c.written)));
        if (c.answer == DialogAnswer::No) {
            EXPECT_EQ(now, old);
            EXPECT_EQ(outcome, SaveOutcome::Cancelled);
        } else {
            EXPECT_NE(now, old);
            EXPECT_EQ(outcome, c.type == 1 ? SaveOutcome::Saved : SaveOutcome::Cancelled);
        }
    }
    EXPECT_TRUE(readPackage(documents(QStringLiteral("abc.qwp"))));
    EXPECT_FALSE(QImage(documents(QStringLiteral("pic.png"))).isNull());
    EXPECT_FALSE(QFileInfo::exists(documents(QStringLiteral("pic.qwp"))));
}

TEST_F(SaveWorkTest, TheSaveDialogItselfAsksAboutTheNameWithItsExtension)
{
    startNewDocument(ctx, kindSimple);
    ctx.program.countChange();
    const QByteArray old("another child's work");
    writeFile(documents(QStringLiteral("abc.qwp")), old);
    // The dialog opens in this folder, so a bare abc is resolved beside the existing abc.qwp.
    ctx.files.lastFolder = documents(QString());
    // Keeping comes first: it leaves the old bytes in place for the second round to replace.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "kept");
        QString asked;
        // The real dialog: "abc" typed and Save pressed; its own question
        // about the existing file is answered when it comes.
        ctx.dialogs.scriptAction(QStringLiteral("CDsave"), [&](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            // Queued before accept, because accept stays inside the question's own event loop
            // until it is answered; the timer fires in that loop and presses the button. Queued
            // afterwards it would come too late and the test would hang.
            QTimer::singleShot(0, &dialog, [&asked, replace] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    asked = box->text();
                    box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                }
            });
            dialog.selectFile(QStringLiteral("abc"));
            // accept is protected in QFileDialog, so it is called by name through the meta object.
            // The direct call returns once the question is settled, whether the dialog closed or
            // not.
            QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
        });
        const SaveOutcome outcome = saveWithDialog(ctx);
        EXPECT_TRUE(asked.startsWith(QStringLiteral("abc.qwp"))) << asked.toStdString();
        EXPECT_EQ(outcome, replace ? SaveOutcome::Saved : SaveOutcome::Cancelled);
        EXPECT_EQ(readFile(documents(QStringLiteral("abc.qwp"))) == old, !replace);
        EXPECT_FALSE(QFileInfo::exists(documents(QStringLiteral("abc"))));
    }
}

// A name typed in the real dialogs that begins an existing file's name:
// one click on Save or Open does the job (no list of names in between takes
// the click).
TEST_F(SaveWorkTest, OneClickSavesOrOpensWhenTheTypedNameMatchesAFile)
{
    startNewDocument(ctx, kindSimple);
    ctx.program.countChange();
    // Both names begin with stor, so a list of matching names would have something to offer while
    // the name is typed.
    ASSERT_EQ(saveDocumentTo(ctx, documents(QStringLiteral("story.qwp"))), SaveOutcome::Saved);
    ASSERT_EQ(saveDocumentTo(ctx, documents(QStringLiteral("storm.qwp"))), SaveOutcome::Saved);
    ctx.program.countChange();
    ctx.files.lastFolder = documents(QString());
    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving ? "Save Work" : "Open Work");
        bool listShown = false;
        // An ASSERT in the action leaves only the action, not the test; this flag then stays false
        // and the check at the end still fails.
        bool answeredAtOnce = false;
        ctx.dialogs.scriptAction(saving ? QStringLiteral("CDsave") : QStringLiteral("CDopen"), [&](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            // This name and the two looked up below belong to widgets inside Qt's own file dialog,
            // so the test needs that dialog and not the platform's.
            auto* files = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
            ASSERT_NE(files, nullptr);
            // The folder's files are read in the background.
            ASSERT_TRUE(QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) >= 2; }, 5000));
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->clear();
            // Saving types the bare name, which has to gain its extension; opening types the name
            // in full, and both match story.qwp.
            QTest::keyClicks(name, saving ? QStringLiteral("story") : QStringLiteral("story.qwp"));
            // A completer's list can come up from the event loop, so it gets a moment to do so
            // before the check.
            QTest::qWait(50);
            listShown = name->completer() && name->completer()->popup()->isVisible();
            auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_NE(buttons, nullptr);
            QPushButton* go = buttons->button(saving ? QDialogButtonBox::Save : QDialogButtonBox::Open);
            ASSERT_NE(go, nullptr);
            // Saving over story.qwp asks first; Yes.
            QTimer::singleShot(0, &dialog, [] {
                // When opening there is no question: the cast gives null and nothing is pressed.
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Yes)->click();
            });
            QTest::mouseClick(go, Qt::LeftButton);
            answeredAtOnce = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
            // A dialog still open is closed here, so the waiting call can return and the failure
            // is reported instead of a hang.
            if (!answeredAtOnce)
                dialog.reject();
        });
        if (saving) {
            const SaveOutcome outcome = saveWithDialog(ctx);
            EXPECT_EQ(outcome, answeredAtOnce ? SaveOutcome::Saved : SaveOutcome::Cancelled);
        } else {
            // With the work marked saved, no offer to save need come between. The kind is then
            // moved to kindAnywhere, so that a real open shows by putting back kindSimple, the
            // kind story.qwp was saved with.
            ctx.program.markSaved();
            ctx.program.documentKind = kindAnywhere;
            openWithDialog(ctx);
            EXPECT_EQ(ctx.program.documentKind, answeredAtOnce ? kindSimple : kindAnywhere);
        }
        EXPECT_FALSE(listShown) << "a list of matching names would take the first click";
        EXPECT_TRUE(answeredAtOnce);
        EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
    }
}

TEST_F(SaveWorkTest, TheFileBecomesTheDocumentsOnlyAfterASaveThatWorked)
{
    startNewDocument(ctx, kindSimple);
    ctx.program.countChange();
    ctx.dialogs.scriptFileName(QStringLiteral("CDsave"), documents(QStringLiteral("story")));
    ASSERT_EQ(saveWithDialog(ctx), SaveOutcome::Saved);
    ctx.program.countChange();

    // Both types aim at a folder that does not exist. Neither attempt may replace the path of the
    // good save or clear the unsaved mark.
    for (const int type : {1, 2}) {
        ctx.dialogs.scriptFileName(QStringLiteral("CDsave"), desk.path(QStringLiteral("no/such/folder/other")), type);
        saveWithDialog(ctx);
        EXPECT_EQ(ctx.files.currentFilePath, documents(QStringLiteral("story.qwp")));
        EXPECT_TRUE(ctx.program.workIsUnsaved());
    }
    // The next Save Work offers the name of the file that was saved.
    ctx.dialogs.scriptFileName(QStringLiteral("CDsave"), QString());
    saveWithDialog(ctx);
    EXPECT_EQ(ctx.dialogs.lastFileDialog().fileName, QStringLiteral("story"));
}

TEST_F(SaveWorkTest, APngTakenWithTheBorderEditorOpenHasTheNewestTile)
{
    // Chosen before the start, so that the new border document can take its page from this layout.
    ctx.program.chosenLayoutPath = QStringLiteral(QUILLA_DATA_FOLDER "/layouts/borders/story.xml");
    startNewDocument(ctx, kindBorders);
    GeneralEditor& w = *page();
    ASSERT_TRUE(w.borderEditor->isShowing());
    QImage tile(BorderMagnifier::kTileSize, BorderMagnifier::kTileSize, QImage::Format_RGB32);
    tile.fill(QColor(250, 20, 160));
    // Set while the editor is open and not passed on to the page here, so the export has to bring
    // the new tile in itself.
    w.borderTile->setImage(tile);
    const QString path = documents(QStringLiteral("border.png"));
    ASSERT_TRUE(savePageAsPng(ctx, path));
    EXPECT_FALSE(w.borderEditor->isShowing());
    const QImage png(path);
    ASSERT_FALSE(png.isNull());
    // Two pixels past the border's edge and half way down, which is on the left side of the ring
    // and clear of its corners.
    const QPoint onRing(ctx.page.borderEdgeWidth + 2, png.height() / 2);
    EXPECT_EQ(QColor(png.pixel(onRing)), QColor(250, 20, 160));
    png.save(QStringLiteral(QUILLA_SCREENSHOTS "/png_export_border.png"));
}

TEST_F(SaveWorkTest, APngOnAFullDiskKeepsTheOldPictureAndSaysSo)
{
    startNewDocument(ctx, kindSimple);
    const QString path = documents(QStringLiteral("page.png"));
    ASSERT_TRUE(savePageAsPng(ctx, path));
    const QByteArray old = readFile(path);
    // The page has to differ from the first export, or a completed write could leave equal bytes
    // and look like a kept file.
    page()->pictureBoxes[0]->visiblePart().fill(qRgb(10, 200, 30));
    bool saved = true;
    {
        // Half the old size lets the write begin and then fail. The block ends the limit before
        // the checks run.
        FileSizeLimit disk(old.size() / 2);
        ASSERT_TRUE(disk.ok());
        saved = savePageAsPng(ctx, path);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(readFile(path) == old);
    EXPECT_EQ(desk.infos, QStringList{QStringLiteral("Sorry. This file couldn't be saved.\n(doSavePaper)")});
}

// A save that fills the disk part-way says why, in the system's words, and
// keeps the document saved there before.
TEST_F(SaveWorkTest, ASaveThatFillsTheDiskSaysWhyAndKeepsTheOldFile)
{
    SmallDisk disk(64);
    if (!disk.ok())
        GTEST_SKIP() << "a small file system could not be mounted here (that needs root)";
    startNewDocument(ctx, kindSimple);
    const QString path = disk.filePath(QStringLiteral("story.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    const QByteArray old = readFile(path);
    // Noise does not shrink in the package: far more than the disk holds.
    QImage picture = page()->pictureBoxes[0]->visiblePart();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x + y * 31) % 241));
    ctx.program.countChange();
    EXPECT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Failed);
    ASSERT_FALSE(ctx.dialogs.messages().isEmpty());
    const QString message = ctx.dialogs.messages().last();
    // The message is a fixed opening with the system's reason in it. The wording tested is the
    // English one of Linux for a device without free space.
    EXPECT_TRUE(message.startsWith(QLatin1String(kSaveHereFailedMessage))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("No space left on device"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("Unknown error"))) << message.toStdString();
    EXPECT_TRUE(readFile(path) == old);
    // A failed save must not clear the mark, or the changes could be dropped without a question.
    EXPECT_TRUE(ctx.program.workIsUnsaved());
}

TEST_F(SaveWorkTest, YesToTheOfferThenNoSaveKeepsTheDocumentBeforeANewOne)
{
    startNewDocument(ctx, kindSimple);
    page()->pictureBoxes[0]->visiblePart().fill(qRgb(200, 0, 0));
    ctx.program.countChange();
    // The cancelled round comes first because it leaves the document open and unsaved for the
    // second. Once saved, the new document takes its place.
    for (const bool saves : {false, true}) {
        SCOPED_TRACE(saves ? "saved" : "cancelled");
        // The scripts follow the path through the dialogs: the offer, the file dialog, then the
        // start screen. With an empty file name the chain must stop before a new document is made.
        ctx.dialogs.scriptAnswer(QStringLiteral("SaveOffer"), DialogAnswer::Yes);
        ctx.dialogs.scriptFileName(QStringLiteral("CDsave"), saves ? documents(QStringLiteral("kept")) : QString());
        ctx.dialogs.scriptAction(QStringLiteral("splashNew"),
                                 [](QDialog& d) { static_cast<StartScreen&>(d).startDocument(kindAnywhere); });
        ctx.actions->showStartScreen();
        EXPECT_EQ(ctx.program.documentKind, saves ? kindAnywhere : kindSimple);
        EXPECT_EQ(QFileInfo::exists(documents(QStringLiteral("kept.qwp"))), saves);
    }
}

// Without the zip library a save says it failed and leaves the saved file as
// it was, and an open says it failed and leaves the work on screen alone.
TEST_F(SaveWorkTest, WithoutTheZipLibraryASaveKeepsTheOldFileAndAnOpenKeepsTheWork)
{
    startNewDocument(ctx, kindSimple);
    const QString path = documents(QStringLiteral("story.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    const QByteArray old = readFile(path);
    // Changed after the save, so the screen and the file differ; the colour check at the end
    // depends on it to tell kept work from a reloaded file.
    page()->pictureBoxes[0]->visiblePart().fill(qRgb(10, 200, 30));
    ctx.program.countChange();
    const qsizetype messagesBefore = ctx.dialogs.messages().size();
    desk.infos.clear();

    // Only now is the library taken away, because the first save needed it. It stays away to the
    // end of the test.
    NoZipLibrary noZip;
    EXPECT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Failed);
    EXPECT_TRUE(readFile(path) == old);
    EXPECT_TRUE(ctx.program.workIsUnsaved());
    ASSERT_EQ(ctx.dialogs.messages().size(), messagesBefore + 1);
    const QString saveMessage = ctx.dialogs.messages().last();
    EXPECT_TRUE(saveMessage.startsWith(QLatin1String(kSaveHereFailedMessage))) << saveMessage.toStdString();
    EXPECT_TRUE(saveMessage.contains(QLatin1String("the zip library cannot be loaded"))) << saveMessage.toStdString();

    EXPECT_FALSE(openDocumentAt(ctx, path));
    ASSERT_EQ(desk.infos.size(), 1);
    EXPECT_TRUE(desk.infos[0].startsWith(QLatin1String(kOpenFailedMessage))) << desk.infos[0].toStdString();
    EXPECT_TRUE(desk.infos[0].contains(QLatin1String("the zip library cannot be loaded"))) << desk.infos[0].toStdString();
    ASSERT_TRUE(page());
    EXPECT_EQ(QColor(page()->pictureBoxes[0]->visiblePart().pixel(5, 5)), QColor(10, 200, 30));
    // The path comes from the first save; neither failure may clear it or the unsaved mark.
    EXPECT_EQ(ctx.files.documentFilePath, path);
    EXPECT_TRUE(ctx.program.workIsUnsaved());
}

#include "files/own_file_browser.h"

#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"
#include "shell/picture_image.h"
#include "shell/selection_outline.h"
#include "support/fake_system.h"

#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

using Mode = OwnFileBrowser::Mode;
using NameBox = OwnFileBrowser::NameBox;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

QByteArray packageBytes()
{
    // Built once and shared by the tests. The layout inside gives no page size and no pictures, so
    // such a document can be listed and chosen but yields no preview.
    static const QByteArray bytes
        = buildPackage({{QStringLiteral("layout.xml"), QByteArrayLiteral("<layout>\r\n</layout>\r\n")}}).bytes;
    return bytes;
}

QByteArray pngBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before it is saved.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture file's bytes that say it is 20000 x 20000 pixels of 24 bits.
QByteArray hugeBitmapHeader()
{
    QByteArray bytes("BM");
    // Append keeps the two letters already in the array; the fields follow them.
    QDataStream out(&bytes, QIODevice::Append);
    // QDataStream writes the high byte first unless told otherwise, while a bitmap's numbers have
    // the low byte first.
    out.setByteOrder(QDataStream::LittleEndian);
    // The pixel data starts at 54: 14 bytes of file header and 40 of picture header. Only 64 bytes
    // follow, where 20000 x 20000 pixels of 3 bytes would need 1.2 thousand million, so the size
    // is a claim of the header alone.
    out << quint32(54 + 64) << quint32(0) << quint32(54);                 // file size, reserved, data offset
    out << quint32(40) << qint32(20000) << qint32(20000) << quint16(1) << quint16(24);
    out << quint32(0) << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    bytes.append(64, '\x7f');
    return bytes;
}

// Sends the text as typed characters to the focused place of widget.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}

QStringList shownNames(const OwnFileBrowser& b)
{
    QStringList shown;
    // isHidden() asks about the label's own state, so the answer is right even while the whole
    // window is not on the screen. An empty slot gives "-".
    for (QLabel* name : b.names)
        shown << (name->isHidden() ? QStringLiteral("-") : name->text());
    return shown;
}

// The slot the selection frame stands on, -1 when it is hidden.
int framedSlot(const OwnFileBrowser& b)
{
    if (b.selectionFrame->isHidden())
        return -1;
    for (int k = 0; k < OwnFileBrowser::kSlots; ++k)
        if (b.selectionFrame->y() == OwnFileBrowser::kSlotTops[k] - 3)
            return k;
    // The frame is shown but stands at no slot's height. This is kept apart from -1 so that a
    // misplaced frame is not taken for a hidden one.
    return -2;
}

class OwnFileBrowserTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    // Members are made in the order they are written: ctx and folder both read desk, so desk has
    // to stay first.
    AppContext& ctx = *desk.ctx;
    QString folder = desk.path(QStringLiteral("home/Documents/Work"));

    // The folder is there even for a test that adds no documents, so an empty list comes from an
    // empty folder and not from a missing one.
    void SetUp() override { QDir().mkpath(folder); }

    void addDocuments(const QStringList& fileNames, const QByteArray& bytes = packageBytes())
    {
        for (const QString& name : fileNames)
            writeFile(folder + u'/' + name, bytes);
    }
    // "Doc1.qwp" ... "DocN.qwp" (N below 10, so they sort by number).
    void addNumberedDocuments(int n)
    {
        for (int i = 1; i <= n; ++i)
            addDocuments({QStringLiteral("Doc%1.qwp").arg(i)});
    }

    // The kept browser, ready for mode on the work folder, shown.
    OwnFileBrowser& openBrowser(Mode mode = Mode::Open)
    {
        // A second call within a test gives back the same window unless it was unloaded in
        // between, with its scroll place still set. prepare names the folder, and refreshFilePage
        // then reads it from the disk, so documents have to be written before this is called.
        OwnFileBrowser& b = ownFileBrowser(ctx);
        b.prepare(mode, folder, NameBox::Clear);
        b.refreshFilePage();
        b.show();
        return b;
    }
};

}  // namespace

TEST_F(OwnFileBrowserTest, FillsFourSlotsAndShowsTheScrollBarFromFiveDocuments)
{
    struct Case {
        int documents;
        bool scrollBar;
        int maximum;
        QStringList names;
    };
    // The bar can run until the last document stands in slot 0, so the maximum is the number of
    // documents less one, and 0 for none. Four documents give 3, although the bar is still hidden
    // because all of them fit.
    const Case cases[] = {
        {0, false, 0, {"-", "-", "-", "-"}},
        {4, false, 3, {"Doc1", "Doc2", "Doc3", "Doc4"}},
        {5, true, 4, {"Doc1", "Doc2", "Doc3", "Doc4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documents);
        // The window and the folder are shared by the cases, so the old documents go first;
        // otherwise the counts would depend on the order of the table.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        addNumberedDocuments(c.documents);
        OwnFileBrowser& b = openBrowser();
        EXPECT_EQ(b.documentCount(), c.documents);
        EXPECT_EQ(b.scrollBar->isVisible(), c.scrollBar);
        EXPECT_EQ(b.scrollBar->maximum(), c.maximum);
        EXPECT_EQ(shownNames(b), c.names);
        EXPECT_EQ(framedSlot(b), -1) << "no selection frame before a choice";
        EXPECT_EQ(b.folderCaption->text(), QStringLiteral("[") + folder + QStringLiteral("]"));
        EXPECT_EQ(b.folderCaption->toolTip(), b.folderCaption->text());
        b.hide();
    }

    // At the last value of five documents only the first slot is filled.
    OwnFileBrowser& b = ownFileBrowser(ctx);
    b.scrollBar->setValue(4);
    // Slot k shows document value + k. With the value 4, slot 0 gets index 4, which is Doc5, and
    // slots 1 to 3 would need indexes 5 to 7, which do not exist.
    EXPECT_EQ(shownNames(b), (QStringList{"Doc5", "-", "-", "-"}));
    EXPECT_TRUE(b.previews[1]->isHidden());
    EXPECT_EQ(b.scrollBar->singleStep(), 1);
    // A page step is one less than the number of slots, so one document of the old page stays in
    // view.
    EXPECT_EQ(b.scrollBar->pageStep(), 3);

    // With fewer documents again the value comes down to the new maximum.
    QFile::remove(folder + QStringLiteral("/Doc5.qwp"));
    QFile::remove(folder + QStringLiteral("/Doc4.qwp"));
    b.refreshFilePage();
    // Three documents are left, so the maximum is 3 - 1 = 2 and the value 4 falls to 2. The bar
    // goes away although the page is not at the top of the list.
    EXPECT_EQ(b.scrollBar->value(), 2);
    EXPECT_EQ(shownNames(b), (QStringList{"Doc3", "-", "-", "-"}));
    EXPECT_FALSE(b.scrollBar->isVisible());
}

TEST_F(OwnFileBrowserTest, ListsEveryCaseOfTheExtensionSortedAndGivesTheExactFileBack)
{
    // The last three must stay out of the list: another extension, a name with no dot before
    // "qwp", and a hidden file. The folder made next has the right ending but is no file.
    addDocuments({"Tree.QWP", "house.qwp", "Moon.Qwp", "apple.qwp", "my-pet.qwp", "notes.txt", "qwp", ".hidden.qwp"});
    QDir().mkpath(folder + QStringLiteral("/folder.qwp"));
    OwnFileBrowser& b = openBrowser();
    // Sorting takes no notice of capitals: "house" comes before "Moon", while plain character
    // order would put the capitals M and T first.
    EXPECT_EQ(b.documentFiles(),
              (QStringList{"apple.qwp", "house.qwp", "Moon.Qwp", "my-pet.qwp", "Tree.QWP"}));
    EXPECT_EQ(shownNames(b), (QStringList{"apple", "house", "Moon", "my-pet"}));
    b.scrollBar->setValue(1);
    EXPECT_EQ(shownNames(b), (QStringList{"house", "Moon", "my-pet", "Tree"}));

    // Choosing the listed "Tree" stands for "Tree.QWP", not "Tree.qwp".
    b.selectFileSlot(3);
    // The bar stands at 1, so slot 3 is list index 4, the last document. The box shows the name
    // without its extension, and the path is found from the list, which keeps the extension's own
    // capitals.
    EXPECT_EQ(b.nameText(), QStringLiteral("Tree"));
    EXPECT_EQ(b.chosenPath(), folder + QStringLiteral("/Tree.QWP"));

    // A name the box does not keep whole goes in plain, and still stands for its file.
    b.selectFileSlot(2);
    // Slot 2 is list index 3, "my-pet.qwp". The name box drops the hyphen, so its text no longer
    // equals the listed name and the selection has to lead back to the file.
    EXPECT_EQ(b.nameText(), QStringLiteral("mypet"));
    EXPECT_EQ(b.chosenPath(), folder + QStringLiteral("/my-pet.qwp"));

    // A name that matches a listed document, capitals aside, gives that document's exact file, so
    // "moon" finds "Moon.Qwp". A name that matches nothing becomes a new file ending in ".qwp".
    // The shortened "mypet" counts as a match just while "my-pet" is the selected document.
    const std::pair<const char*, const char*> names[] = {
        {"Moon", "/Moon.Qwp"}, {"moon", "/Moon.Qwp"}, {"apple", "/apple.qwp"}, {"New one", "/New one.qwp"},
        {"mypet", "/my-pet.qwp"},  // the selected document
    };
    for (const auto& [name, path] : names)
        EXPECT_EQ(b.pathFor(QString::fromUtf8(name)), folder + QString::fromUtf8(path)) << name;
    b.selectFileSlot(0);
    EXPECT_EQ(b.pathFor(QStringLiteral("mypet")), folder + QStringLiteral("/mypet.qwp"))
        << "once another document is chosen, the plain name is a new file";
}

TEST_F(OwnFileBrowserTest, TheNameBoxKeepsOnlyPlainCharactersAndTheCaretsPlaceNumber)
{
    struct Case {
        const char* name;
        const char* before;
        int caret;
        QString typed;
        const char* after;
        int caretAfter;
    };
    // After a key the text is filtered, and the caret goes back to the number it had before
    // filtering, cut down to the new length. A full stop typed in "abc" at 2 makes "ab.c" with the
    // caret at 3; the stop goes and 3 is now the end. For "1/2" after "x", the slash makes "x1/"
    // with the caret at 3, which is cut to 2, and the 2 then lands in the right place.
    const Case cases[] = {
        {"a hyphen between letters", "", 0, QStringLiteral("a-b"), "ab", 2},
        {"a hyphen at the end", "ab", 2, QStringLiteral("-"), "ab", 2},
        // The place number 3 is kept, which is now after the last letter.
        {"a full stop inside", "abc", 2, QStringLiteral("."), "abc", 3},
        {"accented capitals", "", 0, QStringLiteral("\u00C9t\u00E9 \u00FF"), "\u00C9t\u00E9 \u00FF", 5},
        {"digits and a slash", "x", 1, QStringLiteral("1/2"), "x12", 3},
        {"outside Latin-1", "ab", 1, QStringLiteral("\u20AC\u0100"), "ab", 2},
    };
    OwnFileBrowser& b = openBrowser(Mode::Save);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.setNameText(QString::fromUtf8(c.before));
        // This has to follow the text, since putting a new text into a line edit moves its caret
        // to the end.
        b.nameBox->setCursorPosition(c.caret);
        type(b.nameBox, c.typed);
        EXPECT_EQ(b.nameText(), QString::fromUtf8(c.after));
        EXPECT_EQ(b.nameBox->cursorPosition(), c.caretAfter);
    }

    // Pasted text is filtered the same way.
    b.setNameText(QStringLiteral("ab"));
    b.nameBox->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("x.y/z"));
    b.nameBox->paste();
    // Pasting at 1 first makes "ax.y/zb" with the caret at 6. Two characters are filtered out,
    // five are left, and so the caret is cut down to 5.
    EXPECT_EQ(b.nameText(), QStringLiteral("axyzb"));
    EXPECT_EQ(b.nameBox->cursorPosition(), 5) << "the caret's place number after the paste, within the text";
}

TEST_F(OwnFileBrowserTest, ScrollingCarriesTheSelectionToTheNearestSlot)
{
    addNumberedDocuments(7);
    OwnFileBrowser& b = openBrowser();
    b.selectFileSlot(0);
    ASSERT_EQ(b.selectedFileSlot(), 0);

    struct Step {
        int value;
        int selected;
        int frame;
        const char* name;
    };
    // The steps build on each other. The selected index is held within value to value + 3: from 0,
    // the value 1 lifts it to 1 and the value 2 to 2. Going back to 0 makes the page 0 to 3, where
    // 2 still fits, so the frame alone moves, to slot 2 - 0 = 2.
    const Step steps[] = {
        {1, 1, 0, "Doc2"},  // the first document went off the top: the new slot 0
        {2, 2, 0, "Doc3"},
        {0, 2, 2, "Doc3"},  // still on the page: stays, the frame moves with it
        {3, 3, 0, "Doc4"},
        {0, 3, 3, "Doc4"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        b.scrollBar->setValue(s.value);
        EXPECT_EQ(b.selectedFileSlot(), s.selected);
        EXPECT_EQ(framedSlot(b), s.frame);
        EXPECT_EQ(b.nameText(), QString::fromUtf8(s.name));
        EXPECT_EQ(b.focusWidget(), b.nameBox);
    }
    // Far below the page, it is carried up to slot 3.
    b.scrollBar->setValue(3);
    b.selectFileSlot(3);  // Doc7
    b.scrollBar->setValue(0);
    // Slot 3 at the value 3 was index 6. The page is now 0 to 3, so the index comes down to 3, and
    // the name box changes with it to Doc4.
    EXPECT_EQ(b.selectedFileSlot(), 3);
    EXPECT_EQ(b.nameText(), QStringLiteral("Doc4"));
}

TEST_F(OwnFileBrowserTest, CtrlShiftKeysWorkTheWindowWhereverTheFocusIs)
{
    addNumberedDocuments(6);
    OwnFileBrowser& b = openBrowser();
    // The window shows with the caret after the name, nothing selected.
    b.hide();
    // The choice is made while the window is hidden, so the caret's place is checked as showing
    // the window leaves it, at 4, the end of "Doc2".
    b.selectFileSlot(1);
    b.show();
    b.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
    EXPECT_EQ(b.focusWidget(), b.nameBox);
    EXPECT_FALSE(b.nameBox->hasSelectedText());
    EXPECT_EQ(b.nameBox->cursorPosition(), 4);
    struct Step {
        const char* name;
        // The slot before is a place on the page, but the selected number after is an index into
        // all six documents, and the frame is again a place on the page.
        int valueBefore, slotBefore;
        Qt::Key key;
        int value, selected, frame;
    };
    // The key moves the index by one and scrolls when that leaves the page. At the value 0, slot 3
    // is index 3; down gives index 4, which needs the value 1 to stay in slot 3. At the value 2,
    // slot 3 is index 5, the last one: the value still goes to 3, the index stays 5, and the frame
    // moves up to slot 5 - 3 = 2.
    const Step steps[] = {
        {"down inside the page", 0, 1, Qt::Key_D, 0, 2, 2},
        {"down from slot 3 with more below", 0, 3, Qt::Key_D, 1, 4, 3},
        // On the last document in slot 3 the page still scrolls by one, slot 3
        // of the new page is empty and the selection stays where it was.
        {"down on the last document in slot 3", 2, 3, Qt::Key_D, 3, 5, 2},
        {"down on the last document in slot 2", 3, 2, Qt::Key_D, 3, 5, 2},
        {"up inside the page", 2, 2, Qt::Key_U, 2, 3, 1},
        {"up from slot 0 with more above", 2, 0, Qt::Key_U, 1, 1, 0},
        {"up on the first document", 0, 0, Qt::Key_U, 0, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        b.scrollBar->setValue(s.valueBefore);
        b.selectFileSlot(s.slotBefore);
        // The focus starts on a button, away from the name box, so each step also shows that the
        // key is taken there and that the focus goes back to the box.
        b.okButton->setFocus();
        // The window sees the key before the control that has the focus.
        QTest::keyClick(b.okButton, s.key, kCtrlShift);
        EXPECT_EQ(b.scrollBar->value(), s.value);
        EXPECT_EQ(b.selectedFileSlot(), s.selected);
        EXPECT_EQ(framedSlot(b), s.frame);
        EXPECT_EQ(b.nameText(), QStringLiteral("Doc%1").arg(s.selected + 1));
        EXPECT_EQ(b.focusWidget(), b.nameBox);
        EXPECT_TRUE(b.isVisible());
    }

    // Any other Ctrl+Shift key sends the focus to the name box and goes on there.
    b.cancelButton->setFocus();
    QTest::keyClick(b.cancelButton, Qt::Key_Q, kCtrlShift);
    EXPECT_EQ(b.focusWidget(), b.nameBox);
    // The last step above left the first document selected, and the key adds no letter to its
    // name.
    EXPECT_EQ(b.nameText(), QStringLiteral("Doc1"));
    EXPECT_FALSE(b.nameBox->hasSelectedText()) << "typing goes on after the name, not over it";
    // With Alt held too the keys are not the window's.
    QTest::keyClick(b.nameBox, Qt::Key_D, kCtrlShift | Qt::AltModifier);
    // Had the window taken this as its own Ctrl+Shift+D, the selection would have moved on to 1.
    EXPECT_EQ(b.selectedFileSlot(), 0);
}

TEST_F(OwnFileBrowserTest, TheMouseSelectsBySlotAndByBandOfThePanel)
{
    addNumberedDocuments(4);
    struct Case {
        const char* name;
        std::function<void(OwnFileBrowser&)> act;
        int selected;
    };
    // The bands cover the panel's full width, gaps included, so a click beside a picture or name
    // counts too. Row 66 is the last of slot 0 and row 67 the first of slot 1.
    const Case cases[] = {
        {"click on a name", [](OwnFileBrowser& b) { QTest::mouseClick(b.names[2], Qt::LeftButton); }, 2},
        {"click on a preview", [](OwnFileBrowser& b) { QTest::mouseClick(b.previews[1], Qt::LeftButton); }, 1},
        {"the lowest band below the pictures",
         [](OwnFileBrowser& b) { QTest::mouseClick(b.panel, Qt::LeftButton, {}, QPoint(150, 260)); }, 3},
        {"the lowest band between a picture and a name",
         [](OwnFileBrowser& b) { QTest::mouseClick(b.panel, Qt::LeftButton, {}, QPoint(85, 200)); }, 3},
        {"the top band, its last row", [](OwnFileBrowser& b) { QTest::mouseClick(b.panel, Qt::LeftButton, {}, QPoint(150, 66)); }, 0},
        {"the second band, its first row",
         [](OwnFileBrowser& b) { QTest::mouseClick(b.panel, Qt::LeftButton, {}, QPoint(1, 67)); }, 1},
        {"the right button on the panel",
         [](OwnFileBrowser& b) { QTest::mouseClick(b.panel, Qt::RightButton, {}, QPoint(200, 140)); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnFileBrowser& b = openBrowser();
        // Starts on a different slot from the expected one, so the click has to change the
        // selection for the checks to pass.
        b.selectFileSlot(c.selected == 0 ? 3 : 0);
        c.act(b);
        EXPECT_EQ(b.selectedFileSlot(), c.selected);
        EXPECT_EQ(framedSlot(b), c.selected);
        EXPECT_EQ(b.nameText(), QStringLiteral("Doc%1").arg(c.selected + 1));
        EXPECT_TRUE(b.isVisible());
    }

    // A double click opens at once when opening, and only selects when saving.
    for (Mode mode : {Mode::Open, Mode::Save}) {
        OwnFileBrowser& b = openBrowser(mode);
        QTest::mouseDClick(b.names[1], Qt::LeftButton);
        EXPECT_EQ(b.nameText(), QStringLiteral("Doc2"));
        EXPECT_EQ(b.isVisible(), mode == Mode::Save);
        // The order of the two modes matters. Opening leaves Yes behind in the kept window, and
        // the saving round must find No, so making the window ready again has to clear the earlier
        // answer.
        EXPECT_EQ(b.answerGiven(), mode == Mode::Open ? BrowserAnswer::Yes : BrowserAnswer::No);
    }
}

TEST_F(OwnFileBrowserTest, YesAndNoHideAndKeepTheWindowAndMoreDiscardsIt)
{
    addNumberedDocuments(6);
    struct WayOut {
        const char* name;
        std::function<void(OwnFileBrowser&)> act;
        BrowserAnswer answer;
    };
    const WayOut ways[] = {
        {"Yes", [](OwnFileBrowser& b) { QTest::mouseClick(b.okButton, Qt::LeftButton); }, BrowserAnswer::Yes},
        {"No", [](OwnFileBrowser& b) { QTest::mouseClick(b.cancelButton, Qt::LeftButton); }, BrowserAnswer::No},
        {"Enter in the name box", [](OwnFileBrowser& b) { QTest::keyClick(b.nameBox, Qt::Key_Return); },
         BrowserAnswer::Yes},
        {"Enter on the No button",
         [](OwnFileBrowser& b) {
             b.cancelButton->setFocus();
             QTest::keyClick(b.cancelButton, Qt::Key_Enter, Qt::KeypadModifier);
         },
         BrowserAnswer::No},
        {"Ctrl+Shift+Y", [](OwnFileBrowser& b) { QTest::keyClick(b.nameBox, Qt::Key_Y, kCtrlShift); },
         BrowserAnswer::Yes},
        {"Ctrl+Shift+C", [](OwnFileBrowser& b) { QTest::keyClick(b.nameBox, Qt::Key_C, kCtrlShift); },
         BrowserAnswer::No},
        {"closed by the desktop", [](OwnFileBrowser& b) { b.close(); }, BrowserAnswer::No},
        {"More", [](OwnFileBrowser& b) { QTest::mouseClick(b.moreButton, Qt::LeftButton); }, BrowserAnswer::More},
    };
    for (const WayOut& w : ways) {
        SCOPED_TRACE(w.name);
        OwnFileBrowser& b = ownFileBrowser(ctx);
        // A QPointer turns null when its object is deleted, which tells a discarded window from
        // one that is merely hidden.
        QPointer<OwnFileBrowser> before(&b);
        b.prepare(Mode::Open, folder, NameBox::Keep);
        b.refreshFilePage();
        b.scrollBar->setValue(2);
        // With the bar at 2, slot 1 is list index 3, Doc4. The checks after the window closes look
        // for these numbers.
        b.selectFileSlot(1);
        bool timerRan = false;
        // The action is set up first and runs while showOwnFileBrowser is waiting for its answer.
        // It holds references to this turn's locals, so it must run before the turn ends. The
        // timer is looked at inside it, because the timer has stopped again once the window is
        // hidden.
        ctx.dialogs.scriptAction(QStringLiteral("fileform"), [&](QDialog&) {
            b.show();
            timerRan = b.animationTimer->isActive();
            w.act(b);
        });
        EXPECT_EQ(showOwnFileBrowser(ctx), w.answer);
        EXPECT_TRUE(timerRan);
        if (w.answer == BrowserAnswer::More) {
            EXPECT_FALSE(ctx.forms.isLoaded<OwnFileBrowser>());
            // The window is deleted later, through a posted event. No event loop runs here to
            // deliver it, so it is sent by hand; before that the pointer would not yet be null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(before.isNull());
            // The next use makes the window afresh, at the top of the list,
            // where the selection kept outside it is still on the page.
            OwnFileBrowser& again = ownFileBrowser(ctx);
            again.prepare(Mode::Open, folder, NameBox::Clear);
            again.refreshFilePage();
            EXPECT_EQ(again.scrollBar->value(), 0);
            // Index 3 comes from the discarded window, 2 + 1. The new page shows 0 to 3, so it
            // need not be moved. The name is empty and the frame hidden all the same, until a slot
            // is chosen.
            EXPECT_EQ(again.selectedFileSlot(), 3);
            EXPECT_EQ(again.nameText(), QString());
            EXPECT_EQ(framedSlot(again), -1);
            again.selectFileSlot(0);
            EXPECT_EQ(again.selectedFileSlot(), 0);
            // The reference b points at a deleted window from here on, so the checks for a kept
            // window must be skipped.
            continue;
        }
        ASSERT_TRUE(ctx.forms.isLoaded<OwnFileBrowser>());
        EXPECT_EQ(ctx.forms.find<OwnFileBrowser>(), before.data()) << "the same window, kept";
        EXPECT_FALSE(b.isVisible());
        EXPECT_FALSE(b.animationTimer->isActive());
        EXPECT_EQ(b.chosenPath(), folder + QStringLiteral("/Doc4.qwp"));
        // Next time its page, selection and name are still there.
        b.prepare(Mode::Open, folder, NameBox::Keep);
        // Checked after prepare alone, with no refresh. NameBox::Keep leaves the old name in
        // place, where Clear would have emptied it.
        EXPECT_EQ(b.scrollBar->value(), 2);
        EXPECT_EQ(b.selectedFileSlot(), 3);
        EXPECT_EQ(b.nameText(), QStringLiteral("Doc4"));
    }
}

TEST_F(OwnFileBrowserTest, PreviewsComeOneSlotEveryEightTicksAndAPackageWithoutAPageOrPictureGivesNone)
{
    addNumberedDocuments(5);
    OwnFileBrowser& b = openBrowser();
    // The tick numbers expected below count from frame 0.
    ASSERT_EQ(b.animationFrame(), 0);
    QList<int> triedAt;
    int tried = 0;
    for (int tick = 1; tick <= 40; ++tick) {
        // No events are handled inside this loop, so the window's own timer adds no ticks and the
        // count stays exact.
        b.tick();
        int now = 0;
        for (int k = 0; k < OwnFileBrowser::kSlots; ++k)
            now += b.previewTried(k) ? 1 : 0;
        if (now != tried)
            triedAt << tick;
        EXPECT_LE(now - tried, 1);
        tried = now;
    }
    // The frame starts again after eight ticks, so frame 7 comes at 7, 15, 23 and 31. The
    // remaining ticks up to 40 pass frame 7 once more, at 39, and must find no slot left to try.
    EXPECT_EQ(triedAt, (QList<int>{7, 15, 23, 31})) << "each slot once, on the ticks that reach frame 7";
    for (QLabel* preview : b.previews)
        EXPECT_TRUE(preview->pixmap().isNull());

    // A refresh lets the page's slots be tried again.
    b.refreshFilePage();
    EXPECT_FALSE(b.previewTried(0));
    // Takes the first slot that has not been tried. A slot counts as tried even when its document
    // gave no picture, so it is not read again until the next refresh.
    b.loadNextPreview();
    EXPECT_TRUE(b.previewTried(0));
    EXPECT_FALSE(b.previewTried(1));
}

TEST_F(OwnFileBrowserTest, PreviewsShowTheSavedPageDrawnFromItsPackage)
{
    const int limitBefore = QImageReader::allocationLimit();
    ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER);
    // The editor is looked up afresh at each use, because a new document is started in between.
    // The cast is unchecked and relies on the type asked for, and a null result stays null for the
    // checks that follow.
    const auto page = [this] { return static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General)); };

    // A simple page (A4, its picture box at 15, 15 mm, 180 x 170 mm): red
    // with a blue top left quarter.
    startNewDocument(ctx, kindSimple);
    ASSERT_NE(page(), nullptr);
    {
        // The picture is never handed back to the box, so painting on it has to reach the box's
        // own pixels. The painter below is a temporary that ends with its statement, before the
        // document is saved.
        QImage picture = page()->pictureBoxes[0]->visiblePart();
        picture.fill(QColor(220, 30, 40));
        QPainter(&picture).fillRect(0, 0, picture.width() / 2, picture.height() / 2, QColor(20, 90, 200));
    }
    // The file names begin with A to D, so sorting puts the four documents into slots 0 to 3 as
    // the checks expect.
    ASSERT_EQ(saveDocumentTo(ctx, folder + QStringLiteral("/A simple.qwp")), SaveOutcome::Saved);
    const PackageReadResult simple = readPackage(folder + QStringLiteral("/A simple.qwp"));
    ASSERT_TRUE(simple.ok);

    // The same page whose picture says it is 20000 x 20000 pixels: left out.
    QList<PackageMember> members;
    // Copies the package member by member and exchanges the picture alone. The layout stays good,
    // so the page can still be drawn with its picture left out.
    for (auto it = simple.members.begin(); it != simple.members.end(); ++it)
        members.push_back({it.key(), it.key() == QStringLiteral("pic0.bmp") ? hugeBitmapHeader() : it.value()});
    writeFile(folder + QStringLiteral("/B too big.qwp"), buildPackage(members).bytes);

    // A page of two boxes, the second masked: a see-through middle in a white ring.
    const QString layouts = desk.path(QStringLiteral("layouts"));
    writeFile(layouts + QStringLiteral("/masked.xml"),
              "<layout name='masked' width='210' height='297' numtextboxes='0' numrtbs='0' numpicboxes='2' "
              "numhandles='0' numLines='0' numBoxes='0'>\r\n"
              "<picbox name='pb0' x='0' y='0' width='210' height='100' />\r\n"
              "<picbox name='pb1' x='30' y='130' width='150' height='150' hasMaskPic='t' />\r\n</layout>\r\n");
    QImage mask(150, 150, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // The mask has one pixel for each millimetre of its 150 mm box. The see-through square covers
    // 30 to 119 of it, which is 60 to 150 mm across the page and 160 to 250 mm down, as the box
    // starts at 30, 130.
    QPainter(&mask).fillRect(30, 30, 90, 90, MaskOverlay::kSeeThrough);
    // The mask lies beside the layout, with the layout's name and the number of its box, pb1. It
    // has to be there before the document is started from that layout.
    ASSERT_TRUE(mask.save(layouts + QStringLiteral("/masked1.png"), "PNG"));
    ctx.program.chosenLayoutPath = layouts + QStringLiteral("/masked.xml");
    startNewDocument(ctx, kindLayouts);
    ASSERT_NE(page(), nullptr);
    ASSERT_EQ(page()->pictureBoxes.size(), 2);
    page()->pictureBoxes[0]->visiblePart().fill(QColor(250, 200, 0));
    page()->pictureBoxes[1]->visiblePart().fill(QColor(20, 90, 200));
    ASSERT_EQ(saveDocumentTo(ctx, folder + QStringLiteral("/C masked.qwp")), SaveOutcome::Saved);

    // A Anywhere page across (297 x 210 mm), painted green inside its 10 mm margin.
    ctx.program.layoutChoiceIndex = 0;
    startNewDocument(ctx, kindAnywhere);
    auto* free = static_cast<AnywhereEditor*>(findEditor(ctx, EditorType::Anywhere));
    ASSERT_NE(free, nullptr);
    free->paintingBox->visiblePart().fill(QColor(40, 170, 60));
    ASSERT_EQ(saveDocumentTo(ctx, folder + QStringLiteral("/D free.qwp")), SaveOutcome::Saved);

    // Opened after the last save, so that a single reading of the folder finds all four documents.
    OwnFileBrowser& b = openBrowser();
    ASSERT_EQ(shownNames(b), (QStringList{"A simple", "B too big", "C masked", "D free"}));
    for (int k = 0; k < OwnFileBrowser::kSlots; ++k)
        b.loadNextPreview();
    std::array<QImage, OwnFileBrowser::kSlots> shown;
    for (int k = 0; k < OwnFileBrowser::kSlots; ++k) {
        shown[k] = b.previews[static_cast<size_t>(k)]->pixmap().toImage();
        ASSERT_FALSE(shown[k].isNull()) << "slot " << k;
    }
    // Upright pages 60 high, the page across 80 wide.
    for (int k : {0, 1, 2})
        EXPECT_EQ(shown[k].size(), QSize(42, 60)) << "slot " << k;
    // A page is scaled to fit 80 x 60. Upright, the height decides: 210 x 60 / 297 = 42.4, so 42
    // wide. Across, the width decides: 210 x 80 / 297 = 56.6, hence about 57 high.
    EXPECT_EQ(shown[3].width(), 80);
    EXPECT_NEAR(shown[3].height(), 57, 1);

    // A point of the page at millimetres (x, y) in a preview.
    const auto at = [&shown](int k, double xMm, double yMm, double pageW = 210, double pageH = 297) {
        const QImage& p = shown[k];
        // One preview pixel covers about 5 mm, so a point must keep well away from the edge of its
        // colour. At 40, 45 mm it is pixel 8, 9, inside the blue quarter that ends near 105, 100
        // mm.
        return p.pixelColor(int(xMm * p.width() / pageW), int(yMm * p.height() / pageH));
    };
    const auto near = [](const QColor& a, const QColor& b) {
        // Shrinking the page blends neighbouring pixels, so each channel may be off by up to 39.
        // The colours used here differ by more than that in at least one channel.
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
    };
    struct Point {
        int slot;
        double x, y;
        QColor colour;
        const char* what;
    };
    const Point points[] = {
        {0, 40, 45, QColor(20, 90, 200), "the picture's blue quarter"},
        {0, 150, 140, QColor(220, 30, 40), "the picture's red"},
        {0, 8, 8, Qt::white, "the page's margin"},
        {0, 105, 240, Qt::white, "the text box"},
        {1, 105, 100, Qt::white, "a picture too big to read"},
        {2, 105, 50, QColor(250, 200, 0), "the first box"},
        {2, 105, 205, QColor(20, 90, 200), "the second box through its mask"},
        {2, 36, 270, Qt::white, "the mask's ring"},
        {3, 148, 105, QColor(40, 170, 60), "the free page's painting"},
        {3, 6, 6, Qt::white, "the free page's margin"},
    };
    for (const Point& p : points) {
        // Slot 3 holds the page that lies across, so its width and height are passed the other way
        // round.
        const QColor c = p.slot == 3 ? at(p.slot, p.x, p.y, 297, 210) : at(p.slot, p.x, p.y);
        EXPECT_TRUE(near(c, p.colour)) << p.what << ": " << c.name().toStdString();
    }
    // Each page has a grey edge, so even a blank one shows on the white panel.
    for (int k = 0; k < OwnFileBrowser::kSlots; ++k)
        EXPECT_EQ(shown[k].pixelColor(shown[k].width() / 2, 0), QColor(160, 160, 160)) << "slot " << k;
    screenshot(b, QStringLiteral("own_file_browser_previews"));
    // Qt keeps one picture limit for the whole program: reading previews leaves it as it was.
    EXPECT_EQ(QImageReader::allocationLimit(), limitBefore);
}

TEST_F(OwnFileBrowserTest, APictureThatCanBeReadIsFittedIntoEightyBySixty)
{
    struct Case {
        const char* file;
        QSize picture, preview;
    };
    // The smaller of 80 / width and 60 / height is the scale. For 200 x 100 that is 0.4, giving 80
    // x 40. Small pictures grow as well: 8 x 3 is scaled by 10, not 20, and gives 80 x 30.
    const Case cases[] = {
        {"a wide.qwp", {200, 100}, {80, 40}},
        {"b tall.qwp", {100, 200}, {30, 60}},
        {"c exact.qwp", {160, 120}, {80, 60}},
        {"d small.qwp", {8, 3}, {80, 30}},
    };
    // These files hold plain PNG bytes under the document extension, with no package around them.
    // The letters in front keep the sorted order the same as the table's, so slot k belongs to
    // case k.
    for (const Case& c : cases)
        addDocuments({QString::fromUtf8(c.file)}, pngBytes(c.picture));
    OwnFileBrowser& b = openBrowser();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(cases[k].file);
        b.loadNextPreview();
        EXPECT_EQ(b.previews[static_cast<size_t>(k)]->pixmap().size(), cases[k].preview);
    }
}

TEST_F(OwnFileBrowserTest, ModesAndTranslationChangeThePicturesAndWords)
{
    OwnFileBrowser& b = openBrowser(Mode::Save);
    EXPECT_TRUE(b.saveIcon->isVisible());
    EXPECT_FALSE(b.openIcon->isVisible());
    EXPECT_EQ(b.modeLabel->text(), QStringLiteral("Save"));
    // The window is still on the screen, so prepare has to change the icons and the word at once,
    // without another show.
    b.prepare(Mode::Open, folder, NameBox::Keep);
    EXPECT_FALSE(b.saveIcon->isVisible());
    EXPECT_TRUE(b.openIcon->isVisible());
    EXPECT_EQ(b.modeLabel->text(), QStringLiteral("Open"));
    const QSize moreSize(97, 33);
    EXPECT_EQ(b.moreButton->icon().pixmap(moreSize).toImage(),
              ctx.art.picture(QStringLiteral("more_button"), moreSize).toImage());

    // The window is dropped before the words are loaded, so the next one is built with the
    // translation in place.
    ctx.forms.unload<OwnFileBrowser>();
    ctx.lang.loadFromBytes("\"Save\",\"Enregistrer\"\r\n\"Yes\",\"Oui\"\r\n");
    OwnFileBrowser& translated = openBrowser(Mode::Save);
    EXPECT_EQ(translated.modeLabel->text(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(translated.okButton->text(), QStringLiteral("Oui"));
    // The loaded list has no entry for "More", so it is having a translation at all that brings
    // the picture without a word.
    EXPECT_EQ(translated.moreButton->icon().pixmap(moreSize).toImage(),
              ctx.art.picture(QStringLiteral("more_button_notext"), moreSize).toImage())
        << "the More button's picture without its English word";
    EXPECT_EQ(ctx.art.drawnFromSvg(), 0) << "every picture of the window comes from the build";
}

TEST_F(OwnFileBrowserTest, TheWindowShowsTheListInItsWhitePanelWithTheSelectionFramed)
{
    addDocuments({"Butterfly garden.qwp", "My house.qwp", "Rocket.qwp", "Sunny day.qwp", "Zebra.qwp"});
    OwnFileBrowser& b = openBrowser();
    b.selectFileSlot(1);
    // Three ticks stop short of frame 7, so no preview is loaded and the preview areas stay white
    // for the checks below.
    for (int i = 0; i < 3; ++i)
        b.tick();  // the answer buttons' faces
    const QImage shot = screenshot(b, QStringLiteral("own_file_browser"));
    ASSERT_EQ(shot.size(), QSize(446, 466));
    // (1024 - 446) / 2 = 289 and (768 - 466) / 2 = 151.
    EXPECT_EQ(b.pos(), QPoint(289, 151));  // centred on the 1024 x 768 screen
    // The picture depends on the font, so another family stops the test here instead of failing on
    // pixels later.
    ASSERT_EQ(QFontInfo(b.names[0]->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(ctx.art.drawnFromSvg(), 0);

    const QPoint panel = OwnFileBrowser::kPanelRect.topLeft();
    // The frame of slot 1 (panel rows 65 to 130), in the title-bar blue.
    for (const QPoint& p : {QPoint(0, 65), QPoint(134, 66), QPoint(268, 100), QPoint(1, 129), QPoint(200, 130)})
        EXPECT_EQ(shot.pixelColor(panel + p), OwnFileBrowser::kSelectionColour) << p.x() << ", " << p.y();
    // White inside the panel where no slot draws, light grey around it.
    for (const QPoint& p : {QPoint(150, 2), QPoint(5, 262), QPoint(266, 150), QPoint(50, 100)})
        EXPECT_EQ(shot.pixelColor(panel + p), QColor(Qt::white)) << p.x() << ", " << p.y();
    // These points count from the window's corner, without the panel's offset, and lie outside the
    // panel.
    for (const QPoint& p : {QPoint(8, 300), QPoint(322, 300), QPoint(380, 350)})
        EXPECT_EQ(shot.pixelColor(p), DialogFrame::kBody) << p.x() << ", " << p.y();
    // Dark writing in the name of slot 1, the scroll bar beside the slots.
    bool ink = false;
    // Looks for one dark pixel in the area of slot 1's name and stops at the first, so the check
    // does not depend on the exact shape of the letters.
    for (int x = 88; x < 261 && !ink; ++x)
        for (int y = 88; y < 113 && !ink; ++y)
            ink = shot.pixelColor(panel + QPoint(x, y)).lightness() < 80;
    EXPECT_TRUE(ink);
    EXPECT_TRUE(b.scrollBar->isVisible());
    EXPECT_NE(shot.pixelColor(panel + QPoint(284, 130)), QColor(Qt::white));
    // The frame's three lines still close the window at the bottom.
    EXPECT_EQ(shot.pixelColor(200, 465), QColor(0, 0, 128));
    EXPECT_EQ(shot.pixelColor(200, 463), QColor(0, 0, 255));

    b.prepare(Mode::Save, folder, NameBox::Clear);
    // The folder goes after prepare has accepted it, so the refresh itself has to cope with a
    // missing folder, clear the old names and hide the bar.
    QDir(folder).removeRecursively();
    b.refreshFilePage();
    EXPECT_EQ(shownNames(b), (QStringList{"-", "-", "-", "-"})) << "a folder that has gone lists nothing";
    EXPECT_FALSE(b.scrollBar->isVisible());
    screenshot(b, QStringLiteral("own_file_browser_save_empty"));
}

// The whiteboard aids as a child at a whiteboard meets them: the mini key
// placed by the settings and tapped or dragged, the on-screen keyboard typing
// into the page's text with Caps, Shift, Backspace and Enter, and the
// pull-down string sliding the window down the screen.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/on_screen_keyboard.h"
#include "editor/pull_down_string.h"
#include "editor/whiteboard_aids.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/anywhere/free_text_boxes.h"
#include "kinds/general_page/general_editor.h"
#include "shell/options_window.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class WhiteboardAidsTest : public EditorFixture {
protected:
    // A new document of kind in its editor (of type, as Editor), with its
    // aids at hand; the keyboard is not made.
    template <class Editor = GeneralEditor>
    Editor* openEditor(int kind = kindSimple, EditorType type = EditorType::General)
    {
        startNewDocument(ctx, kind);
        auto* window = static_cast<Editor*>(findEditor(ctx, type));
        if (window)
            aids = window->whiteboardAids;
        return window;
    }
    // The same in the general editor, its keyboard made.
    GeneralEditor* open(int kind = kindSimple)
    {
        GeneralEditor* window = openEditor(kind);
        if (window)
            keyboard = &aids->onScreenKeyboard();
        return window;
    }
    // The keyboard open and the page's text box clicked, ready to type into.
    TextItem* openKeyboardOnTextBox(GeneralEditor* window)
    {
        tap(aids->miniKey);
        TextItem* box = window->textBoxes[0];
        tap(box->viewport());
        box->setFocus();
        return box;
    }
    static void tap(QWidget* w, QPoint at = QPoint(5, 5))
    {
        sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    static void drag(QWidget* w, QPoint from, QPoint by)
    {
        sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendMouse(w, QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
        sendMouse(w, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    }
    void press(int index) { tap(keyboard->key(index)); }
    void press(const QString& caption)
    {
        KeyboardKey* key = keyboard->keyShowing(caption);
        ASSERT_NE(key, nullptr) << caption.toStdString();
        tap(key);
    }
    QStringList digitCaptions() const
    {
        QStringList shown;
        for (int i = 0; i <= 9; ++i)
            shown << keyboard->key(i)->caption();
        return shown;
    }
    // The options window, its whiteboard boxes ticked as told, and OK.
    void applyOptions(bool keyboardOn, bool stringOn)
    {
        OptionsWindow form(ctx);
        fillOptionsDialog(ctx, form);
        form.keyboardCheck->setChecked(keyboardOn);
        form.pullStringCheck->setChecked(stringOn);
        applyOptionsDialog(ctx, form);
    }

    WhiteboardAids* aids = nullptr;
    OnScreenKeyboard* keyboard = nullptr;
    const QStringList plainDigits{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
};

}  // namespace

TEST_F(WhiteboardAidsTest, TheSettingDecidesWhetherTheMiniKeyShowsAndWhere)
{
    struct Case {
        bool on;
        const char* when;
    };
    for (const Case c : {Case{false, "off"}, Case{true, "on"}}) {
        ctx.editor.useOnScreenKeyboard = c.on;
        GeneralEditor* window = open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(aids->miniKey->isVisible(), c.on) << c.when;
        EXPECT_FALSE(keyboard->isVisible()) << c.when;
        if (c.on) {
            // 140 pixels in from the right, centred on the height; the keyboard will stand flush right.
            EXPECT_EQ(aids->miniKey->geometry(), QRect(1024 - 140, 768 / 2 - 19, 78, 38));
            EXPECT_EQ(keyboard->geometry(), QRect(1024 - 527, 768 / 2 - 126, 527, 252));
        }
        // Closing the keyboard shows the mini key only while the setting is on.
        window->hideOnScreenKeyboard();
        EXPECT_EQ(aids->miniKey->isVisible(), c.on) << c.when;
        EXPECT_FALSE(keyboard->isVisible()) << c.when;
    }

    // Switched off in the options while the keyboard is open: both go.
    tap(aids->miniKey);
    ASSERT_TRUE(keyboard->isVisible());
    applyOptions(false, false);
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_FALSE(aids->miniKey->isVisible());
    findEditor(ctx, EditorType::General)->hideOnScreenKeyboard();
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_FALSE(aids->miniKey->isVisible());
    applyOptions(true, false);
    EXPECT_TRUE(aids->miniKey->isVisible());
}

TEST_F(WhiteboardAidsTest, TheKeyboardIsMadeAtItsFirstOpeningAndLooksAsIfMadeWithTheWindow)
{
    ctx.editor.useOnScreenKeyboard = true;
    GeneralEditor* window = openEditor();
    ASSERT_NE(window, nullptr);
    // The window opens without its keyboard; nothing shows one.
    EXPECT_EQ(aids->keyboard, nullptr);
    EXPECT_TRUE(window->findChildren<OnScreenKeyboard*>().isEmpty());
    EXPECT_FALSE(window->onScreenKeyboardShowing());
    window->hideOnScreenKeyboard();
    EXPECT_EQ(aids->keyboard, nullptr);

    // A tap on the mini key makes it, at the place the settings gave it, in front.
    tap(aids->miniKey);
    ASSERT_NE(aids->keyboard, nullptr);
    EXPECT_TRUE(aids->keyboard->isVisible());
    EXPECT_EQ(aids->keyboard->geometry(), QRect(1024 - 527, 768 / 2 - 126, 527, 252));
    EXPECT_EQ(window->findChildren<OnScreenKeyboard*>().size(), 1);

    // It looks as a keyboard made with the window, on the same window, does.
    auto* eager = new OnScreenKeyboard(ctx.art, window);
    eager->hide();
    const QImage made = screenshot(*aids->keyboard, QStringLiteral("keyboard_made_at_first_opening"));
    const QImage before = screenshot(*eager, QStringLiteral("keyboard_made_with_the_window"));
    delete eager;
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(made.convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32));

    // Closed and opened again, it is the same keyboard.
    OnScreenKeyboard* first = aids->keyboard;
    window->hideOnScreenKeyboard();
    tap(aids->miniKey);
    EXPECT_EQ(aids->keyboard, first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(WhiteboardAidsTest, ASecondEditorReusesThePicturesAndPointersTheFirstMade)
{
    ctx.editor.useOnScreenKeyboard = true;
    ctx.editor.usePullDownString = true;
    startNewDocument(ctx, kindSimple);
    EditorWindow* first = findEditor(ctx, EditorType::General);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->toolCursors.size(), 14);
    const qint64 brushMask = first->toolCursors[0].mask().cacheKey();
    const int afterFirst = ctx.art.picturesMade();
    EXPECT_GT(afterFirst, 0);

    // The first window goes with its kind; the second is made afresh.
    startNewDocument(ctx, kindSimple);
    EditorWindow* second = findEditor(ctx, EditorType::General);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ctx.art.picturesMade(), afterFirst);
    // Its painting pointers are the ones the first window made, masks and all.
    ASSERT_EQ(second->toolCursors.size(), 14);
    EXPECT_EQ(second->toolCursors[0].mask().cacheKey(), brushMask);
}

TEST_F(WhiteboardAidsTest, ATapOnTheMiniKeyOpensTheKeyboardAndADragOnlyMovesIt)
{
    ctx.editor.useOnScreenKeyboard = true;
    ASSERT_NE(open(), nullptr);
    // Squared distance moved under 7 is a tap.
    struct Case {
        QPoint by;
        bool opens;
    };
    for (const Case c : {Case{{0, 0}, true}, Case{{1, 2}, true}, Case{{-2, -1}, true}, Case{{2, 2}, false},
                         Case{{0, 3}, false}, Case{{40, -25}, false}}) {
        aids->placeKeyboard();
        const QPoint start = aids->miniKey->pos();
        drag(aids->miniKey, QPoint(20, 10), c.by);
        EXPECT_EQ(keyboard->isVisible(), c.opens) << c.by.x() << "," << c.by.y();
        EXPECT_EQ(aids->miniKey->isVisible(), !c.opens);
        EXPECT_EQ(aids->miniKey->pos(), start + c.by) << "the mini key follows the pointer";
    }
    // The keyboard's close picture brings the mini key back.
    aids->placeKeyboard();
    tap(aids->miniKey);
    ASSERT_TRUE(keyboard->isVisible());
    tap(keyboard->closeButton);
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_TRUE(aids->miniKey->isVisible());
}

TEST_F(WhiteboardAidsTest, ShiftThenSevenTypesAnAmpersandAndTheDigitsComeBack)
{
    ctx.editor.useOnScreenKeyboard = true;
    GeneralEditor* window = open();
    ASSERT_NE(window, nullptr);
    TextItem* box = openKeyboardOnTextBox(window);
    ASSERT_EQ(box->toPlainText(), QString());
    const int changes = ctx.program.changeCount;

    tap(keyboard->shiftKey);
    EXPECT_TRUE(keyboard->shiftOn());
    EXPECT_EQ(digitCaptions(), (QStringList{"!", "\"", QStringLiteral("\u00a3"), "$", "%", "^", "&", "*", "(", ")"}));
    EXPECT_EQ(keyboard->key(11)->caption(), QStringLiteral("Q"));
    press(6);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("&"));
    EXPECT_FALSE(keyboard->shiftOn());
    EXPECT_EQ(digitCaptions(), plainDigits);
    EXPECT_EQ(keyboard->key(11)->caption(), QStringLiteral("q"));
    EXPECT_FALSE(keyboard->key(6)->isDown()) << "the key comes back up";
    // The stroke reached the box as a typed key does: its release counted a change.
    EXPECT_EQ(ctx.program.changeCount, changes + 1);
    EXPECT_TRUE(box->hasFocus() || window->focusWidget() == box);
}

TEST_F(WhiteboardAidsTest, EachKeyTypesWhatItShowsWithOrWithoutShift)
{
    ctx.editor.useOnScreenKeyboard = true;
    GeneralEditor* window = open();
    ASSERT_NE(window, nullptr);
    TextItem* box = openKeyboardOnTextBox(window);
    struct Case {
        int key;
        bool shift;
        bool caps;
        const char16_t* typed;
    };
    const Case cases[] = {
        {0, true, false, u"!"},  {1, true, false, u"\""}, {2, true, false, u"\u00a3"}, {3, true, false, u"$"},
        {4, true, false, u"%"},  {5, true, false, u"^"},  {7, true, false, u"*"},       {8, true, false, u"("},
        {9, true, false, u")"},  {4, false, false, u"5"}, {9, false, false, u"0"},      {11, false, false, u"q"},
        {36, false, false, u"a"}, {22, true, false, u"M"}, {12, false, true, u"E"},     {3, false, true, u"4"},
        {39, true, false, u","}, {38, false, false, u"."}, {40, false, false, u" "},     {40, true, false, u" "},
    };
    for (const Case& c : cases) {
        box->clear();
        if (c.caps != keyboard->capsOn())
            tap(keyboard->capsKey);
        if (c.shift)
            tap(keyboard->shiftKey);
        press(c.key);
        EXPECT_EQ(box->toPlainText(), QString::fromUtf16(c.typed)) << "key " << c.key << (c.shift ? " with Shift" : "")
                                                                   << (c.caps ? " with Caps" : "");
        EXPECT_FALSE(keyboard->shiftOn());
    }

    // Enter starts a new line; Shift, then Backspace, deletes one character and Shift goes.
    box->setPlainText(QStringLiteral("ab"));
    box->moveCursor(QTextCursor::End);
    press(OnScreenKeyboard::kEnter);
    press(QStringLiteral("c"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ab\nc"));
    tap(keyboard->shiftKey);
    press(OnScreenKeyboard::kBackspace);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ab\n"));
    EXPECT_FALSE(keyboard->shiftOn());
    EXPECT_EQ(keyboard->key(11)->caption(), QStringLiteral("q"));
    press(OnScreenKeyboard::kBackspace);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ab"));
}

TEST_F(WhiteboardAidsTest, CapsWithShiftTypesOneCapitalAndThenCapsStillHolds)
{
    ctx.editor.useOnScreenKeyboard = true;
    GeneralEditor* window = open();
    ASSERT_NE(window, nullptr);
    TextItem* box = openKeyboardOnTextBox(window);

    tap(keyboard->capsKey);
    EXPECT_TRUE(keyboard->capsOn());
    EXPECT_EQ(digitCaptions(), plainDigits) << "Caps never changes the digits";
    tap(keyboard->shiftKey);
    press(QStringLiteral("A"));
    EXPECT_FALSE(keyboard->shiftOn());
    // Shift has gone but Caps is still on: the letters show and type capitals.
    EXPECT_EQ(keyboard->key(34)->caption(), QStringLiteral("B"));
    press(QStringLiteral("B"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("AB"));
    tap(keyboard->capsKey);
    EXPECT_FALSE(keyboard->capsOn());
    press(QStringLiteral("c"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ABc"));
}

TEST_F(WhiteboardAidsTest, AKeyGivesTheFocusBackToTheEditedTextAndClearsOnlyTheExactPlaceholder)
{
    ctx.editor.useOnScreenKeyboard = true;
    GeneralEditor* window = open();
    ASSERT_NE(window, nullptr);
    TextItem* box = window->textBoxes[0];
    PictureBox* picture = window->pictureBoxes[0];
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case c : {Case{"Abc", "x"}, Case{"Abc ", "Abc x"}, Case{"Hi", "Hix"}}) {
        box->setPlainText(QString::fromLatin1(c.before));
        box->moveCursor(QTextCursor::End);
        // The picture box has the child's attention: it is current and the
        // press closed the keyboard.
        tap(picture, QPoint(30, 30));
        EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
        EXPECT_FALSE(keyboard->isVisible());
        tap(aids->miniKey);
        press(QStringLiteral("x"));
        EXPECT_EQ(box->toPlainText(), QString::fromLatin1(c.after)) << c.before;
        EXPECT_EQ(ctx.page.currentKind, ObjectKind::TextBox) << "the last text edited became the edit target";
        EXPECT_EQ(window->focusWidget(), box);
    }
}

TEST_F(WhiteboardAidsTest, TheKeyboardIsDraggedByItsBackgroundNeverByAKeyAndKeepsItsSize)
{
    ctx.editor.useOnScreenKeyboard = true;
    ASSERT_NE(open(), nullptr);
    tap(aids->miniKey);
    const QPoint start = keyboard->pos();
    drag(keyboard, QPoint(10, 120), QPoint(-60, 45));  // left of Caps: bare panel
    EXPECT_EQ(keyboard->pos(), start + QPoint(-60, 45));
    const QPoint moved = keyboard->pos();
    drag(keyboard->key(25), QPoint(10, 10), QPoint(80, 80));
    EXPECT_EQ(keyboard->pos(), moved);

    keyboard->resize(200, 100);
    EXPECT_EQ(keyboard->size(), QSize(527, 252));
}

TEST_F(WhiteboardAidsTest, APageWithTheKeyboardOpenLooksRight)
{
    ctx.editor.useOnScreenKeyboard = true;
    GeneralEditor* window = open();
    ASSERT_NE(window, nullptr);
    const QImage bare = window->grab().toImage();
    tap(aids->miniKey);
    tap(keyboard->capsKey);
    const QImage shot = screenshot(*window, QStringLiteral("page_with_on_screen_keyboard"));
    const QPoint at = keyboard->pos();

    // The round corners let the window through; the panel is navy inside its sunny rim.
    for (const QPoint corner : {QPoint(1, 1), QPoint(keyboard->width() - 2, 1), QPoint(1, keyboard->height() - 2),
                                QPoint(keyboard->width() - 2, keyboard->height() - 2)})
        EXPECT_EQ(shot.pixelColor(at + corner), bare.pixelColor(at + corner)) << corner.x() << "," << corner.y();
    EXPECT_EQ(shot.pixelColor(at + QPoint(3, 120)), QColor(255, 204, 0));
    EXPECT_EQ(shot.pixelColor(at + QPoint(8, 60)), QColor(0, 0, 128));

    // A key: navy face, yellow caption; the Caps key shows it is on.
    auto countOf = [&shot](QRect area, QColor colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += shot.pixelColor(x, y) == colour;
        return n;
    };
    const QRect keyQ = keyboard->key(11)->geometry().translated(at);
    EXPECT_EQ(shot.pixelColor(keyQ.topLeft() + QPoint(5, keyQ.height() - 6)), QColor(0, 0, 128));
    EXPECT_GT(countOf(keyQ, QColor(255, 255, 0)), 40) << "the caption is drawn in yellow";
    const QRect caps = keyboard->capsKey->geometry().translated(at);
    EXPECT_NE(shot.pixelColor(caps.topLeft() + QPoint(5, caps.height() - 6)), QColor(0, 0, 128)) << "Caps looks down";
    EXPECT_GT(countOf(keyboard->shiftKey->geometry().translated(at), QColor(255, 255, 0)), 20) << "the Shift arrow";
    EXPECT_GT(countOf(keyboard->key(OnScreenKeyboard::kEnter)->geometry().translated(at), QColor(255, 255, 0)), 20);
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"), 24)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(ctx.art.drawnFromSvg(), 0) << "every picture of the aids comes from the build";
}

TEST_F(WhiteboardAidsTest, TheStringHangsAtTheRightEdgeAndPullsTheWindowDown)
{
    ctx.editor.usePullDownString = true;
    ctx.editor.useOnScreenKeyboard = true;
    GeneralEditor* window = open();
    ASSERT_NE(window, nullptr);
    PullDownString* string = aids->pullString;
    ASSERT_TRUE(string->cord->isVisible());
    ASSERT_TRUE(string->handle->isVisible());
    // 0.66 x 768 - 89 is about 418 pixels of cord, the handle hanging below it.
    EXPECT_EQ(string->cord->geometry(), QRect(1024 - 30, EditorWindow::kToolbarHeight, 14, 418));
    EXPECT_EQ(string->handle->geometry(), QRect(1024 - 30 - 12, EditorWindow::kToolbarHeight + 418, 38, 89));
    EXPECT_EQ(string->cord->toolTip(), QStringLiteral("Pull!"));

    // The cord shows on its light grey strip, the handle below it in front
    // of the page, and the mini key where the keyboard will open.
    const QImage shot = screenshot(*window, QStringLiteral("page_with_string_and_mini_key"));
    const QRect cord = string->cord->geometry();
    EXPECT_EQ(shot.pixelColor(cord.right(), cord.center().y()), QColor(224, 224, 224));
    QSet<QRgb> rope;
    for (int y = cord.top(); y <= cord.bottom(); ++y)
        rope.insert(shot.pixel(cord.center().x(), y));
    EXPECT_TRUE(rope.contains(qRgb(232, 50, 47)) && rope.contains(qRgb(255, 210, 31))) << "red twisted with yellow";
    EXPECT_EQ(shot.pixelColor(string->handle->geometry().center() + QPoint(6, 20)), QColor(255, 140, 26));
    EXPECT_EQ(shot.pixelColor(aids->miniKey->geometry().topLeft() + QPoint(5, 30)), QColor(0, 0, 128));
    EXPECT_EQ(ctx.art.drawnFromSvg(), 0);

    struct Case {
        QWidget* part;
        int pull;
        int top;
    };
    for (const Case c : {Case{string->cord, 20, 0}, Case{string->handle, 31, 0}, Case{string->cord, 32, 32},
                         Case{string->handle, 250, 250}, Case{string->cord, 575, 575}, Case{string->handle, 700, 576}}) {
        window->move(0, 0);
        drag(c.part, QPoint(6, 40), QPoint(0, c.pull));
        EXPECT_EQ(window->y(), c.top) << "pulled " << c.pull;
        EXPECT_EQ(window->x(), 0);
    }
    // Pulling further while held at three quarters keeps it there; a pull
    // back up to near the top springs back.
    window->move(0, 300);
    sendMouse(string->handle, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(string->handle, QEvent::MouseMove, QPoint(10, 10 - 290), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->y(), 0);
    sendMouse(string->handle, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);

    // Switching the string off in the options puts the window back at the top.
    window->move(0, 200);
    applyOptions(false, false);
    EXPECT_FALSE(string->cord->isVisible());
    EXPECT_FALSE(string->handle->isVisible());
    EXPECT_EQ(window->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_FALSE(ctx.editor.usePullDownString);
    applyOptions(false, true);
    EXPECT_TRUE(string->cord->isVisible());
    EXPECT_TRUE(ctx.editor.usePullDownString);
}

TEST_F(WhiteboardAidsTest, WithNothingCurrentAKeyGoesToTheLastRichTextElseTheLastTextBoxElseNowhere)
{
    ctx.editor.useOnScreenKeyboard = true;
    writeTemplate(desk.path(QStringLiteral("bare.xml")));
    struct Case {
        int kind;
        QString layout;
        ObjectKind lands;  // None: no text anywhere
    };
    const Case cases[] = {
        {kindNews, ctx.program.dataFolder + QStringLiteral("/layouts/news/school.xml"), ObjectKind::RichTextBox},
        {kindLayouts, ctx.program.dataFolder + QStringLiteral("/layouts/simple/simple.xml"), ObjectKind::TextBox},
        {kindLayouts, desk.path(QStringLiteral("bare.xml")), ObjectKind::None},
    };
    for (const Case& c : cases) {
        ctx.program.chosenLayoutPath = c.layout;
        GeneralEditor* window = open(c.kind);
        ASSERT_NE(window, nullptr);
        ctx.page.currentKind = ObjectKind::None;
        ctx.program.lastTextIndex = static_cast<qint16>(c.lands == ObjectKind::RichTextBox ? 1 : 0);
        QStringList before;
        for (TextItem* box : window->textBoxes)
            before << box->toPlainText();
        tap(aids->miniKey);
        press(QStringLiteral("x"));
        SCOPED_TRACE(c.layout.toStdString());
        if (c.lands == ObjectKind::RichTextBox) {
            EXPECT_EQ(window->richTextBoxes[1]->toPlainText(), QStringLiteral("x"));
            EXPECT_EQ(window->focusWidget(), window->richTextBoxes[1]);
            EXPECT_EQ(ctx.page.currentIndex, 1);
        } else if (c.lands == ObjectKind::TextBox) {
            EXPECT_EQ(window->textBoxes[0]->toPlainText(), QStringLiteral("x"));
            EXPECT_EQ(ctx.page.currentIndex, 0);
        } else {
            EXPECT_EQ(window->textBoxCount() + window->richTextBoxCount(), 0);
        }
        EXPECT_EQ(ctx.page.currentKind, c.lands);
        if (c.lands == ObjectKind::RichTextBox) {
            QStringList after;
            for (TextItem* box : window->textBoxes)
                after << box->toPlainText();
            EXPECT_EQ(after, before) << "the plain text boxes are left alone";
        }
    }
}

TEST_F(WhiteboardAidsTest, EveryEditorWindowHasTheKeyboardTheMiniKeyAndTheString)
{
    ctx.editor.useOnScreenKeyboard = true;
    ctx.editor.usePullDownString = true;
    for (EditorType type : kAllEditorTypes) {
        EditorWindow& window = loadEditor(ctx, type);
        const QString name = window.objectName();
        WhiteboardAids* windowAids = window.whiteboardAids;
        ASSERT_NE(windowAids, nullptr) << name.toStdString();
        EXPECT_FALSE(windowAids->miniKey->isHidden()) << name.toStdString();
        EXPECT_FALSE(windowAids->keyboardShowing()) << name.toStdString();
        // The table's own controls line its right edge; its cord hangs further in.
        const int inset = type == EditorType::Table ? 63 : 30;
        EXPECT_FALSE(windowAids->pullString->cord->isHidden()) << name.toStdString();
        EXPECT_EQ(windowAids->pullString->cord->x(), 1024 - inset) << name.toStdString();
        EXPECT_EQ(window.geometry(), QRect(0, 0, 1024, 768)) << name.toStdString();
        // Open and Save close the keyboard before their dialogs.
        windowAids->openKeyboard();
        tap(window.saveButton);
        EXPECT_TRUE(windowAids->keyboard->isHidden()) << name.toStdString();
        EXPECT_FALSE(windowAids->miniKey->isHidden()) << name.toStdString();
        unloadEditor(ctx, type);
    }
}

TEST_F(WhiteboardAidsTest, OnTheAnywherePageKeysWriteOnlyInTypingMode)
{
    ctx.editor.useOnScreenKeyboard = true;
    auto* page = openEditor<AnywhereEditor>(kindAnywhere, EditorType::Anywhere);
    ASSERT_NE(page, nullptr);
    keyboard = &aids->onScreenKeyboard();
    tap(aids->miniKey);
    ASSERT_TRUE(page->onScreenKeyboardShowing());

    // While painting, a key of the open keyboard starts no text box.
    press(QStringLiteral("h"));
    EXPECT_FALSE(page->typingMode());
    EXPECT_EQ(page->numTextBoxes(), 0);

    // In typing mode it writes in the box being written, also after the
    // focus went elsewhere.
    page->startTypingMode();
    const int i = page->addTextBoxAt(100, 100, false);
    ASSERT_GT(i, 0);
    FreeTextEdit* edit = page->textEditors[i];
    press(QStringLiteral("h"));
    press(QStringLiteral("i"));
    EXPECT_EQ(edit->text(), QStringLiteral("hi"));
    page->setFocus();
    tap(keyboard->shiftKey);
    press(0);
    EXPECT_EQ(edit->text(), QStringLiteral("hi!"));
    EXPECT_EQ(page->numTextBoxes(), 1);
}

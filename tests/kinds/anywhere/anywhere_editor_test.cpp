// The Anywhere page as a child uses it: the page and its painting box
// in both orientations, painting and its undo steps, typing mode and the free
// text boxes it makes, a key that starts a box, the frame that moves and
// stretches a box, the floating font and colour menu, and how it all looks.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/left_panel.h"
#include "editor/picture_menu.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/anywhere/floating_text_menu.h"
#include "painting/felt_pens.h"
#include "painting/paint_tools.h"
#include "painting/paint_tools_palette.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Exercises the Anywhere page by sending mouse and key events straight to its widgets, then checks
// widget geometry, undo steps, text and pixels. open makes a page and refreshes f and box, so a
// test that calls it again starts with a new painting and step count. A text box is a pair under
// one index, counted from 1: textEditors[i] while it is written, textLabels[i] once it is
// finished. Clicks on the painting make boxes only in typing mode, which writeAt switches on when
// needed. Events go to the named widget without hit testing, so a box lying over the painting does
// not intercept them.
class AnywhereTest : public EditorFixture {
protected:
    AnywhereEditor* f = nullptr;
    PictureBox* box = nullptr;

    void SetUp() override
    {
        EditorFixture::SetUp();
        open(0);
    }

    // The layout choice is set before startNewDocument, which lays the page out by it: 0 is
    // landscape, 1 portrait. The ASSERT leaves this helper alone, not the test that called it.
    void open(int layoutChoice)
    {
        ctx.program.layoutChoiceIndex = static_cast<qint16>(layoutChoice);
        startNewDocument(ctx, kindAnywhere);
        f = static_cast<AnywhereEditor*>(findEditor(ctx, EditorType::Anywhere));
        ASSERT_NE(f, nullptr);
        box = f->paintingBox;
        // The window has the keyboard, as on the child's screen.
        QApplication::setActiveWindow(f);
    }

    static void press(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        sendMouse(w, QEvent::MouseButtonPress, p, button, button, keys);
    }
    // A move reports no button of its own, just those held. Passing Qt::NoButton makes it a plain
    // hover, which the tests use to place the mouse without painting.
    static void drag(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, button, keys);
    }
    // p is measured from the widget's own corner, as in press and drag. After a drag has moved the
    // widget, the same p is a different place on the page.
    static void release(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        sendMouse(w, QEvent::MouseButtonRelease, p, button, Qt::NoButton, keys);
    }
    static void click(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        press(w, p, button);
        release(w, p, button);
    }
    // A key pressed on the window, as the child presses it.
    void key(int code, const QString& text, Qt::KeyboardModifiers keys = {})
    {
        // The press goes to the window, but it may make a text box and give it the focus. The
        // release is therefore sent to whatever has the focus by then, and to the window if
        // nothing has.
        QKeyEvent down(QEvent::KeyPress, code, keys, text);
        QCoreApplication::sendEvent(f, &down);
        QKeyEvent up(QEvent::KeyRelease, code, keys, text);
        QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : f, &up);
    }
    // The abc button, pressed and released.
    void typingButton() { click(f->typingButton, {20, 20}); }
    // A box made by a click in typing mode, with words written in it.
    int writeAt(QPoint at, const QString& words)
    {
        if (!f->typingMode())
            typingButton();
        click(box, at);
        const int i = f->currentTextBox();
        // setText replaces the "Abc" placeholder, which marks the box as written in, so the next
        // click keeps it instead of freeing it. The returned index serves textEditors and
        // textLabels alike.
        f->textEditors[i]->setText(words);
        return i;
    }
    int editorsShowing() const
    {
        int n = 0;
        // isHidden asks about the editor's own state, so the count does not depend on whether the
        // window around it is on screen.
        for (const FreeTextEdit* edit : f->textEditors)
            n += !edit->isHidden();
        return n;
    }
    // A new page already counts 1, its blank painting; the first stroke makes it 2.
    int stepCount() const { return ctx.undo.lastStep; }
    // Gives the widget's place in the window's coordinates, which are also those of a picture
    // grabbed from f.
    QRect screenRect(QWidget* w) const { return QRect(w->mapTo(f, QPoint(0, 0)), w->size()); }
};

int countColour(const QImage& image, const QRect& area, QRgb colour)
{
    int n = 0;
    // QRect::bottom is top + height - 1, hence the <=. The contains test comes before the pixel is
    // read, so an area reaching past the image counts just the part inside. Alpha is masked off on
    // both sides.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// The box round the pixels of area that are not white.
QRect inkBounds(const QImage& image, const QRect& area)
{
    // Starts null, and uniting a null rectangle with a pixel gives that pixel. An area without ink
    // returns a null rectangle of width 0. The pixels are read unchecked, so area must lie within
    // the image.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST_F(AnywhereTest, ThePageHasItsPaintingBoxTenMillimetresInFromEveryEdge)
{
    // In landscape 277 mm become 830 pixels, about 3 to the millimetre, so the 10 mm margin is 30.
    // In portrait 190 mm become 425, about 2.24, so it is 22. The outline adds a pixel on each
    // side: 30 - 1 = 29 and 830 + 2 = 832.
    struct Case {
        int layoutChoice;
        QSize paperMm;
        QRect paintingBox, outline;
    } cases[] = {
        {0, {297, 210}, {30, 30, 830, 569}, {29, 29, 832, 571}},  // landscape: 277 x 190 mm at (10, 10) mm
        {1, {210, 297}, {22, 22, 425, 619}, {21, 21, 427, 621}},  // portrait: 190 x 277 mm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layoutChoice);
        open(c.layoutChoice);
        EXPECT_EQ(QSize(ctx.page.layoutWidthMm, ctx.page.layoutHeightMm), c.paperMm);
        EXPECT_EQ(box->geometry(), c.paintingBox);
        EXPECT_EQ(f->paintingBoxOutline->geometry(), c.outline);
        // The painting box is rounded to whole pixels, so its size in millimetres is compared with
        // half a millimetre to spare: 830 pixels give about 277, the paper's 297 less two margins
        // of 10.
        EXPECT_NEAR(box->width() / ctx.page.pageScale, c.paperMm.width() - 20, 0.5);
        EXPECT_NEAR(box->height() / ctx.page.pageScale, c.paperMm.height() - 20, 0.5);
        EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'|').toStdString();
        // A fresh page paints with the brush, and its blank painting is the first step.
        EXPECT_EQ(ctx.program.currentTool, toolBrush);
        EXPECT_EQ(f->numTextBoxes(), 0);
        EXPECT_EQ(stepCount(), 1);
        // The one recorded step is the blank painting itself; nothing lies before it, so there is
        // nothing to undo.
        EXPECT_FALSE(ctx.undo.undoVisible());
        EXPECT_TRUE(f->fontButton->isHidden());
        EXPECT_FALSE(f->typingButton->isHidden());

        // On screen: the outline in the frame colour round the white box.
        const QImage shot = f->grab().toImage();
        const QRect onScreen = screenRect(box);
        EXPECT_EQ(shot.pixel(onScreen.topLeft() - QPoint(1, 1)), f->itemFrameColour().rgb());
        // bottomRight is the last pixel inside the box, 30 + 830 - 1 = 859 across in landscape, so
        // one further is the outline's own corner, not a point beyond it.
        EXPECT_EQ(shot.pixel(onScreen.bottomRight() + QPoint(1, 1)), f->itemFrameColour().rgb());
        EXPECT_EQ(shot.pixel(onScreen.center()), qRgb(255, 255, 255));
    }
    EXPECT_EQ(ctx.art.drawnFromSvg(), 0) << "every picture of the window comes from the build";
}

TEST_F(AnywhereTest, AStrokeRecordsOneStepOnReleaseAndARightPressThatOpensTheMenuNone)
{
    press(box, {100, 100});
    EXPECT_FALSE(ctx.program.ignoreMouseUntilDown) << "the first press on the page paints";
    drag(box, {160, 120});
    EXPECT_EQ(stepCount(), 1) << "nothing is recorded before the release";
    release(box, {160, 120});
    EXPECT_EQ(stepCount(), 2);
    // (130, 110) is the midpoint of the stroke from (100, 100) to (160, 120), so it must carry ink
    // whatever the brush's colour.
    EXPECT_NE(box->image().pixel(130, 110), qRgb(255, 255, 255));
    EXPECT_EQ(ctx.program.changeCount, 1);

    // With the paint tools showing, a right press opens the picture menu and
    // its release records nothing.
    f->leftPanel->switchToPaintTools();
    press(box, {300, 300}, Qt::RightButton);
    ASSERT_TRUE(f->pictureMenuShowing());
    // The release still reaches the painting box after its press opened the menu; it must not be
    // taken for the end of a stroke and recorded.
    release(box, {300, 300}, Qt::RightButton);
    EXPECT_EQ(stepCount(), 2);

    // Undo puts the blank painting back.
    f->undo();
    EXPECT_EQ(box->image().pixel(130, 110), qRgb(255, 255, 255));
}

TEST_F(AnywhereTest, TypingModeMakesABoxWhereverAnyButtonPressesAndPaintsNothing)
{
    typingButton();
    EXPECT_TRUE(f->typingMode());
    for (int pen = 0; pen < FeltPens::kPens; ++pen)
        EXPECT_TRUE(f->leftPanel->feltPens->lidShown(pen)) << "no pen shows as chosen while typing";
    f->leftPanel->switchToPaintTools();
    // Typing is switched on again with the paint tools showing, the setting in which a right press
    // while painting would open the picture menu. The press below must make a box instead.
    typingButton();

    // QImage shares its pixels until one copy is written to, so this stays the painting as it was
    // even if the box's own image changes.
    const QImage blank = box->image();
    press(box, {200, 150}, Qt::RightButton);
    release(box, {200, 150}, Qt::RightButton);
    EXPECT_FALSE(f->pictureMenuShowing()) << "the picture menu only opens while painting";
    ASSERT_EQ(f->numTextBoxes(), 1);
    FreeTextEdit* edit = f->textEditors[1];
    EXPECT_FALSE(edit->isHidden());
    EXPECT_EQ(edit->text(), QStringLiteral("Abc"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Abc"));
    EXPECT_TRUE(edit->hasFocus());
    // The click sets the left edge and the vertical middle of the box, so its top lies half the
    // new box's height above 150.
    EXPECT_EQ(edit->pos(), QPoint(200, 150 - kNewTextBoxHeight / 2));
    EXPECT_EQ(box->image(), blank);
    EXPECT_EQ(stepCount(), 1);
}

TEST_F(AnywhereTest, TwoClicksWithoutWritingLeaveOneBoxAndWrittenBoxesStay)
{
    typingButton();
    click(box, {100, 100});
    // The first box still holds its untouched placeholder, so this click frees it. The new box
    // takes over pair 1, and the count stays 1 while x becomes 300.
    click(box, {300, 200});
    EXPECT_EQ(f->numTextBoxes(), 1) << "the first placeholder was freed and its pair taken again";
    EXPECT_EQ(f->textEditors[1]->x(), 300);
    EXPECT_EQ(editorsShowing(), 1);
    EXPECT_FALSE(f->textBoxOnPage(1)) << "a box being edited is not yet shown as its label";

    // A changed text makes box 1 the child's own, so the next click turns it into its label and
    // takes pair 2.
    f->textEditors[1]->setText(QStringLiteral("Sun"));
    click(box, {100, 400});
    EXPECT_EQ(f->numTextBoxes(), 2);
    EXPECT_TRUE(f->textBoxOnPage(1));
    EXPECT_EQ(f->textLabels[1]->text(), QStringLiteral("Sun"));
    EXPECT_EQ(f->textLabels[1]->pos(), f->textEditors[1]->pos());

    // An emptied box stays on the page, empty.
    f->textEditors[2]->setText(QString());
    f->deselectItems();
    EXPECT_TRUE(f->textBoxOnPage(2));
    EXPECT_EQ(f->textLabels[2]->text(), QString());

    // Any other action frees an untouched placeholder.
    click(box, {500, 400});
    EXPECT_EQ(f->numTextBoxes(), 3);
    f->leftPanel->feltPens->choosePen(3);
    // The signal is emitted by hand, since no click on a pen is sent here; it is what takes the
    // window out of typing mode.
    emit f->leftPanel->feltPens->changedColour();
    EXPECT_FALSE(f->typingMode()) << "a felt pen goes back to painting";
    EXPECT_TRUE(f->textEditors[3]->isHidden());
    EXPECT_FALSE(f->textBoxOnPage(3));
    EXPECT_EQ(editorsShowing(), 0);
}

TEST_F(AnywhereTest, TheEightiethBoxBeepsAndAddsNothing)
{
    typingButton();
    // Ten boxes to a row, 80 pixels apart, rows 60 apart. The last, n = 78, lands at (660, 450),
    // inside the 830 x 569 painting, and uses up the limit of 79.
    for (int n = 0; n < AnywhereEditor::kMaxTextBoxes; ++n)
        writeAt({20 + (n % 10) * 80, 30 + (n / 10) * 60}, QString::number(n + 1));
    ASSERT_EQ(f->numTextBoxes(), 79);
    EXPECT_EQ(desk.system.beeps, 0);

    click(box, {700, 520});
    EXPECT_EQ(desk.system.beeps, 1);
    EXPECT_EQ(f->numTextBoxes(), 79);
    EXPECT_EQ(editorsShowing(), 0) << "the last box became its label before the refusal";
    for (int i = 1; i <= 79; ++i)
        EXPECT_TRUE(f->textBoxOnPage(i)) << i;
    EXPECT_TRUE(f->selectionOutline->isHidden());
    // Called directly, a full page refuses in the same way: -1 instead of an index, and a second
    // beep. Callers must check the result before using it as an index.
    EXPECT_EQ(f->addTextBoxAt(10, 10, true), -1);
    EXPECT_EQ(desk.system.beeps, 2);
}

TEST_F(AnywhereTest, APlainKeyWhilePaintingStartsABoxWhereTheMouseLastWas)
{
    // A page just opened ignores the mouse until a press, so this hover must not be remembered.
    drag(box, {300, 300}, Qt::NoButton);
    EXPECT_EQ(f->lastMousePoint, QPoint(0, 0)) << "moves after the page opens wait for a press";
    // Does by hand what a first press would do, without leaving paint on the page or a step
    // behind.
    ctx.program.ignoreMouseUntilDown = false;
    drag(box, {120, 80}, Qt::NoButton);
    EXPECT_EQ(f->lastMousePoint, QPoint(120, 80));
    key(Qt::Key_H, QStringLiteral("h"));
    EXPECT_TRUE(f->typingMode());
    ASSERT_EQ(f->numTextBoxes(), 1);
    FreeTextEdit* edit = f->textEditors[1];
    EXPECT_EQ(edit->x(), 120);
    EXPECT_EQ(edit->y() + edit->height() / 2, 80) << "the box is centred on the point";
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("h")) << "the key's letter is the first written";
    EXPECT_FALSE(edit->untouched);
    EXPECT_EQ(ctx.program.changeCount, 1) << "the key's release in the box counts";

    // Keys while typing write into the box, widening it, and start nothing;
    // the box takes no more than 100 letters.
    const int narrow = edit->width();
    // Sent to the box itself and not through key, which presses on the window: a box with the
    // focus receives its letters directly.
    QKeyEvent i(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, QStringLiteral("i"));
    QCoreApplication::sendEvent(edit, &i);
    EXPECT_EQ(edit->text(), QStringLiteral("hi"));
    EXPECT_EQ(f->numTextBoxes(), 1);
    // The box grows by exactly the advance of the added letter in its own font; it is not laid out
    // anew.
    EXPECT_EQ(edit->width(), narrow + QFontMetrics(edit->look().font()).horizontalAdvance(QStringLiteral("i")));
    // The box holds "hi" already, so 110 more presses would make 112 letters; the text must stop
    // at kMaxLength, 100.
    for (int n = 0; n < 110; ++n) {
        QKeyEvent w(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
        QCoreApplication::sendEvent(edit, &w);
    }
    EXPECT_EQ(edit->text().size(), FreeTextEdit::kMaxLength);

    // A key that writes nothing leaves the placeholder selected.
    f->backToPainting();
    f->deselectItems();
    drag(box, {400, 300}, Qt::NoButton);
    // The Down key carries no text. It still starts a box, but with nothing to write the
    // placeholder stays, selected so that the next letter replaces it.
    key(Qt::Key_Down, QString());
    ASSERT_EQ(f->numTextBoxes(), 2);
    EXPECT_EQ(f->textEditors[2]->selectedText(), QStringLiteral("Abc"));
    EXPECT_TRUE(f->textEditors[2]->hasFocus());
}

TEST_F(AnywhereTest, ANewBoxIsNeverCutOffByTheTopOrBottomOfThePainting)
{
    // A key before the mouse has been over the page starts at the corner.
    key(Qt::Key_H, QStringLiteral("h"));
    ASSERT_EQ(f->numTextBoxes(), 1);
    FreeTextEdit* first = f->textEditors[1];
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    // Clicks near the top and bottom edges keep the whole box inside.
    f->deselectItems();
    // Every box in this test starts with the same look, so the first one's height serves to work
    // out the others' places.
    const int h = first->height();
    // A click at 3 would put the top at 3 - h / 2, above the painting, so it is held at 0. Two
    // pixels from the bottom, the top is held at the painting's height less h. At 200 there is
    // room, and the box is centred.
    struct Case {
        int y, top;
    } cases[] = {{3, 0}, {box->height() - 2, box->height() - h}, {200, 200 - h / 2}};
    for (const Case& c : cases) {
        f->startTypingMode();
        sendMouse(box, QEvent::MouseButtonPress, {50, c.y}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(box, QEvent::MouseButtonRelease, {50, c.y}, Qt::LeftButton, Qt::NoButton);
        const FreeTextEdit* edit = f->textEditors[f->currentTextBox()];
        EXPECT_EQ(edit->y(), c.top) << c.y;
    }
}

TEST_F(AnywhereTest, KeysWithShiftCtrlOrAltStartNoBox)
{
    // The page accepts the mouse and knows where it is, so a plain key would start a box here, and
    // the keys below are refused for their own sake.
    ctx.program.ignoreMouseUntilDown = false;
    drag(box, {120, 80}, Qt::NoButton);
    struct Case {
        const char* name;
        int code;
        const char* text;
        // The last two cases carry no modifier at all: Shift and Ctrl pressed alone have to be
        // recognised by their key codes.
        Qt::KeyboardModifiers keys;
    } cases[] = {
        {"Ctrl+H", Qt::Key_H, "", Qt::ControlModifier},
        {"Shift+H", Qt::Key_H, "H", Qt::ShiftModifier},
        {"Alt+H", Qt::Key_H, "", Qt::AltModifier},
        {"Shift alone", Qt::Key_Shift, "", Qt::NoModifier},
        {"Ctrl alone", Qt::Key_Control, "", Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key(c.code, QString::fromLatin1(c.text), c.keys);
        EXPECT_EQ(f->numTextBoxes(), 0);
        EXPECT_FALSE(f->typingMode());
    }
}

TEST_F(AnywhereTest, CopyAndPasteActOnThePaintingUnlessABoxIsBeingWritten)
{
    ctx.program.ignoreMouseUntilDown = false;
    press(box, {50, 50});
    drag(box, {90, 50});
    release(box, {90, 50});
    key(Qt::Key_C, QString(), Qt::ControlModifier);
    ASSERT_FALSE(desk.system.clipboard.isNull());
    // Copy takes the whole painting, not the part with ink on it.
    EXPECT_EQ(desk.system.clipboard.size(), box->size());
    EXPECT_EQ(desk.system.clipboard.pixel(70, 50), box->image().pixel(70, 50));

    // A picture on the clipboard is pasted into the painting, as one step.
    QImage blue(40, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    desk.system.clipboard = blue;
    const int steps = stepCount();
    key(Qt::Key_V, QString(), Qt::ControlModifier);
    // The centre is covered however the picture is fitted into the painting, so this check does
    // not depend on the letterboxing.
    EXPECT_EQ(box->image().pixel(box->width() / 2, box->height() / 2), qRgb(0, 0, 255));
    EXPECT_EQ(stepCount(), steps + 1);

    // While a box is being written its words are what the keys copy.
    desk.system.clipboard = QImage();
    writeAt({300, 300}, QStringLiteral("Moon"));
    f->textEditors[1]->selectAll();
    // The key is pressed on the window while the box is being written. The picture clipboard was
    // emptied beforehand, so it would be filled again if the painting were copied.
    key(Qt::Key_C, QString(), Qt::ControlModifier);
    EXPECT_TRUE(desk.system.clipboard.isNull());
}

TEST_F(AnywhereTest, APastedOrImportedPictureIsOneStepOfThePageThatUndoAndRedoWalk)
{
    // A blue picture twice as wide as high: letterboxed into the painting
    // (830 x 569) it fills rows 77 to 491 and leaves the top band white.
    QImage blue(40, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString bluePath = desk.path(QStringLiteral("blue.png"));
    ASSERT_TRUE(blue.save(bluePath));
    const QRgb kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255);
    // firstInk lies on the first stroke and inside the picture's rows, laterInk on the second
    // stroke, and band at row 20, above the picture. Three pixels thus tell the painting's states
    // apart.
    const QPoint firstInk(130, 110), laterInk(400, 300), band(400, 20);

    struct Route {
        const char* what;
        std::function<void()> bringIn;
    };
    // The routes capture by reference and run within this test. Each ASSERT inside one ends that
    // lambda alone, and the checks after bringIn then report the missing picture.
    const Route routes[] = {
        {"Paste from the picture menu", [&] {
             desk.system.clipboard = blue;
             press(box, {600, 500}, Qt::RightButton);
             release(box, {600, 500}, Qt::RightButton);
             ASSERT_TRUE(f->pictureMenuShowing());
             QTest::mouseClick(f->pictureMenu->labels[PictureMenu::Paste], Qt::LeftButton, {}, QPoint(20, 10));
         }},
        {"Ctrl+V", [&] {
             desk.system.clipboard = blue;
             key(Qt::Key_V, QString(), Qt::ControlModifier);
         }},
        {"Import from the picture menu", [&] {
             // Import shows two dialogs in turn, the file choice and the fitting question. Both
             // answers are queued before the menu is clicked, as the dialogs run inside that
             // click.
             ctx.dialogs.scriptFileName(QStringLiteral("CDimp"), bluePath);
             ctx.dialogs.scriptAnswer(QStringLiteral("impOpsForm"), DialogAnswer::Yes);  // letterbox
             press(box, {600, 500}, Qt::RightButton);
             release(box, {600, 500}, Qt::RightButton);
             ASSERT_TRUE(f->pictureMenuShowing());
             QTest::mouseClick(f->pictureMenu->labels[PictureMenu::Import], Qt::LeftButton, {}, QPoint(20, 10));
         }},
    };
    auto stroke = [&](QPoint from, QPoint to) {
        press(box, from);
        drag(box, to);
        release(box, to);
    };
    auto undoButton = [&] { QTest::mouseClick(f->undoButton, Qt::LeftButton, {}, QPoint(5, 5)); };
    auto redoButton = [&] { QTest::mouseClick(f->redoButton, Qt::LeftButton, {}, QPoint(5, 5)); };
    auto buttons = [&](bool undo, bool redo) {
        // isVisibleTo(f) tells whether the button would show with f on screen, so the window
        // itself need not be visible.
        EXPECT_EQ(f->undoButton->isVisibleTo(f), undo) << "Undo button";
        EXPECT_EQ(f->redoButton->isVisibleTo(f), redo) << "Redo button";
    };
    auto pixel = [&](QPoint p) { return box->image().pixel(p) & 0xFFFFFF; };

    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        // A new page for each route sets the undo history back to one step, which makes the count
        // of 3 below hold for all of them.
        open(0);
        f->leftPanel->switchToPaintTools();
        stroke({100, 100}, {160, 120});
        // The brush's colour is read and not assumed. It must differ from both white and blue, or
        // the later comparisons could not tell stroke, paper and picture apart.
        const QRgb ink = pixel(firstInk);
        ASSERT_NE(ink, kWhite & 0xFFFFFF);
        ASSERT_NE(ink, kBlue & 0xFFFFFF);

        route.bringIn();
        EXPECT_FALSE(f->pictureMenuShowing());
        EXPECT_EQ(stepCount(), 3) << "the blank page, the stroke and the picture";
        EXPECT_EQ(pixel(firstInk), kBlue & 0xFFFFFF);
        // Row 20 stays white because the picture keeps its shape: 830 wide gives 415 high, and
        // (569 - 415) / 2 = 77 rows stay free above it.
        EXPECT_EQ(pixel(band), kWhite & 0xFFFFFF);
        buttons(true, false);

        // Undo gives back the stroke's painting, Redo the picture.
        undoButton();
        EXPECT_EQ(pixel(firstInk), ink);
        EXPECT_EQ(pixel(laterInk), kWhite & 0xFFFFFF);
        buttons(true, true);
        if (&route == &routes[0]) {
            // On screen too: the stroke back on a white page, no blue left.
            const QImage shot = screenshot(*f, QStringLiteral("anywhere_paste_undone"));
            // firstInk is measured in the painting box but the shot shows the whole window, so the
            // box's corner is added.
            const QPoint at = screenRect(box).topLeft();
            EXPECT_EQ(shot.pixel(at + firstInk) & 0xFFFFFF, ink);
            EXPECT_EQ(countColour(shot, screenRect(box), kBlue), 0);
        }
        redoButton();
        EXPECT_EQ(pixel(firstInk), kBlue & 0xFFFFFF);
        EXPECT_EQ(pixel(band), kWhite & 0xFFFFFF);
        buttons(true, false);

        // A stroke over the picture is taken back by one Undo.
        stroke({380, 300}, {420, 300});
        ASSERT_NE(pixel(laterInk), kBlue & 0xFFFFFF);
        undoButton();
        EXPECT_EQ(pixel(laterInk), kBlue & 0xFFFFFF) << "one press takes the stroke away";
        EXPECT_EQ(pixel(firstInk), kBlue & 0xFFFFFF);
        buttons(true, true);
        undoButton();
        EXPECT_EQ(pixel(firstInk), ink) << "the next, the picture";
        EXPECT_EQ(pixel(laterInk), kWhite & 0xFFFFFF);
        undoButton();
        EXPECT_TRUE(isBlank(box->visiblePart())) << "and the next, the first stroke";
        // At the blank first step there is nothing left to undo, and the three steps taken back
        // wait for Redo.
        buttons(false, true);
        redoButton();
        redoButton();
        redoButton();
        EXPECT_NE(pixel(laterInk), kBlue & 0xFFFFFF) << "Redo brings all three back";
        EXPECT_EQ(pixel(firstInk), kBlue & 0xFFFFFF);
        buttons(true, false);
    }
}

TEST_F(AnywhereTest, TheFrameSitsOnePixelRoundTheBoxWithItsHandleAndFontButtonInTheCorner)
{
    typingButton();
    click(box, {50, 55});
    FreeTextEdit* edit = f->textEditors[1];
    // The geometry is set by hand so that the figures below do not depend on the font;
    // selectTextBox then has to run again to lay the frame round it.
    edit->setGeometry(50, 40, 100, 30);
    f->selectTextBox(1);
    // The frame is the box grown by one pixel: 50 - 1 = 49, 100 + 2 = 102. Its right edge lies at
    // 49 + 102 = 151 and its bottom at 71, and the 21-pixel handle starts 10 before both, at (141,
    // 61). The font button starts 10 above the frame's top, 39 - 10 = 29.
    EXPECT_EQ(f->selectionOutline->geometry(), QRect(49, 39, 102, 32));
    EXPECT_EQ(f->resizeHandle->geometry(), QRect(141, 61, 21, 21));
    EXPECT_EQ(f->fontMenuButton->geometry(), QRect(141, 29, 21, 21));
    EXPECT_EQ(f->currentTextBox(), 1);

    // The menu opens beside the font button, placed on the page by the
    // painting box's figures.
    press(f->fontMenuButton, {5, 5});
    release(f->fontMenuButton, {5, 5});
    ASSERT_FALSE(f->floatingMenu->isHidden());
    EXPECT_EQ(f->floatingMenu->parentWidget(), f->paper);
    // The menu begins where the font button ends, 141 + 21 = 162, level with its top.
    EXPECT_EQ(f->floatingMenu->pos(), QPoint(162, 29));

    // On screen: a dotted blue outline and a dark blue handle.
    f->floatingMenu->hide();
    const QImage shot = screenshot(*f, QStringLiteral("free_text_frame"));
    const QRect outline = screenRect(f->selectionOutline);
    // One row of the outline, without its last 12 pixels: the font button overlaps the corner
    // there and would hide the dots.
    EXPECT_GT(countColour(shot, QRect(outline.topLeft(), QSize(outline.width() - 12, 1)), qRgb(0, 0, 255)), 20);
    EXPECT_GT(countColour(shot, QRect(outline.topLeft(), QSize(outline.width() - 12, 1)), qRgb(255, 255, 255)), 20)
        << "dotted, not solid";
    EXPECT_EQ(countColour(shot, screenRect(f->resizeHandle), qRgb(0, 0, 192)), 21 * 21);

    // Selecting again closes the menu.
    f->placeFloatingMenu();
    f->selectTextBox(1);
    EXPECT_TRUE(f->floatingMenu->isHidden());
}

TEST_F(AnywhereTest, TheHandleStaysInsideItsBoundsWhileItStretchesTheFrame)
{
    typingButton();
    click(box, {200, 200});
    FreeTextEdit* edit = f->textEditors[1];
    edit->setGeometry(200, 200, 100, 30);
    f->selectTextBox(1);
    const QPoint start = f->resizeHandle->pos();  // (291, 221)
    // The handle stops at (209, 209), which leaves a frame of 209 - 199 + 10 = 20 pixels each way.
    // To the right the paper is the limit, downwards the painting box, each less the handle's 21
    // pixels. The last case moves freely, from (291, 221) to (331, 246).
    struct Case {
        const char* name;
        QPoint by;
        QPoint handle;
    } cases[] = {
        {"up and left past the corner", {-500, -500}, {209, 209}},
        {"right past the painting box", {2000, 0}, {f->paper->width() - 21, start.y()}},
        {"down past the painting box", {0, 2000}, {start.x(), box->height() - 21}},
        {"a little", {40, 25}, start + QPoint(40, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->selectTextBox(1);
        ASSERT_EQ(f->resizeHandle->pos(), start);
        press(f->resizeHandle, {5, 5});
        drag(f->resizeHandle, QPoint(5, 5) + c.by);
        EXPECT_EQ(f->resizeHandle->pos(), c.handle);
        EXPECT_EQ(f->fontMenuButton->x(), c.handle.x());
        EXPECT_EQ(f->fontMenuButton->y(), 189) << "the font button only moves sideways";
        // The frame's corner lies 10 pixels into the handle. For the last case that gives a width
        // of 331 - 199 + 10 = 142 and a height of 246 - 199 + 10 = 57.
        EXPECT_EQ(f->selectionOutline->geometry(),
                  QRect(199, 199, c.handle.x() - 199 + 10, c.handle.y() - 199 + 10));
        EXPECT_EQ(edit->size(), QSize(100, 30)) << "the box follows the frame one move behind";
        release(f->resizeHandle, QPoint(5, 5) + c.by);
        EXPECT_EQ(edit->size(), f->selectionOutline->size() - QSize(2, 2)) << "and catches up at the release";
        // Puts the box back to its first size, so that selecting it in the next case brings the
        // handle to start again.
        edit->resize(100, 30);
    }
}

TEST_F(AnywhereTest, TheHandleFitsTheLargestFontThatFillsTheFrame)
{
    typingButton();
    click(box, {100, 100});
    FreeTextEdit* edit = f->textEditors[1];
    // The two ends of the range: a single letter stops at 143 however much room is left, and a
    // line far too long for a 20-pixel frame stops at 7 although it does not fit.
    struct Case {
        const char* name;
        QString text;
        QPoint drag;
        int size;
    } cases[] = {
        {"one letter in a large frame", QStringLiteral("A"), {600, 400}, 143},
        {"a long line in the smallest frame", QString(100, u'W'), {-600, -600}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->setText(c.text);
        edit->setGeometry(100, 100, 100, 30);
        // The first case leaves the box at size 143, so the size is set back before the next. look
        // returns a look to change, and setLook applies it.
        FreeTextLook look = edit->look();
        look.fontSize = kNewTextSize;
        edit->setLook(look);
        f->selectTextBox(1);
        press(f->resizeHandle, {5, 5});
        drag(f->resizeHandle, QPoint(5, 5) + c.drag);
        release(f->resizeHandle, QPoint(5, 5) + c.drag);
        EXPECT_EQ(edit->look().fontSize, c.size);
        EXPECT_FALSE(edit->untouched);
    }
    // The fit itself: the size found fits and one more does not.
    FreeTextLook look;
    const QSize frame(300, 80);
    const int size = largestFittingFontSize(look, QStringLiteral("Hello"), frame);
    // The size must lie strictly between the ends of the range; at either end "one more does not
    // fit" would prove nothing about the search.
    ASSERT_GT(size, 8);
    ASSERT_LT(size, 143);
    look.fontSize = size;
    EXPECT_LT(QFontMetrics(look.font()).height(), frame.height());
    EXPECT_LT(QFontMetrics(look.font()).horizontalAdvance(QStringLiteral("Hello")), frame.width());
    // One size larger must fail in height or in width. Both limits are strict: text exactly as
    // high or as wide as the frame counts as too large.
    look.fontSize = size + 1;
    const QFontMetrics bigger(look.font());
    EXPECT_TRUE(bigger.height() >= frame.height() || bigger.horizontalAdvance(QStringLiteral("Hello")) >= frame.width());
}

TEST_F(AnywhereTest, BoxesAndLabelsAreDraggedAndALabelLetGoIsEditedAgain)
{
    const int i = writeAt({100, 100}, QStringLiteral("Tree"));
    FreeTextEdit* edit = f->textEditors[i];
    const QPoint was = edit->pos();
    EXPECT_EQ(edit->width(), fittedTextBoxWidth(edit->look(), QStringLiteral("Tree")));

    // A drag with Shift, Ctrl or Alt moves nothing, and a press with Shift alone selects nothing.
    press(edit, {10, 10}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(f->selectionOutline->isHidden());
    // The keys are looked at on the move as well as on the press, so a drag begun earlier is held
    // still while one of them is down.
    for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        drag(edit, {40, 30}, Qt::LeftButton, held);
        EXPECT_EQ(edit->pos(), was);
    }
    release(edit, {40, 30});

    // A plain drag moves the box and its frame.
    press(edit, {10, 10});
    EXPECT_FALSE(f->selectionOutline->isHidden());
    drag(edit, {40, 30});
    // The box moves by the distance from the point where it was grabbed: (40, 30) less (10, 10) is
    // (30, 20).
    EXPECT_EQ(edit->pos(), was + QPoint(30, 20));
    EXPECT_EQ(f->selectionOutline->pos(), edit->pos() - QPoint(1, 1));
    release(edit, {40, 30});

    // Writing widens the box by the added letters; the frame follows.
    edit->setText(QStringLiteral("Trees"));
    EXPECT_EQ(edit->width(), fittedTextBoxWidth(edit->look(), QStringLiteral("Trees")));
    EXPECT_EQ(f->selectionOutline->width(), edit->width() + 2);

    // As a label it is dragged alone; let go, the box takes its place, selected but not focused.
    f->deselectItems();
    f->backToPainting();
    FreeTextLabel* label = f->textLabels[i];
    ASSERT_FALSE(label->isHidden());
    const QPoint labelWas = label->pos();
    press(label, {5, 5});
    drag(label, {65, 45});
    EXPECT_EQ(label->pos(), labelWas + QPoint(60, 40));
    // While the label is dragged the hidden box keeps its old place. The release carries the new
    // position over, so until then the two of a pair may differ.
    EXPECT_EQ(edit->pos(), labelWas) << "the box stays until the release";
    release(label, {65, 45});
    EXPECT_EQ(edit->pos(), labelWas + QPoint(60, 40));
    EXPECT_FALSE(edit->isHidden());
    EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(f->typingMode());
    EXPECT_FALSE(f->selectionOutline->isHidden());
    EXPECT_FALSE(edit->hasFocus());
}

TEST_F(AnywhereTest, TheFloatingMenuGivesTheBoxAFontOrAColourAndClosesOnTheChoice)
{
    typingButton();
    click(box, {100, 100});
    FreeTextEdit* edit = f->textEditors[1];
    ASSERT_TRUE(edit->untouched);
    // A choice hides both menu and frame, so the box is selected and the menu placed anew each
    // time. Buttons stand 28 pixels apart from x = 4; button 3 rests at (88, 116) and is drawn at
    // (90, 118) while pressed.
    auto chooseFont = [&](int index) {
        f->selectTextBox(1);
        f->placeFloatingMenu();
        QLabel* button = f->floatingMenu->fontButtons[index];
        press(button, {12, 12});
        EXPECT_EQ(button->pos(), QPoint(4 + index * 28 + 2, 118)) << "the pressed look";
        release(button, {12, 12});
        EXPECT_EQ(button->pos(), QPoint(4 + index * 28, 116));
        EXPECT_TRUE(f->floatingMenu->isHidden());
    };

    chooseFont(3);
    EXPECT_FALSE(edit->untouched) << "a choice keeps the placeholder on the page";
    EXPECT_TRUE(f->textBoxOnPage(1));
    EXPECT_TRUE(f->selectionOutline->isHidden());
    EXPECT_EQ(edit->look().fontName, QStringLiteral("Arial"));
    EXPECT_TRUE(edit->look().underline);
    EXPECT_TRUE(f->textLabels[1]->font().underline());
    // Choice 0 is Arial as well, without the line: a font choice sets the underline each time and
    // does not leave the previous one standing.
    chooseFont(0);
    EXPECT_FALSE(edit->look().underline);

    // stored is the name the look keeps; drawnBy is the family that QFontInfo reports as really
    // used on the label and on the menu's button. The two differ because the named fonts are
    // replaced when drawn.
    struct FontCase {
        int index;
        const char* stored;
        const char* drawnBy;
    } fonts[] = {{1, "Comic Sans MS", "Comic Neue"}, {2, "Times New Roman", "Liberation Serif"},
                 {4, "Arial Black", "Liberation Sans"}, {0, "Arial", "Liberation Sans"}};
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.stored);
        chooseFont(c.index);
        EXPECT_EQ(edit->look().fontName, QString::fromLatin1(c.stored));
        EXPECT_EQ(QFontInfo(f->textLabels[1]->font()).family(), QString::fromLatin1(c.drawnBy));
        EXPECT_EQ(QFontInfo(f->floatingMenu->fontButtons[c.index]->font()).family(), QString::fromLatin1(c.drawnBy));
    }
    // Arial and Arial Black are drawn by the same family here, so the weight is what sets them
    // apart.
    EXPECT_GE(QFontInfo(FreeTextLook{QStringLiteral("Arial Black")}.font()).weight(), QFont::Bold);
    EXPECT_EQ(edit->look().fontSize, kNewTextSize) << "size is left as it was";

    // Squares repeat every 28 pixels from 1, five to a row. (90, 90) is column 3 of row 3, the
    // nineteenth and last square. (118, 90) is the empty place after it and (25, 10) the gap
    // beside the first square; a press off the squares gives white.
    struct ColourCase {
        QPoint at;  // in the palette
        QRgb colour;
    } colours[] = {{{2, 2}, qRgb(255, 0, 0)},          {{1 + 4 * 28 + 10, 10}, qRgb(0, 0, 255)},
                   {{1 + 3 * 28 + 5, 85 + 5}, qRgb(0, 0, 192)}, {{1 + 4 * 28 + 5, 85 + 5}, qRgb(255, 255, 255)},
                   {{25, 10}, qRgb(255, 255, 255)}};
    for (const ColourCase& c : colours) {
        f->selectTextBox(1);
        f->placeFloatingMenu();
        // The colour is taken on the press, with no release needed, whereas a font button acts
        // when it is let go.
        press(f->floatingMenu->palette, c.at);
        EXPECT_EQ(edit->look().colour.rgb(), c.colour) << c.at.x() << "," << c.at.y();
        EXPECT_TRUE(f->floatingMenu->isHidden());
        EXPECT_EQ(f->textLabels[1]->palette().color(QPalette::WindowText).rgb(), c.colour);
    }
}

TEST_F(AnywhereTest, TheLabelShowsTheWordsExactlyWhereTheBoxWritesThem)
{
    const int i = writeAt({100, 100}, QStringLiteral("Hello <b>you</b>"));
    FreeTextEdit* edit = f->textEditors[i];
    FreeTextLook look = edit->look();
    look.colour = QColor(0, 0, 255);
    edit->setLook(look);
    // A selection and a caret are drawn by the editor but not by the label; either would add ink
    // and make the two bounds differ.
    edit->deselect();
    edit->clearFocus();  // no caret
    const QRect area(edit->pos(), QSize(edit->width(), edit->height()));
    const QImage editing = box->grab(area).toImage();
    f->deselectItems();
    ASSERT_FALSE(f->textLabels[i]->isHidden());
    const QImage shown = box->grab(area).toImage();
    // Both grabs cover the same area of the painting, so equal bounds mean the words do not shift
    // when the editor gives way to its label.
    const QRect inkEditing = inkBounds(editing, editing.rect()), inkShown = inkBounds(shown, shown.rect());
    EXPECT_GT(inkEditing.width(), 100) << "the markup is written out, not read";
    EXPECT_EQ(inkShown, inkEditing);
    EXPECT_EQ(f->textLabels[i]->text(), QStringLiteral("Hello <b>you</b>"));
}

// A box read from a document that holds exactly the placeholder is the
// child's: it is kept where an untouched new box would be freed.
TEST_F(AnywhereTest, AKeptBoxHoldingThePlaceholderSurvives)
{
    const int kept = f->addTextBoxAt(100, 100, true);
    ASSERT_EQ(kept, 1);
    EXPECT_FALSE(f->textEditors[kept]->hasFocus()) << "no focus";
    f->textEditors[kept]->setText(QStringLiteral("Abc"));
    // From here the text "Abc" no longer counts as an unused placeholder. Without this call the
    // next new box would free the pair and be given index 1 again.
    f->keepTextBox(kept);
    const int next = f->addTextBoxAt(300, 100, true);
    EXPECT_EQ(next, 2);
    f->textEditors[next]->setText(QStringLiteral("Abc"));  // no change of text: still a placeholder
    f->hideUnusedNewTextBoxes();
    // -1 matches no box, so no box is left out. The unused ones were freed just before, or box 2
    // would have got a label too.
    f->showLabelsExcept(-1);
    EXPECT_TRUE(f->textBoxOnPage(kept));
    EXPECT_EQ(f->textLabels[kept]->text(), QStringLiteral("Abc"));
    EXPECT_FALSE(f->textBoxOnPage(next)) << "one left untouched is freed";
}

TEST_F(AnywhereTest, ToolsAndTitleBarCommandsEndTheWriting)
{
    f->leftPanel->switchToPaintTools();
    writeAt({100, 100}, QStringLiteral("Cat"));
    ASSERT_TRUE(f->typingMode());
    // A swatch of the palette goes back to painting with the brush and shows the box as its label.
    const QRect swatch = f->leftPanel->paintTools->swatchRect(5);
    click(f->leftPanel->paintTools, swatch.center());
    EXPECT_FALSE(f->typingMode());
    EXPECT_EQ(ctx.program.currentTool, toolBrush);
    EXPECT_EQ(editorsShowing(), 0);
    EXPECT_TRUE(f->textBoxOnPage(1));

    // The felt pens' button leaves an open picture menu open.
    press(box, {300, 300}, Qt::RightButton);
    release(box, {300, 300}, Qt::RightButton);
    ASSERT_TRUE(f->pictureMenuShowing());
    click(f->leftPanel->showFeltPensButton, {5, 5});
    EXPECT_TRUE(f->pictureMenuShowing());

    // A title bar command first turns the box being written into its label.
    writeAt({400, 100}, QStringLiteral("Dog"));
    ASSERT_EQ(editorsShowing(), 1);
    desk.infos.clear();
    click(f->printButton, {5, 5});
    EXPECT_EQ(editorsShowing(), 0);
    EXPECT_TRUE(f->textBoxOnPage(2));
    EXPECT_FALSE(f->pictureMenuShowing());
    // The right button presses the title bar's buttons too.
    writeAt({400, 300}, QStringLiteral("Owl"));
    ASSERT_EQ(editorsShowing(), 1);
    press(f->printButton, {5, 5}, Qt::RightButton);
    release(f->printButton, {5, 5}, Qt::RightButton);
    EXPECT_EQ(editorsShowing(), 0);
    EXPECT_TRUE(f->textBoxOnPage(3));
}

TEST_F(AnywhereTest, APageWithThreeTextsAndTheFloatingMenuOpen)
{
    // A little painting: green grass and a yellow sun.
    {
        // Painted straight onto the image, which records no undo step. The inner block ends the
        // painter before the image is shown, and the box has to be told to redraw.
        QPainter p(&box->image());
        p.fillRect(QRect(0, box->height() - 90, box->width(), 90), QColor(90, 200, 90));
        p.setBrush(QColor(255, 214, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(box->width() - 110, 100), 55, 55);
    }
    box->update();
    struct Text {
        QPoint at;
        const char* words;
        int font;
        QRgb colour;
    } texts[] = {{{60, 90}, "My garden", 1, qRgb(192, 0, 192)},
                 {{90, 250}, "Flowers grow", 4, qRgb(255, 128, 0)},
                 {{120, 400}, "by Sam", 2, qRgb(0, 0, 128)}};
    for (const Text& t : texts) {
        // A click for the next text turns the one before into its label, so after the loop boxes 1
        // and 2 are labels and 3 is still open.
        const int i = writeAt(t.at, QString::fromLatin1(t.words));
        FreeTextLook look = f->textEditors[i]->look();
        look.fontName = FloatingTextMenu::fontChoices()[static_cast<std::size_t>(t.font)].name;
        look.colour = QColor(t.colour);
        look.fontSize = i == 1 ? 40 : 26;
        f->textEditors[i]->setLook(look);
    }
    // The last is being written, framed, with its menu open.
    const int last = f->currentTextBox();
    // The selection's highlight would cover the letters' own colour, which is counted below.
    f->textEditors[last]->deselect();
    f->selectTextBox(last);
    f->placeFloatingMenu();
    const QImage shot = screenshot(*f, QStringLiteral("anywhere_page"));

    // The first two are labels over the painting, in their colours.
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(f->textBoxOnPage(i));
        // Boxes count from 1 and texts from 0, hence i - 1. Smoothed edges blend with the
        // background, so a modest number of pixels in the exact colour is asked for.
        EXPECT_GT(countColour(shot, screenRect(f->textLabels[i]), texts[i - 1].colour), 30) << i;
    }
    EXPECT_GT(countColour(shot, screenRect(f->textEditors[last]), texts[2].colour), 30);
    // The menu: its palette's first square is red, and every square is in its colour.
    const QPoint palette = f->floatingMenu->palette->mapTo(f, QPoint(0, 0));
    const auto& colours = FloatingTextMenu::paletteColours();
    for (int n = 0; n < 19; ++n) {
        // Five squares to a row, 28 pixels apart, sampled 11 pixels in to stay clear of the gaps.
        // For n = 18 that is column 3 of row 3, at (96, 96) in the palette.
        const QPoint square = palette + QPoint(1 + (n % 5) * 28 + 11, 1 + (n / 5) * 28 + 11);
        EXPECT_EQ(shot.pixel(square), colours[static_cast<std::size_t>(n)].rgb()) << n;
    }
    // Each font button shows its letter.
    for (QLabel* button : f->floatingMenu->fontButtons) {
        // Two pixels are trimmed on each side so that a button's edge is not counted as part of
        // its letter.
        const QRect inside = screenRect(button).adjusted(2, 2, -2, -2);
        int dark = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 128;
        EXPECT_GT(dark, 15);
    }
}

}  // namespace

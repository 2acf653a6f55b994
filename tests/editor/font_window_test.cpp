/*
 * Drives the font window with simulated mouse and keyboard input, then checks both its own widgets
 * and what it leaves behind in text boxes, undo records and the stored font choice. Where the
 * window runs through openFontWindow or the editor's font button, a test first hands a lambda to
 * whenShown and then opens the window; the lambda plays the child's part while the window is up.
 * Tests of the list layout build a FontWindow directly and call showFittingSizes on it. The fake
 * desktop's context links the parts: it carries the current page object, the scripted dialogs, the
 * undo store and the font choice. A text box has to be set up before opening, because the window
 * is filled from it.
 */
#include "page_items/font_window.h"

#include "app/app_context.h"
#include "app/editors.h"
#include "editor/editor_window.h"
#include "editor/font_commands.h"
#include "page_items/page_widgets.h"
#include "shell/picture_image.h"
#include "support/fake_system.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

const QColor kGreen(0, 128, 0);
// An index into the size entries, not a point size: entry 0 is "8 ", entry 4 is "18", entry 6 is
// "28" and entry 12 is "72". A change in the order of the size list shifts this constant and the
// literal indexes in the tests below.
constexpr int k24 = 5;      // the size entry "24"
constexpr int kGreenPen = 2;

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2)); }
// Sends the press without a release. The size entries are picked with this, which holds them to
// making the choice on the press itself.
void press(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2)); }
void hover(QWidget* w)
{
    // Sent straight to the widget with no button held, so the hover does not depend on where the
    // real pointer is or on the window being on screen.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// What the child does in the window: 24 pt from the size list and the green pen.
void pick24AndGreen(FontWindow& f)
{
    click(f.sizeDropButton);
    press(f.sizeEntryLabels[k24]);
    // This leaves the font list open without a choice. The pen button pressed next has to close
    // it, and the box's font family has to come through unchanged.
    click(f.fontDropButton);  // a look at the fonts on the way
    click(f.penDropButton);
    click(f.penPictures[kGreenPen]);
}

class FontDialogTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    // Refers into desk, so desk must stay declared above it: members are initialised in the order
    // of their declaration.
    AppContext& ctx = *desk.ctx;

    // Text box i of the window: 300 x 200 px, "Hello", Arial 12 pt, black.
    TextItem* box(EditorWindow& window, int i)
    {
        TextItem* b = window.textBoxAt(i);
        // The step of 210 is the height of 200 plus a gap of 10, so the boxes do not overlap: box
        // 0 starts at y 10, box 1 at 220, box 2 at 430.
        b->setGeometry(10, 10 + 210 * i, 300, 200);
        b->setPlainText(QStringLiteral("Hello"));
        b->setFont(QFont(QStringLiteral("Arial"), 12));
        b->setTextColour(Qt::black);
        b->show();
        return b;
    }
    EditorWindow& editor(EditorType which, qint16 kind)
    {
        // Kind and current object are set before the window loads. The font button works on the
        // current text box, which is box 0 unless a test changes currentIndex afterwards.
        ctx.program.documentKind = kind;
        ctx.page.currentKind = ObjectKind::TextBox;
        ctx.page.currentIndex = 0;
        return loadEditor(ctx, which);
    }
    // The font window's next showing runs what on it.
    void whenShown(std::function<void(FontWindow&)> what)
    {
        // The cast is unchecked, so the name must belong to a FontWindow. The function itself is
        // copied into the script, but the callers' lambdas capture locals by reference, so the
        // window has to be shown before those locals go out of scope.
        ctx.dialogs.scriptAction(QStringLiteral("fontForm"),
                                 [what](QDialog& d) { what(static_cast<FontWindow&>(d)); });
    }
    int textSteps() const
    {
        // Records whose step is -99 are left out of the count. The comparison yields a bool, which
        // adds 1 for a match and 0 otherwise.
        int n = 0;
        for (const UndoStep& s : ctx.undo.records())
            n += s.step != -99 && s.kind == UndoKind::Text;
        return n;
    }
};

}  // namespace

// ---- Opening: the window filled from the box -----------------------------

TEST_F(FontDialogTest, OpensFilledFromTheBox)
{
    struct Case {
        double points;
        QColor colour;
        int penShown;  // -1: the black pen stays
        const char* sizeShown;
    };
    // 11 is a tie as well, between 10 and 12, and again goes to the smaller size. 100 lies above
    // the entry "96", which is then the nearest. The example text keeps the box's true size in
    // these cases; the size label alone shows the rounded one.
    const Case cases[] = {
        {13, kGreen, kGreenPen, "12"},              // as near to 12 as to 14: the smaller
        {11, QColor(255, 0, 0), 0, "10"},
        {8, QColor(10, 20, 30), -1, "8"},           // no pen of that colour; "8" without its space
        {100, QColor(0, 0, 255), 3, "96"},
    };
    EditorWindow& window = editor(EditorType::General, kindSimple);
    TextItem* b = box(window, 0);
    b->setPlainText(QStringLiteral("A & B and a long text after them"));
    // Changed before the window opens, so the fourth label shows that the names come from the
    // context's list and not from fixed texts.
    ctx.fonts.fontList[3] = QStringLiteral("Courier New");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        QFont f(QStringLiteral("Comic Sans MS"));
        f.setPointSizeF(c.points);
        b->setFont(f);
        b->setTextColour(c.colour);
        // Guards against a test that passes without testing: if the window were not shown, none of
        // the expectations inside the lambda would run.
        bool seen = false;
        whenShown([&](FontWindow& form) {
            seen = true;
            EXPECT_EQ(form.exampleLabel->text(), QStringLiteral("A & B and a long tex"));  // 20 characters, & as itself
            EXPECT_EQ(form.exampleLabel->font().family(), QStringLiteral("Comic Sans MS"));
            EXPECT_DOUBLE_EQ(form.exampleLabel->font().pointSizeF(), c.points);
            EXPECT_EQ(form.exampleColour(), c.colour);
            EXPECT_EQ(form.exampleLabel->pos(), QPoint(76, 64));
            EXPECT_EQ(form.chosenFontLabel->text(), QStringLiteral("Comic Sans MS"));
            EXPECT_EQ(form.sizeLabel->text(), QString::fromLatin1(c.sizeShown));
            // -1 is turned into the last pen, the black one. The chosen pen is then recognised by
            // comparing its picture, pixel for pixel, with that pen's picture in the list.
            const int pen = c.penShown < 0 ? FontWindow::kPenCount - 1 : c.penShown;
            EXPECT_EQ(form.chosenPenPicture->picture().toImage(), form.penPictures[pen]->picture().toImage());
            EXPECT_EQ(form.fontNameLabels[3]->text(), QStringLiteral("Courier New"));
            EXPECT_EQ(form.fontNameLabels[3]->font().family(), QStringLiteral("Courier New"));
            EXPECT_FALSE(form.applyToAllCheck->isVisibleTo(&form));  // a simple page offers no "All"
            EXPECT_FALSE(form.fontListOpen() || form.sizeListOpen() || form.penListOpen());
            click(form.cancelButton);
        });
        EXPECT_EQ(openFontWindow(ctx, *b), DialogAnswer::No);
        EXPECT_TRUE(seen);
        // The target is recorded even though the answer was No, while the window itself is
        // unloaded once it has been answered.
        EXPECT_EQ(ctx.fontChoice.fontTarget, b);
        EXPECT_FALSE(ctx.fontChoice.fontApplyToAll);
        EXPECT_FALSE(ctx.forms.isLoaded<FontWindow>());
    }
}

// Tests the rule in two steps: first with limits given by hand, then with the limit the window
// works out from a real box.
TEST_F(FontDialogTest, SizesOfferedAreThoseThatFitTheBox)
{
    struct Case {
        int limit;
        int lastShown;  // -1: none
        int scrollMaximum;
    };
    // The limit is inclusive: 72 still offers entry 12, "72", and 8 still offers entry 0. The
    // scroll maximum is the index of the last entry shown but does not drop below 1, so 39 gives
    // 8, while both 8 (entry 0) and 5 (no entry) give 1.
    const Case cases[] = {{39, 8, 8}, {5, -1, 1}, {8, 0, 1}, {97, 13, 13}, {72, 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        FontWindow form(ctx);
        showFittingSizes(form, c.limit);
        // isVisibleTo asks whether the entry would be visible if the column were. Plain isVisible
        // would be false for all of them here, since this window is not shown.
        for (int i = 0; i < FontWindow::kSizeCount; ++i)
            EXPECT_EQ(form.sizeEntryLabels[i]->isVisibleTo(form.sizeColumn), i <= c.lastShown) << i;
        EXPECT_EQ(form.sizeScrollBar->maximum(), c.scrollMaximum);
    }

    // A box whose one line first becomes too tall at some size offers up to two points below it.
    EditorWindow& window = editor(EditorType::General, kindSimple);
    TextItem* b = box(window, 0);
    b->resize(300, 60);
    // One point above the largest fitting size is the first that is too tall. If 30 were the
    // largest that fits, tooTall would be 31 and the entries up to 29 would be offered, so "28"
    // would be the last.
    const int tooTall = largestFittingSize(*b) + 1;
    // The two bounds keep the measured size within the range of the list. Outside it the
    // comparison below could hold for the whole list at once and say little about the limit.
    ASSERT_GT(tooTall, 8);
    ASSERT_LT(tooTall, 97);
    whenShown([&](FontWindow& form) {
        for (int i = 0; i < FontWindow::kSizeCount; ++i)
            EXPECT_EQ(form.sizeEntryLabels[i]->isVisibleTo(form.sizeColumn), form.sizeEntryNumber(i) <= tooTall - 2) << i;
    });
    openFontWindow(ctx, *b);
}

// ---- The lists -----------------------------------------------------------

TEST_F(FontDialogTest, SizeListOpensScrolledToTheChosenSize)
{
    struct Case {
        const char* label;
        int limit;  // sizes offered up to
        int scrolledTo;
    };
    const Case cases[] = {
        {"18", 97, 4},   // "18" at the top of the open list
        {"8", 97, 0},    // matches no entry exactly ("8 " has a space): the last place, the top
        {"72", 39, 8},   // the scroll bar reaches only the last size offered
        {"8 ", 97, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FontWindow form(ctx);
        showFittingSizes(form, c.limit);
        form.sizeLabel->setText(QString::fromLatin1(c.label));
        // Opening the list is what scrolls it, so the label and the offered sizes have to be in
        // place before this click.
        click(form.sizeLabel);
        EXPECT_TRUE(form.sizeListOpen());
        EXPECT_EQ(form.sizeScrollBar->value(), c.scrolledTo);
        // The scroll value is an entry index, not a pixel distance. The column is moved up by the
        // top of that entry, which brings the entry to the upper edge of the list.
        EXPECT_EQ(form.sizeColumn->y(), -FontWindow::sizeEntryTop(c.scrolledTo));
        click(form.sizeDropButton);
        EXPECT_FALSE(form.sizeListOpen());
    }

    // Dragging the bar moves the column with it; choosing "8 " keeps its space.
    FontWindow form(ctx);
    click(form.sizeDropButton);
    form.sizeScrollBar->setValue(10);
    EXPECT_EQ(form.sizeColumn->y(), -284);
    press(form.sizeEntryLabels[0]);
    EXPECT_EQ(form.sizeLabel->text(), QStringLiteral("8 "));
    // The trailing space stays in the label but must not disturb its reading as a number: "8 "
    // still gives 8 points.
    EXPECT_DOUBLE_EQ(form.exampleLabel->font().pointSizeF(), 8);
    EXPECT_FALSE(form.sizeListOpen());
    // The example stands centred after a size is chosen.
    EXPECT_NEAR(form.exampleLabel->geometry().center().x(), form.exampleArea->width() / 2, 1);
    // One pixel of tolerance covers the rounding of whole numbers. A label 10 pixels wide at x 0
    // in an area of width 10 has its QRect centre at 4, while half the width is 5.
    EXPECT_NEAR(form.exampleLabel->geometry().center().y(), form.exampleArea->height() / 2, 1);
}

TEST_F(FontDialogTest, AFewSmallSizesHangUnderTheirBoxAndCoverLessOfTheExample)
{
    FontWindow form(ctx);
    form.show();
    showFittingSizes(form, 97);
    EXPECT_EQ(form.sizeDropList->geometry(), QRect(152, 128, 175, 173)) << "every size: the whole list";
    EXPECT_FALSE(form.sizeScrollBar->isHidden());

    showFittingSizes(form, 28);  // 8 to 28, 166 pixels of entries
    // "18" is entry 4, which the whole list would scroll to its top. Choosing it here makes the
    // check that the column stays at 0 meaningful.
    form.sizeLabel->setText(QStringLiteral("18"));
    click(form.sizeLabel);
    ASSERT_TRUE(form.sizeListOpen());
    const QRect list = form.sizeDropList->geometry();
    // The short list keeps the right edge of the whole one: 260 + 67 and 152 + 175 both come to
    // 327. Its height of 166 is just under the 173 of the whole list, so the scroll bar is not
    // needed.
    EXPECT_EQ(list, QRect(260, 128, 67, 166)) << "as wide as its box, under it, as tall as its sizes";
    EXPECT_TRUE(form.sizeScrollBar->isHidden());
    EXPECT_EQ(form.sizeColumn->y(), 0) << "nothing to scroll: the small sizes stand from the top";
    for (int i = 0; i <= 6; ++i) {
        // An entry's geometry is relative to the column, and the column sits inside the list.
        // Adding the column's position gives list coordinates, in which the entry must lie wholly
        // inside the visible area.
        const QRect entry = form.sizeEntryLabels[i]->geometry().translated(form.sizeColumn->pos());
        EXPECT_TRUE(QRect(QPoint(0, 0), list.size()).contains(entry)) << i;
        const QLabel& label = *form.sizeEntryLabels[i];
        // Measured without the trailing space of "8 ", so only the visible digits have to fit the
        // narrower entry.
        EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.text().trimmed()), entry.width()) << i;
    }
    const QImage shot = screenshot(form, QStringLiteral("font_dialog_few_sizes"));
    EXPECT_EQ(shot.pixelColor(150, 200), QColor(Qt::white)) << "the example area left of the list shows";
    press(form.sizeEntryLabels[6]);
    EXPECT_EQ(form.sizeLabel->text(), QStringLiteral("28"));

    showFittingSizes(form, 97);
    EXPECT_EQ(form.sizeDropList->geometry(), QRect(152, 128, 175, 173)) << "and back to the whole list";
    // The same window has been through the narrow layout, so position, size and entry width must
    // all be set back when the larger limit returns.
    EXPECT_EQ(form.sizeEntryLabels[0]->width(), 156);
}

TEST_F(FontDialogTest, OneListOpenAtATime)
{
    FontWindow form(ctx);
    // Writes the state as three digits in the order font, size, pen. "010" means the size list is
    // open and the other two are closed, so one comparison also catches a list that failed to
    // close.
    auto open = [&] { return QString("%1%2%3").arg(form.fontListOpen()).arg(form.sizeListOpen()).arg(form.penListOpen()); };

    click(form.chosenFontLabel);
    EXPECT_EQ(open(), "100");
    hover(form.fontNameLabels[2]);
    // The names stand in rows 32 pixels high, so the third starts at 64; the bar lies one pixel
    // inside it, at 65.
    EXPECT_EQ(form.fontHighlightBar->pos(), QPoint(1, 65));
    click(form.sizeDropButton);
    EXPECT_EQ(open(), "010");
    hover(form.sizeEntryLabels[3]);
    EXPECT_EQ(form.sizeEntryLabels[3]->palette().color(QPalette::Window), QColor(192, 192, 255));
    // Moving to the next entry must also undo the colour of the one before. No leave event is
    // sent, so the change has to come from the hover on entry 4.
    hover(form.sizeEntryLabels[4]);
    EXPECT_EQ(form.sizeEntryLabels[3]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form.sizeEntryLabels[4]->palette().color(QPalette::Window), QColor(192, 192, 255));
    // The window's background leaves the size list open; the example area beside the text closes it.
    QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, QPoint(300, 60));
    EXPECT_EQ(open(), "010");
    QTest::mouseClick(form.exampleArea, Qt::LeftButton, Qt::NoModifier, QPoint(5, 150));
    EXPECT_EQ(open(), "000");

    click(form.chosenPenPicture);
    EXPECT_EQ(open(), "001");
    // The pen under the pointer is marked by taking its lid off. The loop also checks that the
    // other pens keep theirs.
    hover(form.penPictures[4]);
    for (int i = 0; i < FontWindow::kPenCount; ++i)
        EXPECT_EQ(form.penLids[i]->isVisibleTo(form.penDropList), i != 4) << i;
    // Opening the font list closes the pen list. The drop button pressed after it finds its own
    // list open and closes it, so the button works as a toggle.
    click(form.chosenFontLabel);
    EXPECT_EQ(open(), "100");
    click(form.fontDropButton);
    EXPECT_EQ(open(), "000");
}

// ---- Answers -------------------------------------------------------------

TEST_F(FontDialogTest, YesChangesTheBoxNoLeavesItUntouched)
{
    struct Case {
        EditorType window;
        qint16 kind;
        bool yes;
        bool changed;       // 24 pt green
        bool fitted;        // an over-full box shrinks to fit afterwards
        int undoSteps;
    };
    // On the general page one text step is there even after No, and Yes brings a second. The
    // leaflet also reaches two after No, because the fitting that follows changes the box.
    const Case cases[] = {
        {EditorType::General, kindSimple, true, true, false, 2},
        {EditorType::General, kindSimple, false, false, false, 1},
        {EditorType::Leaflet, kindLeaflet, false, false, true, 2},  // fits whatever the answer
        {EditorType::ComicStrip, kindComicStrip, true, true, false, 0},   // its scratch box, no undo
        {EditorType::ComicStrip, kindComicStrip, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << editorObjectName(c.window).toStdString() << (c.yes ? " Yes" : " No"));
        // Emptied for each row, so that the number of text steps does not include those of the row
        // before.
        ctx.undo.resetUndo(UndoStore::kDefaultLevels);
        EditorWindow& window = editor(c.window, c.kind);
        TextItem* b = nullptr;
        if (c.window == EditorType::ComicStrip) {
            // The window's scratch box: with no bubble yet the font works on it alone.
            b = window.findChild<TextItem*>(QStringLiteral("dumText"));
            ASSERT_NE(b, nullptr);
            b->setGeometry(0, 0, 300, 200);
            b->setPlainText(QStringLiteral("Hello"));
            b->setFont(QFont(QStringLiteral("Arial"), 12));
        } else {
            b = box(window, 0);
        }
        // The example is checked before the answer is given. It must already show 24 points in
        // green, while the box is judged only after the window has closed.
        whenShown([&](FontWindow& f) {
            pick24AndGreen(f);
            EXPECT_DOUBLE_EQ(f.exampleLabel->font().pointSizeF(), 24);
            EXPECT_EQ(f.exampleColour(), kGreen);
            click(c.yes ? f.okButton : f.cancelButton);
        });
        // Fifteen lines in 200 pixels leave about 13 pixels a line, too little at 12 points. The
        // size must therefore fall below 12 although the window was answered with No.
        if (c.fitted)
            b->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15"));
        click(window.fontButton);
        // Comparing two truth values tests both directions: a changed box must have exactly 24
        // points, and an unchanged one must not.
        EXPECT_EQ(b->font().pointSizeF() == 24, c.changed);
        EXPECT_EQ(b->textColour() == kGreen, c.changed);
        EXPECT_EQ(b->font().family(), QStringLiteral("Arial"));
        if (c.fitted) {
            EXPECT_LT(b->font().pointSizeF(), 12);
        } else if (!c.changed) {
            EXPECT_DOUBLE_EQ(b->font().pointSizeF(), 12);
        }
        EXPECT_EQ(textSteps(), c.undoSteps);
        unloadEditor(ctx, c.window);
        // No event loop runs between the rows, so deletions put off with deleteLater are delivered
        // by hand. A window waiting to be deleted would otherwise still exist while the next row
        // loads its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FontDialogTest, EnterAnswersThroughTheFocusedButtonAndTheDesktopsCloseIsNo)
{
    EditorWindow& window = editor(EditorType::General, kindSimple);
    TextItem* b = box(window, 0);
    const struct {
        const char* name;
        std::function<void(FontWindow&)> act;
        DialogAnswer answer;
        double size;  // the box's size afterwards
    } cases[] = {
        {"Enter on Yes", [](FontWindow& f) { QTest::keyClick(f.focusWidget(), Qt::Key_Return); }, DialogAnswer::Yes, 24},
        {"Enter on No",
         [](FontWindow& f) {
             // The focus is moved first, because Enter has to answer through the button that holds
             // it and not through a fixed default.
             f.cancelButton->setFocus();
             QTest::keyClick(f.cancelButton, Qt::Key_Return);
         },
         DialogAnswer::No, 12},
        {"Esc is not a way out, the desktop's close is No",
         [](FontWindow& f) {
             // A QDialog normally rejects on Esc, so a window still visible after the key shows
             // that this one holds it back. The close() that follows stands for the desktop's own
             // close.
             QTest::keyClick(&f, Qt::Key_Escape);
             EXPECT_TRUE(f.isVisible());
             f.close();
         },
         DialogAnswer::No, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row leaves the box at 24 points. Without this reset, a No that wrongly changed
        // the box could not be told from one that left it alone.
        b->setFont(QFont(QStringLiteral("Arial"), 12));
        bool closed = false;
        whenShown([&](FontWindow& f) {
            f.show();
            EXPECT_EQ(f.focusWidget(), f.okButton) << "Yes has the focus as the window opens";
            pick24AndGreen(f);
            c.act(f);
            // Read inside the script, right after the action, so it is the answer itself that has
            // to hide the window and not the clearing up after openFontWindow returns.
            closed = !f.isVisible();
        });
        EXPECT_EQ(openFontWindow(ctx, *b), c.answer);
        EXPECT_TRUE(closed);
        EXPECT_DOUBLE_EQ(b->font().pointSizeF(), c.size);
    }
}

// (The table runs its own font command; its tests hold that it offers All on a cell.)
TEST_F(FontDialogTest, AllSpreadsTheChoiceOnTheKindsThatOfferIt)
{
    struct Case {
        EditorType window;
        qint16 kind;
        bool offersAll;
    };
    const Case cases[] = {
        {EditorType::Postcard, kindPostcard, true},
        {EditorType::Circle, kindCircle, true},
        {EditorType::General, kindSimple, false},
        {EditorType::Leaflet, kindLeaflet, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(editorObjectName(c.window).toStdString());
        EditorWindow& window = editor(c.window, c.kind);
        QVector<TextItem*> boxes = {box(window, 0), box(window, 1), box(window, 2)};
        // The middle box is current, so All has to reach a box before it as well as one after it.
        // Where All is not offered, this box alone may change.
        ctx.page.currentIndex = 1;
        whenShown([&](FontWindow& f) {
            EXPECT_EQ(f.applyToAllCheck->isVisibleTo(&f), c.offersAll);
            pick24AndGreen(f);
            // Aimed near the left end, where a check box draws its mark, and not at the centre,
            // which may lie beyond the part that takes clicks. The guard skips it on kinds that
            // hide the box.
            if (f.applyToAllCheck->isVisibleTo(&f))
                QTest::mouseClick(f.applyToAllCheck, Qt::LeftButton, Qt::NoModifier, QPoint(8, 12));
            click(f.okButton);
        });
        click(window.fontButton);
        // The choice outlives the window: it is read from the context after the window has been
        // answered.
        EXPECT_EQ(ctx.fontChoice.fontApplyToAll, c.offersAll);
        const bool spreads = c.offersAll;
        for (int i = 0; i < boxes.size(); ++i) {
            const bool changed = i == 1 || spreads;
            EXPECT_EQ(boxes[i]->font().pointSizeF(), changed ? 24 : 12) << i;
            EXPECT_EQ(boxes[i]->textColour(), changed ? kGreen : QColor(Qt::black)) << i;
        }
        EXPECT_EQ(desk.system.busyPointerDepth, 0);  // the hourglass went back
        unloadEditor(ctx, c.window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FontDialogTest, ATextBoxTakesAChoiceTallerThanItselfAndNothingBeeps)
{
    // Every text box the program makes is multi-line: its editor fits it to its text afterwards.
    EditorWindow& window = editor(EditorType::General, kindSimple);
    TextItem* b = box(window, 0);
    b->resize(300, 20);
    whenShown([&](FontWindow& f) {
        showFittingSizes(f, 97);  // offer everything, so the too-tall choice can be made
        click(f.sizeDropButton);
        // Entry 12 is "72", far too tall for a box of 20 pixels. pick24AndGreen is not used here
        // because it would choose 24.
        press(f.sizeEntryLabels[12]);
        click(f.penDropButton);
        click(f.penPictures[kGreenPen]);
        click(f.okButton);
    });
    // Opened directly and not through the editor's font button, so the fitting seen with the
    // leaflet does not follow and the box keeps its 72 points.
    EXPECT_EQ(openFontWindow(ctx, *b), DialogAnswer::Yes);
    EXPECT_EQ(desk.system.beeps, 0);
    EXPECT_DOUBLE_EQ(b->font().pointSizeF(), 72);
    EXPECT_EQ(b->textColour(), kGreen);
}

// ---- What the child sees ---------------------------------------------------

TEST_F(FontDialogTest, DrawsTheWindowWithItsListsAndExample)
{
    // The pixel counts below depend on the shapes of the letters. The test stops here if Arial is
    // drawn with another font, instead of failing later on numbers that do not show the cause.
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    EditorWindow& window = editor(EditorType::Postcard, kindPostcard);
    TextItem* b = box(window, 0);
    b->setPlainText(QStringLiteral("My card"));
    b->setFont(QFont(QStringLiteral("Arial"), 18));
    // Filled while the window is up and examined after it has closed, so they are declared outside
    // the lambda.
    QImage closed, sizes, pens, fonts;
    whenShown([&](FontWindow& f) {
        f.show();
        f.animateButtons();
        // The pen is chosen before the first picture is taken, so the closed window already shows
        // the green example. From there each list is opened over the last one, which closes it.
        click(f.penDropButton);
        click(f.penPictures[kGreenPen]);
        closed = screenshot(f, QStringLiteral("font_dialog_closed"));
        click(f.sizeLabel);
        hover(f.sizeEntryLabels[5]);
        sizes = screenshot(f, QStringLiteral("font_dialog_sizes"));
        click(f.penDropButton);
        hover(f.penPictures[0]);
        pens = screenshot(f, QStringLiteral("font_dialog_pens"));
        click(f.fontDropButton);
        hover(f.fontNameLabels[2]);
        fonts = screenshot(f, QStringLiteral("font_dialog_fonts"));
        click(f.cancelButton);
    });
    openFontWindow(ctx, *b);
    // Checked first because the coordinates below are fixed; in a picture of another size they
    // could point at the wrong part or outside it.
    ASSERT_EQ(closed.size(), QSize(559, 317));

    auto count = [](const QImage& img, const QRect& area, auto match) {
        int n = 0;
        // QRect's bottom() and right() are the last row and column inside the area, hence <= in
        // both loops.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += match(img.pixelColor(x, y));
        return n;
    };
    // Builds a matcher that lets each channel differ by up to 39, since the smoothed edges of
    // letters are not drawn in the pure colour. For green (0, 128, 0) a pixel of (39, 167, 39)
    // still counts.
    auto near = [](QColor want) {
        return [want](QColor c) {
            return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40
                   && std::abs(c.blue() - want.blue()) < 40;
        };
    };
    // Title bar, frame, body, the white boxes of the closed lists and the example area.
    EXPECT_EQ(closed.pixelColor(300, 20), QColor(0, 0, 128));
    EXPECT_EQ(closed.pixelColor(0, 200), QColor(0, 0, 128));
    EXPECT_EQ(closed.pixelColor(2, 200), QColor(0, 0, 255));
    EXPECT_EQ(closed.pixelColor(440, 60), QColor(192, 192, 192));
    EXPECT_EQ(closed.pixelColor(14, 300), QColor(Qt::white));
    // The example "My card" in green 18 pt at (76, 64) of the example area; the chosen green pen.
    EXPECT_GT(count(closed, QRect(12 + 76, 144 + 64, 120, 30), near(kGreen)), 80);
    EXPECT_GT(count(closed, QRect(336, 102, 40, 16), near(kGreen)), 60);
    // The letter A and the font name in its own font.
    EXPECT_GT(count(closed, QRect(12, 36, 48, 48), near(Qt::black)), 300);
    EXPECT_GT(count(closed, QRect(16, 96, 100, 32), near(Qt::black)), 50);
    // The postcard offers "All".
    EXPECT_GT(count(closed, QRect(448, 100, 93, 25), near(Qt::black)), 20);

    // The size list open at "18": its first row holds "18", the next "24" highlighted.
    const QRect list(152, 128, 152, 171);
    EXPECT_EQ(sizes.pixelColor(list.left() + 5, list.top() + 5), QColor(Qt::white));
    EXPECT_GT(count(sizes, QRect(list.left(), list.top(), 152, 20), near(Qt::black)), 30);
    // The area holds 152 x 32 = 4864 pixels. More than 3000 must have the highlight colour, which
    // leaves room for the digits and the edges.
    EXPECT_GT(count(sizes, QRect(list.left(), list.top() + 20, 152, 32), near(QColor(192, 192, 255))), 3000);

    // The pen list: seven pens, the red one without its lid.
    EXPECT_GT(count(pens, QRect(336 + 56, 128, 16, 16), near(Qt::red)), 4);
    EXPECT_EQ(count(pens, QRect(336 + 56, 128 + 16, 16, 16), near(QColor(255, 255, 0))), 0);
    // Pens stand 16 pixels apart, so this is pen 3, the blue one, which still has its lid on.
    EXPECT_GT(count(pens, QRect(336 + 5, 128 + 16 * 3, 30, 16), near(Qt::blue)), 100);

    // The font list: five names, the third under the pointer with its blue-edged highlight.
    EXPECT_EQ(fonts.pixelColor(12 + 1, 128 + 65), QColor(0, 0, 255));
    EXPECT_EQ(fonts.pixelColor(12 + 200, 128 + 70), QColor(192, 192, 255));
    EXPECT_EQ(fonts.pixelColor(12 + 200, 128 + 20), QColor(Qt::white));
    // Each row is 32 pixels high and must hold dark pixels of its own, so a single missing name
    // fails under its index.
    for (int i = 0; i < FontWindow::kFontCount; ++i)
        EXPECT_GT(count(fonts, QRect(16, 128 + 32 * i, 200, 32), near(Qt::black)), 40) << i;
}

// The table as a child uses it: where its cells stand, rows and columns
// added and taken away (what they held comes back), the four buttons at
// their limits, the first press on a cell that only selects it, a cell's
// undo steps, and the title's placeholder.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/font_commands.h"
#include "editor/picture_menu.h"
#include "editor/undo_steps.h"
#include "kinds/table/table_editor.h"
#include "page_items/font_window.h"
#include "page_items/page_widgets.h"
#include "painting/webcam_dialog.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <QKeyEvent>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Each test starts with an open table of 6 columns and 4 rows. The helpers send mouse events
// straight to a widget, in that widget's own coordinates.
class TableTest : public EditorFixture {
protected:
    // Found in the context and not owned here. A test that starts another document has to look it
    // up again.
    TableEditor* table = nullptr;

    // A screen on which the fitted page is 1122 x 793 pixels.
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The screen's size must be set before the document starts, because the page is fitted to
        // it then.
        ctx.program.screenWidthPx = 1309;
        ctx.program.screenHeightPx = 898;
        startNewDocument(ctx, kindTable);
        table = static_cast<TableEditor*>(findEditor(ctx, EditorType::Table));
        ASSERT_NE(table, nullptr);
        // Qt gives the keyboard focus only within the active window, and several tests ask
        // hasFocus() of a cell's text.
        QApplication::setActiveWindow(table);
    }

    // Found by object name, which gives null when no child of that type has it; the tests use the
    // result unchecked.
    PictureImage* button(const char* name) const { return table->findChild<PictureImage*>(QString::fromLatin1(name)); }
    QWidget* bar(const char* name) const { return table->findChild<QWidget*>(QString::fromLatin1(name)); }

    // The last two arguments are the button that changed and the buttons held down. A move changes
    // none but holds the left one, and after a release none is held.
    void press(QWidget* w, QPoint p) { sendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void drag(QWidget* w, QPoint p) { sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QWidget* w, QPoint p) { sendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    // On a cell that is not yet current this only selects it. A test that wants paint there has to
    // stroke twice or make the cell current first.
    void stroke(QWidget* w)
    {
        press(w, QPoint(10, 10));
        drag(w, QPoint(60, 40));
        release(w, QPoint(60, 40));
    }
    void click(PictureImage* b)
    {
        sendMouse(b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        sendMouse(b, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    }
    // Gives a widget's corner on the page, so that it can be compared with the numbers of
    // TableGeometry whatever widgets lie between.
    QPoint onPaper(QWidget* w) const { return w->mapTo(table->paper, QPoint(0, 0)); }
};

}  // namespace

TEST_F(TableTest, ANewTableHasSixColumnsOfFourRowsAndItsCurrentCellFramed)
{
    // All the numbers below follow from this page size, so the test stops here when the page is
    // fitted differently.
    ASSERT_EQ(table->paper->size(), QSize(1122, 793));
    EXPECT_EQ(table->columnCount(), 6);
    EXPECT_EQ(table->rowCount(), 4);
    const TableGeometry& g = table->geometry();
    EXPECT_EQ(g.margin, 38);
    EXPECT_EQ(g.top, 114);
    EXPECT_EQ(g.cellWidth, 174);
    EXPECT_EQ(g.cellHeight, 160);
    EXPECT_EQ(table->cellText(0, 0)->height(), 52);
    EXPECT_EQ(table->cellPicture(0, 0)->height(), 106);
    EXPECT_EQ(onPaper(table->cellPicture(0, 0)), QPoint(39, 115));
    EXPECT_EQ(onPaper(table->cellText(0, 0)), QPoint(39, 221));
    // The frame's bars overlap the current cell's edges by a pixel outwards.
    ASSERT_EQ(table->currentCell(), (TableCellPlace{0, 0}));
    // The cell covers x 38 to 211 and y 114 to 273. Each bar is two pixels thick and straddles an
    // edge: the left one covers x 37 and 38, the right one 211 and 212. The lengths are the cell's
    // 174 and 160 plus 2.
    EXPECT_EQ(bar("selTBL")->geometry(), QRect(37, 113, 2, 162));
    EXPECT_EQ(bar("selTBR")->geometry(), QRect(211, 113, 2, 162));
    EXPECT_EQ(bar("selTBT")->geometry(), QRect(37, 113, 176, 2));
    EXPECT_EQ(bar("selTBB")->geometry(), QRect(37, 273, 176, 2));
    EXPECT_EQ(table->titleBox()->toPlainText(), QStringLiteral("Title"));
    EXPECT_EQ(table->titleBox()->geometry(), QRect(1122 / 4, 38, 1122 / 2, 33));
    EXPECT_TRUE(ctx.page.currentKind == ObjectKind::Table);
    EXPECT_TRUE(table->cellText(0, 0)->hasFocus());
}

TEST_F(TableTest, ColumnsTakenAwayComeBackWithWhatTheyHeld)
{
    QImage red(table->cellPicture(1, 4)->size(), QImage::Format_RGB32);
    red.fill(Qt::red);
    table->cellPicture(1, 4)->setImage(red);
    table->cellText(1, 5)->setPlainText(QStringLiteral("dog"));
    // Only the first cell of row 2 gets the small font, so a new cell of that row can be told from
    // one that took the usual size.
    QFont small = table->cellText(0, 0)->font();
    small.setPointSizeF(8);
    table->cellText(2, 0)->setFont(small);

    // resizeTable takes the columns first and then the rows, while cellPicture and cellText take
    // the row first. Here columns 4 and 5 go, and with them the red picture and the word.
    table->resizeTable(4, 4);
    EXPECT_EQ(table->cellPicture(1, 4), nullptr) << "outside the grid";
    // The cell's widget is hidden and not deleted, which is how its content can come back;
    // cellPicture answers null for it all the same.
    EXPECT_TRUE(table->findChild<PictureBox*>(QStringLiteral("cellPic1_4"))->isHidden());
    table->resizeTable(6, 4);
    EXPECT_EQ(table->cellPicture(1, 4)->image().pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(table->cellText(1, 5)->toPlainText(), QStringLiteral("dog"));

    // A never-used cell is empty, with its row's first cell's font.
    table->resizeTable(7, 4);
    EXPECT_TRUE(table->cellText(2, 6)->toPlainText().isEmpty());
    EXPECT_TRUE(isBlank(table->cellPicture(2, 6)->image().copy(0, 0, 20, 20)));
    EXPECT_EQ(table->cellText(2, 6)->font().pointSizeF(), 8);
}

TEST_F(TableTest, TheButtonsStopAtTwoAndTwelveAndTakingAwayTheCurrentColumnMovesTheFrame)
{
    // The last column of the last row, so the removal takes the current cell's place away and the
    // frame has to move one column to the left.
    table->makeCellCurrent(3, 5);
    click(button("remColBut"));
    EXPECT_EQ(table->columnCount(), 5);
    EXPECT_EQ(table->currentCell(), (TableCellPlace{3, 4}));
    // Reads the geometry after the click, because five columns are wider than six: 1046 / 5 gives
    // 209, and the bar stands at 4 * 209 + 38 - 1 = 873.
    EXPECT_EQ(bar("selTBL")->x(), 4 * table->geometry().cellWidth + table->geometry().margin - 1);

    // One step short of both limits, 12 columns and 2 rows, so that a single click on either
    // button reaches its limit.
    table->resizeTable(11, 3);
    click(button("addColBut"));
    EXPECT_EQ(table->columnCount(), 12);
    EXPECT_TRUE(button("addColBut")->isHidden());
    EXPECT_FALSE(button("remColBut")->isHidden());
    click(button("remRowBut"));
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_TRUE(button("remRowBut")->isHidden());
    EXPECT_FALSE(button("addRowBut")->isHidden());
    click(button("addRowBut"));
    EXPECT_EQ(table->rowCount(), 3);
    // Rows are named from 0, so this is the third row, which was taken away above and must be
    // showing again.
    EXPECT_FALSE(table->findChild<QWidget*>(QStringLiteral("tableRow2"))->isHidden());
}

TEST_F(TableTest, TheFirstPressOnACellOnlySelectsItAndItsStepsUndo)
{
    PictureBox* cell = table->cellPicture(1, 2);
    const int stepsBefore = ctx.undo.currentStep;
    stroke(cell);
    EXPECT_EQ(table->currentCell(), (TableCellPlace{1, 2}));
    EXPECT_TRUE(isBlank(cell->image().copy(0, 0, cell->width(), cell->height()))) << "the selecting press paints nothing";
    EXPECT_EQ(ctx.undo.currentStep, stepsBefore + 1) << "one cell step, of the picture before painting";

    // The cell is current by now, so the same stroke paints. One undo then has to give the blank
    // picture that the selecting press kept.
    stroke(cell);
    EXPECT_FALSE(isBlank(cell->image().copy(0, 0, cell->width(), cell->height())));
    undoOnWindow(ctx, *table);
    EXPECT_TRUE(isBlank(cell->image().copy(0, 0, cell->width(), cell->height())));
    redoOnWindow(ctx, *table);
    EXPECT_FALSE(isBlank(cell->image().copy(0, 0, cell->width(), cell->height())));
}

TEST_F(TableTest, ACellStepOutsideTheGridPutsNothingBack)
{
    PictureBox* cell = table->cellPicture(0, 5);
    stroke(cell);  // selects, and keeps the blank picture
    stroke(cell);  // paints, and keeps the painting
    // copy() makes a picture of its own, which later changes to the cell cannot reach.
    const QImage painted = cell->image().copy();
    table->resizeTable(4, 4);
    // The step belongs to column 5, which is outside the grid now. Had it been put back into the
    // hidden cell, the blank picture would show once the columns return.
    undoOnWindow(ctx, *table);
    table->resizeTable(6, 4);
    EXPECT_EQ(table->cellPicture(0, 5)->image(), painted) << "the step of column 5 restored nothing at 4 columns";
}

TEST_F(TableTest, OnlyThePlaceholderTitleIsClearedByAClick)
{
    struct Case {
        const char* title;
        const char* afterClick;
    };
    // The placeholder is matched exactly: another case or a space at the end makes it the child's
    // own title, which a click must leave alone.
    const Case cases[] = {{"Title", ""}, {"title", "title"}, {"Title ", "Title "}, {"", ""}};
    for (const Case& c : cases) {
        table->titleBox()->setPlainText(QString::fromLatin1(c.title));
        // The turn before left the title as the current object. Without setting it back, the check
        // at the end of the loop would hold without the click doing anything.
        ctx.page.currentKind = ObjectKind::Table;
        // A QTextEdit gets its mouse events through its viewport, so the click is sent there.
        press(table->titleBox()->viewport(), QPoint(5, 5));
        release(table->titleBox()->viewport(), QPoint(5, 5));
        EXPECT_EQ(table->titleBox()->toPlainText(), QString::fromLatin1(c.afterClick)) << c.title;
        EXPECT_TRUE(ctx.page.currentKind == ObjectKind::Title);
    }
}

TEST_F(TableTest, LooksLikeATableWithItsCurrentCellFramed)
{
    ctx.program.screenWidthPx = 1024;
    ctx.program.screenHeightPx = 768;
    // The new screen size counts only for a document started after it, so the table is opened
    // again and looked up again.
    startNewDocument(ctx, kindTable);
    table = static_cast<TableEditor*>(findEditor(ctx, EditorType::Table));
    table->titleBox()->setPlainText(QStringLiteral("Our pets"));
    table->cellText(0, 0)->setPlainText(QStringLiteral("cat"));
    PictureBox* cell = table->cellPicture(1, 1);
    stroke(cell);
    ctx.paint.paintColour = 0x0000FF;  // red, red in the low byte
    stroke(cell);
    const QImage shot = screenshot(*table, QStringLiteral("table_painted_cell"));
    // The screenshot shows the whole window, so the page's corner in it is added to each point on
    // the page.
    const QPoint paper = table->paper->mapTo(table, QPoint(0, 0));
    const TableGeometry& g = table->geometry();
    // The frame's blue bars round cell (1, 1), the grid's frame colour between other cells.
    const QPoint leftBar = paper + QPoint(g.margin + g.cellWidth, g.top + g.cellHeight + g.cellHeight / 2);
    EXPECT_EQ(QColor(shot.pixel(leftBar)), QColor(0, 0, 192));
    // On the line between columns 2 and 3, near the foot of row 2. It is clear of cell (1, 1),
    // whose blue bars would cover the grid's colour.
    const QPoint grid = paper + QPoint(g.margin + 3 * g.cellWidth, g.top + 3 * g.cellHeight - 20);
    EXPECT_EQ(QColor(shot.pixel(grid)), ctx.settings.frameColour());

    table->resizeTable(8, 4);
    const QImage wide = screenshot(*table, QStringLiteral("table_eight_columns"));
    EXPECT_EQ(QColor(wide.pixel(paper + QPoint(g.margin + 8 * table->geometry().cellWidth - 1, g.top + 40))),
              ctx.settings.frameColour());
}

TEST_F(TableTest, APhotoGoesOverTheCurrentCellsDrawingAsItsOwnSteps)
{
    // The photo goes to the current cell, so the cell is chosen before the command.
    table->makeCellCurrent(2, 3);
    PictureBox* cell = table->cellPicture(2, 3);
    ctx.dialogs.scriptAction(QStringLiteral("webCamForm"),
                             [](QDialog& d) { static_cast<WebcamDialog&>(d).okButton->click(); });
    ASSERT_FALSE(ctx.undo.undoVisible());
    const int stepsBefore = ctx.undo.lastStep;
    table->webcamCommand();
    EXPECT_EQ(cell->importTag, QStringLiteral("webcampic"));
    EXPECT_EQ(ctx.undo.lastStep, stepsBefore + 2) << "the cell before the photo, then with it";
    // The photo was framed to the cell's shape: it covers the whole cell.
    const QImage shown = cell->image().copy(0, 0, cell->width(), cell->height());
    // Two opposite corners, one pixel in from the edge: a photo with white bands at the sides or
    // above and below would show white here.
    EXPECT_NE(shown.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_NE(shown.pixel(cell->width() - 2, cell->height() - 2), qRgb(255, 255, 255));
    // The last step holds the cell with its photo, so going back one step gives the cell as it was
    // before.
    undoOnWindow(ctx, *table);
    EXPECT_TRUE(isBlank(cell->image().copy(0, 0, cell->width(), cell->height())));
}

TEST_F(TableTest, CtrlVPastesAPictureIntoTheCurrentCellEvenWithItsTextFocused)
{
    PictureBox* cell = table->cellPicture(1, 1);
    stroke(cell);  // the press that selects the cell keeps its picture as it was
    // With the focus in the text, Ctrl+V would belong to the text; the test means something only
    // when that is so.
    ASSERT_TRUE(table->cellText(1, 1)->hasFocus());
    QImage green(cell->size(), QImage::Format_RGB32);
    green.fill(Qt::green);
    desk.system.clipboard = green;

    QKeyEvent ctrlAltC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    // False tells that the window did not take the key, so it goes on to the widget with the
    // focus.
    EXPECT_FALSE(table->editorKeyDown(ctrlAltC)) << "only Ctrl alone copies";
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(table->editorKeyDown(ctrlV));
    EXPECT_EQ(cell->image().pixel(cell->width() / 2, cell->height() / 2), qRgb(0, 255, 0));
    EXPECT_TRUE(table->cellText(1, 1)->toPlainText().isEmpty());
    // The paste is a step of the cell.
    undoOnWindow(ctx, *table);
    EXPECT_TRUE(isBlank(cell->image().copy(0, 0, cell->width(), cell->height())));

    // Only text on the clipboard: the key goes on to the cell's text.
    desk.system.clipboard = QImage();
    EXPECT_FALSE(table->editorKeyDown(ctrlV));
}

TEST_F(TableTest, TheFontButtonGivesACellItsFontOnYesAndEveryCellWithAll)
{
    // Prepares the answer to one font window, so it is called again before each press of the font
    // button. It sets 10 points on the example text, which is the font the window hands over.
    const auto chooseFont = [this](bool all) {
        ctx.dialogs.scriptAction(QStringLiteral("fontForm"), [all](QDialog& d) {
            auto& f = static_cast<FontWindow&>(d);
            QFont font = f.exampleLabel->font();
            font.setPointSizeF(10);
            f.exampleLabel->setFont(font);
            // isVisibleTo asks whether the box would show along with its window, so the answer
            // does not depend on the window being on the screen.
            EXPECT_TRUE(f.applyToAllCheck->isVisibleTo(&f)) << "a cell's font window offers All";
            if (all) {
                const QPoint middle(8, f.applyToAllCheck->height() / 2);  // on the box itself
                sendMouse(f.applyToAllCheck, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
                sendMouse(f.applyToAllCheck, QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
                EXPECT_TRUE(f.applyToAllCheck->isChecked());
            }
            f.okButton->click();
        });
    };
    table->makeCellCurrent(0, 1);
    const int stepsBefore = ctx.undo.lastStep;
    chooseFont(false);
    fontButtonReleased(ctx, *table);
    EXPECT_EQ(table->cellText(0, 1)->font().pointSizeF(), 10);
    // The neighbour keeps its size of 14.25, which shows that without All only the current cell
    // changed.
    EXPECT_EQ(table->cellText(0, 2)->font().pointSizeF(), 14.25);
    EXPECT_EQ(ctx.undo.lastStep, stepsBefore) << "no undo step";

    // With All, every cell in use takes the font.
    chooseFont(true);
    fontButtonReleased(ctx, *table);
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            EXPECT_EQ(table->cellText(r, c)->font().pointSizeF(), 10) << r << "," << c;

    // The title takes its font whatever the answer, with no step either;
    // it alone takes it, so All is not offered there.
    press(table->titleBox()->viewport(), QPoint(5, 5));
    ctx.dialogs.scriptAction(QStringLiteral("fontForm"), [](QDialog& d) {
        auto& f = static_cast<FontWindow&>(d);
        EXPECT_FALSE(f.applyToAllCheck->isVisibleTo(&f));
        // Cancel is pressed on purpose: the title's height below is still worked out anew, 0.75 *
        // 76 = 57 against the 33 it starts with.
        f.cancelButton->click();
    });
    fontButtonReleased(ctx, *table);
    EXPECT_EQ(ctx.undo.lastStep, stepsBefore);
    EXPECT_EQ(table->titleBox()->height(), static_cast<int>(0.75 * (114 - 38)));
}

TEST_F(TableTest, ThePictureMenuClosesOnThePressOfNewButNotOnThePressOfOpenOrMinimise)
{
    PictureBox* cell = table->cellPicture(0, 0);
    const auto menuOpen = [this] { return table->pictureMenu->isVisible(); };
    table->showPictureMenu(cell, QPoint(20, 20));
    ASSERT_TRUE(menuOpen());
    // A press without a release, so that the closing can be pinned to the press itself.
    sendMouse(button("NewBut"), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(menuOpen()) << "New closes it as it is pressed";

    table->showPictureMenu(cell, QPoint(20, 20));
    sendMouse(button("openBut"), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(menuOpen()) << "Open leaves it until it is released";
    // Shown again so that this check starts from an open menu, whatever the press on Open led to.
    // Minimise gets a whole click, since it must leave the menu open at its release too.
    table->showPictureMenu(cell, QPoint(20, 20));
    sendMouse(button("MinBut"), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    sendMouse(button("MinBut"), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(menuOpen()) << "Minimise leaves it";
    // The menu is still open from the lines above, so it is this press that closes it.
    sendMouse(button("showFeltsBut"), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(menuOpen()) << "the felt pens' switch closes it as it is pressed";
}

TEST_F(TableTest, TheTitleAndACellTakeAtMostTwoHundredTypedCharacters)
{
    for (QTextEdit* text : {static_cast<QTextEdit*>(table->titleBox()), static_cast<QTextEdit*>(table->cellText(0, 0))}) {
        // One short of the limit, so that the first key must be taken and the second refused.
        text->setPlainText(QString(199, u'a'));
        // setPlainText leaves the cursor at the start; the keys are meant for the end of the text.
        text->moveCursor(QTextCursor::End);
        QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QApplication::sendEvent(text, &b);
        EXPECT_EQ(text->toPlainText().size(), 200);
        QKeyEvent c(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
        QApplication::sendEvent(text, &c);
        EXPECT_EQ(text->toPlainText().size(), 200) << "the 201st is not taken";
        // The text is full at this point. The limit must hold back typed characters and still let
        // a deleting key through: 200 becomes 199.
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(text, &back);
        EXPECT_EQ(text->toPlainText().size(), 199) << "deleting still works";
    }
}

TEST_F(TableTest, AFeltPenColoursTheWholeCellTextOnlyWhenSomeOfItIsSelected)
{
    table->makeCellCurrent(0, 2);
    TextItem* text = table->cellText(0, 2);
    text->setPlainText(QStringLiteral("a red dog"));
    ctx.paint.paintColour = 0x0000FF;  // red, red in the low byte
    table->feltColourChanged();
    EXPECT_EQ(text->textColour(), QColor(Qt::black)) << "nothing selected";
    // textCursor() gives a copy, so the selection takes effect only when it is set back. Positions
    // 2 to 5 hold the word "red".
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    table->feltColourChanged();
    // textColour() is asked of the whole item: selecting one word is enough to colour all of the
    // text.
    EXPECT_EQ(text->textColour(), QColor(Qt::red));
}

TEST_F(TableTest, APressOnTheWindowBackgroundClosesThePictureMenu)
{
    table->showPictureMenu(table->cellPicture(0, 0), QPoint(20, 20));
    ASSERT_TRUE(table->pictureMenu->isVisible());
    // Sent to the window itself and not to a child, near its lower edge, so that no button or cell
    // takes the press first.
    sendMouse(table, QEvent::MouseButtonPress, QPoint(table->width() - 200, table->height() - 10), Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_FALSE(table->pictureMenu->isVisible());
}

TEST_F(TableTest, SprayParticlesStayInTheirOwnCellAndTheirTrailBelongsToItsStep)
{
    table->makeCellCurrent(1, 1);
    PictureBox* sprayed = table->cellPicture(1, 1);
    PictureBox* next = table->cellPicture(2, 3);
    const auto shown = [](PictureBox* cell) { return cell->image().copy(0, 0, cell->width(), cell->height()); };
    // The cell was made current above, so the first press already sprays and is not used up by
    // selecting.
    selectPaintTool(ctx, toolParticleSpray);
    press(sprayed, QPoint(40, 50));
    for (int x = 44; x <= 80; x += 4)
        drag(sprayed, QPoint(x, 50));
    release(sprayed, QPoint(80, 50));
    EXPECT_EQ(ctx.paintEngine.particles().spray().owner(), 101) << "row 1, column 1";
    // The test calls the timer's function itself, so the particles move by a set number of steps
    // and not by the clock.
    for (int i = 0; i < 5; ++i)
        table->particleTimerTick();
    // Without particles still in flight the rest of the test would prove nothing, so it stops
    // here.
    ASSERT_GT(ctx.paintEngine.particles().spray().liveCount(), 0);

    // Another cell becomes current while the particles still fly.
    press(next, QPoint(20, 20));
    release(next, QPoint(20, 20));
    ASSERT_EQ(table->currentCell(), (TableCellPlace{2, 3}));
    // Taken after the other cell became current: from here on the sprayed cell must not change,
    // neither by the ticks below nor by the undo at the end.
    const QImage sprayedThen = shown(sprayed);
    for (int i = 0; i < 200; ++i)
        table->particleTimerTick();
    EXPECT_EQ(ctx.paintEngine.particles().spray().liveCount(), 0) << "a new cell stops them";
    EXPECT_TRUE(isBlank(shown(next))) << "no particle lands in the new cell";
    EXPECT_EQ(shown(sprayed), sprayedThen) << "nor goes on in the old one";
    screenshot(*table, QStringLiteral("table_spray_stays_in_its_cell"));

    // The trail drawn after the release belongs to the sprayed cell's step:
    // undoing the selection of the new cell leaves the sprayed cell whole.
    undoOnWindow(ctx, *table);
    EXPECT_EQ(shown(sprayed), sprayedThen);
    EXPECT_TRUE(isBlank(shown(next)));
}

TEST_F(TableTest, BiggerGrowsTheTitleIntoTheRoomAboveTheRowsAndSmallerStepsToWholeSizes)
{
    TextItem* title = table->titleBox();
    // The click makes the title the current object, which the two size buttons then act on. It
    // also clears the placeholder, so the text is set afterwards.
    press(title->viewport(), QPoint(5, 5));
    release(title->viewport(), QPoint(5, 5));
    title->setPlainText(QStringLiteral("Our pets"));
    ASSERT_EQ(title->font().pointSizeF(), 20.25);
    for (int i = 0; i < 3; ++i)
        click(button("MakeTextBiggerBut"));
    // 0.9 * 76 is 68.4, cut to 68. The font grows from 20.25 by three times 2 to 26.25.
    EXPECT_EQ(title->height(), static_cast<int>(0.9 * (114 - 38))) << "0.9 of the room above the rows";
    EXPECT_EQ(title->font().pointSizeF(), 26.25) << "three steps of 2 points, each fitting";
    screenshot(*table, QStringLiteral("table_bigger_title"));
    click(button("MakeTextSmallerBut"));
    EXPECT_EQ(title->font().pointSizeF(), 24) << "24.25 to the whole 24";

    // A cell steps down to a whole size, halves to the even one, never below 8.
    struct Case {
        double size;
        double smaller;
    };
    // Two points are taken off and the rest rounded: 14.25 gives 12.25 and so 12, 10.5 gives 8.5
    // and so 8, 11.5 gives 9.5 and so 10. From 9 the result would be 7, which the lower limit
    // raises to 8.
    const Case cases[] = {{14.25, 12}, {10.5, 8}, {11.5, 10}, {9, 8}};
    table->makeCellCurrent(2, 2);
    TextItem* cell = table->cellText(2, 2);
    for (const Case& c : cases) {
        // The size is set afresh for each case, so none depends on the step before it.
        QFont font = cell->font();
        font.setPointSizeF(c.size);
        cell->setFont(font);
        click(button("MakeTextSmallerBut"));
        EXPECT_EQ(cell->font().pointSizeF(), c.smaller) << c.size;
    }
}

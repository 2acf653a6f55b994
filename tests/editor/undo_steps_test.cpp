/*
 * Checks the numbered steps of the undo store and the walks that the General, comic strip, leaflet
 * and circle editors make over them. A step holds the state at the moment of recording, so the
 * first record is the baseline that a later undo returns to. Undo lowers currentStep and applies
 * the step it lands on, redo raises it again, and lastStep marks where redo ends. The fixture
 * opens a General editor on a fake desktop and empties the store, so a test can compare step
 * numbers, slots, boxes and the two buttons from a known start.
 */
#include "editor/undo_steps.h"

#include "app/app_context.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "kinds/table/table_editor.h"
#include "page_items/drag_handles.h"
#include "shell/draw_helpers.h"
#include "shell/picture_image.h"
#include "support/fake_system.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class UndoTest : public ::testing::Test {
protected:
    // The order of these members matters: ctx refers into desk and store into ctx, and members are
    // initialised in the order they are declared.
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    UndoStore& store = ctx.undo;
    GeneralEditor* f = nullptr;

    void SetUp() override
    {
        ctx.program.documentKind = kindLayouts;
        f = &static_cast<GeneralEditor&>(showEditor(ctx, EditorType::General));
        f->pictureBoxAt(0)->setGeometry(10, 10, 40, 30);
        f->pictureBoxes[0]->clearPicture();
        f->pictureBoxes[0]->show();
        // The reset comes last, so the tests count from step 1 whatever the lines above may have
        // recorded.
        store.resetUndo(UndoStore::kDefaultLevels);
    }
    // Fills the whole box and then records it, so the step holds the colour just painted. The
    // first call of a test therefore gives the baseline, and undo has something to show only after
    // the second.
    void paint(const QColor& colour)
    {
        f->pictureBoxes[0]->image().fill(colour);
        recordUndoStep(ctx, *f, UndoKind::Picture, f->pictureBoxes[0]);
    }
    // One pixel can speak for the box because paint() fills it with a single colour.
    QColor shown() const { return f->pictureBoxes[0]->image().pixelColor(5, 5); }
    // isHidden reads the button's own hidden flag, so the answer does not depend on whether the
    // editor window is on the screen.
    bool undoShown() const { return !f->undoButton->isHidden(); }
    bool redoShown() const { return !f->redoButton->isHidden(); }
};

}  // namespace

TEST_F(UndoTest, FirstRecordIsStepOneInSlotZeroWithNothingToUndo)
{
    paint(Qt::white);
    EXPECT_EQ(store.currentStep, 1);
    EXPECT_EQ(store.records()[0].step, 1);
    EXPECT_FALSE(undoShown());
    EXPECT_FALSE(redoShown());
    paint(Qt::red);
    EXPECT_TRUE(undoShown());
    EXPECT_EQ(store.records()[1].step, 2);
}

TEST_F(UndoTest, TwoStrokesUndoneAndRedone)
{
    paint(Qt::white);  // the snapshot when the box became current
    paint(Qt::red);
    paint(Qt::blue);
    f->undo();
    EXPECT_EQ(shown(), QColor(Qt::red));
    EXPECT_TRUE(undoShown());
    EXPECT_TRUE(redoShown());
    f->redo();
    EXPECT_EQ(shown(), QColor(Qt::blue));
    EXPECT_FALSE(redoShown());
    // Painting after a walk does not change what the store keeps.
    f->pictureBoxes[0]->image().fill(Qt::green);
    // The green fill was never recorded, so this walks from step 3 to step 2 and shows its red,
    // with no trace of the green.
    f->undo();
    EXPECT_EQ(shown(), QColor(Qt::red));

    // The keys act only while their button shows.
    QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), QColor(Qt::white));
    EXPECT_EQ(store.currentStep, 1);
    QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store.currentStep, 1) << "nothing before the first step";
    QTest::keyClick(f, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(shown(), QColor(Qt::red));
}

TEST_F(UndoTest, AFullStoreOverwritesItsOldestStep)
{
    // The size is the highest slot index, so 3 means four slots. Five paints put step 5 into slot
    // 0, over step 1, and leave steps 2 to 5 in the store.
    store.setUndoSize(3);
    const QColor colours[] = {Qt::white, Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (const QColor& c : colours)
        paint(c);
    EXPECT_EQ(store.find(1), nullptr);
    EXPECT_EQ(store.records()[0].step, 5);
    // The undos land on steps 4, 3 and 2, and step n holds colours[n - 1]: blue, green, red. Undo
    // still shows at step 2, since the button is hidden only when the next undo finds step 1
    // missing.
    for (int seq = 4; seq >= 2; --seq) {
        f->undo();
        EXPECT_EQ(shown(), colours[seq - 1]);
        EXPECT_TRUE(undoShown()) << seq;
    }
    f->undo();  // step 1 is gone: nothing changes
    EXPECT_EQ(shown(), QColor(Qt::red));
    EXPECT_FALSE(undoShown());
    EXPECT_TRUE(redoShown());
}

TEST_F(UndoTest, RecordingAfterUndoCutsOffTheRedoSteps)
{
    for (const QColor c : {Qt::white, Qt::red, Qt::green, Qt::blue, Qt::yellow})
        paint(c);
    f->undo();
    f->undo();
    // After two undos step 3 is current. The slot of step 4 is noted here, before the next paint,
    // to show that the new step 4 goes into the same slot.
    const size_t slotOfFour = std::find_if(store.records().begin(), store.records().end(),
                                           [](const UndoStep& s) { return s.step == 4; }) - store.records().begin();
    paint(Qt::cyan);
    EXPECT_EQ(store.currentStep, 4);
    EXPECT_EQ(store.lastStep, 4);
    EXPECT_EQ(store.records()[slotOfFour].step, 4);
    EXPECT_EQ(store.records()[slotOfFour].picture.pixelColor(5, 5), QColor(Qt::cyan));
    // Step 5 can still be found, but lastStep is now 4, and that is what keeps Redo from reaching
    // the abandoned yellow.
    EXPECT_NE(store.find(5), nullptr) << "the abandoned step stays in its slot";
    EXPECT_FALSE(redoShown());
}

TEST_F(UndoTest, AFailedRecordDoesNotMoveTheCounter)
{
    paint(Qt::white);
    // With no box there is nothing to keep, so the counter must stay where it is; a number without
    // a stored picture would leave a gap in the walk.
    recordUndoStep(ctx, *f, UndoKind::Picture, nullptr);
    EXPECT_EQ(store.currentStep, 1);
}

TEST_F(UndoTest, FortyThousandRecordsKeepWorking)
{
    store.setUndoSize(100);
    f->textBoxAt(0);
    ctx.page.currentIndex = 0;
    // The count goes past 32767, the largest value of a signed 16-bit number, and round the slots
    // hundreds of times.
    for (int i = 0; i < 40000; ++i)
        recordUndoStep(ctx, *f, UndoKind::Handle, f->pictureBoxAt(0));
    EXPECT_EQ(store.currentStep, 40000);
    EXPECT_EQ(store.lastStep, 40000);
    EXPECT_NE(store.find(40000), nullptr);
    // Size 100 gives 101 slots, so steps 39900 to 40000 remain and 39899 is the newest one
    // overwritten.
    EXPECT_NE(store.find(39900), nullptr);
    EXPECT_EQ(store.find(39899), nullptr);
    f->undo();
    EXPECT_EQ(store.currentStep, 39999);
    EXPECT_TRUE(undoShown());
    EXPECT_TRUE(redoShown());
}

TEST(UndoSizing, AboutThreeScreensOfPixels)
{
    const QSize screen(1024, 768);
    struct Case {
        QSize box;
        // The highest slot index, which is three screens of pixels divided by the pixels of the
        // box. Three screens are 3 x 1024 x 768 = 2359296 pixels; a 100 x 50 box has 5000, and
        // 471.86 is rounded to 472. The box of six screens gives 0.5, which becomes 0, so one slot
        // is left.
        int upper;
    } cases[] = {
        {{1024, 768}, 3},   // four slots
        {{512, 384}, 12},   // thirteen slots
        {{2048, 2304}, 0},  // six screens: one slot
        {{100, 50}, 472},
        {{0, 0}, UndoStore::kMaxUpperIndex},  // no box: no division by zero
        {{1, 1}, UndoStore::kMaxUpperIndex},  // not millions of slots
    };
    for (const Case& c : cases)
        EXPECT_EQ(UndoStore::sizeForPicture(c.box, screen), c.upper) << c.box.width() << "x" << c.box.height();

    UndoStore store;
    // A negative size is raised to 0, which still leaves one slot to record into.
    store.setUndoSize(-5);
    EXPECT_EQ(store.undoSize(), 0);
}

TEST_F(UndoTest, TextUndoRestoresTheTextItsFontAndTheCaret)
{
    TextItem* box = f->textBoxAt(0);
    box->show();
    ctx.page.currentIndex = 0;
    box->setPlainText(QStringLiteral("Hello"));
    FontSettings font = fontSettingsOf(*box);
    font.name = QStringLiteral("Comic Sans MS");
    font.size = 14;
    font.bold = true;
    font.colour = Qt::red;
    applyFontSettings(*box, font);
    recordUndoStep(ctx, *f, UndoKind::Text, box);
    box->setPlainText(QStringLiteral("Hello world"));
    font.size = 20;
    font.bold = false;
    font.colour = Qt::blue;
    applyFontSettings(*box, font);
    recordUndoStep(ctx, *f, UndoKind::Text, box);
    // A selection from 1 to 3 is made before the undo, so that the checks below can show it gone
    // and the caret at 5, the end of "Hello".
    QTextCursor c = box->textCursor();
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    box->setTextCursor(c);

    f->undo();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Hello"));
    const FontSettings back = fontSettingsOf(*box);
    EXPECT_EQ(back.name, QStringLiteral("Comic Sans MS"));
    EXPECT_DOUBLE_EQ(back.size, 14);
    EXPECT_TRUE(back.bold);
    EXPECT_EQ(back.colour, QColor(Qt::red));
    EXPECT_EQ(box->textCursor().position(), 5);
    EXPECT_FALSE(box->textCursor().hasSelection());
}

TEST_F(UndoTest, RichTextKeepsItsFormatsAndTheCaretGoesToTheEndOnUndoOnly)
{
    RichTextItem* box = f->richTextBoxAt(0);
    box->setGeometry(10, 10, 500, 300);  // room enough that nothing is shrunk to fit
    ctx.page.currentIndex = 0;
    box->setHtml(QStringLiteral("<p>plain <b>bold</b> <span style='color:#ff0000;font-size:20pt'>big red</span></p>"));
    recordUndoStep(ctx, *f, UndoKind::RichText, box);
    const QString kept = box->toHtml();
    box->setPlainText(QStringLiteral("gone"));
    recordUndoStep(ctx, *f, UndoKind::RichText, box);
    f->undo();
    EXPECT_EQ(box->toHtml(), kept);
    // characterCount includes the paragraph separator that ends every document, so the last caret
    // position is one less.
    EXPECT_EQ(box->textCursor().position(), box->document()->characterCount() - 1);
    f->redo();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("gone"));
    EXPECT_EQ(box->textCursor().position(), 0);
}

TEST_F(UndoTest, AHandleUndoMovesItsNeighboursBack)
{
    ctx.page.pageScale = 2.0f;
    f->textBoxAt(0)->setGeometry(20, 80, 300, 120);
    f->pictureBoxAt(1)->setGeometry(20, 200, 300, 200);
    // At scale 2 the 100 of iYmm becomes 200, the edge where the text box ends (80 + 120) and the
    // picture below it begins.
    loadHandle(ctx, *f, 0, QStringLiteral("<handle name='hn0' iXmm='50' iYmm='100' minYmm='60' maxYmm='150' boxesAbove='t00' boxesBelow='p01'/>"));
    ctx.page.currentIndex = 0;
    recordUndoStep(ctx, *f, UndoKind::Handle, f->handles[0]);
    // Moving by 30 makes the text box 150 high and takes the picture from y 200 to 230. Its height
    // drops from 200 to 170, so its bottom edge stays at 400.
    moveHandle(ctx, *f, 0, 30);
    recordUndoStep(ctx, *f, UndoKind::Handle, f->handles[0]);
    ASSERT_EQ(f->textBoxes[0]->height(), 150);
    f->undo();
    EXPECT_EQ(f->handles[0]->y(), 192);
    EXPECT_EQ(f->textBoxes[0]->height(), 120);
    EXPECT_EQ(f->pictureBoxes[1]->geometry(), QRect(20, 200, 300, 200));
    EXPECT_DOUBLE_EQ(f->handleLines[0]->line().y1(), 192 - 32);
    f->redo();
    EXPECT_EQ(f->pictureBoxes[1]->geometry(), QRect(20, 230, 300, 170));
}

TEST_F(UndoTest, AddedItemsGoOnUndoAndComeBackWithTheirFrameOnRedo)
{
    ctx.page.currentIndex = 1;
    PictureBox* added = f->pictureBoxAt(1);
    added->setGeometry(40, 40, 60, 60);
    added->show();
    recordUndoStep(ctx, *f, UndoKind::AddedPicture, added);
    recordUndoStep(ctx, *f, UndoKind::PicturePlacement, added);  // before the first drag
    added->setGeometry(90, 90, 20, 20);
    recordUndoStep(ctx, *f, UndoKind::PicturePlacement, added);  // before the second
    // This last placement is not recorded. The first undo goes from step 3 to step 2 and brings
    // back 40, 40, 60, 60; the second lands on step 1, the adding, where the box and its frame are
    // hidden.
    added->setGeometry(5, 5, 30, 30);
    f->undo();
    EXPECT_EQ(added->geometry(), QRect(40, 40, 60, 60)) << "the placement a drag started from";
    EXPECT_FALSE(added->isHidden());
    f->undo();
    EXPECT_TRUE(added->isHidden());
    EXPECT_TRUE(f->pictureFrames[1]->isHidden());
    f->redo();
    EXPECT_FALSE(added->isHidden());
    EXPECT_FALSE(f->pictureFrames[1]->isHidden());
    // The frame lies one pixel outside the box on every side: 40 - 1 = 39 and 60 + 2 = 62.
    EXPECT_EQ(f->pictureFrames[1]->geometry(), QRect(39, 39, 62, 62));
}

TEST_F(UndoTest, OtherEditorsReapplyTheirOwnKindsAndNeverGoBelowTheFirstStep)
{
    ctx.program.documentKind = kindComicStrip;
    EditorWindow& strip = showEditor(ctx, EditorType::ComicStrip);
    for (int i = 0; i < 2; ++i)
        strip.pictureBoxAt(i);
    PictureBox* panel = strip.pictureBoxAt(2);
    ASSERT_NE(panel, nullptr);
    panel->resize(4, 4);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The pictures are handed over with the index of their box instead of being read from it. The
    // test never paints the panel itself, so the red below comes from the undo.
    recordUndoPicture(ctx, strip, UndoKind::Picture, 2, picture);
    picture.fill(Qt::blue);
    recordUndoPicture(ctx, strip, UndoKind::Picture, 2, picture);
    strip.undo();
    EXPECT_EQ(panel->image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(strip.redoButton->isHidden());
    strip.undo();
    strip.undo();
    EXPECT_EQ(store.currentStep, 1);

    // A leaflet puts the caret at the end of a rich text on Undo and on Redo.
    ctx.program.documentKind = kindLeaflet;
    EditorWindow& leaflet = showEditor(ctx, EditorType::Leaflet);
    RichTextItem* rich = leaflet.richTextBoxAt(0);
    ctx.page.currentIndex = 0;
    // A fresh store makes the leaflet's first record step 1, clear of the comic strip's steps. The
    // carets expected below, 3 and 7, are the lengths of "one" and "one two".
    store.resetUndo(50);
    rich->setPlainText(QStringLiteral("one"));
    recordUndoStep(ctx, leaflet, UndoKind::RichText, rich);
    rich->setPlainText(QStringLiteral("one two"));
    recordUndoStep(ctx, leaflet, UndoKind::RichText, rich);
    undoOtherEditor(ctx);
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("one"));
    EXPECT_EQ(rich->textCursor().position(), 3);
    redoOtherEditor(ctx);
    EXPECT_EQ(rich->textCursor().position(), 7);

    // Kinds a window does not re-apply are stepped over, and the buttons follow all the same.
    ctx.program.documentKind = kindCircle;
    EditorWindow& circle = showEditor(ctx, EditorType::Circle);
    TextItem* segmentText = circle.textBoxAt(0);
    store.resetUndo(20);
    segmentText->setPlainText(QStringLiteral("a"));
    recordUndoStep(ctx, circle, UndoKind::Text, segmentText);
    segmentText->setPlainText(QStringLiteral("b"));
    recordUndoStep(ctx, circle, UndoKind::Text, segmentText);
    circle.undo();
    // The text stays "b" because this window does not apply Text steps, yet the step counter
    // moved, so Redo shows.
    EXPECT_EQ(segmentText->toPlainText(), QStringLiteral("b"));
    EXPECT_FALSE(circle.redoButton->isHidden());
}

TEST_F(UndoTest, TypingRecordsAStepAndCountsAChangeForEveryKey)
{
    TextItem* box = f->textBoxAt(0);
    box->setGeometry(10, 60, 200, 80);
    box->setPlainText(QString());
    box->show();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::TextBox);
    EXPECT_EQ(store.undoSize(), 100);
    // The click that makes the box current sets the size to 100 and records the empty text as step
    // 1. Three keys then make steps 2 to 4, so three undos lead back through "ca" and "c" to the
    // empty box. The click itself is not counted as a change.
    EXPECT_EQ(store.currentStep, 1);
    QTest::keyClicks(box, QStringLiteral("cat"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("cat"));
    EXPECT_EQ(store.currentStep, 4);
    EXPECT_EQ(ctx.program.changeCount, 3);
    f->undo();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ca"));
    f->undo();
    f->undo();
    EXPECT_EQ(box->toPlainText(), QString());
    EXPECT_EQ(ctx.program.changeCount, 3) << "undo is not a change";
}

// The painted page border on the editor windows: the magnifying-glass editor
// beside the page, what the child's presses on the page do to it, painting
// the tile, and the border stamped from it.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/border_editor.h"
#include "editor/editor_window.h"
#include "kinds/general_page/general_editor.h"
#include "painting/border_magnifier.h"
#include "painting/paint_tools.h"
#include "shell/document_kind.h"
#include "support/editor_fixture.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Adds to the editor fixture a way to open a page with a painted border, a way to fill the lens
// tile without the mouse, and a pixel count for judging what was stamped.
class BorderEditorTest : public EditorFixture {
protected:

    // Returns the current editor after starting the document, or null if there is none, which is
    // why the tests assert on it first. The cast is unchecked, so the kind passed in must be one
    // that opens the general editor.
    GeneralEditor* openBordered(const QString& layout = QStringLiteral("borders/story.xml"), int kind = kindBorders)
    {
        // Set before the document is started, because the new page takes its border from this
        // layout.
        ctx.program.chosenLayoutPath = QStringLiteral(QUILLA_DATA_FOLDER "/layouts/") + layout;
        startNewDocument(ctx, kind);
        return static_cast<GeneralEditor*>(currentEditor(ctx));
    }
    // Replaces the picture in the lens only. The border on the page keeps its old colours until
    // something stamps the tile, and the tests use that gap to see which action stamps.
    static void paintTile(EditorWindow& f, const QColor& colour)
    {
        QImage tile(BorderMagnifier::kTileSize, BorderMagnifier::kTileSize, QImage::Format_RGB32);
        tile.fill(colour);
        f.borderTile->setImage(tile);
    }
    // Counts exact matches, alpha included, so colours passed in should be opaque, as qRgb makes
    // them.
    static int pixelsOf(const QImage& picture, QRgb colour)
    {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += picture.pixel(x, y) == colour;
        return n;
    }
};

}  // namespace

TEST_F(BorderEditorTest, ABorderedPageOpensWithItsEditorBesideThePage)
{
    GeneralEditor* f = openBordered();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ctx.page.borderMode, 1);
    EXPECT_TRUE(f->borderEditor->isShowing());
    EXPECT_FALSE(f->borderTile->isHidden());
    // The frame stands at x = 1024 - 325 - 76 = 623, with its top 8 pixels above the page.
    EXPECT_EQ(f->borderEditor->frame->pos(), QPoint(1024 - 325 - 76, f->paper->y() - 8));
    // The tile is a widget of its own, laid 48 pixels into the frame on both axes, where the lens
    // is.
    EXPECT_EQ(f->borderTile->geometry(), QRect(f->borderEditor->frame->pos() + QPoint(48, 48), QSize(160, 160)));
    EXPECT_EQ(f->paper->borderPicture().size(), f->paper->size()) << "the unpainted ring is stamped already";

    // A plain page has no border and no editor.
    ctx.program.chosenLayoutPath.clear();
    // The layout path is cleared first, so the bordered layout chosen above cannot carry over to
    // this page.
    startNewDocument(ctx, kindSimple);
    auto* plain = currentEditor(ctx);
    EXPECT_EQ(ctx.page.borderMode, 0);
    EXPECT_FALSE(plain->borderEditor->isShowing());
    EXPECT_TRUE(plain->paper->borderPicture().isNull());
}

// Each row sets a screen size, places the editor of one window and compares the result. A general
// page at 800 by 600 puts the frame at (540, 50), while at 1024 by 601 it stands where it does at
// 1024 by 768.
TEST_F(BorderEditorTest, TheEditorIsPlacedByWindowAndScreen)
{
    GeneralEditor* f = openBordered();
    ASSERT_NE(f, nullptr);
    struct Case {
        EditorType window;
        int screenWidth, screenHeight;
        QPoint frame;  // x, and y (-1: 8 above the page)
    } cases[] = {
        {EditorType::General, 1024, 768, {1024 - 325 - 76, -1}},
        {EditorType::General, 1024, 601, {1024 - 325 - 76, -1}},
        {EditorType::General, 800, 600, {800 - 260, 50}},
        {EditorType::Banner, 1024, 768, {1024 - 325 - 76, 56}},
        {EditorType::Leaflet, 1024, 768, {512 - 325 - 8, -1}},
        {EditorType::Leaflet, 1023, 768, {178, -1}},  // 511.5 - 333 = 178.5: halves to even
    };
    for (const Case& c : cases) {
        EditorWindow& w = ctx.editors->load(c.window);
        ctx.program.screenWidthPx = static_cast<qint16>(c.screenWidth);
        ctx.program.screenHeightPx = static_cast<qint16>(c.screenHeight);
        // Run after the screen size is set, since the position is worked out from those two fields
        // at the time of the call.
        w.borderEditor->place();
        // A y of -1 in the table stands for a place that depends on the page, so it is worked out
        // here from the page of the window under test.
        const QPoint expected(c.frame.x(), c.frame.y() < 0 ? w.paper->y() - 8 : c.frame.y());
        EXPECT_EQ(w.borderEditor->frame->pos(), expected) << int(c.window) << " " << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(w.borderTile->pos(), expected + QPoint(48, 48));
    }
}

TEST_F(BorderEditorTest, PressesOnThePageStampTheTileAndOpenOrCloseTheEditor)
{
    GeneralEditor* f = openBordered();
    ASSERT_NE(f, nullptr);
    paintTile(*f, Qt::red);
    // Two pixels in from where the ring starts on the left, halfway down, so it is clear of the
    // corners.
    const QPoint onRing(ctx.page.borderEdgeWidth + 2, f->paper->height() / 2);
    const QPoint inMiddle(f->paper->width() / 2, f->paper->height() / 2);

    // On the ring: stamped, and the editor stays open.
    QTest::mouseClick(f->paper, Qt::LeftButton, {}, onRing);
    EXPECT_TRUE(f->borderEditor->isShowing());
    // Kept as the measure for the later stamps: the blue tile must cover exactly as many pixels as
    // the red one did.
    const int ringPixels = pixelsOf(f->paper->borderPicture(), qRgb(255, 0, 0));
    EXPECT_GT(ringPixels, 0);
    EXPECT_EQ(f->paper->borderPicture().pixel(onRing), qRgb(255, 0, 0));
    EXPECT_EQ(f->paper->borderPicture().pixel(inMiddle), qRgb(255, 255, 255));

    // Elsewhere: stamped again, and the editor closes.
    paintTile(*f, Qt::blue);
    QTest::mouseClick(f->paper, Qt::LeftButton, {}, inMiddle);
    EXPECT_FALSE(f->borderEditor->isShowing());
    // An equal count shows that the blue stamp replaced the whole red ring and put nothing outside
    // it.
    EXPECT_EQ(pixelsOf(f->paper->borderPicture(), qRgb(0, 0, 255)), ringPixels);

    // Opening a closed editor stamps nothing.
    paintTile(*f, Qt::green);
    // On a hidden editor this call opens it. The green tile is waiting by then, and the border
    // staying blue proves that opening did not stamp.
    f->borderEditor->close();
    EXPECT_TRUE(f->borderEditor->isShowing());
    EXPECT_EQ(pixelsOf(f->paper->borderPicture(), qRgb(0, 0, 255)), ringPixels);

    // A press on a picture box closes it with the tile stamped.
    QTest::mouseClick(f->pictureBoxes[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(f->borderEditor->isShowing());
    // The green tile that opening left alone reaches the border now.
    EXPECT_EQ(f->paper->borderPicture().pixel(onRing), QColor(Qt::green).rgb());
}

TEST_F(BorderEditorTest, OverTheBorderThePointerIsAMagnifyingGlass)
{
    GeneralEditor* f = openBordered();
    ASSERT_NE(f, nullptr);
    const QPoint onRing(ctx.page.borderEdgeWidth + 2, 200);
    // A new page ignores the mouse until its first press.
    sendMouse(f->paper, QEvent::MouseMove, onRing, Qt::NoButton, Qt::NoButton);
    // Qt sets this attribute when a widget gets a pointer of its own and clears it on unsetCursor,
    // so it tells the magnifying glass from the normal pointer.
    EXPECT_FALSE(f->paper->testAttribute(Qt::WA_SetCursor));
    const QPoint inMiddle(f->paper->width() / 2, f->paper->height() / 2);
    // A full press and release in the middle ends the ignoring of the mouse; without it the moves
    // below would leave the pointer unchanged.
    sendMouse(f->paper, QEvent::MouseButtonPress, inMiddle, Qt::LeftButton, Qt::LeftButton);
    sendMouse(f->paper, QEvent::MouseButtonRelease, inMiddle, Qt::LeftButton, Qt::NoButton);
    ASSERT_FALSE(ctx.program.ignoreMouseUntilDown);

    sendMouse(f->paper, QEvent::MouseMove, onRing, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(f->paper->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(f->paper->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(f->paper->cursor().hotSpot(), BorderEditor::kPointerHotSpot);
    sendMouse(f->paper, QEvent::MouseMove, inMiddle, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(f->paper->testAttribute(Qt::WA_SetCursor)) << "the normal pointer off the border";
}

// On a shaped border, mode 2, the editor starts closed. The first press only opens it, and the
// next one stamps the tile and leaves it open, unlike a press in the middle of a ring page, which
// closes it.
TEST_F(BorderEditorTest, AnyPressOnAShapedBorderOpensItsEditor)
{
    GeneralEditor* f = openBordered(QStringLiteral("shaped borders/sun.xml"), kindLayouts);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ctx.page.borderMode, 2);
    ASSERT_FALSE(f->borderShapeMap.isNull());
    EXPECT_FALSE(f->borderEditor->isShowing());
    paintTile(*f, Qt::red);

    QTest::mouseClick(f->paper, Qt::LeftButton, {}, QPoint(f->paper->width() / 2, f->paper->height() - 3));
    EXPECT_TRUE(f->borderEditor->isShowing());
    EXPECT_EQ(pixelsOf(f->paper->borderPicture(), qRgb(255, 0, 0)), 0) << "opening stamps nothing";
    QTest::mouseClick(f->paper, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(f->borderEditor->isShowing());
    // A low bar rather than an exact count, as the number of pixels depends on the shape map.
    EXPECT_GT(pixelsOf(f->paper->borderPicture(), qRgb(255, 0, 0)), 1000) << "the sun's rays";
}

TEST_F(BorderEditorTest, ATileSizeOfNothingIsStampedAsOnePixelAndKept)
{
    GeneralEditor* f = openBordered();
    ASSERT_NE(f, nullptr);
    paintTile(*f, Qt::red);
    // A step of zero would never move on to the next stamp, so the size has to be raised before
    // stamping.
    ctx.page.borderTileWidth = 0;
    ctx.page.borderTileHeight = 0;
    f->borderEditor->repeatTile();
    // The raised size is written back to the page, not just used for this one stamping.
    EXPECT_EQ(ctx.page.borderTileWidth, 1);
    EXPECT_EQ(ctx.page.borderTileHeight, 1);
    // The ring's top left corner, where even a tile of one pixel must have landed.
    EXPECT_EQ(f->paper->borderPicture().pixel(ctx.page.borderEdgeWidth, ctx.page.borderEdgeHeight), qRgb(255, 0, 0));
    // The depth counts nested requests for the busy pointer, so zero means that each one was
    // ended.
    EXPECT_EQ(desk.system.busyPointerDepth, 0) << "the busy pointer goes when stamping ends";
}

TEST_F(BorderEditorTest, DraggingTheFrameCarriesTheTileInItsLens)
{
    GeneralEditor* f = openBordered();
    ASSERT_NE(f, nullptr);
    const QPoint start = f->borderEditor->frame->pos();
    // Points are relative to the frame. Grabbed at (290, 290) and moved to (250, 300), it has to
    // shift by (-40, 10).
    sendMouse(f->borderEditor->frame, QEvent::MouseButtonPress, QPoint(290, 290), Qt::LeftButton, Qt::LeftButton);
    sendMouse(f->borderEditor->frame, QEvent::MouseMove, QPoint(250, 300), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f->borderEditor->frame->pos(), start + QPoint(-40, 10));
    EXPECT_EQ(f->borderTile->pos(), f->borderEditor->frame->pos() + QPoint(48, 48));
    // Moving without a button held moves nothing.
    sendMouse(f->borderEditor->frame, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
    // Had the move counted, the frame would have jumped by 100 - 290 = -190 on both axes.
    EXPECT_EQ(f->borderEditor->frame->pos(), start + QPoint(-40, 10));
}

// Press, move and release together form one step: a single undo must clear the whole stroke and a
// single redo must bring it back.
TEST_F(BorderEditorTest, PaintingTheTileIsOneStepToUndo)
{
    GeneralEditor* f = openBordered();
    ASSERT_NE(f, nullptr);
    ctx.program.currentTool = toolBrush;
    ctx.program.toolSize = 8;
    ctx.paint.paintColour = 255;  // red
    // The stroke runs diagonally from (40, 40) to (120, 120) with no event between. The pixel
    // checked at (80, 80) is its midpoint, so it is red only if the brush joins the two points.
    sendMouse(f->borderTile, QEvent::MouseButtonPress, QPoint(40, 40), Qt::LeftButton, Qt::LeftButton);
    sendMouse(f->borderTile, QEvent::MouseMove, QPoint(120, 120), Qt::NoButton, Qt::LeftButton);
    sendMouse(f->borderTile, QEvent::MouseButtonRelease, QPoint(120, 120), Qt::LeftButton, Qt::NoButton);
    // Painting makes the tile the current object of the page.
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::BorderTile);
    EXPECT_EQ(f->borderTile->image().pixel(80, 80), qRgb(255, 0, 0));
    EXPECT_GT(ctx.program.changeCount, 0);

    f->undo();
    EXPECT_EQ(f->borderTile->image().pixel(80, 80), qRgb(255, 255, 255)) << "back to the white tile";
    f->redo();
    EXPECT_EQ(f->borderTile->image().pixel(80, 80), qRgb(255, 0, 0));
}

TEST_F(BorderEditorTest, TheWindowShowsTheStampedBorderAndTheOpenEditor)
{
    GeneralEditor* f = openBordered();
    ASSERT_NE(f, nullptr);
    // A tile of stripes, so the picture shows where each stamp went.
    QImage tile(160, 160, QImage::Format_RGB32);
    // Diagonal bands, 40 wide in x + y. At (5, 5) the sum is 10, and 10 / 40 = 0 is even, which
    // gives the pink that both checks below expect.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            tile.setPixel(x, y, ((x + y) / 40) % 2 ? qRgb(255, 200, 0) : qRgb(220, 40, 120));
    f->borderTile->setImage(tile);
    // Stamps the stripes and hides the editor. The next call opens it again, so the picture holds
    // both the stamped ring and the open lens.
    f->borderEditor->applyAndHide();
    f->borderEditor->close();
    const QImage shot = screenshot(*f, QStringLiteral("border_editor"));
    // One pixel inside the ring's top left corner, so it shows the start of a tile. The page's
    // position is added because the screenshot is of the whole window.
    const QPoint ringOnScreen = f->paper->pos() + QPoint(ctx.page.borderEdgeWidth + 1, ctx.page.borderEdgeHeight + 1);
    EXPECT_EQ(shot.pixel(ringOnScreen), qRgb(220, 40, 120)) << "the ring's first tile";
    EXPECT_EQ(shot.pixel(f->borderTile->pos() + QPoint(5, 5)), qRgb(220, 40, 120)) << "the tile in the lens";
    // The glass's rim is drawn round the lens.
    const QPoint rim = f->borderEditor->frame->pos() + QPoint(40, 128);
    // The same spot on the page's border picture is found by taking the page's position off again.
    // A different colour there means that the glass is drawn over the page.
    EXPECT_NE(shot.pixel(rim), f->paper->borderPicture().pixel(rim - f->paper->pos()));
}

// The Simple page keeps its border editor hidden: its frame makes neither its
// picture nor its mask until the editor first shows, and then has the very
// picture and mask a frame made with the window has.
TEST_F(BorderEditorTest, TheFrameMakesItsPictureAndMaskWhenTheEditorFirstShows)
{
    startNewDocument(ctx, kindSimple);
    auto* f = static_cast<GeneralEditor*>(currentEditor(ctx));
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->borderEditor->isShowing());
    BorderMagnifier* frame = f->borderEditor->frame;
    EXPECT_TRUE(frame->mask().isEmpty());
    // Taken before the first show, so the rise of exactly one below belongs to the frame's picture
    // alone.
    const int before = ctx.art.picturesMade();

    f->borderEditor->show();
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(ctx.art.picturesMade(), before + 1);
    EXPECT_FALSE(frame->mask().isEmpty());

    // A frame made with the window, on the same window.
    auto* eager = new BorderMagnifier(ctx.art, f);
    // Asking for the picture makes it at once, without the frame having been shown.
    eager->picture();
    eager->hide();
    EXPECT_EQ(frame->mask(), eager->mask());
    // Equal cache keys mean that both frames share one picture, not two that merely look alike.
    EXPECT_EQ(frame->picture().cacheKey(), eager->picture().cacheKey());
    const QImage shown = screenshot(*frame, QStringLiteral("border_frame_made_when_first_shown"));
    const QImage made = screenshot(*eager, QStringLiteral("border_frame_made_with_the_window"));
    // Removed once both screenshots are taken, so the window does not keep a second frame.
    delete eager;
    // Both are brought to one format without alpha, so only the visible colours are compared.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), made.convertToFormat(QImage::Format_RGB32));
}

// The round page as a child uses it: the count asked as it starts, the live
// segment at the top, turns by the buttons and by a press on the circle,
// what a turn does to the pictures, the segment texts, the font for every
// segment, the photo and the felt pen, and the page's picture.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "common/numbers.h"
#include "editor/undo_steps.h"
#include "files/page_export.h"
#include "kinds/circle/circle_drawing.h"
#include "kinds/circle/circle_editor.h"
#include "kinds/document_kind_family.h"
#include "printing/print_surface.h"
#include "kinds/size_choice_dialog.h"
#include "page_items/font_window.h"
#include "page_items/page_widgets.h"
#include "painting/paint_controls.h"
#include "painting/paint_tools.h"
#include "painting/webcam_dialog.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Drives a circle editor the way a child would, with mouse events, scripted answers to its windows
// and hand-made timer ticks, then checks live segment, pictures, texts and overlay. SetUp opens a
// circle of four segments, and a test that needs another count calls startCircle again, which also
// renews the shared circle pointer. A turn starts with a click or a press and moves on when
// turnTick is called, so tests run finishTurn before they look at the resting state. Colours are
// compared on the overlay for the resting segments and on the live segment's own picture.
class CircleTest : public EditorFixture {
protected:
    CircleEditor* circle = nullptr;

    // A 1024 x 768 screen; the size-choice window answers with segments.
    void SetUp() override
    {
        // The base fixture runs first, since the lines below already write to ctx.
        EditorFixture::SetUp();
        // The last count belongs to the class, not to one editor, so a count chosen in one test
        // would otherwise carry over into the next.
        CircleEditor::lastSegmentCount() = kFirstSegmentCount;
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        startCircle(4);
    }

    void startCircle(int segments)
    {
        // The answer is scripted before the document is started, because the window opens and is
        // answered inside startNewDocument.
        ctx.dialogs.scriptAction(QStringLiteral("choiceForm"), [segments](QDialog& d) {
            auto& choice = static_cast<SizeChoiceDialog&>(d);
            // Steps from whatever count the window offers: from four, 7 takes three additions and
            // 2 takes two removals. The loops end when the count is met, so segments must be one
            // the window can reach.
            while (choice.segments() < segments)
                choice.addSegment();
            while (choice.segments() > segments)
                choice.removeSegment();
            choice.okButton->click();
        });
        startNewDocument(ctx, kindCircle);
        // Looked up again after each new document, so no test goes on with a pointer from before.
        // A failed check below leaves this helper but not the test that called it.
        circle = static_cast<CircleEditor*>(findEditor(ctx, EditorType::Circle));
        ASSERT_NE(circle, nullptr);
        QApplication::setActiveWindow(circle);
    }

    // Finds a button by its object name; the result is null if no child carries that name, and
    // click does not check for it.
    PictureImage* button(const char* name) const { return circle->findChild<PictureImage*>(QString::fromLatin1(name)); }
    void click(PictureImage* b)
    {
        // The last argument is the set of buttons still held: left during the press, none at the
        // release, as Qt reports a real click.
        sendMouse(b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        sendMouse(b, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    }
    // Ticks until the turn ends; the frames' angles are not seen here.
    int finishTurn()
    {
        int ticks = 0;
        // The limit of 50 keeps a turn that never ends from hanging the test. The count is
        // returned so that a test can check the length of a turn; it is 0 if nothing was turning.
        while (circle->turning() && ticks < 50) {
            circle->turnTick();
            ++ticks;
        }
        return ticks;
    }
    void paintLive(QColor colour)
    {
        PictureBox* live = circle->segmentPicture(circle->liveSegment());
        // Fills the whole rectangle, including the corners outside the wedge, so that a later trim
        // can be seen there.
        live->image().fill(colour);
        live->update();
    }
    int radius() const { return circle->geometry().radius; }
    // Drops the alpha byte so that colours compare as plain RRGGBB. The coordinates are the
    // overlay's own, with the circle's centre at (radius, radius).
    QRgb overlayAt(int x, int y) const { return circle->maskOverlay->picture().pixel(x, y) & 0xFFFFFFu; }
};

}  // namespace

TEST_F(CircleTest, ANewCircleAsksForItsSegmentsAndShowsOnlyTheLiveOne)
{
    // Seven differs from the four that SetUp chose, so the counts below can come only from this
    // answer.
    startCircle(7);
    ASSERT_EQ(circle->segmentCount(), 7);
    EXPECT_EQ(CircleEditor::lastSegmentCount(), 7);
    EXPECT_EQ(circle->liveSegment(), 0);
    const CircleGeometry& g = circle->geometry();
    EXPECT_EQ(g.radius, circleRadius(circle->paper->height()));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(circle->segmentPicture(i)->isVisible(), i == 0) << i;
        EXPECT_EQ(circle->segmentText(i)->isVisible(), i == 0) << i;
        // Hidden segments share the live one's place; a turn changes which of them is shown, not
        // where it stands.
        EXPECT_EQ(circle->segmentPicture(i)->geometry(), QRect(g.segmentPlace, g.segmentPicture)) << i;
        EXPECT_EQ(circle->segmentText(i)->toPlainText(), QStringLiteral("Abc"));
    }
    EXPECT_EQ(circle->maskOverlay->geometry(), g.overlay);
    EXPECT_TRUE(circle->maskOverlay->isVisible());
    // The rotate buttons stand either side of the circle, a quarter down.
    PictureImage* left = button("rotCCWbut");
    PictureImage* right = button("rotCWbut");
    // QRect::right() is the last pixel inside the button, so 1 is added to reach its outer edge
    // and 4 for the gap to the circle.
    EXPECT_EQ(left->geometry().right() + 1 + 4, nearestInt(circle->paper->width() / 2.0 - g.overlay.width() / 2.0));
    EXPECT_EQ(right->x(), nearestInt(circle->paper->width() / 2.0 + g.overlay.width() / 2.0 + 4));
    EXPECT_EQ(left->y(), nearestInt(circle->paper->height() / 4.0));
    // A depth of 0 means that each busy pointer put up while building was taken down again.
    EXPECT_EQ(desk.system.busyPointerDepth, 0);
    screenshot(*circle, QStringLiteral("circle_new_seven"));
}

TEST_F(CircleTest, TheNextCircleIsBuiltWithTheLastCountBehindTheWindowThatOffersFour)
{
    startCircle(8);
    int countBehind = 0, offered = 0;
    // The count behind has to be read while the window is open, since its answer then rebuilds the
    // circle with four. Capturing locals by reference works because the script runs within
    // startNewDocument below.
    ctx.dialogs.scriptAction(QStringLiteral("choiceForm"), [&](QDialog& d) {
        countBehind = static_cast<CircleEditor*>(findEditor(ctx, EditorType::Circle))->segmentCount();
        offered = static_cast<SizeChoiceDialog&>(d).segments();
        static_cast<SizeChoiceDialog&>(d).okButton->click();
    });
    startNewDocument(ctx, kindCircle);
    circle = static_cast<CircleEditor*>(findEditor(ctx, EditorType::Circle));
    EXPECT_EQ(countBehind, 8);
    EXPECT_EQ(offered, 4);
    ASSERT_EQ(circle->segmentCount(), 4);
    // The four made for the first build stay, hidden, and are not part of the circle.
    ASSERT_EQ(circle->pictureBoxes.size(), 8);
    for (int i = 4; i < 8; ++i)
        EXPECT_TRUE(circle->pictureBoxes[i]->isHidden()) << i;
    // segmentPicture goes by the current count, so index 4 gives null although pictureBoxes[4]
    // still exists.
    EXPECT_EQ(circle->segmentPicture(4), nullptr);
    EXPECT_EQ(circle->document().parts.size(), 4);
}

// With four segments the anticlockwise button takes the live index from 0 round to 3, and the
// clockwise one takes it from 3 back to 0.
TEST_F(CircleTest, TheButtonsTurnOneSegmentAndTheLiveIndexWraps)
{
    click(button("rotCCWbut"));
    EXPECT_TRUE(circle->turning());
    // Overlay and live picture are hidden while the circle turns and come back when it rests, as
    // the checks after the second turn show.
    EXPECT_FALSE(circle->maskOverlay->isVisible());
    EXPECT_FALSE(circle->segmentPicture(0)->isVisible());
    EXPECT_EQ(finishTurn(), 4);
    EXPECT_EQ(circle->liveSegment(), 3);
    click(button("rotCWbut"));
    finishTurn();
    EXPECT_EQ(circle->liveSegment(), 0);
    EXPECT_TRUE(circle->maskOverlay->isVisible());
    EXPECT_TRUE(circle->segmentPicture(0)->isVisible());
    EXPECT_FALSE(circle->segmentPicture(3)->isVisible());
    EXPECT_EQ(desk.system.busyPointerDepth, 0);
}

TEST_F(CircleTest, ASecondReleaseMidTurnEndsOneSegmentOn)
{
    click(button("rotCWbut"));
    circle->turnTick();
    circle->turnTick();
    // Two of the four ticks are done here. The second click does not add a turn of its own: the
    // live index ends at 1, not 2.
    click(button("rotCWbut"));
    finishTurn();
    EXPECT_EQ(circle->liveSegment(), 1);
}

TEST_F(CircleTest, APressOnTheCircleTurnsThePressedSegmentToTheTop)
{
    const int side = circle->maskOverlay->width();
    const int r = radius();
    // About 100 degrees clockwise of the top: the segment to the right comes up.
    const double a = 100.0 * 3.141592654 / 180.0;
    // The angle runs clockwise from the top, so x takes the sine and y subtracts the cosine, as y
    // grows downwards. At 0.7 of the radius the point is inside the circle, and 100 degrees falls
    // in the right-hand segment, which spans 45 to 135.
    const QPoint p(nearestInt(side / 2.0 + 0.7 * r * std::sin(a)), nearestInt(side / 2.0 - 0.7 * r * std::cos(a)));
    // The right button turns the circle too, and the press alone is enough; no release is sent.
    sendMouse(circle->maskOverlay, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    ASSERT_TRUE(circle->turning());
    finishTurn();
    // Numbers run anticlockwise, so the right-hand neighbour of segment 0 is 3.
    EXPECT_EQ(circle->liveSegment(), 3);
    // In a corner, outside the circle, nothing turns.
    sendMouse(circle->maskOverlay, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    // The overlay widget is square, so its corner receives the press although it lies about 1.4
    // radii from the centre.
    EXPECT_FALSE(circle->turning());
}

TEST_F(CircleTest, ATurnCarriesThePaintRoundAndTrimsItToItsWedge)
{
    paintLive(Qt::red);
    const int r = radius();
    click(button("rotCWbut"));
    // Two ticks of four stop the turn halfway, while there is a frame to look at.
    circle->turnTick();
    circle->turnTick();
    screenshot(*circle, QStringLiteral("circle_mid_turn"));
    EXPECT_FALSE(circle->turnFrame().isNull());
    finishTurn();
    ASSERT_EQ(circle->liveSegment(), 1);
    // Segment 0 now lies a quarter turn clockwise, at the right.
    EXPECT_EQ(overlayAt(r + r / 2, r), 0xFF0000u);
    EXPECT_NE(overlayAt(r / 2, r), 0xFF0000u);
    // The live wedge is filled with the key colour in the overlay, which marks the hole where the
    // live picture is seen.
    EXPECT_EQ(overlayAt(r, r / 2), kCircleKey & 0xFFFFFFu);
    // The red picture was trimmed: its corners are white.
    const QImage zero = circle->segmentPicture(0)->image();
    EXPECT_EQ(zero.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    // Halfway down the middle of the picture is inside the wedge, so the trim must leave the paint
    // there.
    EXPECT_EQ(zero.pixel(zero.width() / 2, r / 2) & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(CircleTest, EachSegmentHasItsOwnUndoSteps)
{
    PictureBox* live = circle->segmentPicture(0);
    sendMouse(live, QEvent::MouseButtonPress, QPoint(150, 100), Qt::LeftButton, Qt::LeftButton);
    sendMouse(live, QEvent::MouseMove, QPoint(180, 150), Qt::NoButton, Qt::LeftButton);
    sendMouse(live, QEvent::MouseButtonRelease, QPoint(180, 150), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(ctx.undo.undoVisible());
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
    // The undo brings back a blank picture, which shows that the step was kept before the stroke
    // changed anything.
    undoOnWindow(ctx, *circle);
    EXPECT_TRUE(isBlank(live->image()));
    click(button("rotCWbut"));
    finishTurn();
    EXPECT_FALSE(ctx.undo.undoVisible()) << "a new live segment starts a new store";
}

TEST_F(CircleTest, ParticlesFlyOnInTheLiveSegmentAfterATurn)
{
    click(button("rotCWbut"));
    finishTurn();
    ASSERT_EQ(circle->liveSegment(), 1);
    PictureBox* live = circle->segmentPicture(1);
    selectPaintTool(ctx, toolParticleSpray);
    EXPECT_EQ(live->cursor().shape(), circle->toolCursors.value(toolParticleSpray).shape());
    const QPoint at(live->width() / 2, radius() / 2);
    sendMouse(live, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(live, QEvent::MouseMove, at + QPoint(4, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(live, QEvent::MouseButtonRelease, at + QPoint(4, 0), Qt::LeftButton, Qt::NoButton);
    // A QImage copy shares its pixels until one side is drawn on, so this snapshot stays as it is
    // while the particles change the live image.
    const QImage afterStroke = live->image();
    // The button is already up, so whatever changes now comes from the timer and not from the
    // stroke.
    for (int i = 0; i < 10; ++i)
        circle->particleTimerTick();
    EXPECT_NE(live->image(), afterStroke) << "the particles draw into the live segment";
    EXPECT_TRUE(isBlank(circle->segmentPicture(0)->image()));
}

TEST_F(CircleTest, ASegmentTextClearsItsPlaceholderOnceAndKeepsToTwoHundredCharacters)
{
    TextItem* text = circle->segmentText(0);
    // Mouse events go to the viewport, which is where a Qt scroll area receives them; key events
    // further down go to the text itself.
    sendMouse(text->viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::TextBox);
    text->setPlainText(QStringLiteral("Abc"));
    text->setPlainText(QStringLiteral("Sun"));
    sendMouse(text->viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Sun"));
    text->setPlainText(QString(200, u'a'));
    QTextCursor end = text->textCursor();
    end.movePosition(QTextCursor::End);
    text->setTextCursor(end);
    const int changes = ctx.program.changeCount;
    // At 200 characters the key press adds nothing, yet its release still raises the change count
    // by one.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(text, &key);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(text, &up);
    EXPECT_EQ(text->toPlainText().size(), 200);
    EXPECT_EQ(ctx.program.changeCount, changes + 1) << "every key release counts";
}

TEST_F(CircleTest, TheFontForAllBakesEverySegmentsText)
{
    for (int i = 0; i < 4; ++i)
        circle->segmentText(i)->setPlainText(QStringLiteral("Hi %1").arg(i));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    circle->giveFontToAllTextBoxes(font, Qt::blue);
    for (int i = 0; i < 4; ++i) {
        TextItem* text = circle->segmentText(i);
        EXPECT_EQ(text->font().pointSize(), 16) << i;
        // Both positions are relative to the same parent, so their difference is the text's place
        // inside the picture, where baking should have left ink.
        const QRect place(text->pos() - circle->segmentPicture(i)->pos(), text->size());
        EXPECT_FALSE(isBlank(circle->segmentPicture(i)->image().copy(place))) << i;
    }
    // The overlay shows the baked texts of the others: blue below the centre.
    bool blue = false;
    const QImage overlay = circle->maskOverlay->picture();
    for (int y = radius(); y < overlay.height() && !blue; ++y)
        for (int x = 0; x < overlay.width() && !blue; ++x) {
            const QColor c = overlay.pixelColor(x, y);
            // Smoothed letter edges blend with the background, so near-blue is accepted. Red and
            // green must be low as well, because white also has full blue.
            blue = c.blue() > 200 && c.red() < 100 && c.green() < 100;
        }
    EXPECT_TRUE(blue);
}

TEST_F(CircleTest, APhotoGoesIntoTheLiveSegmentWithAStepBefore)
{
    PictureBox* live = circle->segmentPicture(0);
    ctx.dialogs.scriptAction(QStringLiteral("webCamForm"),
                             [](QDialog& d) { static_cast<WebcamDialog&>(d).okButton->click(); });
    // With no step beforehand, the undo below can only take back the photo.
    ASSERT_FALSE(ctx.undo.undoVisible());
    circle->webcamCommand();
    EXPECT_EQ(live->importTag, QStringLiteral("webcampic"));
    EXPECT_FALSE(isBlank(live->image()));
    undoOnWindow(ctx, *circle);
    EXPECT_TRUE(isBlank(live->image()));
}

TEST_F(CircleTest, AFeltPenColoursTheLiveTextOnlyWhenSomeOfItIsSelected)
{
    TextItem* text = circle->segmentText(0);
    // Set by hand in place of a press on the text, which would also clear the placeholder.
    ctx.page.currentKind = ObjectKind::TextBox;
    text->setPlainText(QStringLiteral("Moon"));
    // Red sits in the low byte of this number, the reverse of the RRGGBB order used for pixels
    // above.
    ctx.paint.paintColour = 0x0000FF;  // red
    circle->feltColourChanged();
    EXPECT_EQ(text->textColour(), QColor(Qt::black));
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(1);
    // Keeping the anchor at 1 while moving to 2 selects one letter, the first o of Moon.
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    circle->feltColourChanged();
    EXPECT_EQ(text->textColour(), QColor(Qt::red));
}

TEST_F(CircleTest, ThePagesPictureLeavesOutTheRotateButtons)
{
    paintLive(Qt::green);
    const QImage page = pagePicture(ctx);
    ASSERT_EQ(page.size(), circle->paper->size());
    PictureImage* right = button("rotCWbut");
    // White where the button stands on the screen shows that it was left out of the picture; the
    // next check shows that it was put back.
    EXPECT_EQ(page.pixel(right->geometry().center()) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_TRUE(right->isVisible());
    // The live segment shows through the overlay's hole.
    const QPoint wedge = circle->maskOverlay->geometry().topLeft() + QPoint(radius(), radius() / 2);
    EXPECT_EQ(page.pixel(wedge) & 0xFFFFFFu, 0x00FF00u);
    // A file that cannot be written leaves the buttons on the screen too.
    QTemporaryDir dir;
    // The folder named missing is never made inside the temporary one, so the write has to fail.
    EXPECT_FALSE(savePageAsPng(ctx, dir.filePath(QStringLiteral("missing/page.png"))));
    EXPECT_TRUE(right->isVisible());
    EXPECT_TRUE(button("rotCCWbut")->isVisible());
}

TEST_F(CircleTest, ATurnThatCannotBeDrawnStopsAndRests)
{
    // A page too small to hold a circle: its frames cannot be drawn.
    ctx.program.screenWidthPx = 2;
    ctx.program.screenHeightPx = 2;
    // The radius is 0.47 of the page height, so a height of 1 rounds to 0. The page must shrink
    // before newCircle works out the geometry.
    circle->paper->resize(1, 1);
    circle->newCircle(4);
    ASSERT_EQ(circle->geometry().radius, 0);
    click(button("rotCWbut"));
    // No tick has been sent, so the turn ended within the click itself, with overlay and pointer
    // back as they were.
    EXPECT_FALSE(circle->turning());
    EXPECT_TRUE(circle->maskOverlay->isVisible());
    EXPECT_EQ(desk.system.busyPointerDepth, 0);
}

TEST_F(CircleTest, PrintingBakesTheLiveTextAndPrintsEverySegment)
{
    // Segment 0 is painted red while live, then turned away before segment 1 gets its blue, so the
    // print has to join a resting segment and the live one.
    paintLive(Qt::red);
    circle->segmentText(0)->setPlainText(QStringLiteral("Sun"));
    click(button("rotCWbut"));
    finishTurn();
    paintLive(Qt::blue);
    RecordingSurface surface;
    ctx.print.numCopies = 1;
    ASSERT_TRUE(documentKindFamily(kindCircle).print(ctx, kindCircle, surface));
    const QList<PrintCall> images = surface.callsOf(PrintCall::Image);
    ASSERT_EQ(images.size(), 1);
    const int side = 2 * radius() + 1;
    EXPECT_EQ(images[0].imageSize, QSize(side, side));
    // Live segment 1 (blue) at the top, segment 0 (red) a quarter clockwise.
    const QRectF place = images[0].rect;
    // Takes fractions of the printed rectangle, so the checks do not depend on the size the circle
    // is printed at: (0.5, 0.25) is halfway up from the centre, (0.75, 0.5) halfway to the right.
    auto printedAt = [&](double fx, double fy) {
        return surface.canvas().pixel(QPointF(place.left() + fx * place.width(), place.top() + fy * place.height()).toPoint()) & 0xFFFFFFu;
    };
    EXPECT_EQ(printedAt(0.5, 0.25), 0x0000FFu);
    EXPECT_EQ(printedAt(0.75, 0.5), 0xFF0000u);
    // The live picture was trimmed to its wedge as the print began.
    EXPECT_EQ(circle->segmentPicture(1)->image().pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(desk.system.busyPointerDepth, 0);
}

TEST_F(CircleTest, LooksLikeAPaintedCircleAtRestAndMidTurn)
{
    startCircle(6);
    const QColor colours[] = {Qt::red, QColor(255, 200, 0), Qt::green, Qt::cyan, Qt::blue, Qt::magenta};
    const QString words[] = {QStringLiteral("Sun"), QStringLiteral("Bee"), QStringLiteral("Tree"),
                             QStringLiteral("Sea"), QStringLiteral("Sky"), QStringLiteral("Plum")};
    // Each pass paints the live segment and turns one clockwise, so segment i gets colours[i], and
    // six turns bring segment 0 back to the top.
    for (int i = 0; i < 6; ++i) {
        PictureBox* live = circle->segmentPicture(circle->liveSegment());
        QImage& picture = live->image();
        // A thick band across the middle of the wedge, then its word.
        for (int y = radius() / 3; y < 2 * radius() / 3; ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, colours[i]);
        live->update();
        circle->segmentText(circle->liveSegment())->setPlainText(words[i]);
        click(button("rotCWbut"));
        finishTurn();
    }
    ASSERT_EQ(circle->liveSegment(), 0);
    const QImage rest = screenshot(*circle, QStringLiteral("circle_painted_six"));
    // Every segment's band shows round the circle.
    const QPoint centre = circle->maskOverlay->geometry().topLeft() + QPoint(radius(), radius());
    for (int i = 0; i < 6; ++i) {
        const double a = segmentAxisAngle(i, 0, 6);
        // Half the radius is the middle of the band painted from one third to two thirds. These
        // angles start at the right with y downwards, so cosine gives x and sine gives y.
        const QPoint p = centre + QPoint(nearestInt(0.5 * radius() * std::cos(a)), nearestInt(0.5 * radius() * std::sin(a)));
        // The screenshot covers the whole editor, so a point on the paper has to be moved into
        // window coordinates.
        const QPoint inWindow = circle->paper->mapTo(circle, p);
        EXPECT_EQ(rest.pixelColor(inWindow), colours[i]) << i;
    }
    click(button("rotCCWbut"));
    circle->turnTick();
    circle->turnTick();
    const QImage turning = screenshot(*circle, QStringLiteral("circle_painted_six_mid_turn"));
    EXPECT_NE(turning, rest);
    finishTurn();
    EXPECT_EQ(circle->liveSegment(), 5);
}

TEST_F(CircleTest, UndoAfterTheFontButtonPutsTheFontsBackAndRedoGivesThemAgain)
{
    // The first pass gives the font to the live text alone, the second to the whole circle by the
    // check box; each starts from a fresh circle.
    for (const bool all : {false, true}) {
        startCircle(4);
        for (int i = 0; i < 4; ++i) {
            circle->segmentText(i)->setPlainText(QStringLiteral("Hi %1").arg(i));
            if (i != circle->liveSegment())
                circle->bakeText(i);
        }
        // The overlay is drawn from the baked pictures, so it is redrawn before the snapshot that
        // undo has to match pixel for pixel.
        circle->redrawWholeCircle();
        const QImage overlayBefore = circle->maskOverlay->picture();
        ctx.dialogs.scriptAction(QStringLiteral("fontForm"), [all](QDialog& d) {
            auto& f = static_cast<FontWindow&>(d);
            QFont font = f.exampleLabel->font();
            font.setPointSizeF(10);
            f.exampleLabel->setFont(font);
            if (all) {
                const QPoint middle(8, f.applyToAllCheck->height() / 2);  // on the box itself
                sendMouse(f.applyToAllCheck, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
                sendMouse(f.applyToAllCheck, QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
            }
            f.okButton->click();
        });
        click(button("fontBut"));
        // Reads the fonts anew at each call, so the same helper serves after giving, undoing and
        // redoing.
        const auto sizes = [this] {
            std::vector<double> s;
            for (int i = 0; i < 4; ++i)
                s.push_back(circle->segmentText(i)->font().pointSizeF());
            return s;
        };
        // 20.25 is the size a new segment starts with; without the check box the other three keep
        // it.
        const std::vector<double> given = all ? std::vector<double>{10, 10, 10, 10} : std::vector<double>{10, 20.25, 20.25, 20.25};
        ASSERT_EQ(sizes(), given) << all;
        const QImage overlayGiven = circle->maskOverlay->picture();
        // The live text is not part of the overlay, so a font given to it alone must leave the
        // overlay unchanged.
        EXPECT_EQ(overlayGiven != overlayBefore, all) << "the other segments show their new font";

        ASSERT_TRUE(ctx.undo.undoVisible());
        click(button("undoBut"));
        EXPECT_EQ(sizes(), (std::vector<double>{20.25, 20.25, 20.25, 20.25})) << all;
        EXPECT_EQ(circle->maskOverlay->picture(), overlayBefore) << all;
        EXPECT_EQ(circle->segmentText(1)->toPlainText(), QStringLiteral("Hi 1")) << "the texts stay";

        click(button("RedoBut"));
        EXPECT_EQ(sizes(), given) << all;
        EXPECT_EQ(circle->maskOverlay->picture(), overlayGiven) << all;
    }
}

// The page turns and the flap as plain motions: the frames each tick draws,
// the view each ends in, and where a page lies at an angle about its hinge.
#include "kinds/leaflet/leaflet_turn.h"

#include <QColor>
#include <QPainter>
#include <gtest/gtest.h>

using namespace quilla;

namespace {

// What one motion did from start to finish: the frame shown before any tick, the frames its ticks
// drew in order, and the view it settled in.
struct MotionRun {
    LeafletTurnFrame first;
    QVector<LeafletTurnFrame> frames;
    // Stays -1 when start() refuses the motion or no tick within the limit reports an end, so a
    // motion that fails to finish can't match an expected view.
    int endView = -1;
};

// Ticks a motion to its end (at most 400 ticks).
MotionRun runMotion(LeafletMotion motion, int view, int step)
{
    MotionRun run;
    std::optional<LeafletTurn> turn = LeafletTurn::start(motion, view, step);
    if (!turn)
        return run;
    run.first = turn->firstFrame();
    for (int i = 0; i < 400; ++i) {
        const LeafletTurn::Tick tick = turn->tick();
        // The frame is kept before the end is looked at, because the tick that reports the end
        // view also draws a frame, the last one in the tables below.
        run.frames << tick.frame;
        if (tick.endView) {
            run.endView = *tick.endView;
            break;
        }
    }
    return run;
}

// The frames from angle from to angle to (inclusive) by step, page on one side.
QVector<LeafletTurnFrame> frames(int page, int from, int to, int step, bool right)
{
    QVector<LeafletTurnFrame> out;
    // The comparison follows the sign of the step, so a fall from 165 to 105 by -15 gives five
    // frames. The step must not be 0: from 90 to 90 the loop would not end.
    for (int a = from; step > 0 ? a <= to : a >= to; a += step)
        out << LeafletTurnFrame{page, a, right};
    return out;
}

}  // namespace

TEST(LeafletTurn, EachMotionDrawsItsPagesOnTheirSidesAndEndsInItsView)
{
    // The leaf shows one page on its way up and the other on its way down, changing sides about 90
    // degrees. Going back, the cases with a step of 15 have already changed at 90, while the one
    // with a step of 45 still shows page 1 there. The last angle isn't clamped: a step of 40 draws
    // 40, 80, 120, 160 and 200.
    const struct {
        const char* name;
        LeafletMotion motion;
        int view;
        int step;
        LeafletTurnFrame first;
        QVector<LeafletTurnFrame> frames;
        int endView;
    } cases[] = {
        {"forward from the front", LeafletMotion::TurnForward, 0, 15, {0, 0, true},
         frames(0, 15, 75, 15, true) + frames(1, 90, 180, 15, false), 1},
        {"forward from the spread", LeafletMotion::TurnForward, 1, 45, {2, 0, true},
         frames(2, 45, 45, 45, true) + frames(3, 90, 180, 45, false), 3},
        {"back from the back", LeafletMotion::TurnBack, 3, 15, {3, 180, false},
         frames(3, 165, 105, -15, false) + frames(2, 90, 0, -15, true), 1},
        {"back from the spread", LeafletMotion::TurnBack, 1, 45, {1, 180, false},
         frames(1, 135, 90, -45, false) + frames(0, 45, 0, -45, true), 0},
        {"a step of 40 overshoots", LeafletMotion::TurnForward, 0, 40, {0, 0, true},
         frames(0, 40, 80, 40, true) + frames(1, 120, 200, 40, false), 1},
        {"the flap opens", LeafletMotion::OpenFlap, 1, 15, {2, 180, false},
         frames(2, 165, 105, -15, false) + frames(5, 90, 0, -15, true), 4},
        {"the flap shuts", LeafletMotion::CloseFlap, 4, 15, {5, 0, true},
         frames(5, 15, 75, 15, true) + frames(2, 90, 180, 15, false), 1},
        {"a step of 180", LeafletMotion::TurnForward, 0, 180, {0, 0, true}, frames(1, 180, 180, 180, false), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MotionRun run = runMotion(c.motion, c.view, c.step);
        EXPECT_EQ(run.first, c.first);
        EXPECT_EQ(run.frames, c.frames);
        EXPECT_EQ(run.endView, c.endView);
    }
    // A step of 1 takes 180 ticks.
    EXPECT_EQ(runMotion(LeafletMotion::TurnBack, 1, 1).frames.size(), 180);
    EXPECT_EQ(runMotion(LeafletMotion::TurnBack, 1, 1).endView, 0);
}

TEST(LeafletTurn, AMotionStartsOnlyFromAViewThatOffersIt)
{
    // View 4 is where opening the flap from view 1 ends. From there a turn forward is refused, and
    // shutting the flap is accepted.
    const struct {
        LeafletMotion motion;
        int view;
        bool starts;
    } cases[] = {{LeafletMotion::TurnForward, 3, false}, {LeafletMotion::TurnBack, 0, false},
                 {LeafletMotion::OpenFlap, 0, false},    {LeafletMotion::OpenFlap, 4, false},
                 {LeafletMotion::CloseFlap, 1, false},   {LeafletMotion::TurnForward, 4, false},
                 {LeafletMotion::CloseFlap, 4, true}};
    for (const auto& c : cases)
        EXPECT_EQ(LeafletTurn::start(c.motion, c.view, 15).has_value(), c.starts)
            << static_cast<int>(c.motion) << " from " << c.view;
    // The pages under a turning leaf, and under the flap.
    const auto forward = LeafletTurn::start(LeafletMotion::TurnForward, 0, 15);
    // The size is asserted first, since indexing an empty vector would abort the run instead of
    // failing this test.
    ASSERT_EQ(forward->stillPages().size(), 1);
    EXPECT_EQ(forward->stillPages()[0].page, 2);
    EXPECT_EQ(forward->stillPages()[0].slot, 1);
    const auto flap = LeafletTurn::start(LeafletMotion::OpenFlap, 1, 15);
    ASSERT_EQ(flap->stillPages().size(), 2);
    EXPECT_EQ(flap->stillPages()[1].page, 4);
    EXPECT_TRUE(flap->atFold());
    EXPECT_FALSE(forward->atFold());
}

TEST(LeafletTurn, APageLiesInItsParallelogramAboutTheHinge)
{
    const QPoint hinge(363, 1);
    const QSize page(361, 766);
    const float pi = 3.141592654f;
    // The corners are the page's top left, top right and bottom left, so the hinge comes first for
    // a page on the right and second for one on the left. The free edge moves by 361 times the
    // cosine across and about 72 times the sine down: at 45 degrees 255 and 51. Past 180 the sine
    // is negative, so at 200 degrees the edge stands 25 above the hinge.
    const struct {
        const char* name;
        float angle;
        bool right;
        LeafletTurnCorners corners;
    } cases[] = {
        {"flat right", 0, true, {hinge, hinge + QPoint(361, 0), hinge + QPoint(0, 766)}},
        {"45 degrees right", pi / 4, true, {hinge, hinge + QPoint(255, 51), hinge + QPoint(0, 766)}},
        {"upright", pi / 2, true, {hinge, hinge + QPoint(0, 72), hinge + QPoint(0, 766)}},
        {"flat left", pi, false, {hinge - QPoint(361, 0), hinge, hinge + QPoint(-361, 766)}},
        {"200 degrees, raised", 200 / 180.0f * pi, false, {hinge + QPoint(-339, -25), hinge, hinge + QPoint(-339, 741)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leafletTurnCorners(page, hinge, c.angle, c.right), c.corners) << c.name;
}

TEST(LeafletTurn, AFrameIsTheBackgroundWithThePageUnmirroredOrNothingEdgeOn)
{
    QImage background(200, 60, QImage::Format_RGB32);
    background.fill(QColor(192, 192, 192));
    // A page red in its left half, blue in its right.
    QImage page(80, 50, QImage::Format_RGB32);
    page.fill(Qt::blue);
    // The painter is a temporary that ends with this statement, so the page is no longer being
    // painted on when it is drawn below.
    QPainter(&page).fillRect(0, 0, 40, 50, Qt::red);
    const QPoint hinge(100, 5);
    QImage frame;
    // Flat to the left, the 80 pixel page covers x 20 to 99 and y 5 to 54, so x 22 and 98 fall
    // just inside its edges and 18 just outside.
    drawLeafletTurnFrame(frame, background, page, leafletTurnCorners(page.size(), hinge, 3.141592654f, false));
    EXPECT_EQ(frame.pixelColor(22, 10), QColor(Qt::red)) << "left of the hinge, its left half still at the left";
    EXPECT_EQ(frame.pixelColor(98, 50), QColor(Qt::blue));
    EXPECT_EQ(frame.pixelColor(18, 10), QColor(192, 192, 192)) << "nothing beyond its width";
    EXPECT_EQ(frame.pixelColor(101, 10), QColor(192, 192, 192)) << "nothing right of the hinge";
    drawLeafletTurnFrame(frame, background, page, leafletTurnCorners(page.size(), hinge, 0, true));
    EXPECT_EQ(frame.pixelColor(102, 10), QColor(Qt::red));
    EXPECT_EQ(frame.pixelColor(178, 54), QColor(Qt::blue));
    // The same frame image serves the three draws, so equality with the background also shows that
    // the page drawn before was wiped.
    drawLeafletTurnFrame(frame, background, page, leafletTurnCorners(page.size(), hinge, 3.141592654f / 2, true));
    EXPECT_EQ(frame, background) << "edge on it has no width";
}

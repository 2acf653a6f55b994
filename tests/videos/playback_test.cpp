/*
 * Checks the sums that turn frames into knob places and back, then PlaybackControl at work on a
 * FakePlayer, and last the layout of the player window. The Playback tests set player.frame by
 * hand to stand for the movie moving on, call the control, and compare the knob with the player's
 * state; goTos tells whether the control made the player jump. With 100 frames on 200 pixels, one
 * frame is two pixels.
 */
#include "videos/playback_control.h"
#include "videos/player_layout.h"

#include "viewer_fixtures.h"

#include <gtest/gtest.h>

using namespace quilla::videos;
using namespace quilla::videos::test;

namespace {

// A player of 100 frames on a 200-pixel range with a 16-pixel knob.
struct Playback : ::testing::Test {
    Playback()
    {
        // The control is already built at this point, so it has to ask the player for its frame
        // count when it is used.
        player.frames = 100;
        player.playing = true;
    }
    FakePlayer player;
    // Declared after player, which must exist before the control is built on it.
    PlaybackControl control{player, 200, 16};
};

}  // namespace

TEST(KnobArithmetic, FramesAndKnobPlacesAndTheirEmptyCases)
{
    EXPECT_EQ(knobLeftForFrame(0, 100, 200), 0);
    EXPECT_EQ(knobLeftForFrame(50, 100, 200), 100);
    // Fractions are cut off: 99 * 664 / 100 is 657.36.
    EXPECT_EQ(knobLeftForFrame(99, 100, 664), 657);
    EXPECT_EQ(frameForKnobLeft(100, 200, 100), 50);
    EXPECT_EQ(frameForKnobLeft(199, 200, 100), 99);
    EXPECT_EQ(frameForKnobLeft(200, 200, 100), 99) << "the end of the track is the last frame";
    // A movie without frames, or a track without room, divides by nothing.
    EXPECT_EQ(knobLeftForFrame(5, 0, 200), 0);
    EXPECT_EQ(frameForKnobLeft(100, 0, 100), 0);
    EXPECT_EQ(frameForKnobLeft(100, 200, 0), 0);
    EXPECT_FALSE(reachedLastFrame(0, 0));
    EXPECT_TRUE(reachedLastFrame(0, 1));
    // The halt frame is the count less two, but not below 0 for a movie of one frame.
    EXPECT_EQ(haltFrame(1), 0);
    EXPECT_EQ(haltFrame(100), 98);
}

TEST_F(Playback, MovieHaltsOnItsNextToLastFrame)
{
    player.frame = 97;
    control.checkEnd();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.goTos, 0);

    // The movie may have run past the halt frame between two checks; it is then taken back from 99
    // to 98.
    player.frame = 99;
    control.checkEnd();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.currentFrame(), 98);

    // No frames (a movie that did not load): nothing to halt, and the knob stays at the start.
    FakePlayer empty;
    PlaybackControl emptyControl(empty, 200, 16);
    emptyControl.checkEnd();
    emptyControl.followMovie();
    emptyControl.clickTrack(150);
    EXPECT_EQ(empty.goTos, 0);
    EXPECT_EQ(emptyControl.knobLeft(), 0);
}

TEST_F(Playback, KnobFollowsTheMovieAndStopShowsWhereItStopped)
{
    player.frame = 25;
    control.followMovie();
    EXPECT_EQ(control.knobLeft(), 50);
    player.frame = 60;
    // Stop moves the knob itself, with no followMovie in between: frame 60 is pixel 120.
    control.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(control.knobLeft(), 120);
    control.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.currentFrame(), 60) << "play goes on from the frame shown";
}

TEST_F(Playback, DraggingTheKnobStaysOnTheTrackAndRestartsOnlyShortOfTheEnd)
{
    control.pressKnob(8);  // the middle of the knob at 0
    EXPECT_TRUE(control.dragging());
    EXPECT_FALSE(player.isPlaying()) << "the movie stops while the knob is held";
    // The knob keeps its distance from the pointer: 58 - 8 = 50, which is frame 25.
    control.dragKnob(58);
    EXPECT_EQ(control.knobLeft(), 50);
    EXPECT_EQ(player.currentFrame(), 25);
    player.frame = 80;
    control.followMovie();
    EXPECT_EQ(control.knobLeft(), 50) << "the knob does not follow the movie while held";
    control.dragKnob(-500);
    EXPECT_EQ(control.knobLeft(), 0);
    control.releaseKnob();
    EXPECT_TRUE(player.isPlaying()) << "it was playing before";

    control.pressKnob(8);
    // 900 - 8 is cut to the range's end, 200, and that place stands for the last frame, 99.
    control.dragKnob(900);
    EXPECT_EQ(control.knobLeft(), 200);
    EXPECT_EQ(player.currentFrame(), 99);
    control.releaseKnob();
    EXPECT_FALSE(player.isPlaying()) << "let go at the end: no restart";

    control.pressKnob(8);
    control.dragKnob(28);
    control.releaseKnob();
    EXPECT_FALSE(player.isPlaying()) << "it was not playing before this drag";
}

// Half the knob's width is taken off the click and the result is held within 0 and 200: 108 gives
// 100, 3 gives 0 and 215 gives 200.
TEST_F(Playback, ClickingTheTrackCentresTheKnobWithinItsEnds)
{
    struct Case {
        int x, knob, frame;
    } cases[] = {{3, 0, 0}, {7, 0, 0}, {108, 100, 50}, {210, 200, 99}, {215, 200, 99}};
    for (const Case& c : cases) {
        control.clickTrack(c.x);
        EXPECT_EQ(control.knobLeft(), c.knob) << c.x;
        EXPECT_EQ(player.currentFrame(), c.frame) << c.x;
    }
    // The last click went to frame 99, yet the movie plays on, unlike a drag let go at the end.
    EXPECT_TRUE(player.isPlaying()) << "a click keeps playing as it was";
}

TEST_F(Playback, KnobOnlyShowsThePositionWhenThePlayerCannotGoToAFrame)
{
    player.seeks = false;
    player.frame = 50;
    control.followMovie();
    control.pressKnob(8);
    control.dragKnob(100);
    control.releaseKnob();
    control.clickTrack(30);
    // Still where frame 50 put it: the drag would have given 92 and the click 22.
    EXPECT_EQ(control.knobLeft(), 100);
    EXPECT_EQ(player.goTos, 0);
    EXPECT_TRUE(player.isPlaying());
}

// A screen wider than 800 gets the 800 x 600 player, and one of exactly 800 the smaller one.
// Halves are cut off when centring: 801 leaves one pixel over, so the left edge is 0.
TEST(PlayerLayout, CentredAtTheSizeTheScreenAllows)
{
    struct Case {
        QSize screen;
        QRect player;
        int zoom;
    } cases[] = {
        {{1024, 768}, {112, 84, 800, 600}, 100},
        {{801, 600}, {0, 0, 800, 600}, 100},
        {{800, 600}, {100, 75, 600, 450}, 200},
        {{1920, 1080}, {560, 240, 800, 600}, 100},
    };
    for (const Case& c : cases) {
        const PlayerLayout l = playerLayout(c.screen);
        EXPECT_EQ(l.player, c.player) << c.screen.width();
        EXPECT_EQ(l.zoomPercent, c.zoom) << c.screen.width();
        // QRect::bottom() is the last row inside the rectangle, so the bar starts one below it.
        EXPECT_EQ(l.controlBar, QRect(c.player.left(), c.player.bottom() + 1, c.player.width(), 40));
        EXPECT_EQ(l.toolBarWidth, c.screen.width());
    }
    const PlayerLayout l = playerLayout({1024, 768});
    EXPECT_EQ(l.volumeLeft, 760);
    EXPECT_EQ(l.sliderWidth, 680);
    EXPECT_EQ(l.trackLeft, 8);
    // The slider's 680 less 8 at both ends.
    EXPECT_EQ(l.trackWidth, 664);
    EXPECT_EQ(l.knobRange, 664);
    EXPECT_EQ(l.exitLeft, 1024 - 28 - 2);
}

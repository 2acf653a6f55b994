/*
 * Translates between the movie's frames and the knob's left, and turns knob and track input into
 * player calls. followMovie goes from movie to knob; placeKnob, shared by drags and clicks, goes
 * from knob to frame. dragging_ keeps the two apart: pressKnob sets it, dragKnob and releaseKnob
 * do nothing without it, and followMovie waits while it is set.
 */
#include "videos/playback_control.h"

#include "common/misc.h"
#include "common/numbers.h"

#include <algorithm>
#include <cmath>

namespace quilla::videos {

int knobLeftForFrame(int frame, int totalFrames, int range)
{
    if (totalFrames <= 0 || range <= 0)
        return 0;
    return clampRange(nearestInt(static_cast<double>(frame) / totalFrames * range), 0, range);
}

int frameForKnobLeft(int left, int range, int totalFrames)
{
    if (totalFrames <= 0 || range <= 0)
        return 0;
    // At the far right the division gives one frame too many: left 200 of range 200 with 100
    // frames gives 100, which the clamp brings to 99.
    const int frame = static_cast<int>(std::floor(static_cast<double>(left) / range * totalFrames));
    return clampRange(frame, 0, totalFrames - 1);
}

bool reachedLastFrame(int frame, int totalFrames) { return totalFrames > 0 && frame >= totalFrames - 1; }

int haltFrame(int totalFrames) { return std::max(0, totalFrames - 2); }

PlaybackControl::PlaybackControl(MoviePlayer& player, int range, int knobWidth)
    : player_(player), range_(std::max(0, range)), knobWidth_(knobWidth)
{
}

bool PlaybackControl::knobMoves() const { return player_.canGoToFrame() && player_.totalFrames() > 0; }

void PlaybackControl::followMovie()
{
    if (dragging_)
        return;
    knobLeft_ = knobLeftForFrame(player_.currentFrame(), player_.totalFrames(), range_);
}

void PlaybackControl::checkEnd()
{
    const int total = player_.totalFrames();
    if (!reachedLastFrame(player_.currentFrame(), total))
        return;
    // With 100 frames, frame 99 goes back to 98, which no longer counts as the end, so later ticks
    // leave the movie alone until it moves on.
    player_.goToFrame(haltFrame(total));
    player_.stop();
}

void PlaybackControl::play() { player_.play(); }

void PlaybackControl::stop()
{
    player_.stop();
    knobLeft_ = knobLeftForFrame(player_.currentFrame(), player_.totalFrames(), range_);
}

void PlaybackControl::placeKnob(int left)
{
    knobLeft_ = clampRange(left, 0, range_);
    player_.goToFrame(frameForKnobLeft(knobLeft_, range_, player_.totalFrames()));
}

void PlaybackControl::pressKnob(int x)
{
    if (!knobMoves())
        return;
    pressX_ = x;
    dragging_ = true;
    // Asked before stop(), after which the answer would be lost.
    playingBeforeDrag_ = player_.isPlaying();
    player_.stop();
}

void PlaybackControl::dragKnob(int x)
{
    if (!dragging_)
        return;
    // x is measured inside the knob, which moves along, so pressX_ stays the reference for the
    // whole drag.
    placeKnob(knobLeft_ + (x - pressX_));
}

void PlaybackControl::releaseKnob()
{
    if (!dragging_)
        return;
    dragging_ = false;
    // A knob let go at the end does not restart the movie.
    if (knobLeft_ < range_ && playingBeforeDrag_)
        player_.play();
}

void PlaybackControl::clickTrack(int x)
{
    if (!knobMoves())
        return;
    placeKnob(x - knobWidth_ / 2);
}

}  // namespace quilla::videos

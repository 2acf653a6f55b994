// The player window's position slider and end-of-movie stop, without any
// window: the window moves its knob to knobLeft() and passes on its timers'
// ticks and the pointer's presses, moves and releases.
#pragma once

#include "videos/movie_player.h"

namespace quilla::videos {

// The knob's left for a frame: frame / frames of the range. 0 when the movie
// has no frames.
int knobLeftForFrame(int frame, int totalFrames, int range);
// The frame for a knob's left: the whole part of left / range of the frames,
// kept to the movie's frames. 0 when the range or the movie is empty.
int frameForKnobLeft(int left, int range, int totalFrames);
// A movie halts on its next-to-last frame instead of ending or looping.
bool reachedLastFrame(int frame, int totalFrames);
int haltFrame(int totalFrames);

class PlaybackControl {
public:
    // range: the knob's left runs from 0 (first frame) to range (the end).
    PlaybackControl(MoviePlayer& player, int range, int knobWidth);

    int knobLeft() const { return knobLeft_; }
    bool dragging() const { return dragging_; }
    // The knob can be dragged and the track clicked only when the player
    // can go to a frame of a movie; otherwise the knob shows the position only.
    bool knobMoves() const;

    // Every second: the knob follows the movie (not while it is dragged).
    void followMovie();
    // Every 50 ms: at the last frame the movie goes to its next-to-last and stops.
    void checkEnd();

    void play();
    // Stops and shows where the movie stopped.
    void stop();

    // Pointer x in the knob's own coordinates.
    void pressKnob(int x);
    void dragKnob(int x);
    void releaseKnob();
    // Pointer x in the track area's coordinates.
    void clickTrack(int x);

private:
    void placeKnob(int left);

    MoviePlayer& player_;
    int range_;
    int knobWidth_;
    int knobLeft_ = 0;
    bool dragging_ = false;
    bool playingBeforeDrag_ = false;
    int pressX_ = 0;
};

}  // namespace quilla::videos

// Where the player window puts the movie and its controls on a screen,
// worked out without any window.
#pragma once

#include <QRect>
#include <QSize>

namespace quilla::videos {

// The designed sizes of the player window's controls, in pixels.
struct PlayerDesign {
    static constexpr int kToolBarHeight = 36;
    static constexpr int kControlBarHeight = 40;
    static constexpr int kButtonSize = 24;            // stop, play, volume
    static constexpr int kStopLeft = 8, kPlayLeft = 36, kButtonTop = 8;
    static constexpr int kSliderLeft = 64, kSliderTop = 8, kSliderHeight = 24;
    static constexpr int kTrackTop = 8, kTrackHeight = 5;
    static constexpr QSize kKnob{16, 24};
    static constexpr int kExitButtonSize = 28;
};

struct PlayerLayout {
    QRect player;        // the movie, on the screen
    int zoomPercent = 100;  // the player's zoom: 200 shows the movie at half size
    QRect controlBar;    // under the movie, as wide as it
    int volumeLeft = 0;  // in the control bar
    int sliderWidth = 0;     // the knob's track area
    int trackLeft = 0, trackWidth = 0;  // the drawn track, in the track area
    int knobRange = 0;   // the knob's left from 0 (first frame) to this (end)
    int toolBarWidth = 0;
    int exitLeft = 0;    // the close button, in the title strip
};

// 800 x 600 on a screen wider than 12000 twips (800 pixels at 15 twips per
// pixel), otherwise 600 x 450 at zoom 200; centred, the control bar under it.
PlayerLayout playerLayout(QSize screen, int twipsPerPixel = 15);

}  // namespace quilla::videos

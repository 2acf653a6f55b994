// Turning the round page: the rotate buttons turn it by one segment, a click
// on it turns it until the clicked point is at the top. Each 25 ms tick adds
// the speed to the angle and the speed grows by a fifth until it reaches 30
// degrees a tick; the turn ends on the tick that reaches the target, and the
// live segment moves on by the target in whole segments.
#pragma once

#include <optional>

namespace quilla {

struct CircleTurnStart {
    int speed = 0;      // the first step, degrees a tick; its sign is the direction
    float target = 0;   // degrees, clockwise positive
};

// The rotate buttons: one segment clockwise or anticlockwise.
CircleTurnStart buttonTurn(bool clockwise, int segments);
// A press at (x, y) on the overlay, a square of side with the centre in its
// middle: a turn that brings the pressed point to the top, 20 degrees a tick
// at first; none outside the circle (at or beyond radius).
std::optional<CircleTurnStart> clickTurn(int x, int y, int side, int radius);

class CircleTurn {
public:
    // Starts from angle 0; a start without a direction does not run.
    void start(CircleTurnStart start);
    void stop() { running_ = false; }
    bool running() const { return running_; }
    int angle() const { return angle_; }
    int target() const { return target_; }

    struct Tick {
        int frame = 0;         // the angle to show
        bool ended = false;    // then the target is shown last
        int segmentsOn = 0;    // how far the live segment moves, clockwise positive
    };
    // One tick of a turn of a circle of segments.
    Tick tick(int segments);

private:
    int angle_ = 0;
    float speed_ = 0;
    int target_ = 0;
    bool running_ = false;
};

}  // namespace quilla

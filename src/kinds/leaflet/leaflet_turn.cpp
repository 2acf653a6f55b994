/*
 * Computes the frames of a leaf turning over or a flap folding. LeafletTurn::start checks that the
 * motion fits the view and sets the starting angle and a signed step; each tick then moves the
 * angle, picks the page face to show and, once flat on the far side, names the view to change to.
 * leafletTurnCorners turns a frame's angle into a parallelogram, given in radians where the turn
 * counts in degrees, and drawLeafletTurnFrame paints the page into it.
 */
#include "kinds/leaflet/leaflet_turn.h"

#include "common/numbers.h"
#include "shell/draw_helpers.h"

#include <algorithm>
#include <cmath>

namespace quilla {

LeafletTurnCorners leafletTurnCorners(QSize page, QPoint hinge, float angle, bool rightOfHinge)
{
    const double w = page.width(), h = page.height();
    // A page 200 wide and 280 high, hinged at (400, 50) and turned by 60 degrees, has its edge at
    // 400 + 100 = 500 across and 50 + 34.6, rounded to 85, down.
    const QPoint edge(nearestInt(hinge.x() + w * std::cos(angle)), nearestInt(hinge.y() + 0.2 * w * std::sin(angle)));
    if (rightOfHinge)
        return {hinge, edge, QPoint(hinge.x(), nearestInt(hinge.y() + h))};
    // Past upright the cosine is negative, so the moving edge lies left of the hinge and becomes
    // the upper left corner.
    return {edge, hinge, QPoint(edge.x(), nearestInt(edge.y() + h))};
}

void drawLeafletTurnFrame(QImage& frame, const QImage& background, const QImage& page,
                          const LeafletTurnCorners& corners)
{
    // Starting from the background each time wipes the page drawn for the frame before.
    frame = background.copy();
    drawOntoParallelogram(frame, page, corners.upperLeft, corners.upperRight, corners.lowerLeft);
}

std::optional<LeafletTurn> LeafletTurn::start(LeafletMotion motion, int view, int step)
{
    LeafletTurn turn;
    turn.motion_ = motion;
    turn.view_ = view;
    step = std::max(1, step);
    switch (motion) {
    case LeafletMotion::TurnForward:
        // The leaf at the spine lifts from the right: what lies under it stays.
        if (view == 0)
            turn.still_ = {{2, 1}};
        else if (view == 1)
            turn.still_ = {{1, 0}};
        else
            return std::nullopt;
        turn.angle_ = 0;
        turn.step_ = step;
        break;
    case LeafletMotion::TurnBack:
        if (view == 3)
            turn.still_ = {{1, 0}};
        else if (view == 1)
            turn.still_ = {{2, 1}};
        else
            return std::nullopt;
        turn.angle_ = 180;
        turn.step_ = -step;
        break;
    case LeafletMotion::OpenFlap:
    case LeafletMotion::CloseFlap:
        // The flap folds over pages 1 and 4, which lie still on the first two slots.
        if (view != (motion == LeafletMotion::OpenFlap ? 1 : 4))
            return std::nullopt;
        turn.still_ = {{1, 0}, {4, 1}};
        turn.angle_ = motion == LeafletMotion::OpenFlap ? 180 : 0;
        turn.step_ = motion == LeafletMotion::OpenFlap ? -step : step;
        break;
    }
    return turn;
}

// Near 90 degrees the page has no width, so the change from one face to the other is not seen.
LeafletTurnFrame LeafletTurn::frameAt(int angle) const
{
    switch (motion_) {
    case LeafletMotion::TurnForward:
        // The front of the leaf until it stands upright, then its back.
        if (view_ == 0)
            return angle < 90 ? LeafletTurnFrame{0, angle, true} : LeafletTurnFrame{1, angle, false};
        return angle < 90 ? LeafletTurnFrame{2, angle, true} : LeafletTurnFrame{3, angle, false};
    case LeafletMotion::TurnBack:
        if (view_ == 3)
            return angle > 90 ? LeafletTurnFrame{3, angle, false} : LeafletTurnFrame{2, angle, true};
        return angle >= 90 ? LeafletTurnFrame{1, angle, false} : LeafletTurnFrame{0, angle, true};
    case LeafletMotion::OpenFlap:
        return angle > 90 ? LeafletTurnFrame{2, angle, false} : LeafletTurnFrame{5, angle, true};
    case LeafletMotion::CloseFlap:
        return angle < 90 ? LeafletTurnFrame{5, angle, true} : LeafletTurnFrame{2, angle, false};
    }
    return {};
}

LeafletTurn::Tick LeafletTurn::tick()
{
    // The turn does not stop itself: after the far side is reached, further ticks go on moving the
    // angle and setting endView. With a step of 50 from 0 the frames are 50, 100, 150 and 200, and
    // the last one ends the motion.
    angle_ += step_;
    Tick t;
    t.frame = frameAt(angle_);
    const bool pastLeft = step_ > 0 && angle_ >= 180;
    const bool pastRight = step_ < 0 && angle_ <= 0;
    if (pastLeft || pastRight) {
        switch (motion_) {
        case LeafletMotion::TurnForward:
            t.endView = view_ == 0 ? 1 : 3;
            break;
        case LeafletMotion::TurnBack:
            t.endView = view_ == 3 ? 1 : 0;
            break;
        case LeafletMotion::OpenFlap:
            t.endView = 4;
            break;
        case LeafletMotion::CloseFlap:
            t.endView = 1;
            break;
        }
    }
    return t;
}

}  // namespace quilla

// Turning a leaf of the folded sheet over, and folding the six-page
// leaflet's flap open and shut: the page seems to turn about its hinge (the
// spine for a page, the fold for the flap), drawn as a parallelogram that
// narrows to nothing as the page stands upright and widens again on the
// other side, its far edge dipping a little on the way.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QVector>
#include <optional>

namespace quilla {

// The four motions the page buttons start.
enum class LeafletMotion { TurnForward, TurnBack, OpenFlap, CloseFlap };

// One frame: page's picture drawn at angle (degrees; 0 lies flat right of
// the hinge, 180 flat left of it), on the side of the hinge named.
struct LeafletTurnFrame {
    int page = 0;
    int angle = 0;
    bool rightOfHinge = true;
    bool operator==(const LeafletTurnFrame&) const = default;
};

// The three corners of the parallelogram a page is drawn into, holder pixels.
struct LeafletTurnCorners {
    QPoint upperLeft, upperRight, lowerLeft;
    bool operator==(const LeafletTurnCorners&) const = default;
};

// Where a page of size lies at angle (radians) about hinge: its moving edge
// is cos(angle) of its width across and 0.2 x sin(angle) of it down from the
// hinge; right of the hinge the page reaches from the hinge to that edge,
// left of it from that edge to the hinge, never mirrored. Halves round to
// even.
LeafletTurnCorners leafletTurnCorners(QSize page, QPoint hinge, float angle, bool rightOfHinge);

// The frame drawn: background with page in its parallelogram; a page seen
// edge on draws nothing.
void drawLeafletTurnFrame(QImage& frame, const QImage& background, const QImage& page,
                          const LeafletTurnCorners& corners);

class LeafletTurn {
public:
    // A motion from view (0 front, 1 opened, 3 back, 4 flap open) at step
    // degrees a tick; nothing where the motion does not start from that view
    // (the fold's buttons never offer it). A step below 1 turns by 1.
    static std::optional<LeafletTurn> start(LeafletMotion motion, int view, int step);

    // A page that lies still under the moving one, on the slot it shows on.
    struct StillPage {
        int page = 0;
        int slot = 0;
    };
    const QVector<StillPage>& stillPages() const { return still_; }
    // Whether the page turns about the spine (the left of the middle slot)
    // or about the fold (the left of the right-hand slot).
    bool atFold() const { return motion_ == LeafletMotion::OpenFlap || motion_ == LeafletMotion::CloseFlap; }
    // The frame shown as the motion starts.
    LeafletTurnFrame firstFrame() const { return frameAt(angle_); }

    struct Tick {
        LeafletTurnFrame frame;
        // Past flat on the far side: the view to show once this frame is drawn.
        std::optional<int> endView;
    };
    // The angle moves on by the step, and its frame is drawn even when it
    // lies beyond flat (a step that does not divide 180 overshoots).
    Tick tick();
    int angle() const { return angle_; }

private:
    LeafletTurnFrame frameAt(int angle) const;
    LeafletMotion motion_ = LeafletMotion::TurnForward;
    int view_ = 0;
    int angle_ = 0;
    int step_ = 15;  // signed: the way the angle moves
    QVector<StillPage> still_;
};

}  // namespace quilla

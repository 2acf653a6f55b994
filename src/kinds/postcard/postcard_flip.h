// Turning the postcard over: the card seems to turn about its vertical
// centre line, squeezed by the cosine of the angle, with a drop shadow and
// an outline, until the other side shows at full width. 0 degrees is the
// writing side, 180 the picture side; frames up to 90 show the writing side.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace quilla {

class PostcardFlip {
public:
    // Degrees a tick for the settings' page-turn step: a third of it,
    // rounded down, and never less than 1 so every turn ends.
    static int stepFor(int pageTurnStep);

    // Starts a turn from the side showing (0 or 1) to the other.
    void start(int fromSide, int pageTurnStep);
    bool running() const { return running_; }
    float angle() const { return angle_; }

    struct Tick {
        float angle = 0;     // the frame to draw
        bool ended = false;  // then the card rests on side
        int side = 0;
    };
    // One tick: the angle moves on by the step; the turn ends at 180 or
    // beyond (the picture side) or at 0 or below (the writing side).
    Tick tick();

private:
    float angle_ = 0;
    int step_ = 0;
    bool running_ = false;
};

// Draws the frame at angle onto surface, which stands at the card's place
// and is 8 pixels wider and taller than card: cleared to white, then the
// shadow and, up to 90 degrees, writingFace (the writing side as drawn when
// it was left) squeezed round the card's centre line; beyond 90 a white
// card with picture (the picture side's painting, at picturePlace on its
// side) squeezed the same way, unmirrored; then the outline.
void drawPostcardFlipFrame(QImage& surface, float angle, QSize card, const QImage& writingFace,
                           const QImage& picture, const QRect& picturePlace);

}  // namespace quilla

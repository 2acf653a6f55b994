#include "kinds/postcard/postcard_flip.h"

#include "common/numbers.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quilla {

namespace {

// How far the frame's shadow falls to the right of and below the card, and
// so how much larger than the card the surface is.
constexpr int shadowOffset = 8;

// A box given by its corner (x, y) and the step (w, h) to its opposite
// corner; either step may be negative (the box then reaches left or up).
// Both corners belong to the box, so it covers |w| + 1 columns and |h| + 1
// rows: the pixels QPainter::drawRect touches for a QRect of |w| by |h| with
// a one-pixel cosmetic pen (and, filled, with a brush of the pen's colour).
// A box with no width is a single column.
QRect boxFromCorner(int x, int y, int w, int h)
{
    return QRect(std::min(x, x + w), std::min(y, y + h), std::abs(w) + 1, std::abs(h) + 1);
}

// The box filled in colour, outline included.
void fillBox(QPainter& painter, const QRect& box, const QColor& colour)
{
    painter.fillRect(box, colour);
}

// The outline of the box only: its first and last rows and columns. A box
// one column wide (a card seen edge on) is a single vertical line.
void outlineBox(QPainter& painter, const QRect& box, const QColor& colour)
{
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), colour);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), colour);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), colour);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), colour);
}

// The whole of image stretched onto target (positive width and height),
// pixel for pixel without smoothing, replacing what was there.
void stretchCopy(QPainter& painter, const QRect& target, const QImage& image)
{
    if (image.isNull() || target.width() <= 0 || target.height() <= 0)
        return;
    painter.drawImage(target, image, image.rect());
}

}  // namespace

int PostcardFlip::stepFor(int pageTurnStep)
{
    // Below 3 the third would be 0 and the angle would never move, so the
    // card would never reach the other side; a negative setting likewise
    // turns at the smallest step.
    return std::max(1, pageTurnStep / 3);
}

void PostcardFlip::start(int fromSide, int pageTurnStep)
{
    const int step = stepFor(pageTurnStep);
    if (fromSide == 0) {
        angle_ = 0;
        step_ = step;
    } else {
        angle_ = 180;
        step_ = -step;
    }
    running_ = true;
}

PostcardFlip::Tick PostcardFlip::tick()
{
    Tick t;
    if (running_) {
        angle_ += static_cast<float>(step_);
        if (angle_ >= 180) {
            t.ended = true;
            t.side = 1;
        } else if (angle_ <= 0) {
            t.ended = true;
            t.side = 0;
        }
        running_ = !t.ended;
    }
    // Between turns a tick changes nothing: the angle stays where the last
    // turn left it.
    t.angle = angle_;
    return t;
}

void drawPostcardFlipFrame(QImage& surface, float angle, QSize card, const QImage& writingFace,
                           const QImage& picture, const QRect& picturePlace)
{
    const QSize surfaceSize = card + QSize(shadowOffset, shadowOffset);
    if (surface.size() != surfaceSize || surface.format() != QImage::Format_RGB32)
        surface = QImage(surfaceSize, QImage::Format_RGB32);
    surface.fill(Qt::white);

    const double c = std::cos(static_cast<double>(angle) / 180 * 3.141592654);
    const int w = nearestInt(card.width() * c);  // negative past 90 degrees
    const int cardWidth = card.width();
    const int cardHeight = card.height();
    // The squeezed card is centred on the card's centre line; the corner
    // the boxes start from is cardWidth / 2 - w / 2, to the nearest pixel.
    const int left = nearestInt((cardWidth - w) / 2.0);

    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);

    const QRect cardBox = boxFromCorner(left, 0, w, cardHeight);
    fillBox(painter, boxFromCorner(left + shadowOffset, shadowOffset, w, cardHeight), Qt::black);
    if (angle <= 90) {
        // The writing side, one pixel down, its outline drawn over its
        // edges.
        stretchCopy(painter, QRect(left, 1, w, cardHeight), writingFace);
    } else {
        // The picture side: c is negative, so -w2 is the picture's squeezed
        // width and the picture is drawn the right way round.
        fillBox(painter, cardBox, Qt::white);
        const int w2 = nearestInt(picturePlace.width() * c);
        const int pictureLeft = nearestInt((cardWidth + w2) / 2.0);
        stretchCopy(painter, QRect(pictureLeft, picturePlace.top() + 1, -w2, picturePlace.height()),
                    picture);
    }
    outlineBox(painter, cardBox, Qt::black);
}

}  // namespace quilla

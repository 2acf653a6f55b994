// The round page's shape: its radius, the picture of a segment (the bounding
// box of the segment at the top), where the segments and their texts stand
// on the page, and the directions of the segments and of the boundaries
// between them. Angles are radians measured with y pointing down, so they
// grow clockwise; straight up is 3π/2.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QVector>

namespace quilla {

// A circle has 2 to 12 segments; 4 until the child chooses.
inline constexpr int kMinSegments = 2;
inline constexpr int kMaxSegments = 12;
inline constexpr int kFirstSegmentCount = 4;
// A segment's text box keeps this height, pixels.
inline constexpr int kSegmentTextHeight = 41;

struct CircleGeometry {
    int radius = 0;
    QSize segmentPicture;   // w x r: the apex (the centre) at the middle of its bottom edge
    QPoint segmentPlace;    // the segment picture's top left on the page
    QRectF segmentText;     // the live segment's text box, its upper corners just inside the rim
    QRect overlay;          // the square of side 2r + 1 round the circle
};

// The radius on a page paperHeight pixels high: 0.47 of it, to the nearest
// pixel (halves to even).
int circleRadius(int paperHeight);
// The width of a segment's picture: twice the whole part of r sin(π / n),
// the half angle taken in single precision as the screen does.
int segmentPictureWidth(int radius, int segments);
CircleGeometry circleGeometry(QSize paper, int segments);

// The direction of segment's axis while live is the one at the top; the
// segments are numbered anticlockwise.
double segmentAxisAngle(int segment, int live, int segments);
// The direction of the k-th boundary between segments.
double segmentBoundaryAngle(int k, int segments);
// The directions the outline's boundaries are drawn along, on the screen and
// on paper alike: stepped in single precision from half a segment
// anticlockwise of straight up round to a full turn past it, so the first
// may come twice.
QVector<float> drawnBoundaryAngles(int segments);

}  // namespace quilla

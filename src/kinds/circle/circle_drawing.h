// Drawing the round page: each upright segment picture rotated into its
// place, the whole circle laid together from them, the overlay that shows
// every segment but the live one, the live picture trimmed to its wedge, a
// segment's text baked into its picture, and a frame of the circle turned by
// some degrees. Squares are 2r + 1 pixels with the centre at (r, r); angles
// are radians with y pointing down (clockwise), straight up 3π/2.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QTransform>
#include <QVector>

class QTextEdit;

namespace quilla {

// The see-through colour of the overlay and of the trimming mask: RGB (1, 1, 255).
inline constexpr QRgb kCircleKey = 0xFF0101FFu;

// A white square of side 2r + 1; null for a circle without a radius (and
// so is every picture below that would be drawn on one).
QImage whiteCircleSquare(int radius);

// Where segment points while live is at the top, in single precision as the
// screen computes it: 3π/2 - segment step + live step, taken into 0 .. 2π.
float segmentDrawAngle(int segment, int live, int segments);

// Where a point of an upright segment picture of size lands in the square
// when its axis points at angle: the map the picture is laid with.
QTransform segmentToSquare(QSize size, int radius, float angle);

// The wedge of a segment whose axis points at angle, in the square, reaching
// a pixel past the rim.
QPainterPath segmentWedge(int radius, float angle, int segments);

// Clears square to white and draws segment upright picture into it, its
// apex on the centre and its axis pointing at angle (one parallelogram copy).
void rotateSegmentInto(QImage& square, const QImage& segment, int radius, float angle);

// The outline and the segment boundaries, black, 2 pixels wide.
void drawCircleLines(QImage& square, int radius, int segments);

// Every segment rotated into its place with white see-through, over the
// outline and the boundaries when withLines.
QImage circleComposite(const QVector<QImage>& pictures, int live, int radius, bool withLines);

// The overlay's picture: outline and boundaries, the top wedge in the
// see-through key, every segment but the live one laid over them.
QImage circleOverlayPicture(const QVector<QImage>& pictures, int live, int radius);

// Whitens everything of the top segment's upright picture (w x r, the apex
// at the middle of its bottom edge) that lies outside its wedge or on its
// two boundary lines.
void trimToTopWedge(QImage& picture, int radius, int segments);

// Draws text into picture at the text box's place (textTopLeft, relative to
// the picture), centred across the picture: a white box first wipes what lay
// under the text box (an earlier baked text, paint), then the text in the
// box's font, colour and alignment, wrapped to its width.
void bakeSegmentText(QImage& picture, QPoint textTopLeft, const QTextEdit& text);

// The circle turned by degrees (clockwise positive) about its centre, as a
// square of side 2r cut from the middle of the turned composite; null for
// a null composite.
QImage circleTurnFrame(const QImage& composite, int radius, int degrees);

}  // namespace quilla

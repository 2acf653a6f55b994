// Exact, hard-edged drawing primitives for painting surfaces (QImage RGB32).
//
// A pen of width w marks every pixel whose centre lies closer than w / 2 to
// the shape. The pen's centre sits on the middle of pixel (x, y) for odd
// widths and on its top-left corner for even widths, so a dot or a line is
// exactly w pixels across. Colours are written as given: no blending, no
// antialiasing, so key colours and fills stay exact.
//
// Every primitive clips to the image and returns the rectangle of pixels it
// may have changed (empty when nothing fell inside the image).
#pragma once

#include <QImage>
#include <QRect>

namespace quilla::raster {

// A dot of the pen at (x, y).
QRect dot(QImage& image, double x, double y, int width, QRgb colour);
// A line from (x1, y1) to (x2, y2) with round ends.
QRect line(QImage& image, double x1, double y1, double x2, double y2, int width, QRgb colour);
// The outline of the rectangle with corners (x1, y1) and (x2, y2), ascending.
QRect rectangleOutline(QImage& image, int x1, int y1, int x2, int y2, int width, QRgb colour);
// The outline as above, and every pixel from (x1, y1) to (x2, y2) inclusive.
QRect filledRectangle(QImage& image, int x1, int y1, int x2, int y2, int width, QRgb colour);
// An ellipse about (cx, cy) with radii rx and ry: its outline at the pen width,
// or, when filled, the outline and all inside it.
QRect ellipse(QImage& image, double cx, double cy, double rx, double ry, int width, QRgb colour,
              bool filled);

}  // namespace quilla::raster

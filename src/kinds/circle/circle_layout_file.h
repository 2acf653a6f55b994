// The layout file of a round page: how many segments it has and, per
// segment, the font name, size and colour of its text. The segments'
// pictures and texts are members of their own; bold, italic and underline,
// the segment at the top and the rotation are not kept.
#pragma once

#include "kinds/circle/circle_document.h"

#include <QByteArray>

namespace quilla {

// A font size read from a circle's file is at least 1 and at most this many
// points.
inline constexpr double kMaxCirclePointSize = 400;

// The page scale of a circle page: its width in pixels per millimetre of the
// 297 mm wide page.
float circlePageScale(QSize paper);

// The file's bytes. A segment's size is stored relative to the page: its
// point size rounded to whole points (halves to even), then divided by the
// page scale of circle.paper and rounded to whole millimetres as the page
// layout stores lengths (pxToMm, halves up). Font names are written
// unchanged; colours as upper-case hexadecimal. Throws LayoutFileError when
// the circle is not 2 to 12 segments, does not hold one part per segment or
// has no page.
QByteArray writeCircleLayout(const CircleDocument& circle);

// The circle a layout file holds on a page of pageScale pixels per
// millimetre: its segment count, segment 0 at the top, and one part per
// segment with a null picture and an empty text; its paper and composite are
// left empty. A segment's size is the stored number times pageScale, kept
// within 1 and kMaxCirclePointSize; its font name comes in lower case. Where
// a segment has no line, or its line no font name or a size below 1 (an
// absent size reads as 0), that part of its style is defaultStyle's. A
// later layout line starts the circle afresh; lines of other elements are
// skipped.
//
// Throws LayoutFileError for a file without a
// layout line before its segments, a segment count that is absent, cannot be
// read or lies outside 2 to 12, a segment line whose name gives no segment of
// the circle, a colour that is empty, not hexadecimal or beyond 24 bits, a
// size that cannot be read, or a page scale that is not above 0.
CircleDocument readCircleLayout(const QByteArray& file, double pageScale,
                                const CircleTextStyle& defaultStyle = {});

}  // namespace quilla

// The round page as plain data: how many segments it has, which one is at
// the top, and each segment's picture, text and text style. Saving, opening,
// printing and the editor share it.
#pragma once

#include "kinds/circle/circle_geometry.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

namespace quilla {

// A segment's text as the layout file keeps it: its font's name and size and
// its colour. Bold, italic and underline are not kept.
struct CircleTextStyle {
    QString fontName = QStringLiteral("Arial");
    double pointSize = 20.25;
    quint32 colour = 0;  // red in the low byte
};

// A segment's text takes at most this many characters, a line break counting
// as one, however they come in; an open cuts a longer stored text to it.
inline constexpr int kMaxSegmentTextCharacters = 200;

struct CircleDocument {
    int segments = kFirstSegmentCount;
    int live = 0;  // the segment at the top
    // The page the circle stands on, screen pixels (the page scale is its width / 297).
    QSize paper;
    struct Segment {
        // Upright, the apex at the middle of its bottom edge; white outside
        // its wedge and carrying its text once baked and trimmed.
        QImage picture;
        QString text;
        CircleTextStyle style;
    };
    // One per segment, segment 0 first.
    QVector<Segment> parts;
    // Every segment rotated into its place, 2r + 1 square with the centre
    // at (r, r), without outline or boundaries; null where not drawn.
    QImage composite;
};

}  // namespace quilla

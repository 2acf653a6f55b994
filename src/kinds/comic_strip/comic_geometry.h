// Where the comic strip's bubbles and their handles go: the size handle of a
// bubble and the bubble a size handle gives, the limits of a tail's pointer
// handle, the size handle's drag, the panel a dropped bubble lands in and
// the slot a new bubble takes. Pixels of the panel unless said otherwise.
#pragma once

#include "kinds/comic_strip/comic_document.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

namespace quilla {

// The handles are squares of this side.
inline constexpr int kBubbleHandleSide = 16;

// A rectangle's centre as the strip rounds it: left + width / 2, halves to even.
QPoint rectCentre(const QRect& rect);

// The centre of a bubble's size handle: on the ellipse (half axes a quarter
// of the bubble) 45 degrees below its right end for speech and thought, at
// the caption box's lower right corner for a caption.
QPoint sizeHandleCentre(BubbleType type, const QRect& bubble);
// The bubble whose size handle has its centre at handle, about centre.
// Computed in full width, so no handle far from the centre wraps round.
QRect bubbleFromSizeHandle(BubbleType type, QPoint centre, QPoint handle);

// The place a pointer handle may take along one axis when dragged to
// wanted: within the bubble (start, length) and within the panel (length),
// the panel winning where they disagree.
int limitPointerMove(int wanted, int bubbleStart, int bubbleLength, int handleLength, int panelLength);

// The size handle's new top left when dragged by the pointer: a speech or
// thought bubble keeps 4:3, its distance snapped to 8 pixels (not while
// free) and kept within 30 and a third of the panel's width; a caption's
// handle stays 20 pixels right of and below the centre and within its share
// of the panel.
QPoint draggedSizeHandle(BubbleType type, QPoint centre, const QRect& handle, QPoint pointerMove, QSize panel,
                         bool free);

// The largest bubble the editor makes on a strip of these panels: a new
// bubble (newBubble), or one whose size handle went as far as a panel lets
// it, speech and thought or caption, each side the largest of them (a bubble
// keeps its size when it moves into another panel).
QSize largestBubble(const QVector<QRect>& panels, QSize newBubble);

// Whether point lies in rect or on its border (its right and bottom edges
// one past its last pixels count too).
bool holdsWithBorders(const QRect& rect, QPoint point);

// The panel a bubble whose centre is at centre (page pixels) lands in: the
// highest whose rectangle holds it, borders included; -1 for none.
int panelUnder(const QVector<QRect>& panels, QPoint centre);

// The slot a new bubble takes among slots 1 to shown.size() - 1 (slot 0 is
// never a bubble): the highest that is hidden; -1 when all are shown.
int reusableBubbleSlot(const QVector<bool>& shown);

}  // namespace quilla

// What every editor window shows of the painting tools: the dotted rubber
// bands of the shape tools, the tool pointers, and the switch of tools that
// sets them up on the window of the current document.
#pragma once

#include "painting/paint_tools.h"

#include <QCursor>
#include <QPointF>
#include <QVector>
#include <QWidget>

namespace quilla {

class Artwork;
struct RubberBand;

// The rubber band of the rectangle and ellipse tools: a dotted rectangle or
// oval, left, top, width and height in the pixels of the box it lies in.
// Mouse events pass through it to the box.
class PreviewShape : public QWidget {
    Q_OBJECT
public:
    explicit PreviewShape(QWidget* parent = nullptr);
    BandShape shape() const { return shape_; }
    void setShape(BandShape shape);
    // The outline's rectangle; a width or height of 0 shows a line.
    void setOutline(const QRect& rect);
    const QRect& outline() const { return outline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BandShape shape_ = BandShape::Rectangle;
    QRect outline_;
};

// The rubber band of the line tool: a dotted line between two points of the
// box it lies in (the end keeps fractions).
class PreviewLine : public QWidget {
    Q_OBJECT
public:
    explicit PreviewLine(QWidget* parent = nullptr);
    void setEnds(QPointF start, QPointF end);
    QPointF start() const { return start_; }
    QPointF end() const { return end_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF start_, end_;
};

// Moves both rubber bands into container (the box being painted) and shows
// them as the painting engine's band says.
void showRubberBand(PreviewShape& box, PreviewLine& line, const RubberBand& band, QWidget* container);

// The pointer of every tool, 0 to 13: its picture (32 x 32) and its working
// point. Each is made from art when first asked for and kept in art's
// program-wide cache, so a window that shows one tool makes only its pointer,
// and every later window shares them.
class ToolPointers {
public:
    ToolPointers() = default;
    explicit ToolPointers(const Artwork& art) : art_(&art) {}
    static constexpr int kTools = 14;
    int size() const { return art_ ? kTools : 0; }
    // The pointer of tool; the plain arrow for a tool out of range.
    QCursor value(qint16 tool) const;
    QCursor operator[](int tool) const { return value(static_cast<qint16>(tool)); }

private:
    const Artwork* art_ = nullptr;
};
// The working point of a tool's pointer picture.
QPoint toolCursorHotSpot(qint16 tool);

}  // namespace quilla

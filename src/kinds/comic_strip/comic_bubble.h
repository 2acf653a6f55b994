// A bubble of the comic strip: a speech bubble, a thought bubble or a
// caption, lying on a panel, with a text box the child types in on a shape
// the bubble draws as its own picture. Round the shape the picture is a
// see-through grey: the panel shows through there and takes the presses.
//
// The drawing is plain functions on a picture, so it can be checked without
// windows; BubbleWidget only places its text box, keeps the picture, shapes
// itself to it and passes the mouse on.
//
// A bubble of W x H pixels has its centre at (W/2, H/2) rounded and its
// ellipse's half axes a quarter of its width and height: the ellipse spans
// the middle half of the bubble and the rest is room for the tail. The tail
// point is in the bubble's own pixels.
#pragma once

#include "kinds/comic_strip/comic_document.h"
#include "shell/mouse_reporting_widget.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QVector>

namespace quilla {

class TextItem;

// ---- the drawing ------------------------------------------------------------

// The grey round a bubble's shape; it, and only it, is see-through.
inline constexpr QRgb kBubbleSeeThrough = 0xFFE0E0E0u;

// The centre of a bubble of this size: half its width and height, rounded.
QPoint bubbleCentre(QSize size);
// The half axes (a, b) of its ellipse: a quarter of its width and height,
// rounded, and at least 1.
QSize bubbleHalfAxes(QSize size);

// Where the text box lies in a bubble of this size: for speech and thought
// the largest upright rectangle inside the ellipse, 2 pixels in on every
// side, centred on the bubble; for a caption the middle half of the bubble,
// 2 pixels in on every side.
QRect bubbleTextRect(BubbleType type, QSize size);
// The text box's alignment code: a caption's text is left-aligned (0),
// speech and thought centre theirs (2).
int bubbleTextAlignment(BubbleType type);

// The angle (radians, clockwise on the screen, 0 to 2 pi) at which the line
// from the centre towards the tail point leaves the ellipse, measured as the
// ellipse's parameter.
float bubbleTailAngle(QSize size, QPoint tail);

// The speech bubble's outline as the pen goes: the tail point, the points of
// the ellipse every pi/48 from pi/24 past the tail's angle round to pi/24
// before it, and the tail point again. The ellipse's gap of pi/12 round the
// tail's angle is closed by the two straight sides of the tail.
QPolygon speechOutline(QSize size, QPoint tail);

// One of the small ellipses of a thought bubble's trail.
struct TrailEllipse {
    QPointF centre;
    int halfWidth = 0;
    double halfHeight = 0;
};
// The trail from the bubble towards the tail point: ellipses at 1.2, 1.4, ...
// times the way from the centre to the ellipse's edge, as far as the tail
// point, half widths 10, 9, ... down to 4 and half as high. None when the
// tail point is nearer than 1.2 times the edge.
QVector<TrailEllipse> thoughtTrail(QSize size, QPoint tail);

// The pixels a caption's box covers: its text box grown by 4 pixels on every
// side (the outline lies on the rectangle's edge pixels), centred on the
// bubble's centre.
QRect captionBox(QSize size);

// Clears picture (32-bit, the bubble's size) to the see-through grey and
// draws the shape of the type, white with a black one-pixel outline, without
// smoothing. The tail point is not used by a caption.
void drawBubbleShape(QImage& picture, BubbleType type, QPoint tail);

// ---- the widget --------------------------------------------------------------

// One bubble on a panel (its parent widget). Its size is set from outside;
// moving or resizing it keeps its look until it is drawn again.
//
// It passes the mouse on as MouseReportingWidget's signals, in its own
// pixels, for presses, moves and releases on its shape and on its text box
// alike (a double click counts as a press). The grey round the shape takes
// no presses: they reach the panel beneath.
class BubbleWidget : public MouseReportingWidget {
    Q_OBJECT
public:
    explicit BubbleWidget(QWidget* panel = nullptr);

    // At most this many characters can be typed into the text.
    static constexpr int kMaxTypedCharacters = 300;
    // The font of a new bubble's text: Arial at this size.
    static constexpr double kFirstFontSize = 27.75;
    // A new bubble's size, its text box laid out for a speech bubble of it.
    static constexpr QSize kFirstSize{400, 300};

    // What it is; the editor sets it before drawing it.
    BubbleType type() const { return type_; }
    void setType(BubbleType type) { type_ = type; }

    // Lays out the text box for the bubble's type (which may make its font
    // smaller until the text fits) and draws the shape with its tail at
    // tail: a new picture of the bubble's size, which is also its shape.
    void redraw(QPoint tail);
    // The same with the tail point last given.
    void redraw() { redraw(tail_); }
    // Places the text box for the bubble's type and size, without fitting
    // its text or drawing the bubble.
    void layOutText();
    QPoint tail() const { return tail_; }

    // After a change of font: centres the text box up and down and draws the
    // bubble again, which lays the text box out anew.
    void resizeWhole();

    // The index of the panel the bubble lies on.
    int panelIndex() const { return panelIndex_; }
    void setPanelIndex(int index) { panelIndex_ = index; }

    QString text() const;
    void setText(const QString& text);
    // The text's font size in points, rounded.
    int fontSize() const;
    void setFontSize(int points);
    // The text's font name, size, underline, bold, italic and colour, copied
    // into target, or from source into the text.
    void copyFontInto(QWidget& target) const;
    void setFontFrom(const QWidget& source);
    // Gives the text the keyboard focus.
    void focusText();

    // The text box, for its place, size and alignment.
    TextItem& textBox() { return *text_; }
    const TextItem& textBox() const { return *text_; }
    // The picture last drawn (null before the first drawing), 32-bit.
    QImage picture() const;

signals:
    // A key was released in the text (a change to count, whether or not the
    // text changed).
    void textKeyReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextItem* text_ = nullptr;
    BubbleType type_ = BubbleType::Speech;
    QPoint tail_;
    int panelIndex_ = 0;
    // The part of the picture last drawn that its shape covers, at
    // pictureAt_, kept in three colours: the see-through grey, black and
    // white, a byte a pixel. The rest is see-through.
    QImage picture_;
    QPoint pictureAt_;
    bool drawn_ = false;
};

}  // namespace quilla

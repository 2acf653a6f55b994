/*
 * Draws the strip and turns the column of a press into a pen size. A circle and its size share one
 * index in two tables, so both must keep the same order and length. Presses and outside callers
 * alike go through setToolSize(), which updates the ring, the chosen size and the program's size
 * together before asking for a repaint.
 */
#include "painting/pen_sizer.h"

#include "shell/program_state.h"

#include <QMouseEvent>
#include <QPainter>

namespace quilla {

namespace {

const QColor kFrame(192, 192, 192);
const QColor kRing(128, 128, 128);
// The ring's place before any size is chosen: round the 16 circle, a little taller than wide.
constexpr QRect kFirstRing(33, 7, 21, 25);

}  // namespace

const std::array<QRect, 6>& PenSizer::circles()
{
    static const std::array<QRect, 6> rects = {QRect(3, 18, 4, 4),   QRect(10, 16, 7, 7),  QRect(20, 14, 11, 11),
                                               QRect(35, 11, 17, 17), QRect(56, 7, 24, 24), QRect(84, 3, 32, 32)};
    return rects;
}

PenSizer::PenSizer(ProgramState& program, QWidget* parent) : QWidget(parent), program_(program)
{
    setObjectName(QStringLiteral("penSizer"));
    setFixedSize(kSize);
}

int PenSizer::circleAt(int x)
{
    // Only x counts, so a press above or below a circle still hits it. Column 17 belongs to the
    // second circle, while 18 and 19 give -1.
    int hit = -1;
    for (int i = 0; i < static_cast<int>(circles().size()); ++i) {
        const QRect& c = circles()[static_cast<std::size_t>(i)];
        // The columns from the circle's left to its left plus its width, both included.
        if (c.left() <= x && x <= c.left() + c.width())
            hit = i;
    }
    return hit;
}

void PenSizer::setToolSize(int size)
{
    for (int i = 0; i < static_cast<int>(kPenSizes.size()); ++i) {
        if (kPenSizes[static_cast<std::size_t>(i)] != size)
            continue;
        ringed_ = i;
        chosen_ = size;
        program_.toolSize = static_cast<qint16>(size);
        update();
    }
}

void PenSizer::setColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

QRect PenSizer::ringRect() const
{
    if (ringed_ < 0)
        return kFirstRing;
    const QRect& c = circles()[static_cast<std::size_t>(ringed_)];
    // For size 16 this gives (33, 9, 21, 21), two pixels shorter at top and bottom than the first
    // ring.
    return c.adjusted(-2, -2, 2, 2);
}

void PenSizer::mousePressEvent(QMouseEvent* event)
{
    const int i = circleAt(static_cast<int>(event->position().x()));
    if (i >= 0)
        setToolSize(kPenSizes[static_cast<std::size_t>(i)]);
    // Sent after the size is set, so a receiver already sees the new one.
    emit pressed();
    event->accept();
}

void PenSizer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The test ends the recursion, since resize() brings another resize event.
    if (size() != kSize)
        resize(kSize);
}

void PenSizer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    for (const QRect& c : circles())
        p.drawEllipse(QRectF(c));
    // The ring and the frame are drawn crisp, in their exact greys.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(kRing);
    // A one-pixel outline covers one pixel more than its rectangle's width and height, hence the
    // -1.
    p.drawEllipse(ringRect().adjusted(0, 0, -1, -1));
    p.setPen(kFrame);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace quilla

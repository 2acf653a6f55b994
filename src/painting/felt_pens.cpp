/*
 * Draws a column of pens and turns a press into a choice of pen. A press is mapped to a pen by its
 * height, the choice moves the open lid, and the signal then tells the window to read the new
 * colour. Drawing and hit testing share penHeight() and the lid flags, so what can be pressed
 * follows what is drawn. The flags are kept apart from the current pen, which lets its lid be
 * closed without losing the choice.
 */
#include "painting/felt_pens.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quilla {

namespace {

const QColor kOutline(0, 0, 0);
const QColor kNibEdge(128, 128, 128);
const QColor kWindow(192, 192, 192);

constexpr int kLidLeft = 32;      // the lid covers x 32 to 71
constexpr int kNibLeft = 38;      // the nib begins where the barrel ends
constexpr int kEndStripLeft = 70;

}  // namespace

// The lists are built once and live as long as the program, so the returned reference stays valid.
// An index outside 0 to 3 is brought to the nearest end.
const std::vector<QColor>& FeltPens::palette(int index)
{
    static const std::array<std::vector<QColor>, 4> palettes = {
        std::vector<QColor>{{255, 0, 0},     {255, 255, 0},   {255, 128, 0},   {0, 255, 0},     {0, 128, 0},
                            {0, 255, 255},   {0, 0, 255},     {255, 196, 212}, {128, 64, 0},    {192, 192, 192},
                            {255, 255, 255}, {0, 0, 0},       {128, 0, 128},   {0, 0, 128},     {255, 128, 64},
                            {128, 128, 0},   {196, 96, 0},    {255, 128, 192}, {128, 128, 192}, {128, 128, 128},
                            {255, 255, 128}, {128, 255, 128}, {255, 0, 255},   {255, 176, 32},  {0, 255, 128}},
        std::vector<QColor>{{255, 0, 0},   {255, 255, 0},   {255, 128, 0}, {0, 255, 0}, {0, 128, 0},
                            {0, 255, 255}, {0, 0, 255},     {255, 0, 255}, {128, 0, 128}, {255, 176, 32},
                            {255, 196, 212}, {128, 64, 0},  {255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                            {0, 128, 0},   {0, 0, 255},     {192, 192, 192}, {255, 255, 255}, {0, 0, 0}},
        std::vector<QColor>{{255, 0, 0},     {255, 255, 0},   {255, 128, 0},   {0, 255, 0},     {0, 128, 0},
                            {0, 255, 255},   {0, 0, 255},     {255, 0, 255},   {128, 0, 128},   {255, 176, 32},
                            {255, 196, 212}, {128, 64, 0},    {196, 96, 0},    {255, 128, 192}, {0, 0, 160},
                            {128, 128, 192}, {128, 255, 128}, {255, 0, 0},     {255, 255, 0},   {0, 255, 0},
                            {0, 128, 0},     {0, 0, 255},     {192, 192, 192}, {255, 255, 255}, {0, 0, 0}},
        std::vector<QColor>{{255, 0, 0},   {255, 255, 0}, {255, 128, 0}, {0, 255, 0},     {0, 128, 0},
                            {0, 255, 255}, {0, 0, 255},   {255, 196, 212}, {128, 64, 0},  {192, 192, 192},
                            {255, 255, 255}, {0, 0, 0},   {128, 0, 128}, {0, 0, 128},     {255, 128, 64},
                            {128, 128, 0}},
    };
    return palettes[static_cast<std::size_t>(std::clamp(index, 0, 3))];
}

FeltPens::FeltPens(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FeltPens"));
    // One open lid, matching currentPen_, which starts at 0.
    lids_.fill(true);
    lids_[0] = false;
    resize(kWidth, kPens * kBigPen + 1);
}

QColor FeltPens::penColour(int pen) const
{
    const std::vector<QColor>& colours = palette(palette_);
    // A palette may have fewer colours than there are pens, so the colours start over: palette 3
    // has 16, and pen 16 gets its first colour, red, again.
    return colours[static_cast<std::size_t>(pen) % colours.size()];
}

void FeltPens::setPenSize(int size)
{
    penSize_ = size;
    update();
}

void FeltPens::setColourPalette(int index)
{
    palette_ = std::clamp(index, 0, 3);
    update();
}

void FeltPens::choosePen(int pen)
{
    if (pen < 0 || pen >= kPens)
        return;
    // The old lid goes on before the new one comes off. In the other order, choosing the current
    // pen again would leave it closed.
    lids_[static_cast<std::size_t>(currentPen_)] = true;
    lids_[static_cast<std::size_t>(pen)] = false;
    currentPen_ = pen;
    update();
}

void FeltPens::closeCurrentLid()
{
    // currentPen_ is untouched, so currentColour() still gives this pen's colour and
    // openCurrentLid() can bring the look back.
    lids_[static_cast<std::size_t>(currentPen_)] = true;
    update();
}

void FeltPens::openCurrentLid()
{
    lids_[static_cast<std::size_t>(currentPen_)] = false;
    update();
}

int FeltPens::penAt(QPoint pos) const
{
    // A negative y has to be refused here: -5 / 32 is 0 in whole numbers and would pass for the
    // first pen.
    if (pos.x() < 0 || pos.x() >= kWidth || pos.y() < 0)
        return -1;
    const int pen = pos.y() / penHeight();
    if (pen >= kPens)
        return -1;
    // A lid that is on takes presses from x 32; a pen without its lid, only
    // its barrel: the nib and the end strip take none.
    if (!lidShown(pen) && pos.x() >= kNibLeft)
        return -1;
    return pen;
}

void FeltPens::mousePressEvent(QMouseEvent* event)
{
    const int pen = penAt(event->position().toPoint());
    if (pen < 0)
        return;
    // The pen and the button are both stored before the signal, because a receiver reads them
    // while it runs. Pressing the pen that is already current signals too.
    choosePen(pen);
    rightButton_ = event->button() == Qt::RightButton;
    emit changedColour();
}

void FeltPens::drawPen(QPainter& p, int pen) const
{
    const int h = penHeight();
    const int top = pen * h;
    const QColor colour = penColour(pen);
    const bool big = h == kBigPen;

    // The barrel, its shine along the top and its shadow along the bottom.
    p.fillRect(0, top, kNibLeft, h, colour);
    p.fillRect(0, top + 2, kNibLeft + 1, 1, Qt::white);
    p.fillRect(0, top + h - (big ? 2 : 1), kNibLeft + 1, big ? 2 : 1, kOutline);

    // The nib: white round it, the pen's colour inside, grey and black edges.
    p.fillRect(kNibLeft, top, kEndStripLeft - kNibLeft, h, Qt::white);
    // The nib's points are fractions of the pen's height, so both sizes share one shape. For a big
    // pen at the top, mid is 16, the nib's base runs from y 3.84 to 28.16 and its point is at x
    // 64.
    const double mid = top + h / 2.0;
    QPainterPath nib;
    nib.moveTo(kNibLeft, top + h * 0.12);
    nib.lineTo(kNibLeft + 18, mid - h * 0.16);
    nib.lineTo(kNibLeft + 26, mid);
    nib.lineTo(kNibLeft + 18, mid + h * 0.16);
    nib.lineTo(kNibLeft, top + h * 0.88);
    nib.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kNibEdge, 1));
    p.setBrush(colour);
    p.drawPath(nib);
    // The black lines go over the grey edge already drawn, so that only the point of the nib is
    // black.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(kNibLeft + 18, mid - h * 0.16), QPointF(kNibLeft + 26, mid));
    p.drawLine(QPointF(kNibLeft + 26, mid), QPointF(kNibLeft + 18, mid + h * 0.16));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(kEndStripLeft, top, kWidth - kEndStripLeft, h, kWindow);

    // The lid: a white cap with a black outline over the nib.
    if (lidShown(pen)) {
        // The cap is 72 - 32 - 3 = 37 wide, x 32 to 68, enough to hide the nib's point at 64. It
        // is drawn last because it lies over both the barrel's end and the nib.
        const QRect cap(kLidLeft, top + 1, kWidth - kLidLeft - 3, h - 2);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kOutline, 1));
        p.setBrush(Qt::white);
        // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps its
        // straight sides sharp under antialiasing.
        p.drawRoundedRect(QRectF(cap).adjusted(0.5, 0.5, -0.5, -0.5), big ? 6 : 3, big ? 6 : 3);
        // The clip along the lid.
        p.setPen(QPen(QColor(160, 160, 160), big ? 2 : 1));
        p.drawLine(QPointF(kLidLeft + 4, top + h * 0.3), QPointF(kWidth - 10, top + h * 0.3));
        p.setRenderHint(QPainter::Antialiasing, false);
    }
}

void FeltPens::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kWindow);
    // Stops at the first pen that would start below the widget, so a shortened column draws fewer
    // pens.
    for (int pen = 0; pen < kPens && pen * penHeight() < height(); ++pen)
        drawPen(p, pen);
}

int feltPensHeight(int screenHeightPx)
{
    constexpr int kPen = 32;
    // Dividing and multiplying by 32 drops the part of a pen left over: a screen 768 high leaves
    // 660, which gives 20 pens, or 640.
    int height = std::max(0, screenHeightPx - 44 - 64) / kPen * kPen;
    height = std::min(height, 24 * kPen);
    if (screenHeightPx < 601)
        height -= kPen;
    // On a very low screen the height is already 0 when a pen is taken off, and -32 must not be
    // returned.
    return std::max(0, height);
}

}  // namespace quilla

/*
 * Lays out the tool buttons, colour swatches and pen sizer and turns mouse input on them into
 * signals and a painting colour. Each button is a child widget wired up in the constructor; its
 * release moves the highlight and emits toolChosen, leaving the change of tool to the receiver.
 * Swatches are not widgets: the rectangles in swatches_ serve painting, hit testing and the colour
 * highlight alike, so the low layout only has to rewrite that array. Buttons, places and tools are
 * matched by index, as are swatch rectangles and colours, so their tables must stay in step.
 */
#include "painting/paint_tools_palette.h"

#include "common/misc.h"
#include "common/pressed_look.h"
#include "painting/paint_state.h"
#include "painting/paint_tools.h"
#include "painting/pen_sizer.h"
#include "shell/artwork.h"
#include "shell/picture_image.h"
#include "shell/selection_outline.h"

#include <QMouseEvent>
#include <QPainter>

namespace quilla {

const QColor PaintToolsPalette::kHighlight(0, 0, 192);

namespace {

constexpr int kButton = 48;

// The lookup is unchecked: k must lie between 0 and 11. Entries 2i and 2i + 1 must share a row,
// because tightenUpForLowRes moves the buttons in such pairs.
QPoint buttonPlace(int k)
{
    // Two columns, six rows; the last row has the fill on the right and the line on the left.
    static const std::array<QPoint, PaintToolsPalette::kTools> places = {
        QPoint(4, 4),   QPoint(56, 4),   QPoint(4, 56),  QPoint(56, 56),  QPoint(4, 108),  QPoint(56, 108),
        QPoint(4, 160), QPoint(56, 160), QPoint(4, 212), QPoint(56, 212), QPoint(56, 264), QPoint(4, 264)};
    return places[static_cast<std::size_t>(k)];
}

// The button pictures: the tool itself, drawn big, without the pointer's aiming marks.
const char* artFor(qint16 tool)
{
    switch (tool) {
    case toolBrush: return "tool_brush";
    case toolPencil: return "tool_pencil";
    case toolRectangle: return "tool_rectangle";
    case toolFilledRectangle: return "tool_filled_rectangle";
    case toolEllipse: return "tool_ellipse";
    case toolFilledEllipse: return "tool_filled_ellipse";
    case toolLine: return "tool_line";
    case toolFill: return "tool_fill";
    case toolBlendSpray: return "tool_blend_spray";
    case toolStarburst: return "tool_starburst";
    case toolParticleSpray: return "tool_particle_spray";
    case toolParticleBurst: return "tool_particle_burst";
    default: return "cursor_none";
    }
}

}  // namespace

const std::array<qint16, PaintToolsPalette::kTools>& PaintToolsPalette::buttonTools()
{
    // Entry k sits at place k of buttonPlace, so toolFill at 10 lands on the right and toolLine at
    // 11 on the left. A tool added here needs its own case in artFor, or its button gets the
    // fallback picture.
    static const std::array<qint16, kTools> tools = {toolBrush,           toolPencil,    toolParticleSpray, toolStarburst,
                                                     toolBlendSpray,      toolParticleBurst, toolFilledRectangle,
                                                     toolRectangle,       toolFilledEllipse, toolEllipse, toolFill, toolLine};
    return tools;
}

const std::array<QColor, PaintToolsPalette::kSwatches>& PaintToolsPalette::swatchColours()
{
    static const std::array<QColor, kSwatches> colours = {
        QColor(208, 0, 0),     QColor(239, 0, 0),     QColor(255, 0, 0),     QColor(255, 64, 64),
        QColor(128, 64, 0),    QColor(192, 64, 0),    QColor(255, 128, 0),   QColor(255, 192, 64),
        QColor(255, 223, 0),   QColor(255, 255, 0),   QColor(255, 255, 64),  QColor(255, 255, 128),
        QColor(192, 192, 0),   QColor(0, 128, 0),     QColor(0, 255, 0),     QColor(0, 192, 0),
        QColor(0, 128, 128),   QColor(0, 255, 255),   QColor(128, 128, 255), QColor(128, 255, 255),
        QColor(0, 0, 192),     QColor(0, 0, 128),     QColor(128, 128, 255), QColor(0, 0, 255),
        QColor(128, 0, 128),   QColor(192, 0, 192),   QColor(255, 0, 255),   QColor(255, 128, 255),
        QColor(128, 64, 64),   QColor(128, 64, 0),    QColor(192, 0, 0),     QColor(64, 0, 0),
        QColor(21, 21, 21),    QColor(64, 64, 64),    QColor(0, 0, 0),       QColor(48, 48, 48),
        QColor(128, 128, 128), QColor(192, 192, 192), QColor(224, 224, 224), QColor(255, 255, 255)};
    return colours;
}

QRect PaintToolsPalette::swatchPlace(int n)
{
    // Eight swatches form a block of two squares, each two by two swatches of 24 pixels, with 4
    // pixels between squares and blocks. Swatch 13 gives block 1, square 1, s 1, hence x = 4 + 52
    // + 24 = 80 and y = 320 + 52 = 372.
    const int block = n / 8, square = (n % 8) / 4, s = n % 4;
    return QRect(4 + 52 * square + 24 * (s % 2), 320 + 52 * block + 24 * (s / 2), 24, 24);
}

PaintToolsPalette::PaintToolsPalette(ProgramState& program, PaintState& paint, const Artwork& art,
                                     PressedLook& pressedLook, QWidget* parent)
    : QWidget(parent), paint_(paint), pressedLook_(pressedLook)
{
    setObjectName(QStringLiteral("paintTools"));
    fillBackground(*this, Qt::white);
    // The last swatch block ends at 320 + 4 * 52 + 48 = 576, so a sizer at 580 keeps the 4 pixel
    // gap, and 4 more remain below it.
    resize(kWidth, 580 + PenSizer::kSize.height() + 4);

    for (int k = 0; k < kTools; ++k) {
        auto* button = new PictureImage(this);
        button->setObjectName(QStringLiteral("toolBut%1").arg(k));
        button->setStretch(true);
        button->setArtwork(art, QString::fromLatin1(artFor(buttonTools()[static_cast<std::size_t>(k)])),
                           QSize(kButton, kButton));
        button->setGeometry(QRect(buttonPlace(k), QSize(kButton, kButton)));
        // The handlers run long after the loop has ended, so button and k are captured by value.
        connect(button, &PictureImage::pressed, this, [this, button] {
            emit pressed();
            pressedLook_.pressButton(*button);
        });
        // The highlight moves before toolChosen goes out, so receivers find it already round the
        // new button.
        connect(button, &PictureImage::released, this, [this, button, k] {
            pressedLook_.releaseButton(*button);
            showToolHighlightAt(k);
            emit toolChosen(buttonTools()[static_cast<std::size_t>(k)]);
        });
        toolButtons[static_cast<std::size_t>(k)] = button;
    }
    for (int n = 0; n < kSwatches; ++n)
        swatches_[static_cast<std::size_t>(n)] = swatchPlace(n);

    penSizer = new PenSizer(program, this);
    penSizer->move(4, 580);
    connect(penSizer, &PenSizer::pressed, this, &PaintToolsPalette::pressed);

    toolHighlight = new SelectionOutline(this, kHighlight, 2);
    toolHighlight->setObjectName(QStringLiteral("toolSelecta"));
    toolHighlight->setGeometry(3, 3, 51, 51);
    colourHighlight = new SelectionOutline(this, kHighlight, 2);
    colourHighlight->setObjectName(QStringLiteral("colSelecta"));
    // This is the corner of swatch 2, pure red, which matches the default paintColour of 255.
    colourHighlight->setGeometry(4, 344, 25, 25);
}

int PaintToolsPalette::swatchAt(QPoint pos) const
{
    for (int n = 0; n < kSwatches; ++n)
        if (swatches_[static_cast<std::size_t>(n)].contains(pos))
            return n;
    return -1;
}

// Reads the button's current position, so it also holds after tightenUpForLowRes. Only the
// position changes; the outline keeps whichever size the layout gave it.
void PaintToolsPalette::showToolHighlightAt(int k)
{
    const QRect button = toolButtons[static_cast<std::size_t>(k)]->geometry();
    toolHighlight->move(button.left() - 1, button.top() - 1);
}

void PaintToolsPalette::setToolSize(int size) { penSizer->setToolSize(size); }

// n must be 0 to 39. The colour is stored with red in the low byte: swatch 5, (192, 64, 0),
// becomes 192 + 256 * 64 = 16576. No signal is emitted here.
void PaintToolsPalette::chooseColour(int n)
{
    const QColor colour = swatchColours()[static_cast<std::size_t>(n)];
    paint_.paintColour = bgrFromColour(colour);
    colourHighlight->move(swatchRect(n).topLeft());
    penSizer->setColour(colour);
}

void PaintToolsPalette::mousePressEvent(QMouseEvent* event)
{
    const int n = swatchAt(event->position().toPoint());
    // A press between the swatches changes nothing and emits no signal.
    if (n < 0)
        return;
    emit pressed();
    chooseColour(n);
}

void PaintToolsPalette::tightenUpForLowRes()
{
    // Rows move to 41 pixels apart while the buttons stay 48 high, so neighbouring rows overlap by
    // 7 pixels. The x of each button is kept.
    for (int k = 0; k < kTools; k += 2) {
        const int top = 4 + 41 * (k / 2);
        for (int j : {k, k + 1}) {
            PictureImage* b = toolButtons[static_cast<std::size_t>(j)];
            b->move(b->x(), top);
        }
    }
    toolHighlight->resize(toolHighlight->width(), 44);
    const PictureImage* last = toolButtons[kTools - 1];
    // The last row is now at 4 + 41 * 5 = 209, so the swatches start at 209 + 48 + 4 = 261.
    const int base = last->y() + last->height() + 4;
    for (int b = 0; b < 5; ++b) {
        const int top = base + 42 * b;
        for (int s = 0; s < 8; ++s) {
            QRect& r = swatches_[static_cast<std::size_t>(8 * b + s)];
            // Within each square of four, the second pair forms the lower row, 20 pixels down now
            // that swatches are 20 high instead of 24.
            const bool lower = s == 2 || s == 3 || s == 6 || s == 7;
            r = QRect(r.left(), top + (lower ? 20 : 0), r.width(), 20);
        }
    }
    colourHighlight->setGeometry(colourHighlight->x(), swatchRect(2).top(), colourHighlight->width(), 21);
    // Swatch 34 is in the lowest row, whose bottom is 468 here, so the sizer lands at 473. This
    // must follow the loop that rewrites the rectangles.
    penSizer->move(penSizer->x(), swatchRect(34).bottom() + 1 + 4);
    // The swatches are painted by this widget itself, so their new places show only after a
    // repaint.
    update();
}

void PaintToolsPalette::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int n = 0; n < kSwatches; ++n)
        p.fillRect(swatches_[static_cast<std::size_t>(n)], swatchColours()[static_cast<std::size_t>(n)]);
}

}  // namespace quilla

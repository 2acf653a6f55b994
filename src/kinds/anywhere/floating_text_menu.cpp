/*
 * Builds and runs the small menu of colours and fonts, and reports choices by signal without
 * changing a text box itself. The static tables of colours and fonts feed both the drawing and the
 * choice: the palette is painted into an image that is later read back at the pressed pixel, and a
 * font button's place in fontButtons is its index in fontChoices(). Font buttons are plain labels,
 * so their mouse events come through the event filter, which also drives their pressed look.
 */
#include "kinds/anywhere/floating_text_menu.h"

#include "common/pressed_look.h"
#include "kinds/anywhere/free_text_boxes.h"
#include "shell/picture_image.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace quilla {

const std::array<QColor, 19>& FloatingTextMenu::paletteColours()
{
    // The values carry no alpha; this QColor constructor ignores it and makes the colours opaque.
    // The array is built once, so the returned reference stays valid.
    static const std::array<QColor, 19> colours = {
        QColor(QRgb(0xFF0000)), QColor(QRgb(0xFF8000)), QColor(QRgb(0xFFFF00)), QColor(QRgb(0x00C000)), QColor(QRgb(0x0000FF)),
        QColor(QRgb(0xFF8080)), QColor(QRgb(0xFFC080)), QColor(QRgb(0xFFFF80)), QColor(QRgb(0x00FF00)), QColor(QRgb(0x00FFFF)),
        QColor(QRgb(0xC000C0)), QColor(QRgb(0x804000)), QColor(QRgb(0x808080)), QColor(QRgb(0x000080)), QColor(QRgb(0x000000)),
        QColor(QRgb(0xFF00FF)), QColor(QRgb(0xC04000)), QColor(QRgb(0xC0C0C0)), QColor(QRgb(0x0000C0))};
    return colours;
}

QImage FloatingTextMenu::palettePicture()
{
    QImage picture(kPaletteSize, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the gaps between squares can be pressed too, so
    // they need a real colour.
    picture.fill(Qt::white);
    QPainter p(&picture);
    const auto& colours = paletteColours();
    for (int n = 0; n < static_cast<int>(colours.size()); ++n) {
        // Colour 7 falls in column 2 of row 1, so its square starts at (57, 29).
        const int column = n % 5, row = n / 5;
        p.fillRect(QRect(1 + column * kSquareStep, 1 + row * kSquareStep, kSquare, kSquare), colours[static_cast<std::size_t>(n)]);
    }
    return picture;
}

const std::array<FloatingTextMenu::FontChoice, 5>& FloatingTextMenu::fontChoices()
{
    // The order is part of the interface, since fontChosen sends the index. Entries 0 and 3 are
    // both Arial and differ in underline alone, so a name does not identify a choice.
    static const std::array<FontChoice, 5> choices = {
        FontChoice{QStringLiteral("Arial"), false}, FontChoice{QStringLiteral("Comic Sans MS"), false},
        FontChoice{QStringLiteral("Times New Roman"), false}, FontChoice{QStringLiteral("Arial"), true},
        FontChoice{QStringLiteral("Arial Black"), false}};
    return choices;
}

FloatingTextMenu::FloatingTextMenu(PressedLook& pressedLook, QWidget* parent)
    : QWidget(parent), pressedLook_(pressedLook), paletteImage_(palettePicture())
{
    setObjectName(QStringLiteral("floatMenu"));
    resize(kSize);

    palette = new PictureImage(this);
    palette->setObjectName(QStringLiteral("dumPal"));
    palette->setPicture(QPixmap::fromImage(paletteImage_));
    palette->move(kPalettePlace);
    palette->setCursor(Qt::PointingHandCursor);
    connect(palette, &PictureImage::pressed, this, [this](QMouseEvent* event) {
        // The point is relative to the palette widget. QImage::pixel needs a point inside the
        // image, hence the test before the read.
        const QPoint at = event->position().toPoint();
        if (paletteImage_.rect().contains(at))
            emit colourChosen(QColor(paletteImage_.pixel(at)));
    });

    const auto& fonts = fontChoices();
    for (int i = 0; i < static_cast<int>(fonts.size()); ++i) {
        auto* button = new QLabel(QStringLiteral("A"), this);
        button->setObjectName(QStringLiteral("fontTypeBut"));
        FreeTextLook look;
        look.fontName = fonts[static_cast<std::size_t>(i)].name;
        look.underline = fonts[static_cast<std::size_t>(i)].underline;
        look.fontSize = 14.25;
        button->setFont(look.font());
        button->setAlignment(Qt::AlignCenter);
        // The buttons are 25 wide at steps of 28, which leaves gaps of 3 pixels; the last starts
        // at 116 and ends at 141, inside the menu's 147.
        button->setGeometry(4 + i * 28, kFontButtonTop, kFontButtonSize, kFontButtonSize);
        button->setCursor(Qt::PointingHandCursor);
        // A label does not paint its Window colour unless this is on.
        button->setAutoFillBackground(true);
        QPalette p = button->palette();
        p.setColor(QPalette::Window, QColor(232, 236, 255));
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        button->setPalette(p);
        button->setFrameStyle(QFrame::Box | QFrame::Plain);
        button->setLineWidth(1);
        button->installEventFilter(this);
        // Must follow the order of fontChoices(), as eventFilter takes the index in this list for
        // the font's index.
        fontButtons.push_back(button);
    }
    hide();
}

void FloatingTextMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0, 0, 128));
    // drawRect with a one-pixel pen covers one pixel more than the given width and height, so the
    // right and bottom edges would fall outside without the adjustment.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool FloatingTextMenu::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QLabel*>(watched);
    const int i = button ? static_cast<int>(fontButtons.indexOf(button)) : -1;
    if (i < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a quick pair as a double click; without this case that press
    // would not show the pressed look, though its release would still choose.
    case QEvent::MouseButtonDblClick:
        pressedLook_.pressButton(*button);
        return true;
    case QEvent::MouseButtonRelease:
        pressedLook_.releaseButton(*button);
        emit fontChosen(i);
        return true;
    default:
        return false;
    }
}

QPoint floatingMenuPlace(const QRect& fontButton, QSize paintingBox, QSize menu)
{
    // With the font button at x 500, 21 wide, and a painting box 600 wide, the menu opens at 453,
    // because 521 would push its 147 pixels past the right edge.
    return QPoint(std::min(fontButton.x() + fontButton.width(), paintingBox.width() - menu.width()),
                  std::min(fontButton.y(), paintingBox.height() - menu.height()));
}

}  // namespace quilla

/*
 * Shifts a widget on press and puts it back at the stored position on release, so each release
 * relies on its own press having run first.
 */
#include "common/pressed_look.h"

#include <QWidget>
#include <cstdlib>

namespace quilla {

void PressedLook::pressButton(QWidget& button)
{
    pressed_ = button.pos();
    button.move(pressed_ + QPoint(2, 2));
}

void PressedLook::releaseButton(QWidget& button) { button.move(pressed_); }

void PressedLook::pressButtonMoved(QWidget& button)
{
    pressedMoved_ = button.pos();
    button.move(pressedMoved_ + QPoint(2, 2));
}

void PressedLook::releaseButtonMoved(QWidget& button)
{
    QPoint now = button.pos();
    // Pressed at (10, 10), the button sits at (12, 12) and returns; dragged on to (13, 12), it
    // stays.
    if (std::abs(now.x() - pressedMoved_.x()) <= 2 && std::abs(now.y() - pressedMoved_.y()) <= 2)
        button.move(pressedMoved_);
}

}  // namespace quilla

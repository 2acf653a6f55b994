// The pressed look of a picture button: it moves 2 pixels right and down while
// pressed and back on release.
#pragma once

#include <QPoint>

class QWidget;

namespace quilla {

class PressedLook {
public:
    void pressButton(QWidget& button);
    void releaseButton(QWidget& button);
    // Variant that leaves the button where it is when it was dragged by more
    // than 2 pixels while pressed.
    void pressButtonMoved(QWidget& button);
    void releaseButtonMoved(QWidget& button);

private:
    // Two independent pairs, so one control can be pressed through each at once.
    QPoint pressed_;
    QPoint pressedMoved_;
};

}  // namespace quilla

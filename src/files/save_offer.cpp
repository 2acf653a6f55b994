/*
 * Sets up two framed questions with their picture and text places, and lets keys answer the first
 * by clicking its buttons.
 */
#include "files/save_offer.h"

#include "shell/picture_image.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace quilla {

SaveOffer::SaveOffer(ShellContext& ctx)
    : FramedQuestion(ctx, {"SaveOffer", "save_picture", QRect(20, 44, 57, 57), "Save?", QRect(84, 60, 153, 29), 4})
{
}

void SaveOffer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Y:
        // Clicking the button gives a key the same path as the mouse.
        okButton->click();
        break;
    case Qt::Key_Escape:
    case Qt::Key_N:
        cancelButton->click();
        break;
    // Other keys stop here and do not reach the base class.
    default:
        break;
    }
}

ReplaceQuestion::ReplaceQuestion(ShellContext& ctx)
    : FramedQuestion(ctx, {"ReplaceQuestion", "save_picture", QRect(20, 44, 57, 57), "Replace the other work?",
                           QRect(84, 44, 160, 90)})
{
}

}  // namespace quilla

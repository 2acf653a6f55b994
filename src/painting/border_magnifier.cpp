/*
 * Draws a fixed-size picture and shapes the widget to it. Showing or painting fetches the picture
 * through one method, which loads it and sets the shape together, then hands out the kept copy.
 */
#include "painting/border_magnifier.h"

#include "shell/artwork.h"
#include "shell/draw_helpers.h"

#include <QPainter>

namespace quilla {

BorderMagnifier::BorderMagnifier(const Artwork& art, QWidget* parent) : MouseReportingWidget(parent), art_(art)
{
    setObjectName(QStringLiteral("magBorder"));
    resize(kSize, kSize);
}

const QPixmap& BorderMagnifier::picture()
{
    if (picture_.isNull()) {
        picture_ = art_.picture(QStringLiteral("border_editor_frame"), QSize(kSize, kSize));
        // The see-through parts of the picture let the page beneath take the mouse.
        shapeToPicture(*this, picture_);
    }
    return picture_;
}

void BorderMagnifier::showEvent(QShowEvent* event)
{
    // Called for its side effect: the shape is set before the base class handles the show.
    picture();
    MouseReportingWidget::showEvent(event);
}

void BorderMagnifier::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.drawPixmap(rect(), picture());
}

}  // namespace quilla

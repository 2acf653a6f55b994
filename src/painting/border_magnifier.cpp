#include "painting/border_magnifier.h"

#include "shell/artwork.h"
#include "shell/draw_helpers.h"

#include <QPainter>

namespace quilla {

BorderMagnifier::BorderMagnifier(const Artwork& art, QWidget* parent) : MouseReportingWidget(parent)
{
    setObjectName(QStringLiteral("magBorder"));
    resize(kSize, kSize);
    picture_ = art.picture(QStringLiteral("border_editor_frame"), QSize(kSize, kSize));
    // The see-through parts of the picture let the page beneath take the mouse.
    shapeToPicture(*this, picture_);
}

void BorderMagnifier::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.drawPixmap(rect(), picture_);
}

}  // namespace quilla

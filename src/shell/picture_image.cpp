#include "shell/picture_image.h"

#include "shell/artwork.h"

#include <QMouseEvent>
#include <QPainter>

namespace quilla {

PictureImage::PictureImage(QWidget* parent) : QWidget(parent) {}

void PictureImage::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    if (!stretch_ && !picture_.isNull())
        resize(picture_.deviceIndependentSize().toSize());
    update();
}

void PictureImage::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void PictureImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (stretch_)
        painter.drawPixmap(rect(), picture_);
    else
        painter.drawPixmap(0, 0, picture_);
}

void PictureImage::mousePressEvent(QMouseEvent* event)
{
    down_ = event->button() == Qt::LeftButton;
    emit pressed(event);
}

void PictureImage::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(event);
    bool wasDown = down_;
    down_ = false;
    if (wasDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureImage::mouseMoveEvent(QMouseEvent* event) { emit moved(event); }

void PictureImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

PictureImage* addArtPicture(const Artwork& art, QWidget* parent, const QString& name, const QString& artName,
                            const QRect& geometry)
{
    auto* picture = new PictureImage(parent);
    picture->setObjectName(name);
    picture->setStretch(true);
    picture->setPicture(art.picture(artName, geometry.size()));
    picture->setGeometry(geometry);
    return picture;
}

}  // namespace quilla

/*
 * Shows one pixmap and turns mouse input into signals. The pixmap is either handed over ready or
 * left as a pending artwork request, which picture() settles at the first paint or query. Each of
 * the two setters discards what the other left behind.
 */
#include "shell/picture_image.h"

#include "shell/artwork.h"

#include <QMouseEvent>
#include <QPainter>

namespace quilla {

PictureImage::PictureImage(QWidget* parent) : QWidget(parent) {}

void PictureImage::setPicture(const QPixmap& picture)
{
    art_ = nullptr;
    picture_ = picture;
    if (!stretch_ && !picture_.isNull())
        resize(picture_.deviceIndependentSize().toSize());
    update();
}

void PictureImage::setArtwork(const Artwork& art, const QString& name, QSize size)
{
    if (size.isEmpty()) {
        setPicture(art.picture(name, size));  // its own size: known only once read
        return;
    }
    // Only the pointer is kept, so art must live until picture() has fetched from it.
    art_ = &art;
    artName_ = name;
    artSize_ = size;
    picture_ = QPixmap();
    if (!stretch_)
        resize(size);
    update();
}

const QPixmap& PictureImage::picture() const
{
    if (art_) {
        // Fetched once: with art_ cleared, later calls return the stored pixmap.
        picture_ = art_->picture(artName_, artSize_);
        art_ = nullptr;
    }
    return picture_;
}

void PictureImage::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void PictureImage::paintEvent(QPaintEvent*)
{
    const QPixmap& shown = picture();
    if (shown.isNull())
        return;
    QPainter painter(this);
    if (stretch_)
        painter.drawPixmap(rect(), shown);
    else
        painter.drawPixmap(0, 0, shown);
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
    // A click needs the left button both pressed and let go inside the control; it follows
    // released.
    if (wasDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureImage::mouseMoveEvent(QMouseEvent* event) { emit moved(event); }

void PictureImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    // The base class calls mousePressEvent, so the second press emits pressed too and its release
    // can emit clicked again.
    QWidget::mouseDoubleClickEvent(event);
}

PictureImage* addArtPicture(const Artwork& art, QWidget* parent, const QString& name, const QString& artName,
                            const QRect& geometry)
{
    auto* picture = new PictureImage(parent);
    picture->setObjectName(name);
    // Set before the artwork, so that the size is left to setGeometry.
    picture->setStretch(true);
    picture->setArtwork(art, artName, geometry.size());
    picture->setGeometry(geometry);
    return picture;
}

}  // namespace quilla

#include "shell/artwork.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace quilla {

namespace {

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Draws the element id of renderer at its own place moved by (dx, dy) pixels
// of the picture's own size, scaled by (sx, sy).
void drawElement(QSvgRenderer& renderer, QPainter& painter, const QString& id, double dx, double dy, double sx,
                 double sy)
{
    if (!renderer.elementExists(id))
        return;
    const QRectF bounds = renderer.transformForElement(id).mapRect(renderer.boundsOnElement(id));
    renderer.render(&painter, id,
                    QRectF((bounds.x() + dx) * sx, (bounds.y() + dy) * sy, bounds.width() * sx, bounds.height() * sy));
}

}  // namespace

void Artwork::setFolder(const QString& folder)
{
    folder_ = folder;
    cache_.clear();
    faceCache_.clear();
    pointerCache_.clear();
    drawnFromSvg_ = 0;
    picturesMade_ = 0;
}

void Artwork::setDevicePixelRatio(qreal ratio)
{
    ratio_ = ratio > 1 ? ratio : 1;
    cache_.clear();
    pointerCache_.clear();
}

QString Artwork::svgPath(const QString& name) const { return folder_ + u'/' + name + QStringLiteral(".svg"); }

QString Artwork::pictureFileName(const QString& name, QSize size)
{
    return QStringLiteral("%1.%2x%3.argb").arg(name).arg(size.width()).arg(size.height());
}

QString Artwork::faceStripFileName(const QString& name, Motion motion)
{
    return name + (motion == Motion::Nod ? QStringLiteral(".nod.argb") : QStringLiteral(".shake.argb"));
}

QByteArray Artwork::pixelFileBytes(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    return bytes;
}

QImage Artwork::readDrawn(const QString& fileName, QSize size) const
{
    // Plain pixels: reading them is a copy, where decoding a PNG of the same
    // pictures takes ten times as long.
    QFile file(folder_ + u'/' + fileName);
    const qint64 bytes = static_cast<qint64>(size.width()) * size.height() * 4;
    if (size.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() != bytes)
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.bytesPerLine() != size.width() * 4
        || file.read(reinterpret_cast<char*>(image.bits()), bytes) != bytes)
        return QImage();
    return image;
}

QImage Artwork::drawPicture(const QString& name, QSize size, qreal ratio) const
{
    const QString file = svgPath(name);
    QSvgRenderer renderer;
    if (QFileInfo::exists(file))
        renderer.load(file);
    if (size.isEmpty())
        size = renderer.isValid() ? renderer.defaultSize() : QSize(1, 1);
    // Rounded to whole pixels, the picture's size in points still rounds back
    // to size, so a window lays it out exactly where it does at a ratio of 1.
    const QSize pixels = ratio > 1 ? QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)) : size;
    QImage image = transparentImage(pixels);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), pixels));
    }
    if (ratio > 1)
        image.setDevicePixelRatio(ratio);
    return image;
}

QImage Artwork::drawFaceStrip(const QString& name, Motion motion) const
{
    QImage strip = transparentImage(QSize(kFaceSize * kFaceFrames, kFaceSize));
    const QString file = svgPath(name);
    if (!QFileInfo::exists(file))
        return strip;
    // One reading of the file serves all eight frames.
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return strip;
    const QSizeF own = renderer.defaultSize();
    const double sx = kFaceSize / own.width(), sy = kFaceSize / own.height();
    static const int offsets[kFaceFrames] = {0, 1, 2, 3, 4, 3, 2, 1};
    QPainter painter(&strip);
    for (int i = 0; i < kFaceFrames; ++i) {
        painter.save();
        painter.translate(kFaceSize * i, 0);
        painter.setClipRect(0, 0, kFaceSize, kFaceSize);
        const int dx = motion == Motion::Shake ? offsets[i] : 0;
        const int dy = motion == Motion::Nod ? offsets[i] : 0;
        drawElement(renderer, painter, QStringLiteral("face"), 0, 0, sx, sy);
        drawElement(renderer, painter, QStringLiteral("features"), dx, dy, sx, sy);
        painter.restore();
    }
    return strip;
}

QPixmap Artwork::picture(const QString& name, QSize size) const
{
    const QString key = QStringLiteral("%1@%2x%3").arg(name).arg(size.width()).arg(size.height());
    if (auto it = cache_.constFind(key); it != cache_.constEnd())
        return *it;
    // The build's files hold pictures for a ratio of 1 only.
    QImage image = ratio_ > 1 ? QImage() : readDrawn(pictureFileName(name, size), size);
    if (image.isNull()) {
        image = drawPicture(name, size, ratio_);
        ++drawnFromSvg_;
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    cache_.insert(key, pixmap);
    ++picturesMade_;
    return pixmap;
}

QCursor Artwork::pointer(const QString& name, QSize size, QPoint hot) const
{
    const QString key =
        QStringLiteral("%1@%2x%3+%4,%5").arg(name).arg(size.width()).arg(size.height()).arg(hot.x()).arg(hot.y());
    if (auto it = pointerCache_.constFind(key); it != pointerCache_.constEnd())
        return *it;
    const QPixmap pixmap = picture(name, size);
    // X11 takes a pointer's working point in the picture's own pixels; the
    // other systems scale it by the picture's ratio themselves.
    if (pixmap.devicePixelRatio() > 1 && QGuiApplication::platformName() == QLatin1String("xcb"))
        hot = (QPointF(hot) * pixmap.devicePixelRatio()).toPoint();
    const QCursor cursor(pixmap, hot.x(), hot.y());
    pointerCache_.insert(key, cursor);
    ++picturesMade_;
    return cursor;
}

QList<QPixmap> Artwork::faceFrames(const QString& name, Motion motion) const
{
    // Every dialog shows the same faces: they are made once.
    const QString key = name + (motion == Motion::Nod ? QStringLiteral("/nod") : QStringLiteral("/shake"));
    if (auto it = faceCache_.constFind(key); it != faceCache_.constEnd())
        return *it;
    QImage strip = readDrawn(faceStripFileName(name, motion), QSize(kFaceSize * kFaceFrames, kFaceSize));
    if (strip.isNull()) {
        strip = drawFaceStrip(name, motion);
        ++drawnFromSvg_;
    }
    QList<QPixmap> frames;
    for (int i = 0; i < kFaceFrames; ++i)
        frames << QPixmap::fromImage(strip.copy(kFaceSize * i, 0, kFaceSize, kFaceSize));
    faceCache_.insert(key, frames);
    ++picturesMade_;
    return frames;
}

}  // namespace quilla

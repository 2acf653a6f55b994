#include "shell/artwork.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace quilla {

void Artwork::setFolder(const QString& folder)
{
    folder_ = folder;
    cache_.clear();
    faceCache_.clear();
}

QPixmap Artwork::picture(const QString& name, QSize size) const
{
    const QString key = QStringLiteral("%1@%2x%3").arg(name).arg(size.width()).arg(size.height());
    if (auto it = cache_.constFind(key); it != cache_.constEnd())
        return *it;
    const QString file = folder_ + u'/' + name + QStringLiteral(".svg");
    QSvgRenderer renderer;
    if (QFileInfo::exists(file))
        renderer.load(file);
    if (size.isEmpty())
        size = renderer.isValid() ? renderer.defaultSize() : QSize(1, 1);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }
    cache_.insert(key, pixmap);
    return pixmap;
}

QPixmap Artwork::faceFrame(const QString& name, int dx, int dy, QSize size) const
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    const QString file = folder_ + u'/' + name + QStringLiteral(".svg");
    if (!QFileInfo::exists(file))
        return pixmap;
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return pixmap;
    const QSizeF own = renderer.defaultSize();
    const double sx = size.width() / own.width(), sy = size.height() / own.height();
    QPainter painter(&pixmap);
    auto draw = [&](const QString& id, double ox, double oy) {
        if (!renderer.elementExists(id))
            return;
        QRectF bounds = renderer.transformForElement(id).mapRect(renderer.boundsOnElement(id));
        renderer.render(&painter, id,
                        QRectF((bounds.x() + ox) * sx, (bounds.y() + oy) * sy, bounds.width() * sx,
                               bounds.height() * sy));
    };
    draw(QStringLiteral("face"), 0, 0);
    draw(QStringLiteral("features"), dx, dy);
    return pixmap;
}

QList<QPixmap> Artwork::faceFrames(const QString& name, Motion motion) const
{
    // Every dialog shows the same faces: they are drawn once.
    const QString key = name + (motion == Motion::Nod ? QStringLiteral("/nod") : QStringLiteral("/shake"));
    if (auto it = faceCache_.constFind(key); it != faceCache_.constEnd())
        return *it;
    static const int offsets[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    QList<QPixmap> frames;
    for (int offset : offsets) {
        frames << (motion == Motion::Nod ? faceFrame(name, 0, offset) : faceFrame(name, offset, 0));
    }
    faceCache_.insert(key, frames);
    return frames;
}

}  // namespace quilla

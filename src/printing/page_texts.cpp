#include "printing/page_texts.h"

#include "printing/print_surface.h"

#include <QImage>
#include <QPainter>
#include <QPen>

namespace quilla {

QTransform pictureToSheet(const QRectF& source, const QRectF& target, bool turned)
{
    if (source.width() <= 0 || source.height() <= 0)
        return QTransform();
    const qreal sx = target.width() / source.width(), sy = target.height() / source.height();
    if (turned)
        return QTransform(-sx, 0, 0, -sy, target.right() + source.left() * sx, target.bottom() + source.top() * sy);
    return QTransform(sx, 0, 0, sy, target.left() - source.left() * sx, target.top() - source.top() * sy);
}

void playPageTexts(QPainter& painter, const QPicture& texts, const QTransform& toDevice, const QRectF& clip)
{
    if (texts.isNull())
        return;
    // A picture plays itself scaled from the screen's resolution to the
    // device's; the map already goes to the device's units.
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiX() : 0;
    const qreal unscale = deviceDpi > 0 ? static_cast<qreal>(texts.logicalDpiX()) / deviceDpi : 1.0;
    painter.save();
    // A recording holds only what its drawing changed from a fresh painter's
    // state: the texts start from that state, not from what the sheet's
    // painter last drew with (the grey of a cut line, say).
    painter.setPen(QPen());
    painter.setBrush(QBrush());
    painter.setFont(QFont());
    painter.setOpacity(1);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setTransform(QTransform::fromScale(unscale, unscale) * toDevice, true);
    painter.drawPicture(0, 0, texts);
    painter.restore();
}

void drawPictureWithTexts(PrintSurface& sheet, const QRectF& target, const PictureWithTexts& page, const QRectF& source,
                          bool turned)
{
    if (page.picture.isNull())
        return;
    QRectF from = source.isNull() ? QRectF(page.picture.rect()) : source;
    if (turned) {
        const QRect whole = from.toRect();
        from = QRectF(whole);
        sheet.drawImage(target, page.picture.copy(whole).mirrored(true, true));
    } else {
        sheet.drawImage(target, page.picture, source);
    }
    playPageTexts(sheet.painter(), page.texts, pictureToSheet(from, target, turned), target);
}

}  // namespace quilla

/*
 * Works out where a picture lands in a box, or which part of it fills the box, by comparing their
 * proportions to decide which axis is filled. The drawing functions take their rectangles from the
 * two calculations and draw nothing when these come out empty.
 */
#include "painting/picture_fit.h"

#include "common/numbers.h"

#include <QPainter>

namespace quilla {

namespace {

bool isWide(QSize box, QSize picture)
{
    // Divides by both heights, so callers must check canFitPicture() first.
    const float pictureShape = static_cast<float>(static_cast<double>(picture.width()) / picture.height());
    const float boxShape = static_cast<float>(static_cast<double>(box.width()) / box.height());
    return pictureShape > boxShape;
}

}  // namespace

bool canFitPicture(QSize box, QSize picture)
{
    return box.width() > 0 && box.height() > 0 && picture.width() > 0 && picture.height() > 0;
}

QRect letterboxRect(QSize box, QSize picture, bool centred)
{
    if (!canFitPicture(box, picture))
        return QRect();
    const double bw = box.width(), bh = box.height(), pw = picture.width(), ph = picture.height();
    if (isWide(box, picture)) {
        // An 800 x 400 picture in a 400 x 300 box gets height 200 and, centred, top 50.
        const int h = nearestInt(bw / pw * ph);
        return QRect(0, centred ? nearestInt((bh - h) / 2) : 0, box.width(), h);
    }
    const int w = nearestInt(bh / ph * pw);
    return QRect(centred ? nearestInt((bw - w) / 2) : 0, 0, w, box.height());
}

QRectF cropSourceRect(QSize box, QSize picture)
{
    if (!canFitPicture(box, picture))
        return QRectF();
    const double bw = box.width(), bh = box.height(), pw = picture.width(), ph = picture.height();
    if (isWide(box, picture)) {
        // The same sizes keep 533 of the 800 columns, from 400 - 266.5 = 133.5.
        const int sw = nearestInt(bw / bh * ph);
        return QRectF(pw / 2 - sw / 2.0, 0, sw, ph);
    }
    const int sh = nearestInt(bh / bw * pw);
    return QRectF(0, ph / 2 - sh / 2.0, pw, sh);
}

void drawLetterboxed(QImage& target, const QImage& picture, bool centred)
{
    const QRect place = letterboxRect(target.size(), picture.size(), centred);
    // Also catches extreme shapes: a 1000 x 1 picture in a 100 x 100 box rounds to height 0.
    if (place.isEmpty())
        return;
    QPainter painter(&target);
    painter.drawImage(place, picture);
}

void drawCropped(QImage& target, const QImage& picture)
{
    const QRectF source = cropSourceRect(target.size(), picture.size());
    if (source.isEmpty())
        return;
    QPainter painter(&target);
    painter.drawImage(QRectF(target.rect()), picture, source);
}

QSize fitPreviewSize(QSize target)
{
    constexpr int kLongest = 200;
    if (target.width() <= 0 || target.height() <= 0)
        return QSize(kLongest, kLongest);
    const double bw = target.width(), bh = target.height();
    // 400 x 300 gives 200 x 150; a square falls through to the last line and gives 200 x 200.
    if (bw > bh)
        return QSize(kLongest, nearestInt(bh / bw * kLongest));
    return QSize(nearestInt(bw / bh * kLongest), kLongest);
}

}  // namespace quilla

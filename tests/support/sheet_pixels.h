// Looking at printed sheets drawn as pictures.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <cstdlib>

namespace quilla::test {

// The pixels of area (cut to the sheet) dark enough to be ink.
inline int darkPixels(const QImage& sheet, const QRectF& area)
{
    int n = 0;
    const QRect r = area.toAlignedRect().intersected(sheet.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(sheet.pixel(x, y)) < 100;
    return n;
}

// How far two colours are apart: the sum of the channels' differences.
inline int colourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

}  // namespace quilla::test

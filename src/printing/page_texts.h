// The texts of a page picture kept apart from it, for paper. A page drawn as
// a picture (a fold's page, the comic strip, the round page, a copy on a
// sheet of several) keeps its texts as drawing commands recorded in the
// picture's own pixels, the fonts measured as on the picture. On paper the
// picture goes down as a picture and the texts are played over it at the
// printer's resolution: the letters fall where they fall on the picture (the
// same boxes, sizes and line breaks) but stay letters, sharp and found by a
// PDF reader.
#pragma once

#include <QImage>
#include <QPicture>
#include <QRectF>
#include <QTransform>

class QPainter;

namespace quilla {

class PrintSurface;

// A page picture and its texts, recorded in the picture's pixels.
struct PictureWithTexts {
    QImage picture;
    QPicture texts;
};

// The map from a picture's pixels to the sheet: source (picture pixels)
// stretched over target (sheet units), turned by 180 degrees when turned.
QTransform pictureToSheet(const QRectF& source, const QRectF& target, bool turned = false);

// Plays texts on painter through toDevice (picture pixels to the painter's
// units), nothing of it outside clip (the painter's units).
void playPageTexts(QPainter& painter, const QPicture& texts, const QTransform& toDevice, const QRectF& clip);

// Draws the source part of page (all of it when source is null) over target
// on sheet, turned by 180 degrees when turned, then its texts over it at
// the sheet's resolution. A turned part is cut on whole pixels.
void drawPictureWithTexts(PrintSurface& sheet, const QRectF& target, const PictureWithTexts& page,
                          const QRectF& source = QRectF(), bool turned = false);

}  // namespace quilla

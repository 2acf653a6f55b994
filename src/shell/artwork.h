// The program's own pictures: SVG files in the data folder's "ui" folder,
// shown at the sizes the windows ask for.
//
// The build draws every picture at each size a window uses into a file of
// plain pixels beside its SVG (tools/render_artwork.cpp), so a window reads a
// finished picture instead of parsing and drawing SVG while the child waits.
// A size the build did not draw is drawn from the SVG when first asked for.
// Either way each picture is made once per run.
//
// On a screen with more than one device pixel per point (setDevicePixelRatio)
// the build's files would be blown up and blurred, so pictures are drawn from
// the SVG at the screen's own pixels instead; they still lay out at the size
// asked for.
#pragma once

#include <QCursor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace quilla {

class Artwork {
public:
    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }
    // Device pixels per point of the screen the pictures are shown on; 1
    // unless told. Pictures already handed out keep their pixels.
    void setDevicePixelRatio(qreal ratio);
    qreal devicePixelRatio() const { return ratio_; }

    // name.svg at size (its own size when size is empty). A missing or broken
    // file gives a transparent picture of that size, never a failure. Above a
    // ratio of 1 the pixmap has size x ratio pixels and carries the ratio, so
    // it still lays out at size.
    QPixmap picture(const QString& name, QSize size = QSize()) const;
    // A pointer showing picture(name, size) whose working point is hot, in
    // points from the picture's top left at any ratio. Made once per run, so
    // every window's pointers share their pictures and masks.
    QCursor pointer(const QString& name, QSize size, QPoint hot) const;

    // The eight frames of an answer button's animation, 32 x 32: the "face"
    // group of name.svg, then its "features" group 0, 1, 2, 3, 4, 3, 2, 1
    // pixels down (nodding) or right (shaking).
    enum class Motion { Nod, Shake };
    QList<QPixmap> faceFrames(const QString& name, Motion motion) const;

    // Drawing from the SVG file itself, as the build does for its files; at a
    // ratio above 1, with size x ratio pixels and the image carrying the ratio.
    QImage drawPicture(const QString& name, QSize size, qreal ratio = 1) const;
    // The eight frames side by side, 256 x 32.
    QImage drawFaceStrip(const QString& name, Motion motion) const;

    // The files the build draws: "name.WxH.argb" for a picture, and
    // "name.nod.argb" or "name.shake.argb" for a face strip. Each holds the
    // picture's rows of 32-bit premultiplied ARGB pixels in the machine's own
    // byte order, exactly as drawn, and nothing else.
    static QString pictureFileName(const QString& name, QSize size);
    static QString faceStripFileName(const QString& name, Motion motion);
    static QByteArray pixelFileBytes(const QImage& picture);

    static constexpr int kFaceFrames = 8;
    static constexpr int kFaceSize = 32;

    // How many pictures and face strips this run had to draw from SVG because
    // the build left no file for them.
    int drawnFromSvg() const { return drawnFromSvg_; }
    // How many pictures, face strips and pointers this run has made, from
    // the build's files or from SVG; one asked for again is not made again.
    int picturesMade() const { return picturesMade_; }

private:
    QString svgPath(const QString& name) const;
    // The picture of size the build drew into fileName, or a null image.
    QImage readDrawn(const QString& fileName, QSize size) const;

    QString folder_;
    qreal ratio_ = 1;
    mutable QHash<QString, QPixmap> cache_;
    mutable QHash<QString, QList<QPixmap>> faceCache_;
    mutable QHash<QString, QCursor> pointerCache_;
    mutable int drawnFromSvg_ = 0;
    mutable int picturesMade_ = 0;
};

}  // namespace quilla

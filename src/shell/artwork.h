// The program's own pictures: SVG files in the data folder's "ui" folder,
// rendered at the sizes the windows ask for.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace quilla {

class Artwork {
public:
    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }

    // name.svg rendered at size (its own size when size is empty). A missing
    // or broken file gives a transparent picture of that size, never a failure.
    QPixmap picture(const QString& name, QSize size = QSize()) const;

    // A face of the answer buttons: the "face" group of name.svg, then its
    // "features" group moved by (dx, dy) pixels.
    QPixmap faceFrame(const QString& name, int dx, int dy, QSize size = QSize(32, 32)) const;

    // The eight frames of an answer button's animation: the features lie
    // 0, 1, 2, 3, 4, 3, 2, 1 pixels down (nodding) or right (shaking).
    enum class Motion { Nod, Shake };
    QList<QPixmap> faceFrames(const QString& name, Motion motion) const;

private:
    QString folder_;
    mutable QHash<QString, QPixmap> cache_;
    mutable QHash<QString, QList<QPixmap>> faceCache_;
};

}  // namespace quilla

// The arithmetic and picture work of a webcam photo, with no windows: the
// grey bars that frame the part of the live picture with the target box's
// proportions, the crop of a camera frame to exactly that part, the five
// picture effects, and where the finished photo goes in its box.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace quilla {

enum class WebcamEffect { None = 0, Grey = 1, Sepia = 2, Vivid = 3, BlackAndWhite = 4 };
inline constexpr int kWebcamEffectCount = 5;

// The four grey bars round and over the live picture, and the size (in
// pixels of the live picture) of the part between them.
struct WebcamFraming {
    int targetWidth = 0;
    int targetHeight = 0;
    QRect topBar, bottomBar, leftBar, rightBar;

    // The part of the live picture between the bars.
    QRect kept() const;
};

// The framing for a box of boxWidth x boxHeight over the live picture at
// preview. A box within 0.02 of the live picture's proportions (or one with
// no size) keeps the whole picture, with the bars 4 pixels outside it; a
// flatter box gets bars above and below inside it, a taller one at its sides.
WebcamFraming frameWebcamTarget(const QRect& preview, int boxWidth, int boxHeight);

// The part of a camera frame of frameSize that the framing keeps: the kept
// part's size taken to the frame's pixels (whole pixels, rounded down) and
// centred in the frame (halves to even).
QRect webcamCropRect(const WebcamFraming& framing, const QRect& preview, QSize frameSize);

// The effect applied to picture (a new picture of the same size):
//   Grey           the picture's brightness in grey;
//   Sepia          the grey picture mixed half and half with brown RGB 128, 64, 0;
//   Vivid          strong colours turned a little round the colour wheel;
//   BlackAndWhite  two levels, split at half brightness;
//   None           the picture unchanged.
QImage applyWebcamEffect(const QImage& picture, WebcamEffect effect);

// The photo, framed at targetWidth x targetHeight, fitted whole into a box of
// size box and centred; the rest of the box stays clear.
QRect webcamPhotoPlace(QSize box, int targetWidth, int targetHeight);

}  // namespace quilla

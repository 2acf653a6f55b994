// Fitting a picture into a picture box of another shape: letterboxed (the
// whole picture, undistorted, with plain bands beside it) or cropped (the
// middle of the picture with the box's proportions, stretched over the whole
// box). Pasting, importing and the fit dialog's previews all use these rules.
//
// A picture counts as wide when its proportion is greater than the box's,
// both taken in single precision; equal proportions take the tall branch.
// Whole-pixel results are rounded to the nearest integer, halves to even.
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace quilla {

// Whether a picture of size picture can be fitted into a box of size box:
// both have a width and a height.
bool canFitPicture(QSize box, QSize picture);

// Where the whole picture goes in the box: the box's full width or height,
// centred on the other axis, or at the box's top left when not centred.
// An empty rectangle when the sizes cannot be fitted.
QRect letterboxRect(QSize box, QSize picture, bool centred = true);

// The part of the picture that a crop stretches over the whole box; its
// left or top lies on a half pixel where the leftover is odd.
QRectF cropSourceRect(QSize box, QSize picture);

// Draws the picture into target (already cleared) as a plain copy of its
// pixels, with no smoothing; see-through parts of the picture show the
// cleared target. Nothing when the sizes cannot be fitted.
void drawLetterboxed(QImage& target, const QImage& picture, bool centred = true);
void drawCropped(QImage& target, const QImage& picture);

// The fit dialog's previews: the target's proportions, longest side 200.
QSize fitPreviewSize(QSize target);

}  // namespace quilla

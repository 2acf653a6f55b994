/*
 * Turns a target box's shape into four bars over the live picture, turns those bars into a crop of
 * a camera frame, and recolours pictures pixel by pixel. frameWebcamTarget comes first;
 * webcamCropRect then reads the bars back through kept(), so both must get the same preview
 * rectangle. The effects stand apart from this geometry and share one pixel loop. The only state
 * kept between calls is the Vivid matrix.
 */
#include "painting/webcam_photo.h"

#include "common/numbers.h"
#include "painting/picture_fit.h"

#include <array>
#include <cmath>
#include <numbers>

namespace quilla {

namespace {

constexpr int kBar = 4;  // a bar's thickness outside the live picture

// Brightness 0..255 of an RGB value, weighted as the eye sees.
inline int brightness(QRgb c) { return (qRed(c) * 77 + qGreen(c) * 150 + qBlue(c) * 29 + 128) >> 8; }

inline int clampChannel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Runs f over every pixel of a 32-bit copy of picture.
template <class F>
QImage mapPixels(const QImage& picture, F f)
{
    // When the picture is already RGB32 this copy shares its pixels, and the non-const scanLine
    // below detaches it, so the caller's picture is never written to.
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    const int w = out.width();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = f(line[x]);
    }
    return out;
}

// Colours made stronger and turned round the colour wheel, as one colour
// matrix in fixed point (1 = 1024): saturation raised 2.5 times, then the
// hue turned by 30 degrees. Greys stay grey.
std::array<int, 9> vividMatrix()
{
    const double s = 2.5;
    // Each row of both matrices sums to 1, which is what keeps greys grey.
    const std::array<double, 9> saturate = {
        0.213 + 0.787 * s, 0.715 - 0.715 * s, 0.072 - 0.072 * s,
        0.213 - 0.213 * s, 0.715 + 0.285 * s, 0.072 - 0.072 * s,
        0.213 - 0.213 * s, 0.715 - 0.715 * s, 0.072 + 0.928 * s,
    };
    const double angle = 30.0 * std::numbers::pi / 180.0;
    const double c = std::cos(angle), n = std::sin(angle);
    const std::array<double, 9> turn = {
        0.213 + c * 0.787 - n * 0.213, 0.715 - c * 0.715 - n * 0.715, 0.072 - c * 0.072 + n * 0.928,
        0.213 - c * 0.213 + n * 0.143, 0.715 + c * 0.285 + n * 0.140, 0.072 - c * 0.072 - n * 0.283,
        0.213 - c * 0.213 - n * 0.787, 0.715 - c * 0.715 + n * 0.715, 0.072 + c * 0.928 + n * 0.072,
    };
    std::array<int, 9> fixed{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += turn[row * 3 + k] * saturate[k * 3 + col];
            // Rounding can leave a row's sum one off 1024. At 255 that shifts a grey by only a
            // quarter of a level, which the final rounding absorbs.
            fixed[row * 3 + col] = static_cast<int>(std::lround(sum * 1024));
        }
    return fixed;
}

}  // namespace

QRect WebcamFraming::kept() const
{
    // QRect's right() and bottom() are the last pixel inside, hence the steps of one. A bar of no
    // width also works, since its right() is left() - 1.
    return QRect(QPoint(leftBar.right() + 1, topBar.bottom() + 1), QPoint(rightBar.left() - 1, bottomBar.top() - 1));
}

WebcamFraming frameWebcamTarget(const QRect& preview, int boxWidth, int boxHeight)
{
    const int left = preview.x(), top = preview.y(), pw = preview.width(), ph = preview.height();
    WebcamFraming f;
    f.targetWidth = pw;
    f.targetHeight = ph;
    f.topBar = QRect(left, top - kBar, pw, kBar);
    f.bottomBar = QRect(left, top + ph, pw, kBar);
    f.leftBar = QRect(left - kBar, top, kBar, ph);
    f.rightBar = QRect(left + pw, top, kBar, ph);
    // The outside bars set above stand as the answer here and for a near match below, so kept() is
    // then the whole preview.
    if (boxWidth <= 0 || boxHeight <= 0 || pw <= 0 || ph <= 0)
        return f;

    const float boxShape = static_cast<float>(boxWidth) / static_cast<float>(boxHeight);
    const float previewShape = static_cast<float>(pw) / static_cast<float>(ph);
    if (std::fabs(boxShape - previewShape) < 0.02f)
        return f;
    // For a 352 x 288 preview at y 164, a 300 x 200 box gives a target height of 234.67, so 235,
    // and a top bar of 26.5, so 26 (halves go to even).
    if (previewShape < boxShape) {
        // A flatter box: bars above and below, inside the picture.
        f.targetHeight = nearestInt(static_cast<double>(pw) * boxHeight / boxWidth);
        const int barHeight = nearestInt((ph - f.targetHeight) / 2.0);
        f.topBar = QRect(left, top, pw, barHeight);
        const int bottomTop = top + barHeight + f.targetHeight;
        // The last bar takes whatever is left, so bars and target always fill the preview exactly:
        // in the example it starts at 425 and is 27 high, against 26 at the top.
        f.bottomBar = QRect(left, bottomTop, pw, top + ph - bottomTop);
    } else {
        // A taller box: bars at the sides.
        f.targetWidth = nearestInt(static_cast<double>(ph) * boxWidth / boxHeight);
        const int barWidth = nearestInt((pw - f.targetWidth) / 2.0);
        f.leftBar = QRect(left, top, barWidth, ph);
        const int rightLeft = left + barWidth + f.targetWidth;
        f.rightBar = QRect(rightLeft, top, left + pw - rightLeft, ph);
    }
    return f;
}

QRect webcamCropRect(const WebcamFraming& framing, const QRect& preview, QSize frameSize)
{
    if (preview.width() <= 0 || preview.height() <= 0 || frameSize.isEmpty())
        return QRect();
    const QRect kept = framing.kept();
    // A kept part of 352 x 235 in a 352 x 288 preview takes 640 x 391 of a 640 x 480 frame (391.67
    // rounded down), placed at y 44.
    const int w = wholePart(static_cast<double>(kept.width()) * frameSize.width() / preview.width());
    const int h = wholePart(static_cast<double>(kept.height()) * frameSize.height() / preview.height());
    // A very flat or narrow box can round the target to nothing; the empty rectangle tells the
    // caller there is no crop.
    if (w <= 0 || h <= 0)
        return QRect();
    const int x = nearestInt((frameSize.width() - w) / 2.0);
    const int y = nearestInt((frameSize.height() - h) / 2.0);
    return QRect(x, y, w, h) & QRect(QPoint(0, 0), frameSize);
}

QImage applyWebcamEffect(const QImage& picture, WebcamEffect effect)
{
    if (picture.isNull())
        return QImage();
    switch (effect) {
    case WebcamEffect::Grey:
        return mapPixels(picture, [](QRgb c) {
            const int g = brightness(c);
            return qRgb(g, g, g);
        });
    case WebcamEffect::Sepia:
        return mapPixels(picture, [](QRgb c) {
            const int g = brightness(c);
            // White becomes 191, 159, 127 and black 64, 32, 0, so no channel needs clamping.
            return qRgb((g + 128) / 2, (g + 64) / 2, g / 2);
        });
    case WebcamEffect::Vivid: {
        // Built on first use only. Being static, it can be used in the lambda without a capture.
        static const std::array<int, 9> m = vividMatrix();
        return mapPixels(picture, [](QRgb c) {
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            // Adding 512 before the shift rounds to the nearest level. Strong colours can land
            // below 0 or above 255, so each channel is clamped before packing.
            return qRgb(clampChannel((m[0] * r + m[1] * g + m[2] * b + 512) >> 10),
                        clampChannel((m[3] * r + m[4] * g + m[5] * b + 512) >> 10),
                        clampChannel((m[6] * r + m[7] * g + m[8] * b + 512) >> 10));
        });
    }
    case WebcamEffect::BlackAndWhite:
        return mapPixels(picture, [](QRgb c) { return brightness(c) >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); });
    case WebcamEffect::None:
        break;
    }
    // Even without an effect the result is RGB32, so every picture that is not null comes back in
    // one format.
    return picture.convertToFormat(QImage::Format_RGB32);
}

QRect webcamPhotoPlace(QSize box, int targetWidth, int targetHeight)
{
    // The target size is used, not the crop's, so the place does not depend on the camera's
    // resolution.
    return letterboxRect(box, QSize(targetWidth, targetHeight));
}

}  // namespace quilla

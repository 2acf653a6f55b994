#pragma once
#include <QImage>
#include <QSize>
namespace quilla {
struct ShellContext;
enum class PictureFit { Letterbox, Crop, Cancel };
PictureFit askPictureFit(ShellContext& ctx, const QImage& picture, QSize target);
}  // namespace quilla

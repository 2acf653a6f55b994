// The banner's preview redraws, each beside its floor in the same run, on a
// preview 896 pixels wide (a 1024 x 768 screen):
//   - the lettering preview of 12 letters at the thickest outline (each
//     letter stamped 81 times and filled once): target under 60 ms; the floor
//     is the 12 letters drawn once each at the same size on the same picture;
//   - the bordered preview of 20 letters with its tiles: target under 15 ms.
#include "kinds/banner/banner_drawing.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPreviewWidth = 896;

quilla::BannerDocument lettering()
{
    quilla::BannerDocument banner;
    banner.mode = quilla::BannerDocument::kLettering;
    banner.text = QStringLiteral("HAPPY BIRTHD");
    banner.thickness = quilla::BannerDocument::kThickest;
    banner.fillColour = Qt::yellow;
    banner.outlineColour = Qt::blue;
    return banner;
}

void BM_BannerLetteringRedraw(benchmark::State& state)
{
    const quilla::BannerDocument banner = lettering();
    for (auto _ : state) {
        auto preview = quilla::drawLetteringPreview(banner, kPreviewWidth, 768, 210.0 / 297.0);
        benchmark::DoNotOptimize(preview->picture.constBits());
    }
}
BENCHMARK(BM_BannerLetteringRedraw)->Unit(benchmark::kMillisecond);

// The floor: the same letters, at the size the preview gives them, drawn once each.
void BM_BannerLetteringRedrawFloor(benchmark::State& state)
{
    const quilla::BannerDocument banner = lettering();
    const quilla::LetteringLayout cells = quilla::letteringLayout(12, kPreviewWidth, 768);
    QImage picture(kPreviewWidth, cells.cellHeight, QImage::Format_RGB32);
    QFont font(banner.fontName);
    font.setPixelSize(qRound(cells.cellWidth * 0.95));
    for (auto _ : state) {
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::blue);
        for (int i = 0; i < banner.text.size(); ++i)
            painter.drawText(QPointF(i * (cells.cellWidth + cells.gap), cells.cellHeight * 0.8), QString(banner.text[i]));
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_BannerLetteringRedrawFloor)->Unit(benchmark::kMillisecond);

void BM_BannerBorderedRedraw(benchmark::State& state)
{
    quilla::BannerDocument banner;
    banner.text = QStringLiteral("WELCOME TO OUR CLASS");
    banner.tile = QImage(160, 160, QImage::Format_RGB32);
    banner.tile.fill(Qt::green);
    QPainter(&banner.tile).fillRect(40, 40, 80, 80, Qt::red);
    for (auto _ : state) {
        auto preview = quilla::drawBorderedPreview(banner, kPreviewWidth);
        benchmark::DoNotOptimize(preview->picture.constBits());
    }
}
BENCHMARK(BM_BannerBorderedRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

// Importing a camera-sized photo (4000 x 3000 JPEG) into an A4 picture box
// at screen scale (520 x 735): reading the file and fitting the picture into
// the box, beside its floor, decoding the same file alone. The whole import
// should stay under 300 ms.
#include "painting/picture_fit.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr QSize kPhotoSize(4000, 3000);
constexpr QSize kBoxSize(520, 735);
constexpr int kAllocationLimitMb = 256;

// A busy picture, so the JPEG is as hard to decode as a photo: a sky-to-ground
// gradient, hundreds of shaded circles and a little grain over everything.
QImage busyPicture()
{
    QImage picture(kPhotoSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, kPhotoSize.height());
    sky.setColorAt(0, QColor(80, 150, 240));
    sky.setColorAt(0.6, QColor(250, 220, 160));
    sky.setColorAt(1, QColor(40, 120, 50));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 30, 50), 6));
    QRandomGenerator random(20240601);
    for (int i = 0; i < 600; ++i) {
        const QPointF centre(random.bounded(kPhotoSize.width()), random.bounded(kPhotoSize.height()));
        const qreal radius = 20 + random.bounded(300);
        QRadialGradient shade(centre, radius);
        shade.setColorAt(0, QColor::fromHsv(random.bounded(360), 200, 255));
        shade.setColorAt(1, QColor::fromHsv(random.bounded(360), 255, 120));
        painter.setBrush(shade);
        painter.drawEllipse(centre, radius, radius);
    }
    painter.end();
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int grain = static_cast<int>(random.bounded(17)) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + grain, 255), qBound(0, qGreen(p) + grain, 255),
                           qBound(0, qBlue(p) + grain, 255));
        }
    }
    return picture;
}

// The photo, written once per run into a temporary folder.
const QString& photoPath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("photo.jpg"));
        QImageWriter writer(file, "jpeg");
        writer.setQuality(90);
        if (!writer.write(busyPicture()))
            qFatal("the benchmark's photo could not be written: %s", qPrintable(writer.errorString()));
        return file;
    }();
    return path;
}

QImage readPhoto(const QString& path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(kAllocationLimitMb);
    return reader.read();
}

// The floor: decoding the file, nothing else.
void BM_DecodePhoto(benchmark::State& state)
{
    const QString& path = photoPath();
    for (auto _ : state) {
        const QImage picture = readPhoto(path);
        if (picture.size() != kPhotoSize) {
            state.SkipWithError("the photo did not decode");
            break;
        }
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["file_MB"] = QFileInfo(path).size() / 1e6;
}
BENCHMARK(BM_DecodePhoto)->Unit(benchmark::kMillisecond);

// The import as the child waits for it: read the file, clear the box, fit
// the picture; argument 0 letterboxes, 1 crops.
void BM_ImportPhoto(benchmark::State& state)
{
    const QString& path = photoPath();
    const bool crop = state.range(0) == 1;
    for (auto _ : state) {
        const QImage picture = readPhoto(path);
        QImage box(kBoxSize, QImage::Format_ARGB32);
        box.fill(Qt::white);
        if (crop)
            quilla::drawCropped(box, picture);
        else
            quilla::drawLetterboxed(box, picture);
        benchmark::DoNotOptimize(box.constBits());
    }
}
BENCHMARK(BM_ImportPhoto)->ArgName("crop")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

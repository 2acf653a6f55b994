// The start screen's pictures (title, tiles, buttons and the two answer
// faces), as a fresh run makes them: read from the files the build drew,
// beside drawing them from their SVG files, and beside the floor of reading
// the same files' bytes from disk (within 2 times the floor).
#include "shell/artwork.h"

#include <QCoreApplication>
#include <QFile>
#include <QSize>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Three benchmarks run over one table of names and sizes plus the two face strips, so their times
// cover the same set of pictures. The first asks an Artwork for each picture and reports an error
// if any had to be drawn from SVG; the second calls the drawing methods directly; the third reads
// the files by name without an Artwork.
struct Use {
    const char* name;
    QSize size;
};

// The size counts as much as the name, because pictureFileName builds the file's name from both.
// An entry here has to match a picture the build drew at that size.
const Use kStartScreenPictures[] = {
    {"start_title", {742, 61}}, {"close_box", {37, 37}},     {"videos_button", {105, 45}},  {"logo", {104, 40}},
    {"back_arrow", {52, 40}},   {"tile_simple", {72, 72}},   {"tile_circle", {72, 72}},     {"tile_table", {72, 72}},
    {"tile_shapes", {72, 72}},  {"tile_postcard", {72, 72}}, {"tile_booklet", {72, 72}},    {"tile_comicstrip", {72, 72}},
    {"tile_card", {72, 72}},    {"tile_multi", {72, 72}},    {"tile_layouts", {72, 72}},    {"tile_news", {72, 72}},
    {"tile_anywhere", {72, 72}}, {"tile_certificate", {72, 72}}, {"tile_sign", {72, 72}},  {"tile_display", {72, 72}},
    {"tile_leaflet", {72, 72}}, {"tile_borders", {72, 72}},  {"tile_mylayout", {72, 72}},   {"tile_posters", {72, 72}},
};

// applicationDirPath needs a living QCoreApplication, so this is called inside the benchmarks and
// not to fill a constant at start-up.
QString uiFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/data/ui"); }

void BM_StartScreenPicturesFromBuild(benchmark::State& state)
{
    for (auto _ : state) {
        // Made anew in each pass, so nothing an earlier pass left in the object can shorten this
        // one.
        quilla::Artwork art;
        art.setFolder(uiFolder());
        for (const Use& use : kStartScreenPictures)
            benchmark::DoNotOptimize(art.picture(QString::fromLatin1(use.name), use.size));
        benchmark::DoNotOptimize(art.faceFrames(QStringLiteral("face_yes"), quilla::Artwork::Motion::Nod));
        benchmark::DoNotOptimize(art.faceFrames(QStringLiteral("face_no"), quilla::Artwork::Motion::Shake));
        // Asked after the faces too, so that the count covers the whole set. Anything but 0 means
        // the time includes drawing and is no longer that of reading files.
        if (art.drawnFromSvg() != 0)
            state.SkipWithError("the build drew no files for some of the start screen's pictures");
    }
}
BENCHMARK(BM_StartScreenPicturesFromBuild)->Unit(benchmark::kMillisecond);

void BM_StartScreenPicturesFromSvg(benchmark::State& state)
{
    for (auto _ : state) {
        quilla::Artwork art;
        art.setFolder(uiFolder());
        for (const Use& use : kStartScreenPictures)
            benchmark::DoNotOptimize(art.drawPicture(QString::fromLatin1(use.name), use.size));
        benchmark::DoNotOptimize(art.drawFaceStrip(QStringLiteral("face_yes"), quilla::Artwork::Motion::Nod));
        benchmark::DoNotOptimize(art.drawFaceStrip(QStringLiteral("face_no"), quilla::Artwork::Motion::Shake));
    }
}
BENCHMARK(BM_StartScreenPicturesFromSvg)->Unit(benchmark::kMillisecond);

// The floor: the bytes of the same files read from disk.
void BM_StartScreenPicturesFloor(benchmark::State& state)
{
    // The 26 names (24 pictures and 2 face strips) are put together before the loop, which keeps
    // that work out of the floor.
    QStringList files;
    for (const Use& use : kStartScreenPictures)
        files << quilla::Artwork::pictureFileName(QString::fromLatin1(use.name), use.size);
    files << quilla::Artwork::faceStripFileName(QStringLiteral("face_yes"), quilla::Artwork::Motion::Nod)
          << quilla::Artwork::faceStripFileName(QStringLiteral("face_no"), quilla::Artwork::Motion::Shake);
    for (auto _ : state) {
        for (const QString& name : files) {
            // The QFile closes as it goes out of scope, so each file's opening and closing are
            // timed along with its read.
            QFile file(uiFolder() + u'/' + name);
            if (file.open(QIODevice::ReadOnly))
                benchmark::DoNotOptimize(file.readAll());
        }
    }
}
BENCHMARK(BM_StartScreenPicturesFloor)->Unit(benchmark::kMillisecond);

}  // namespace

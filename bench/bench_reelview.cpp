// Reelview's list window made and drawn for a folder of two groups of four
// movies with their pictures and description files (what a child waits for
// after the viewer starts), beside its floor, a bare window of the same size
// made and drawn. bench/reelview_launch_time.sh times the whole start.
#include "common/text_files.h"
#include "videos/list_window.h"
#include "videos/viewer_system.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class BenchViewerSystem : public quilla::videos::ViewerSystem {
public:
    QString folder;
    QString viewerFolder() const override { return folder; }
    QSize screenSize() const override { return {1024, 768}; }
    std::unique_ptr<quilla::videos::MoviePlayer> makePlayer(QWidget*) override { return nullptr; }
    std::optional<quilla::videos::ProgramCall> soundSettingsProgram() const override { return std::nullopt; }
    void startProgram(const quilla::videos::ProgramCall&) override {}
    void quit() override {}
};

// Two groups of four one-frame movies, each with its picture and description.
void fillViewerFolder(const QString& root)
{
    static const QByteArray movie("FWS\x0a\x19\x00\x00\x00\x78\x00\x05\x5f\x00\x00\x0f\xa0\x00\x00\x0c\x01\x00\x40\x00\x00\x00",
                                  25);
    QImage picture(96, 72, QImage::Format_RGB32);
    picture.fill(QColor(0x30, 0x90, 0xe0));
    for (const char* group : {"art", "maths"}) {
        const QString folder = root + u'/' + QString::fromLatin1(group);
        QDir().mkpath(folder);
        for (const char* name : {"01.One", "02.Two", "p03a", "04.Four"}) {
            const QString base = folder + u'/' + QString::fromLatin1(name);
            quilla::writeWholeFile(base + QStringLiteral(".swf"), movie);
            quilla::writeWholeFile(base + QStringLiteral(".zqk"), "\"A title\",\"A movie to watch\"\r\n");
            picture.save(base + QStringLiteral(".bmp"), "BMP");
        }
    }
}

void BM_ReelviewListWindowFloor(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget window;
        window.resize(quilla::videos::ListWindow::kSize);
        QImage shown = window.grab().toImage();
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_ReelviewListWindowFloor)->Unit(benchmark::kMillisecond);

void BM_ReelviewListWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    fillViewerFolder(dir.path());
    BenchViewerSystem system;
    system.folder = dir.path();
    for (auto _ : state) {
        quilla::videos::ListWindow window(system);
        QImage shown = window.grab().toImage();
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_ReelviewListWindow)->Unit(benchmark::kMillisecond);

}  // namespace

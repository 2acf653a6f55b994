// What the viewer's tests share: a tiny Flash movie made here, a folder of
// groups like the one beside the program, a stand-in player and desktop.
#pragma once

#include "videos/movie_player.h"
#include "videos/viewer_system.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace quilla::videos::test {

// A valid uncompressed Flash movie of 400 x 300 pixels with frameCount
// frames at frameRate: header, frame count, a background colour, one
// show-frame tag per frame and the end tag. Zlib-compressed when asked.
// With stopFrame (counted from 1) that frame holds a stop action, so the
// movie rests there on its own.
QByteArray tinySwf(int frameCount, double frameRate = 12.0, bool compressed = false, int stopFrame = 0);

// Writes bytes to a file, making its folder.
void writeFile(const QString& path, const QByteArray& bytes);

// A picture file in BMP format of one colour.
void writeBmp(const QString& path, QColor colour, QSize size = QSize(96, 72));

// The viewer's folder for the tests:
//   art/    01.Colours.swf, 02.Shapes.swf, 03.Lines.swf (with 02.Shapes.bmp red)
//   help/   help.swf (the viewer's own: never a group)
//   maths/  04.Add.swf, 05.Take.swf, p12a.swf, p13.swf, notvideos.txt,
//           p12a.zqk "Counting, fast" / "Count to ten" (with p12a.bmp blue)
//   Form1.txt: "Video" -> "Film"
struct ViewerFolder {
    ViewerFolder();
    QString path() const { return dir.path(); }
    QString in(const QString& relative) const { return dir.path() + u'/' + relative; }
    QTemporaryDir dir;
};

class FakePlayer : public MoviePlayer {
public:
    explicit FakePlayer(QWidget* parent = nullptr);
    QWidget* widget() override { return widget_; }
    void load(const QString& path) override;
    void play() override { playing = frames > 0; }
    void stop() override { playing = false; }
    bool isPlaying() const override { return playing; }
    int totalFrames() const override { return frames; }
    int currentFrame() const override { return frame; }
    bool canGoToFrame() const override { return seeks; }
    void goToFrame(int f) override
    {
        frame = f;
        ++goTos;
    }
    void setZoom(int percent) override { zoom = percent; }

    QWidget* widget_;
    QString loaded;
    int frames = 0;
    int frame = 0;
    bool playing = false;
    bool seeks = true;
    int goTos = 0;
    int zoom = 100;
};

class FakeViewerSystem : public ViewerSystem {
public:
    QString folder;
    QSize screen{1024, 768};
    std::optional<ProgramCall> soundSettings;
    std::vector<ProgramCall> started;
    int quits = 0;
    FakePlayer* lastPlayer = nullptr;

    QString viewerFolder() const override { return folder; }
    QSize screenSize() const override { return screen; }
    std::unique_ptr<MoviePlayer> makePlayer(QWidget* parent) override;
    std::optional<ProgramCall> soundSettingsProgram() const override { return soundSettings; }
    void startProgram(const ProgramCall& call) override { started.push_back(call); }
    void quit() override { ++quits; }
};

// What a widget shows, saved as build/screenshots/<name>.png.
QImage grabAndSave(QWidget& widget, const QString& name);

}  // namespace quilla::videos::test

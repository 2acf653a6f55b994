// What the player window needs of a Flash movie player. The program plays
// through Ruffle in a web view (RufflePlayer); tests use a fake.
#pragma once

#include <QString>

class QWidget;

namespace quilla::videos {

class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;

    // The widget that shows the movie; the player window places it.
    virtual QWidget* widget() = 0;
    // Loads the movie file and plays it at once. The player window hands
    // over only files that begin like a Flash movie; a movie that fails to
    // load leaves the player without frames.
    virtual void load(const QString& path) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // The movie's frames; 0 while none is loaded (or it failed to load).
    virtual int totalFrames() const = 0;
    // The frame shown, counted from 0.
    virtual int currentFrame() const = 0;
    // Whether goToFrame can move the movie; when it cannot, the position
    // slider only shows where the movie is.
    virtual bool canGoToFrame() const = 0;
    virtual void goToFrame(int frame) = 0;
    // A relative zoom in percent: 200 shows the movie at half its size, 100
    // as it fits the player.
    virtual void setZoom(int percent) = 0;
};

}  // namespace quilla::videos

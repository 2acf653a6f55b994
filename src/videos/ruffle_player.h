// Flash movies played by Ruffle inside a web view (built as the module
// "help/reelview_ruffle.so", see ruffle_module.cpp): a local page
// ("<viewer folder>/help/player/player.html") hosts Ruffle's files
// ("<viewer folder>/help/ruffle/") and answers the calls below. The web
// engine starts with the first RufflePlayer, that is when a movie is chosen.
//
// Ruffle tells its frame count and rate, but not the frame shown, and it
// cannot go to a frame: the page counts the frame from the time the movie's
// timeline has played, rests the timeline itself on its next-to-last frame,
// and goToFrame only moves that count (the position slider then shows the
// position only). Stop and that end halt rest the movie's timeline, as
// Flash's Stop does, never Ruffle itself: what moves or waits for a click
// inside the movie goes on.
#pragma once

#include "videos/movie_player.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWebEngineView>

namespace quilla::videos {

class RufflePlayer : public QObject, public MoviePlayer {
    Q_OBJECT
public:
    RufflePlayer(const QString& viewerFolder, QWidget* parent);
    ~RufflePlayer() override;

    static QString pagePath(const QString& viewerFolder);
    static QString rufflePath(const QString& viewerFolder);
    // Whether the page and Ruffle's files are in place.
    static bool filesPresent(const QString& viewerFolder);

    QWidget* widget() override;
    void load(const QString& path) override;
    void play() override;
    void stop() override;
    bool isPlaying() const override { return playing_; }
    int totalFrames() const override { return totalFrames_; }
    int currentFrame() const override { return currentFrame_; }
    bool canGoToFrame() const override { return false; }
    void goToFrame(int frame) override;
    void setZoom(int percent) override;

    // Whether the page has loaded (false when it failed to), and what went
    // wrong inside the page, if anything.
    bool pageLoaded() const { return pageLoaded_; }
    bool pageFailed() const { return pageFailed_; }
    const QString& pageError() const { return pageError_; }
    // Whether Ruffle itself runs (draws, animates and takes the pointer):
    // Stop and the end halt rest the movie's timeline only, never Ruffle.
    bool playerRunning() const { return running_; }

private:
    void run(const QString& script);
    void askState();

    QString viewerFolder_;
    QPointer<QWebEngineView> view_;
    QTimer stateTimer_;
    QStringList pendingScripts_;
    bool pageLoaded_ = false;
    bool pageFailed_ = false;
    QString pageError_;
    bool playing_ = false;
    bool running_ = false;
    int totalFrames_ = 0;
    int currentFrame_ = 0;
};

}  // namespace quilla::videos

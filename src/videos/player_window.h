// The player window: one movie on a black full-screen window, centred at a
// fixed size, with a control bar (stop, play, the position slider, volume)
// under it and a title strip with a close button. Movies of an activities
// folder play without the control bar.
#pragma once

#include "common/pressed_look.h"
#include "videos/playback_control.h"
#include "videos/player_layout.h"
#include "videos/viewer_system.h"

#include <QDialog>
#include <QTimer>

#include <memory>
#include <optional>

class QLabel;

namespace quilla::videos {

class PictureButton;
class PointerArea;
class TitleStrip;

class PlayerWindow : public QDialog {
    Q_OBJECT
public:
    PlayerWindow(ViewerSystem& system, bool activities, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    // Lays the window out, loads the movie and shows the window modally;
    // returns when it is closed.
    void openVideo(const QString& path);
    // The same without waiting: lays out, loads and shows (for tests).
    void showVideo(const QString& path);

    MoviePlayer& player() { return *player_; }
    PlaybackControl& playback() { return *playback_; }
    const PlayerLayout& layout() const { return layout_; }
    // The timers' work: the knob follows the movie; the movie halts at its end.
    void positionTick();
    void endTick();

    TitleStrip* toolBar;
    QLabel* titleLabel;
    PictureButton* exitButton;
    QWidget* controlBar;
    PictureButton* stopButton;
    PictureButton* playButton;
    PointerArea* sliderHolder;
    PointerArea* knob;
    QWidget* slideTrack;
    PictureButton* volumeButton;
    QTimer positionTimer;
    QTimer endTimer;

private:
    void lay(const QString& path);
    void showKnob();

    ViewerSystem& system_;
    bool activities_;
    PressedLook pressedLook_;
    std::optional<ProgramCall> soundSettings_;
    std::unique_ptr<MoviePlayer> player_;
    std::unique_ptr<PlaybackControl> playback_;
    PlayerLayout layout_;
};

}  // namespace quilla::videos

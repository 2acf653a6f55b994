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

    // Loads the movie and shows the window modally; returns when it is closed.
    void openVideo(const QString& path);
    // The same without waiting: loads and shows (for tests).
    void showVideo(const QString& path);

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
    // Places everything for the screen; done once, by the constructor.
    void layOut();
    // Loads the movie and starts the timers.
    void start(const QString& path);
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

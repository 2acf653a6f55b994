/*
 * Builds the player window and connects its buttons, slider and timers to a PlaybackControl, which
 * does the reckoning and drives the movie player. The constructor creates the widgets and the
 * player, then layOut() places them and creates playback_, which the signal handlers rely on.
 * start() loads a movie and sets both timers going: one makes the knob follow the movie, the other
 * watches for its end. Handlers that may change the knob's position call showKnob() afterwards,
 * because PlaybackControl only keeps the number and moves no widget.
 */
#include "videos/player_window.h"

#include "common/fonts.h"
#include "common/misc.h"
#include "videos/swf_header.h"
#include "videos/viewer_widgets.h"
#include "videos/window_translation.h"

#include <QLabel>

namespace quilla::videos {

PlayerWindow::PlayerWindow(ViewerSystem& system, bool activities, QWidget* parent)
    : QDialog(parent), system_(system), activities_(activities)
{
    using D = PlayerDesign;
    setObjectName(QStringLiteral("videoForm"));
    // The window's title is its title strip's words, so a desktop's task
    // switcher names it as the child sees it, and one translation pair
    // translates both.
    const QString title = QStringLiteral("Tinkerbox video");
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    fillBackground(*this, Qt::black);

    toolBar = new TitleStrip(TitleStrip::Dragging::Nothing, this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    titleLabel = new QLabel(title, toolBar);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(8, 8, 289, 25);
    titleLabel->setFont(arialFont(14.25));
    titleLabel->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    exitButton = new PictureButton(QStringLiteral("reelview_exit"), QSize(D::kExitButtonSize, D::kExitButtonSize), toolBar);
    exitButton->setObjectName(QStringLiteral("exitButton"));
    exitButton->setToolTip(QStringLiteral("Close video"));
    connect(exitButton, &PictureButton::pressed, this, [this] { pressedLook_.pressButtonMoved(*exitButton); });
    // The window has no frame of its own, so this button closes it: accept() ends the exec() in
    // openVideo, which then returns to its caller.
    connect(exitButton, &PictureButton::released, this, [this] {
        pressedLook_.releaseButtonMoved(*exitButton);
        accept();
    });

    // Must exist before layOut(), which places the player's widget and hands the player to
    // PlaybackControl.
    player_ = system_.makePlayer(this);

    controlBar = new QWidget(this);
    controlBar->setObjectName(QStringLiteral("controlBar"));
    fillBackground(*controlBar, QColor(0xc0, 0xc0, 0xc0));
    const QSize buttonSize(D::kButtonSize, D::kButtonSize);
    stopButton = new PictureButton(QStringLiteral("reelview_stop"), buttonSize, controlBar);
    stopButton->setObjectName(QStringLiteral("stopButton"));
    stopButton->setToolTip(QStringLiteral("Stop"));
    stopButton->move(D::kStopLeft, D::kButtonTop);
    playButton = new PictureButton(QStringLiteral("reelview_play"), buttonSize, controlBar);
    playButton->setObjectName(QStringLiteral("playButton"));
    playButton->setToolTip(QStringLiteral("Play"));
    playButton->move(D::kPlayLeft, D::kButtonTop);
    sliderHolder = new PointerArea(controlBar);
    sliderHolder->setObjectName(QStringLiteral("sliderHolder"));
    fillBackground(*sliderHolder, QColor(0xc0, 0xc0, 0xc0));
    slideTrack = new QWidget(sliderHolder);
    slideTrack->setObjectName(QStringLiteral("slideTrack"));
    fillBackground(*slideTrack, QColor(0xe4, 0xe4, 0xe4));
    // A press on the drawn track is a press on the track area.
    slideTrack->setAttribute(Qt::WA_TransparentForMouseEvents);
    knob = new PointerArea(sliderHolder);
    knob->setObjectName(QStringLiteral("knob"));
    knob->setToolTip(QStringLiteral("move position"));
    knob->resize(D::kKnob);
    auto* knobPicture = new QLabel(knob);
    knobPicture->setPixmap(viewerPicture(QStringLiteral("reelview_knob"), D::kKnob));
    knobPicture->resize(D::kKnob);
    // Lets the pointer through to the knob below; otherwise the picture, which covers the whole
    // knob, would take the presses that start a drag.
    knobPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    volumeButton = new PictureButton(QStringLiteral("reelview_volume"), buttonSize, controlBar);
    volumeButton->setObjectName(QStringLiteral("volumeButton"));

    // Fetched before layOut(), which hides the volume button when there is no such program.
    soundSettings_ = system_.soundSettingsProgram();

    for (PictureButton* button : {stopButton, playButton, volumeButton})
        connect(button, &PictureButton::pressed, this, [this, button] { pressedLook_.pressButtonMoved(*button); });
    connect(playButton, &PictureButton::released, this, [this] {
        pressedLook_.releaseButtonMoved(*playButton);
        playback_->play();
    });
    connect(stopButton, &PictureButton::released, this, [this] {
        pressedLook_.releaseButtonMoved(*stopButton);
        playback_->stop();
        showKnob();
    });
    connect(volumeButton, &PictureButton::released, this, [this] {
        pressedLook_.releaseButtonMoved(*volumeButton);
        if (soundSettings_)
            system_.startProgram(*soundSettings_);
    });
    // pressKnob refuses when the player cannot go to a frame or has no movie, so the timer stops
    // only if a drag really began. Otherwise the knob would stop following the movie, since the
    // release handler restarts the timer only after a drag.
    connect(knob, &PointerArea::pressedAt, this, [this](QPoint at) {
        playback_->pressKnob(at.x());
        if (playback_->dragging())
            positionTimer.stop();
    });
    connect(knob, &PointerArea::draggedTo, this, [this](QPoint at) {
        playback_->dragKnob(at.x());
        showKnob();
    });
    connect(knob, &PointerArea::releasedAt, this, [this](QPoint) {
        if (!playback_->dragging())
            return;
        // releaseKnob clears dragging(), so the check above has to come first. The timer then
        // starts a full new interval, leaving the knob where it was dropped until the next tick.
        playback_->releaseKnob();
        positionTimer.start();
    });
    // A press beside the knob lands here and centres the knob on the pointer: with a 16 pixel
    // knob, a press at 100 puts its left at 92.
    connect(sliderHolder, &PointerArea::pressedAt, this, [this](QPoint at) {
        playback_->clickTrack(at.x());
        showKnob();
    });

    positionTimer.setInterval(1024);
    connect(&positionTimer, &QTimer::timeout, this, &PlayerWindow::positionTick);
    endTimer.setInterval(50);
    connect(&endTimer, &QTimer::timeout, this, &PlayerWindow::endTick);

    // The handlers above use playback_, which layOut() creates; they run only on later events, so
    // connecting them first does no harm.
    layOut();
    // Comes last, when the title, labels and tool tips to translate have been set.
    translateWindowFromFile(*this, system_.viewerFolder());
}

// Members go in reverse order of declaration, so playback_ is destroyed before player_, to which
// it holds a reference. Both go before QWidget deletes the child widgets.
PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::layOut()
{
    using D = PlayerDesign;
    const QSize screen = system_.screenSize();
    layout_ = playerLayout(screen);
    // The window starts at the screen's origin, so the screen coordinates in layout_ also serve as
    // coordinates of its children.
    setGeometry(QRect(QPoint(0, 0), screen));
    toolBar->setGeometry(0, 0, layout_.toolBarWidth, D::kToolBarHeight);
    exitButton->move(layout_.exitLeft, (D::kToolBarHeight - exitButton->height()) / 2);

    player_->widget()->setGeometry(layout_.player);
    controlBar->setGeometry(layout_.controlBar);
    volumeButton->move(layout_.volumeLeft, D::kButtonTop);
    volumeButton->setVisible(soundSettings_.has_value());
    controlBar->setVisible(!activities_);
    sliderHolder->setGeometry(D::kSliderLeft, D::kSliderTop, layout_.sliderWidth, D::kSliderHeight);
    slideTrack->setGeometry(layout_.trackLeft, D::kTrackTop, layout_.trackWidth, D::kTrackHeight);
    // The range is fixed here from the layout, so a new layout would need a new PlaybackControl.
    playback_ = std::make_unique<PlaybackControl>(*player_, layout_.knobRange, D::kKnob.width());
    showKnob();
}

void PlayerWindow::start(const QString& path)
{
    // Only a Flash movie goes to the player; anything else leaves it empty.
    if (readSwfHeaderOfFile(path)) {
        player_->load(path);
        player_->setZoom(layout_.zoomPercent);
    }
    // Decided once for each start: a player whose canGoToFrame() is false, like RufflePlayer,
    // keeps the arrow, and pressKnob and clickTrack ignore the pointer.
    knob->setCursor(playback_->knobMoves() ? Qt::SizeHorCursor : Qt::ArrowCursor);
    // Both timers run even if nothing was loaded; without frames the knob stays at 0 and checkEnd
    // finds no end.
    positionTimer.start();
    endTimer.start();
}

void PlayerWindow::showVideo(const QString& path)
{
    start(path);
    show();
}

void PlayerWindow::openVideo(const QString& path)
{
    // Has to precede exec(), which does not return until the window is closed; the timers then
    // tick in the dialog's own event loop.
    start(path);
    // Over a desktop's panels too.
    setWindowState(windowState() | Qt::WindowFullScreen);
    exec();
}

void PlayerWindow::positionTick()
{
    playback_->followMovie();
    showKnob();
}

void PlayerWindow::endTick() { playback_->checkEnd(); }

// The left is relative to sliderHolder, and knobRange is the holder's width less the knob's, so
// the knob never sticks out at the right.
void PlayerWindow::showKnob() { knob->move(playback_->knobLeft(), 0); }

}  // namespace quilla::videos

/*
 * Runs the photo window from opening the camera to letting it go. The function at the end creates
 * the window, connects a camera, sets the framing for the target box, waits for the answer and
 * copies the results out before unloading. While the window is open, camera frames go straight to
 * the live picture, or, once an effect is chosen, a timer redraws a preview that covers it. The
 * shot uses the same framing and effect as the display, so the photo is cut and coloured as the
 * bars and preview show.
 */
#include "painting/webcam_dialog.h"

#include "common/fonts.h"
#include "common/misc.h"
#include "shell/camera.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "shell/shell_context.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace quilla {

namespace {

constexpr QSize kEffectButtonSize(57, 44);
// Lefts 64 apart leave a gap of 7 between buttons 57 wide.
constexpr int kEffectButtonLefts[kWebcamEffectCount] = {4, 68, 132, 196, 260};
const QColor kBarGrey(192, 192, 192);

// The order must match the values of WebcamEffect, because a button's index is cast to the effect
// it stands for.
const char* const kEffectNames[kWebcamEffectCount] = {"No effect", "Grey", "Sepia", "Bright colours",
                                                      "Black and white"};

}  // namespace

WebcamDialog::WebcamDialog(ShellContext& ctx, Camera& camera)
    : DialogFrame(ctx, QStringLiteral("webCamForm"), kClientSize), camera_(camera)
{
    addCloseBox(7);

    cameraPicture = addArtPicture(ctx.art, this, QStringLiteral("Image1"), QStringLiteral("webcam_camera"),
                                  QRect(20, 44, 63, 56));

    photoLabel = new QLabel(QStringLiteral("Photo"), this);
    photoLabel->setObjectName(QStringLiteral("Label2"));
    photoLabel->setFont(arialFont(18, true));
    photoLabel->move(96, 60);
    photoLabel->adjustSize();

    // The effect buttons, each showing a small scene as its effect turns it.
    effectStrip = new QWidget(this);
    effectStrip->setObjectName(QStringLiteral("fXtoobar"));
    effectStrip->setGeometry(32, 112, 353, 44);
    // The chosen effect stands out in a blue frame.
    effectStrip->setStyleSheet(QStringLiteral(
        "QToolButton { border: 2px solid rgb(128, 128, 128); border-radius: 4px; background: rgb(224, 224, 224); }"
        "QToolButton:checked { border: 3px solid rgb(0, 0, 255); background: white; }"));
    effectGroup_ = new QButtonGroup(this);
    effectGroup_->setExclusive(true);
    const QImage sample = ctx.art.picture(QStringLiteral("webcam_sample"), QSize(49, 36)).toImage();
    for (int i = 0; i < kWebcamEffectCount; ++i)
        effectButtons[i] = addEffectButton(i, sample);
    effectButtons[0]->setChecked(true);
    // idClicked reports clicks and not setChecked(), so chooseEffect() can check a button itself
    // without being called again.
    connect(effectGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { chooseEffect(static_cast<WebcamEffect>(id)); });

    // The live picture with the effect preview over it, both stretched over
    // the same place, so the bars mark the same part on either.
    livePicture = new PictureImage(this);
    livePicture->setObjectName(QStringLiteral("vcx"));
    livePicture->setStretch(true);
    livePicture->setGeometry(kPreviewRect);
    fillBackground(*livePicture, Qt::black);
    // Created after the live picture under the same parent, so it lies on top and hides it
    // whenever it is visible.
    effectPreview = new PictureImage(this);
    effectPreview->setObjectName(QStringLiteral("iBox"));
    effectPreview->setStretch(true);
    effectPreview->setGeometry(kPreviewRect);
    fillBackground(*effectPreview, Qt::black);
    effectPreview->hide();
    // Under an effect the preview covers the live picture, which then waits.
    connect(&camera_, &Camera::frameChanged, this, [this] {
        if (effect_ == WebcamEffect::None)
            showLiveFrame();
    });

    const char* const barNames[4] = {"letterBoxTop", "letterBoxBot", "letterBoxLeft", "letterBoxRight"};
    for (int i = 0; i < 4; ++i) {
        bars[i] = new QWidget(this);
        bars[i]->setObjectName(QString::fromLatin1(barNames[i]));
        fillBackground(*bars[i], kBarGrey);
    }
    // Has to follow the loop, since placing the bars touches all four. It frames the full
    // preview's proportions until the real box is passed in.
    setFraming(kPreviewRect.width(), kPreviewRect.height());

    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("OK"), QRect(156, 472, 101, 73));
    connect(okButton, &QToolButton::clicked, this, &WebcamDialog::okPressed);

    // The settings button opens the window downwards over the camera list.
    showSettingsButton = addArtPicture(ctx.art, this, QStringLiteral("showSettingsBut"),
                                       QStringLiteral("webcam_settings_open"), QRect(356, 500, 29, 42));
    showSettingsButton->setToolTip(QStringLiteral("Settings..."));
    hideSettingsButton = addArtPicture(ctx.art, this, QStringLiteral("hideSettingsBut"),
                                       QStringLiteral("webcam_settings_close"), QRect(356, 500, 29, 42));
    // Both buttons occupy the same place, and showSettings() keeps exactly one of them visible.
    hideSettingsButton->hide();
    for (PictureImage* button : {showSettingsButton, hideSettingsButton}) {
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &PictureImage::pressed, this, [this, button] { ctx_.pressed.pressButton(*button); });
        connect(button, &PictureImage::released, this, [this, button] {
            ctx_.pressed.releaseButton(*button);
            // The button that was released decides the direction: the opening one passes true, the
            // closing one false.
            showSettings(button == showSettingsButton);
        });
    }

    cameraList = new QComboBox(this);
    cameraList->setObjectName(QStringLiteral("CamCombo"));
    cameraList->setEditable(false);
    cameraList->setFont(arialFont(14.25));
    cameraList->setGeometry(44, 560, 325, 30);
    // Only the child's own choice: filling and setting the list do not activate it.
    connect(cameraList, &QComboBox::activated, this, &WebcamDialog::selectCamera);

    previewTimer = new QTimer(this);
    previewTimer->setObjectName(QStringLiteral("prevTimer"));
    previewTimer->setInterval(250);
    // Runs while an effect is chosen.
    connect(previewTimer, &QTimer::timeout, this, &WebcamDialog::refreshEffectPreview);

    localise();
}

QToolButton* WebcamDialog::addEffectButton(int index, const QImage& sample)
{
    auto* button = new QToolButton(effectStrip);
    button->setObjectName(QStringLiteral("WCfxBut%1").arg(index));
    button->setCheckable(true);
    button->setGeometry(QRect(QPoint(kEffectButtonLefts[index], 0), kEffectButtonSize));
    button->setIconSize(sample.size());
    // The icon goes through the same function as the final photo, so it shows the real effect.
    button->setIcon(QIcon(QPixmap::fromImage(applyWebcamEffect(sample, static_cast<WebcamEffect>(index)))));
    button->setToolTip(QString::fromLatin1(kEffectNames[index]));
    button->setCursor(Qt::PointingHandCursor);
    // The id is the effect's number, which idClicked later hands to chooseEffect().
    effectGroup_->addButton(button, index);
    return button;
}

bool WebcamDialog::startCamera()
{
    // The list is emptied first so that a repeated start does not add the names twice.
    cameraList->clear();
    cameraList->addItems(camera_.deviceNames());
    if (cameraList->count() == 0)
        return false;
    const int named = ctx_.editor.webcamName.isEmpty() ? -1 : cameraList->findText(ctx_.editor.webcamName, Qt::MatchExactly);
    // The remembered camera is tried first, and if it fails the first one gets a turn. An index of
    // -1 (not found) or 0 skips this step, so camera 0 is not tried twice.
    if (named > 0 && selectCamera(named))
        return true;
    return selectCamera(0);
}

bool WebcamDialog::selectCamera(int index)
{
    // The old camera is let go before the new one is tried, even for an index out of range. When
    // the choice fails, no camera is connected and the remembered name stays as it was.
    if (camera_.isConnected())
        camera_.disconnectDevice();
    if (index < 0 || index >= cameraList->count() || !camera_.connectDevice(index))
        return false;
    // Needed for the calls from startCamera(); after the user's own choice the list already stands
    // at this index.
    cameraList->setCurrentIndex(index);
    ctx_.editor.webcamName = cameraList->itemText(index);
    return true;
}

void WebcamDialog::setFraming(int boxWidth, int boxHeight)
{
    framing_ = frameWebcamTarget(kPreviewRect, boxWidth, boxHeight);
    placeBars();
}

void WebcamDialog::placeBars()
{
    const QRect places[4] = {framing_.topBar, framing_.bottomBar, framing_.leftBar, framing_.rightBar};
    for (int i = 0; i < 4; ++i) {
        bars[i]->setGeometry(places[i]);
        // A bar with an empty rectangle is hidden; the others must stay above both pictures to
        // mark what the photo leaves out.
        bars[i]->setVisible(!places[i].isEmpty());
        bars[i]->raise();
    }
}

void WebcamDialog::chooseEffect(WebcamEffect effect)
{
    effect_ = effect;
    // Keeps the buttons in step when the effect is set by a call and not by a click.
    effectButtons[static_cast<int>(effect)]->setChecked(true);
    const bool withEffect = effect != WebcamEffect::None;
    if (withEffect) {
        // Relies on effect_ being set above. The preview is filled before it is shown, otherwise
        // it would display an old picture, or plain black, until the timer first fires 250 ms
        // later.
        refreshEffectPreview();
        previewTimer->start();
    } else {
        previewTimer->stop();
        // Frames were ignored while the effect was on, so the live picture catches up at once
        // instead of waiting for the next frame.
        showLiveFrame();
    }
    effectPreview->setVisible(withEffect);
}

void WebcamDialog::showLiveFrame()
{
    const QImage frame = camera_.liveFrame();
    // With no frame available the last picture stays up.
    if (!frame.isNull())
        livePicture->setPicture(QPixmap::fromImage(frame));
}

void WebcamDialog::refreshEffectPreview()
{
    // The live picture shows by itself; a hidden preview needs no work.
    if (effect_ == WebcamEffect::None)
        return;
    const QImage frame = camera_.liveFrame();
    if (frame.isNull())
        return;
    effectPreview->setPicture(QPixmap::fromImage(applyWebcamEffect(frame, effect_)));
}

void WebcamDialog::showSettings(bool show)
{
    showSettingsButton->setVisible(!show);
    hideSettingsButton->setVisible(show);
    // Nothing here shows or hides the camera list; the window's height alone uncovers it.
    setFixedSize(kClientSize.width(), show ? kHeightWithSettings : kClientSize.height());
    update();
}

QImage WebcamDialog::takeShot()
{
    const QImage frame = camera_.takeFrame();
    if (frame.isNull())
        return QImage();
    // The framing is measured in preview pixels, while the frame has its own size, so the crop is
    // worked out for each shot. Cropping comes before the effect, which then runs over the kept
    // pixels only.
    const QRect crop = webcamCropRect(framing_, kPreviewRect, frame.size());
    if (crop.isEmpty())
        return QImage();
    return applyWebcamEffect(frame.copy(crop), effect_);
}

void WebcamDialog::okPressed()
{
    ctx_.sys.setBusyPointer(true);
    // Stored before answering, because the caller reads the photo after the modal run returns. A
    // null photo, from a missing frame or an empty crop, becomes an error answer.
    photo_ = takeShot();
    ctx_.sys.setBusyPointer(false);
    answer(photo_.isNull() ? DialogAnswer::Error : DialogAnswer::Yes);
}

void WebcamDialog::closeBoxReleased() { answer(DialogAnswer::No); }

void WebcamDialog::hideEvent(QHideEvent* event)
{
    // The window may outlive its answer for a while, and a running timer would go on asking the
    // camera for frames.
    previewTimer->stop();
    DialogFrame::hideEvent(event);
}

WebcamResult takeWebcamPhoto(ShellContext& ctx, QSize box)
{
    WebcamResult result;
    Camera& camera = ctx.sys.camera();
    ctx.sys.setBusyPointer(true);
    // A fresh window for every photo, unloaded once it has answered.
    WebcamDialog& dialog = ctx.forms.get<WebcamDialog>([&] { return new WebcamDialog(ctx, camera); });
    // The busy pointer covers connecting the camera and is switched off before the modal run,
    // where the user needs a normal one.
    const bool started = dialog.startCamera();
    ctx.sys.setBusyPointer(false);
    if (started) {
        dialog.setFraming(box.width(), box.height());
        result.answer = ctx.dialogs.runModal(dialog);
        // The target size is copied whatever the answer, and before the unload, after which the
        // dialog must not be used.
        result.targetWidth = dialog.framing().targetWidth;
        result.targetHeight = dialog.framing().targetHeight;
        if (result.answer == DialogAnswer::Yes)
            result.photo = dialog.photo();
    } else {
        result.answer = DialogAnswer::Error;
    }
    ctx.forms.unload<WebcamDialog>();
    // The one place the camera is let go: the window may be deleted later.
    camera.disconnectDevice();
    // Only a finished photo goes on: a Yes without one is a failure.
    if (result.answer == DialogAnswer::Yes && result.photo.isNull())
        result.answer = DialogAnswer::Error;
    // One message serves every failure, whether no camera started or the shot came back empty. It
    // appears after the window is unloaded and the camera released; a plain cancel shows nothing.
    if (result.answer == DialogAnswer::Error)
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kWebcamProblemMessage)));
    return result;
}

}  // namespace quilla

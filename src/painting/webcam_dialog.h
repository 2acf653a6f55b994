// The webcam window: the camera's live picture with grey bars round the part
// that fits the target picture box, five effect buttons with a live preview
// of the chosen effect, the camera list behind a settings button, and OK,
// which takes the photo. takeWebcamPhoto below runs it from start to end.
#pragma once

#include "painting/webcam_photo.h"
#include "shell/dialog_frame.h"

#include <QImage>
#include <array>

class QButtonGroup;
class QComboBox;
class QToolButton;

namespace quilla {

class Camera;

inline constexpr const char* kWebcamProblemMessage = "There is a problem with your webcam.";

class WebcamDialog : public DialogFrame {
    Q_OBJECT
public:
    WebcamDialog(ShellContext& ctx, Camera& camera);

    static constexpr QSize kClientSize{418, 560};
    static constexpr int kHeightWithSettings = 606;
    // Where the live picture and the effect preview lie.
    static constexpr QRect kPreviewRect{32, 164, 352, 288};

    PictureImage* cameraPicture = nullptr;   // the webcam drawing at the top left
    QLabel* photoLabel = nullptr;            // "Photo"
    QWidget* effectStrip = nullptr;
    std::array<QToolButton*, kWebcamEffectCount> effectButtons{};
    PictureImage* livePicture = nullptr;     // the camera's live picture
    PictureImage* effectPreview = nullptr;   // the chosen effect on the live picture
    std::array<QWidget*, 4> bars{};          // top, bottom, left, right
    PictureImage* showSettingsButton = nullptr;
    PictureImage* hideSettingsButton = nullptr;
    QComboBox* cameraList = nullptr;
    QTimer* previewTimer = nullptr;          // refreshes the effect preview every 250 ms

    // Fills the camera list and connects the camera named in the settings,
    // or the first one when that name is empty, missing or cannot be
    // started. False when no camera could be started.
    bool startCamera();
    // Connects the camera at index of the list, remembering its name; false
    // when it cannot be started.
    bool selectCamera(int index);
    // Lays out the bars for a target box of that size.
    void setFraming(int boxWidth, int boxHeight);
    const WebcamFraming& framing() const { return framing_; }

    void chooseEffect(WebcamEffect effect);
    WebcamEffect effect() const { return effect_; }
    // One refresh of the effect preview from the live picture (kept as it
    // was when the camera gives no frame).
    void refreshEffectPreview();
    void showSettings(bool show);

    // Takes the camera's current frame, crops it to the framed part and
    // gives it the chosen effect; a null picture when anything failed.
    QImage takeShot();
    // After OK: the finished photo (null after any other answer).
    const QImage& photo() const { return photo_; }

protected:
    void closeBoxReleased() override;
    void hideEvent(QHideEvent* event) override;

private:
    // The camera's latest frame in the live picture.
    void showLiveFrame();
    void okPressed();
    void placeBars();
    QToolButton* addEffectButton(int index, const QImage& sample);

    Camera& camera_;
    WebcamFraming framing_;
    WebcamEffect effect_ = WebcamEffect::None;
    QButtonGroup* effectGroup_ = nullptr;
    QImage photo_;
};

// What a webcam photo came to: answer is Yes (the photo is ready), No (the
// child closed the window) or Error (no camera, or the photo could not be
// taken: the child has seen the program's message). Only Yes carries a photo.
struct WebcamResult {
    DialogAnswer answer = DialogAnswer::Cancelled;
    QImage photo;
    int targetWidth = 0;   // the framed part's size, in pixels of the live picture
    int targetHeight = 0;
};

// Opens the webcam window for a target box of size box and waits for its
// answer, with the hourglass pointer while the camera starts.
WebcamResult takeWebcamPhoto(ShellContext& ctx, QSize box);

}  // namespace quilla

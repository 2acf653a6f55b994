// The webcam: the capture devices, one of them connected with its live
// picture, and its current frame taken as a photo. The program uses the
// computer's cameras through Qt Multimedia, in a module it loads when the
// webcam is first asked for; tests and screenshots use a stand-in camera that
// shows a fixed test pattern.
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <memory>

namespace quilla {

class Camera : public QObject {
    Q_OBJECT
public:
    // The names of the capture devices, device 0 first.
    virtual QStringList deviceNames() const = 0;
    // Connects device index (in deviceNames()) and starts its live picture,
    // disconnecting any other first; false when it cannot be started.
    virtual bool connectDevice(int index) = 0;
    virtual void disconnectDevice() = 0;
    virtual bool isConnected() const = 0;
    // The newest frame of the live picture; null until one has arrived.
    virtual QImage liveFrame() const = 0;
    // The current frame as a photo: null when the camera is not connected,
    // not ready (no frame yet) or has failed.
    virtual QImage takeFrame() = 0;

signals:
    // A new frame of the live picture has arrived.
    void frameChanged();
};

// A camera that shows a 640 x 480 test pattern, for tests and screenshots.
// The pattern has known marks (see testPattern) and can be told to have no
// device, to fail to start or to fail to take a photo.
class FakeCamera : public Camera {
    Q_OBJECT
public:
    FakeCamera();

    QStringList devices{QStringLiteral("Test camera")};
    bool failsToConnect = false;
    bool failsToCapture = false;
    QImage pattern;  // what the camera sees; testPattern() at first

    QStringList deviceNames() const override { return devices; }
    bool connectDevice(int index) override;
    void disconnectDevice() override { connected_ = -1; }
    bool isConnected() const override { return connected_ >= 0; }
    int connectedDevice() const { return connected_; }
    QImage liveFrame() const override;
    QImage takeFrame() override;

    // The marks of the test pattern (all 40 x 40 squares).
    static constexpr QRect kRedMark{40, 40, 40, 40};      // RGB 255, 0, 0
    static constexpr QRect kGreenMark{120, 40, 40, 40};   // RGB 0, 255, 0
    static constexpr QRect kBlueMark{200, 40, 40, 40};    // RGB 0, 0, 255
    static constexpr QRect kWhiteMark{280, 40, 40, 40};   // RGB 255, 255, 255
    static constexpr QRect kBlackMark{360, 40, 40, 40};   // RGB 0, 0, 0
    static constexpr QRect kGreyMark{440, 40, 40, 40};    // RGB 100, 100, 100
    // Each corner holds a 16 x 16 yellow square (RGB 255, 255, 0), so a crop
    // shows whether it kept the frame's edges.
    static QImage testPattern();

private:
    int connected_ = -1;
};

// The module with the computer's cameras (built from camera_module/), and
// the function in it that makes one; the caller owns the camera.
inline constexpr char kCameraModuleFile[] = "quilla_camera.so";
inline constexpr char kCameraModuleMaker[] = "quillaMakeSystemCamera";
using MakeSystemCamera = Camera* (*)();

// The computer's cameras, from the camera module in moduleFolder (the program
// folder). When the module is not there or cannot be loaded, a camera with no
// devices, as on a computer without one, and problem (when given) says why;
// problem is "" when the module made the camera.
std::unique_ptr<Camera> loadSystemCamera(const QString& moduleFolder, QString* problem = nullptr);

}  // namespace quilla

// The computer's cameras through Qt Multimedia, as a module of their own
// (quilla_camera.so beside the program): the program loads it the first time
// the webcam is asked for, so Qt Multimedia and the sound and network
// libraries it brings are not loaded while the program starts.
#include "shell/camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace quilla {

namespace {

class SystemCamera : public Camera {
public:
    ~SystemCamera() override { SystemCamera::disconnectDevice(); }

    QStringList deviceNames() const override
    {
        QStringList names;
        for (const QCameraDevice& device : QMediaDevices::videoInputs())
            names << device.description();
        return names;
    }

    bool connectDevice(int index) override
    {
        disconnectDevice();
        const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
        if (index < 0 || index >= devices.size())
            return false;
        // The capture session is made only once there is a camera to connect.
        if (!session_) {
            session_ = std::make_unique<QMediaCaptureSession>();
            sink_ = std::make_unique<QVideoSink>();
            session_->setVideoSink(sink_.get());
        }
        camera_ = std::make_unique<QCamera>(devices[index]);
        failed_ = false;
        QObject::connect(camera_.get(), &QCamera::errorOccurred, this, [this] { failed_ = true; });
        frameConnection_ = QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, this,
                                            [this](const QVideoFrame& frame) {
                                                frame_ = frame;
                                                emit frameChanged();
                                            });
        session_->setCamera(camera_.get());
        camera_->start();
        if (failed_ || camera_->error() != QCamera::NoError) {
            disconnectDevice();
            return false;
        }
        return true;
    }

    void disconnectDevice() override
    {
        QObject::disconnect(frameConnection_);
        if (camera_) {
            camera_->stop();
            session_->setCamera(nullptr);
            camera_.reset();
        }
        frame_ = QVideoFrame();
    }

    bool isConnected() const override { return camera_ != nullptr; }

    QImage liveFrame() const override { return frame_.isValid() ? frame_.toImage() : QImage(); }

    // A frame is taken only from a camera that is running without an error
    // and has delivered one; asking a camera that is not ready gives nothing.
    QImage takeFrame() override
    {
        if (!camera_ || failed_ || !camera_->isActive() || !frame_.isValid())
            return QImage();
        return frame_.toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QCamera> camera_;
    QVideoFrame frame_;
    QMetaObject::Connection frameConnection_;
    bool failed_ = false;
};

}  // namespace
}  // namespace quilla

extern "C" Q_DECL_EXPORT quilla::Camera* quillaMakeSystemCamera()
{
    return new quilla::SystemCamera;
}

#include "shell/camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace quilla {

// ---- the stand-in camera ----------------------------------------------------------

FakeCamera::FakeCamera() : pattern(testPattern()) {}

QImage FakeCamera::testPattern()
{
    QImage picture(640, 480, QImage::Format_RGB32);
    // A soft blue-to-orange sky above green grass, so effects show on every
    // part of the picture, and the marks on top.
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 320);
    sky.setColorAt(0, QColor(90, 150, 230));
    sky.setColorAt(1, QColor(250, 190, 120));
    painter.fillRect(QRect(0, 0, 640, 320), sky);
    painter.fillRect(QRect(0, 320, 640, 160), QColor(70, 160, 60));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 40));
    painter.drawEllipse(QPoint(320, 240), 90, 90);
    painter.setBrush(QColor(60, 40, 20));
    painter.drawEllipse(QPoint(290, 215), 12, 12);
    painter.drawEllipse(QPoint(350, 215), 12, 12);
    painter.fillRect(QRect(285, 275, 70, 10), QColor(200, 40, 60));
    const std::pair<QRect, QColor> marks[] = {
        {kRedMark, QColor(255, 0, 0)},       {kGreenMark, QColor(0, 255, 0)},
        {kBlueMark, QColor(0, 0, 255)},      {kWhiteMark, QColor(255, 255, 255)},
        {kBlackMark, QColor(0, 0, 0)},       {kGreyMark, QColor(100, 100, 100)},
    };
    for (const auto& [place, colour] : marks)
        painter.fillRect(place, colour);
    const QColor yellow(255, 255, 0);
    for (const QPoint corner : {QPoint(0, 0), QPoint(624, 0), QPoint(0, 464), QPoint(624, 464)})
        painter.fillRect(QRect(corner, QSize(16, 16)), yellow);
    return picture;
}

bool FakeCamera::connectDevice(int index)
{
    connected_ = -1;
    if (failsToConnect || index < 0 || index >= devices.size())
        return false;
    connected_ = index;
    emit frameChanged();
    return true;
}

QImage FakeCamera::liveFrame() const { return isConnected() ? pattern : QImage(); }

QImage FakeCamera::takeFrame()
{
    if (!isConnected() || failsToCapture)
        return QImage();
    return pattern;
}

// ---- the computer's cameras ------------------------------------------------------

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

std::unique_ptr<Camera> makeSystemCamera() { return std::make_unique<SystemCamera>(); }

}  // namespace quilla

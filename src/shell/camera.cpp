#include "shell/camera.h"

#include <QDir>
#include <QLibrary>
#include <QPainter>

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

// What the program has when the camera module is missing or broken: a camera
// with no devices, as on a computer without one.
class NoCamera : public Camera {
public:
    QStringList deviceNames() const override { return {}; }
    bool connectDevice(int) override { return false; }
    void disconnectDevice() override {}
    bool isConnected() const override { return false; }
    QImage liveFrame() const override { return QImage(); }
    QImage takeFrame() override { return QImage(); }
};

}  // namespace

std::unique_ptr<Camera> loadSystemCamera(const QString& moduleFolder, QString* problem)
{
    QString why;
    std::unique_ptr<Camera> camera;
    // The module stays loaded once loaded: its cameras' code is in it.
    QLibrary module(QDir(moduleFolder).filePath(QLatin1String(kCameraModuleFile)));
    if (!module.load()) {
        why = module.errorString();
    } else if (const auto make = reinterpret_cast<MakeSystemCamera>(module.resolve(kCameraModuleMaker)); !make) {
        why = module.errorString();
    } else if (Camera* made = make(); !made) {
        why = QStringLiteral("the camera module made no camera");
    } else {
        camera.reset(made);
    }
    if (!camera) {
        qWarning("quilla: no webcam: %s", qPrintable(why));
        camera = std::make_unique<NoCamera>();
    }
    if (problem)
        *problem = why;
    return camera;
}

}  // namespace quilla

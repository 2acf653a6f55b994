// The cameras: the computer's own through Qt Multimedia in the camera module
// beside the program (these machines have none, so its no-camera path), the
// no-camera fallback when the module cannot be loaded, and the stand-in's
// switches.
#include "shell/camera.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;

namespace {

// A camera with no devices: nothing connects and no frame is ever taken.
void expectNoCamera(Camera& camera)
{
    EXPECT_TRUE(camera.deviceNames().isEmpty());
    EXPECT_FALSE(camera.connectDevice(0));
    EXPECT_FALSE(camera.connectDevice(-1));
    EXPECT_FALSE(camera.isConnected());
    EXPECT_TRUE(camera.liveFrame().isNull());
    EXPECT_TRUE(camera.takeFrame().isNull());
    camera.disconnectDevice();  // harmless when nothing is connected
}

}  // namespace

// The test programs sit in the program folder, beside the module.
TEST(SystemCamera, ComesFromTheModuleBesideTheProgram)
{
    QString problem = QStringLiteral("not asked");
    std::unique_ptr<Camera> camera = loadSystemCamera(QCoreApplication::applicationDirPath(), &problem);
    ASSERT_TRUE(camera);
    EXPECT_EQ(problem, QString()) << "the module was not loaded";
}

TEST(SystemCamera, WithoutACameraNothingConnectsAndNoFrameIsTaken)
{
    std::unique_ptr<Camera> camera = loadSystemCamera(QCoreApplication::applicationDirPath());
    if (!camera->deviceNames().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    EXPECT_FALSE(camera->connectDevice(0));
    EXPECT_FALSE(camera->connectDevice(-1));
    EXPECT_FALSE(camera->isConnected());
    EXPECT_TRUE(camera->liveFrame().isNull());
    EXPECT_TRUE(camera->takeFrame().isNull());
    camera->disconnectDevice();  // harmless when nothing is connected
}

// Without the module, or with a broken file in its place, the program has a camera with no devices, as on a computer
// without one, and says why.
TEST(SystemCamera, WithoutAWorkingModuleThereIsNoCamera)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString modulePath = folder.filePath(QLatin1String(kCameraModuleFile));
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no module", [] {}},
        {"a broken module file",
         [&] {
             QFile file(modulePath);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray("\x7f" "ELF not really a module"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        QString problem;
        std::unique_ptr<Camera> camera = loadSystemCamera(folder.path(), &problem);
        ASSERT_TRUE(camera);
        EXPECT_FALSE(problem.isEmpty());
        expectNoCamera(*camera);
    }
}

TEST(FakeCamera, ServesItsPatternOnlyWhileConnectedAndFailsWhenTold)
{
    FakeCamera camera;
    QSignalSpy frames(&camera, &Camera::frameChanged);
    EXPECT_TRUE(camera.takeFrame().isNull()) << "not connected";
    ASSERT_TRUE(camera.connectDevice(0));
    EXPECT_EQ(frames.count(), 1);
    EXPECT_EQ(camera.takeFrame().size(), QSize(640, 480));
    EXPECT_EQ(QColor(camera.takeFrame().pixel(FakeCamera::kRedMark.center())), QColor(255, 0, 0));
    EXPECT_FALSE(camera.connectDevice(1)) << "only one device";
    EXPECT_FALSE(camera.isConnected());

    camera.failsToCapture = true;
    ASSERT_TRUE(camera.connectDevice(0));
    EXPECT_FALSE(camera.liveFrame().isNull());
    EXPECT_TRUE(camera.takeFrame().isNull());
    camera.failsToConnect = true;
    EXPECT_FALSE(camera.connectDevice(0));
}

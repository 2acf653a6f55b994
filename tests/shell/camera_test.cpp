// The cameras: the computer's own through Qt Multimedia (these machines have
// none, so its no-camera path), and the stand-in's switches.
#include "shell/camera.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace quilla;

TEST(SystemCamera, WithoutACameraNothingConnectsAndNoFrameIsTaken)
{
    std::unique_ptr<Camera> camera = makeSystemCamera();
    if (!camera->deviceNames().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    EXPECT_FALSE(camera->connectDevice(0));
    EXPECT_FALSE(camera->connectDevice(-1));
    EXPECT_FALSE(camera->isConnected());
    EXPECT_TRUE(camera->liveFrame().isNull());
    EXPECT_TRUE(camera->takeFrame().isNull());
    camera->disconnectDevice();  // harmless when nothing is connected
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

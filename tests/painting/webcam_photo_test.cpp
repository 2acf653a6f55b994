// The webcam photo's arithmetic and pictures: the bars that frame the part of
// the live picture with the box's shape, the crop of a camera frame to that
// part, the effects on known colours, and where the photo goes in its box.
#include "painting/webcam_photo.h"
#include "shell/camera.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace quilla;

namespace {

const QRect kPreview(32, 164, 352, 288);

struct FramingCase {
    QSize box;
    int targetWidth, targetHeight;
    QRect top, bottom, left, right;
    QRect crop;  // of a 640 x 480 frame
};

}  // namespace

TEST(WebcamFraming, BarsAndCropFollowTheBoxsShape)
{
    const FramingCase cases[] = {
        // A flatter box: bars of 56 above and below, the crop's top on 93.5 rounded to even.
        {{200, 100}, 352, 176, {32, 164, 352, 56}, {32, 396, 352, 56}, {28, 164, 4, 288}, {384, 164, 4, 288},
         {0, 94, 640, 293}},
        // A square box: side bars of 32.
        {{100, 100}, 288, 288, {32, 160, 352, 4}, {32, 452, 352, 4}, {32, 164, 32, 288}, {352, 164, 32, 288},
         {58, 0, 523, 480}},
        // The live picture's own shape, and one within 0.02 of it: the whole frame.
        {{352, 288}, 352, 288, {32, 160, 352, 4}, {32, 452, 352, 4}, {28, 164, 4, 288}, {384, 164, 4, 288},
         {0, 0, 640, 480}},
        {{354, 288}, 352, 288, {32, 160, 352, 4}, {32, 452, 352, 4}, {28, 164, 4, 288}, {384, 164, 4, 288},
         {0, 0, 640, 480}},
        // A box with no size divides by nothing: the whole frame.
        {{0, 0}, 352, 288, {32, 160, 352, 4}, {32, 452, 352, 4}, {28, 164, 4, 288}, {384, 164, 4, 288},
         {0, 0, 640, 480}},
        // An odd leftover: (288 - 175) / 2 = 56.5 goes to 56, the bottom bar takes the rest.
        {{352, 175}, 352, 175, {32, 164, 352, 56}, {32, 395, 352, 57}, {28, 164, 4, 288}, {384, 164, 4, 288},
         {0, 94, 640, 291}},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.width() << " x " << c.box.height());
        const WebcamFraming f = frameWebcamTarget(kPreview, c.box.width(), c.box.height());
        EXPECT_EQ(f.targetWidth, c.targetWidth);
        EXPECT_EQ(f.targetHeight, c.targetHeight);
        EXPECT_EQ(f.topBar, c.top);
        EXPECT_EQ(f.bottomBar, c.bottom);
        EXPECT_EQ(f.leftBar, c.left);
        EXPECT_EQ(f.rightBar, c.right);
        EXPECT_EQ(f.kept().size(), QSize(c.targetWidth, c.targetHeight)) << "the part between the bars";
        EXPECT_EQ(webcamCropRect(f, kPreview, QSize(640, 480)), c.crop);
    }
}

TEST(WebcamFraming, ACropTakesThePartBetweenTheBarsOnFramesOfOtherSizes)
{
    const WebcamFraming f = frameWebcamTarget(kPreview, 300, 100);
    // The live picture is stretched over the preview, so the crop is the
    // same share of any frame: all its width, the middle band of its height.
    const std::pair<QSize, QRect> cases[] = {
        {QSize(1280, 720), QRect(0, 214, 1280, 292)},
        {QSize(320, 240), QRect(0, 72, 320, 97)},
        {QSize(1, 1), QRect()},
    };
    for (const auto& [frame, crop] : cases) {
        const QRect found = webcamCropRect(f, kPreview, frame);
        EXPECT_TRUE(QRect(QPoint(0, 0), frame).contains(found) || found.isEmpty()) << frame.width();
        if (frame.width() > 1) {
            EXPECT_EQ(found.width(), frame.width());
        }
        EXPECT_EQ(found.isEmpty() ? QRect() : found, crop) << frame.width();
    }
    EXPECT_TRUE(webcamCropRect(f, kPreview, QSize()).isEmpty());
}

TEST(WebcamEffects, KnownColoursComeOutAsEachEffectTurnsThem)
{
    const QImage pattern = FakeCamera::testPattern();
    const auto at = [](const QImage& picture, QRect mark) { return picture.pixel(mark.center()); };
    struct Case {
        WebcamEffect effect;
        QRect mark;
        QRgb expected;
    };
    const Case cases[] = {
        {WebcamEffect::Grey, FakeCamera::kRedMark, qRgb(77, 77, 77)},
        {WebcamEffect::Grey, FakeCamera::kGreenMark, qRgb(149, 149, 149)},
        {WebcamEffect::Grey, FakeCamera::kWhiteMark, qRgb(255, 255, 255)},
        // Half the grey and half the brown 128, 64, 0.
        {WebcamEffect::Sepia, FakeCamera::kWhiteMark, qRgb(191, 159, 127)},
        {WebcamEffect::Sepia, FakeCamera::kBlackMark, qRgb(64, 32, 0)},
        {WebcamEffect::Sepia, FakeCamera::kGreyMark, qRgb(114, 82, 50)},
        {WebcamEffect::BlackAndWhite, FakeCamera::kGreyMark, qRgb(0, 0, 0)},
        {WebcamEffect::BlackAndWhite, FakeCamera::kGreenMark, qRgb(255, 255, 255)},
        {WebcamEffect::BlackAndWhite, FakeCamera::kRedMark, qRgb(0, 0, 0)},
        {WebcamEffect::None, FakeCamera::kRedMark, qRgb(255, 0, 0)},
        // Greys stay grey under the strong colours.
        {WebcamEffect::Vivid, FakeCamera::kGreyMark, qRgb(100, 100, 100)},
        {WebcamEffect::Vivid, FakeCamera::kWhiteMark, qRgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        const QImage out = applyWebcamEffect(pattern, c.effect);
        EXPECT_EQ(out.size(), pattern.size());
        EXPECT_EQ(QColor(at(out, c.mark)), QColor(c.expected));
    }
}

TEST(WebcamEffects, VividColoursAreStrongerAndTurned)
{
    // A soft orange: its colours pushed apart, and no longer the same hue.
    QImage soft(4, 4, QImage::Format_RGB32);
    soft.fill(QColor(200, 150, 110));
    const QColor before(soft.pixel(0, 0));
    const QColor after(applyWebcamEffect(soft, WebcamEffect::Vivid).pixel(0, 0));
    EXPECT_GT(after.hsvSaturation(), before.hsvSaturation() + 60);
    EXPECT_NE(after.hsvHue(), before.hsvHue());
    EXPECT_TRUE(applyWebcamEffect(QImage(), WebcamEffect::Grey).isNull());
}

TEST(WebcamPlacing, ThePhotoIsFittedWholeAndCentred)
{
    // The framed shape's own box is filled exactly; other boxes get it centred.
    EXPECT_EQ(webcamPhotoPlace(QSize(200, 100), 352, 176), QRect(0, 0, 200, 100));
    EXPECT_EQ(webcamPhotoPlace(QSize(300, 100), 352, 176), QRect(50, 0, 200, 100));
    EXPECT_EQ(webcamPhotoPlace(QSize(200, 200), 352, 176), QRect(0, 50, 200, 100));
    EXPECT_TRUE(webcamPhotoPlace(QSize(200, 200), 0, 176).isEmpty());
}

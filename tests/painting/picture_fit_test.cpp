// Fitting a picture into a box of another shape: letterbox, crop and the fit
// dialog's previews, with their worked figures.
#include "painting/picture_fit.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace quilla;

TEST(PictureFit, LetterboxFillsOneSideAndCentresTheOther)
{
    struct Case {
        QSize box, picture;
        QRect centred, corner;
    } cases[] = {
        {{200, 150}, {400, 100}, {0, 50, 200, 50}, {0, 0, 200, 50}},    // wide: rows 50 to 99
        {{200, 150}, {100, 400}, {81, 0, 38, 150}, {0, 0, 38, 150}},    // tall: 37.5 wide rounds to 38
        {{200, 100}, {400, 200}, {0, 0, 200, 100}, {0, 0, 200, 100}},   // same shape: the whole box
        {{200, 105}, {200, 100}, {0, 2, 200, 100}, {0, 0, 200, 100}},   // leftover 5: offset 2
        {{200, 107}, {200, 100}, {0, 4, 200, 100}, {0, 0, 200, 100}},   // leftover 7: offset 4
        {{0, 150}, {400, 100}, {}, {}},                                 // nothing to fit into
        {{200, 150}, {400, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(letterboxRect(c.box, c.picture), c.centred) << c.box.width() << "x" << c.box.height();
        EXPECT_EQ(letterboxRect(c.box, c.picture, false), c.corner) << c.box.width() << "x" << c.box.height();
    }
}

TEST(PictureFit, CropTakesTheMiddleWithTheBoxsShape)
{
    EXPECT_EQ(cropSourceRect({200, 150}, {400, 100}), QRectF(133.5, 0, 133, 100)) << "sw 133.33 rounds to 133";
    EXPECT_EQ(cropSourceRect({200, 150}, {100, 400}), QRectF(0, 162.5, 100, 75));
    EXPECT_EQ(cropSourceRect({200, 100}, {400, 200}), QRectF(0, 0, 400, 200));
    EXPECT_TRUE(cropSourceRect({200, 150}, {0, 0}).isEmpty());
}

TEST(PictureFit, DrawingCopiesPixelsWithoutSmoothing)
{
    // A picture of four vertical stripes, 400 x 100: red, green, blue, black.
    QImage picture(400, 100, QImage::Format_RGB32);
    const QColor stripes[4] = {Qt::red, Qt::green, Qt::blue, Qt::black};
    {
        QPainter p(&picture);
        for (int i = 0; i < 4; ++i)
            p.fillRect(i * 100, 0, 100, 100, stripes[i]);
    }
    QImage box(200, 150, QImage::Format_RGB32);
    box.fill(Qt::white);
    drawLetterboxed(box, picture);
    EXPECT_EQ(box.pixelColor(10, 49), QColor(Qt::white));
    EXPECT_EQ(box.pixelColor(10, 50), QColor(Qt::red));
    EXPECT_EQ(box.pixelColor(190, 99), QColor(Qt::black));
    EXPECT_EQ(box.pixelColor(10, 100), QColor(Qt::white));
    for (int x = 0; x < 200; ++x) {
        const QColor c = box.pixelColor(x, 75);
        EXPECT_TRUE(c == Qt::red || c == Qt::green || c == Qt::blue || c == Qt::black) << "no blended pixel at " << x;
    }

    // The crop's strip from 133.5 to 266.5 holds the end of green and the start of blue.
    box.fill(Qt::white);
    drawCropped(box, picture);
    EXPECT_EQ(box.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(box.pixelColor(199, 149), QColor(Qt::blue));
    EXPECT_EQ(box.pixelColor(100, 75), QColor(Qt::blue)) << "the strip's middle, 200, is where blue begins";
}

TEST(PictureFit, PreviewsHaveTheTargetsShapeWithALongestSideOf200)
{
    EXPECT_EQ(fitPreviewSize({300, 100}), QSize(200, 67));
    EXPECT_EQ(fitPreviewSize({100, 300}), QSize(67, 200));
    EXPECT_EQ(fitPreviewSize({150, 150}), QSize(200, 200));
}

/*
 * Drives the tool palette as a user would, sending mouse presses and releases straight to its
 * widgets, then checks three results: the signals sent, the shared program and painting state, and
 * the pixels drawn. Clicks on tools are judged by the toolChosen signal and the highlight's place,
 * clicks on swatches by the painting colour and the pen sizer. Layout is checked both at full size
 * and after tightening for a low screen. The last tests compare the button pictures with each
 * other and with a render at two device pixels per point.
 */
#include "painting/paint_tools_palette.h"

#include "common/pressed_look.h"
#include "painting/paint_state.h"
#include "painting/paint_tools.h"
#include "painting/pen_sizer.h"
#include "shell/artwork.h"
#include "shell/picture_image.h"
#include "shell/selection_outline.h"
#include "shell/program_state.h"
#include "support/fake_system.h"

#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace quilla;
using namespace quilla::test;

namespace {

Artwork programArtwork()
{
    Artwork art;
    art.setFolder(QStringLiteral(QUILLA_DATA_FOLDER "/ui"));
    return art;
}

// The palette is built from the four members above it. Members are initialised in the order of
// declaration and destroyed in reverse, so it must stay last.
class PaletteTest : public ::testing::Test {
protected:
    ProgramState program;
    PaintState paint;
    Artwork art = programArtwork();
    PressedLook pressedLook;
    PaintToolsPalette palette{program, paint, art, pressedLook};
};

}  // namespace

TEST_F(PaletteTest, AToolChangesOnTheReleaseNotOnThePress)
{
    QSignalSpy chosen(&palette, &PaintToolsPalette::toolChosen);
    QSignalSpy presses(&palette, &PaintToolsPalette::pressed);
    PictureImage* spray = palette.toolButtons[2];
    // Taken before the press, because the pressed look moves the button itself. The mouse points
    // are relative to the button, so (20, 20) is still inside it after the shift of (2, 2).
    const QPoint place = spray->pos();
    QTest::mousePress(spray, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(presses.count(), 1);
    EXPECT_EQ(spray->pos(), place + QPoint(2, 2)) << "the pressed look";
    EXPECT_EQ(palette.toolHighlight->pos(), QPoint(3, 3)) << "the highlight waits for the release";

    QTest::mouseRelease(spray, Qt::LeftButton, {}, QPoint(20, 20));
    // An assertion that stops the test, since front() on an empty spy would be undefined.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().value<qint16>(), toolParticleSpray) << "button 2 is the particle spray";
    EXPECT_EQ(spray->pos(), place);
    EXPECT_EQ(palette.toolHighlight->pos(), place - QPoint(1, 1));

    // The last row: the line on the left, the fill on the right.
    const struct {
        int button;
        qint16 tool;
    } lastRow[] = {{10, toolFill}, {11, toolLine}};
    // The spy keeps earlier signals, so back() is the newest. A click that sent nothing would
    // leave the previous tool there and fail, as neighbouring choices differ.
    for (const auto& c : lastRow) {
        QTest::mouseClick(palette.toolButtons[static_cast<std::size_t>(c.button)], Qt::LeftButton);
        EXPECT_EQ(chosen.back().front().value<qint16>(), c.tool);
    }
    EXPECT_EQ(palette.toolButtons[11]->pos(), QPoint(4, 264));
    EXPECT_EQ(palette.toolButtons[10]->pos(), QPoint(56, 264));
}

TEST_F(PaletteTest, ASwatchIsThePaintingColourAndRecoloursTheSizer)
{
    // The rows follow y = 320 + 52 * (n / 8) + 24 * ((n % 4) / 2) in whole-number division. Swatch
    // 23 gives 320 + 104 + 24 = 448, and swatch 34 gives 320 + 208 + 24 = 552.
    const struct {
        int swatch;
        QPoint place;
        QColor colour;
    } cases[] = {
        {2, QPoint(4, 344), QColor(255, 0, 0)},
        {0, QPoint(4, 320), QColor(208, 0, 0)},
        {5, QPoint(80, 320), QColor(192, 64, 0)},
        {23, QPoint(80, 448), QColor(0, 0, 255)},
        {34, QPoint(4, 552), QColor(0, 0, 0)},
    };
    QSignalSpy presses(&palette, &PaintToolsPalette::pressed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swatch);
        EXPECT_EQ(palette.swatchRect(c.swatch).topLeft(), c.place);
        QTest::mouseClick(&palette, Qt::LeftButton, {}, c.place + QPoint(12, 12));
        // Red sits in the low byte, the reverse of QRgb. Swatch 5 is (192, 64, 0), so its value is
        // 192 + 256 * 64 = 16576, or 0x40C0.
        EXPECT_EQ(paint.paintColour, quint32(c.colour.red() + 256 * c.colour.green() + 65536 * c.colour.blue()));
        EXPECT_EQ(palette.penSizer->colour(), c.colour);
        EXPECT_EQ(palette.colourHighlight->pos(), c.place);
    }
    EXPECT_EQ(presses.count(), 5);
    EXPECT_EQ(bgrFromColour(PaintToolsPalette::swatchColours()[2]), 255u) << "swatch 2 is red";

    palette.setToolSize(32);
    EXPECT_EQ(program.toolSize, 32);
    EXPECT_EQ(palette.penSizer->toolSize(), 32);
}

TEST_F(PaletteTest, OnASmallScreenThePartsStackCloser)
{
    // A swatch other than 2 is chosen first, so that the highlight has to move. Had it stayed on
    // swatch 30, its y would be 387 + 20 = 407 instead of the 281 expected below.
    palette.chooseColour(30);
    palette.tightenUpForLowRes();
    // Rows are 41 pixels apart and hold two buttons each, hence k / 2: buttons 4 and 5 both lie at
    // 86.
    const int rows[] = {4, 45, 86, 127, 168, 209};
    for (int k = 0; k < PaintToolsPalette::kTools; ++k)
        EXPECT_EQ(palette.toolButtons[static_cast<std::size_t>(k)]->y(), rows[k / 2]) << k;
    EXPECT_EQ(palette.toolHighlight->height(), 44);
    const int blocks[] = {261, 303, 345, 387, 429};
    for (int n = 0; n < PaintToolsPalette::kSwatches; ++n) {
        const int second = (n % 4) / 2;
        EXPECT_EQ(palette.swatchRect(n).top(), blocks[n / 8] + 20 * second) << n;
        EXPECT_EQ(palette.swatchRect(n).height(), 20);
        // Only the vertical layout shrinks; the columns must match the static full-size places.
        EXPECT_EQ(palette.swatchRect(n).left(), PaintToolsPalette::swatchPlace(n).left());
    }
    EXPECT_EQ(palette.colourHighlight->y(), 281) << "back on swatch 2";
    EXPECT_EQ(palette.colourHighlight->height(), 21);
    EXPECT_EQ(palette.penSizer->y(), 473);
    // A press in the second row of a block finds its swatch at the new places.
    EXPECT_EQ(palette.swatchAt(QPoint(5, 282)), 2);
    palette.show();
    screenshot(palette, QStringLiteral("paint_tools_palette_low_res"));
}

TEST_F(PaletteTest, LooksLikeAPaletteWithTheBrushAndRedChosen)
{
    palette.chooseColour(2);
    palette.show();
    const QImage shot = screenshot(palette, QStringLiteral("paint_tools_palette"));
    EXPECT_EQ(shot.pixelColor(3, 3), PaintToolsPalette::kHighlight) << "round the brush";
    EXPECT_EQ(shot.pixelColor(4, 344), PaintToolsPalette::kHighlight) << "round swatch 2";
    EXPECT_EQ(shot.pixelColor(16, 356), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(30, 582), QColor(Qt::white)) << "the sizer's strip";
    // Every tool button shows a picture, not the white background alone.
    for (PictureImage* button : palette.toolButtons) {
        // Each comparison adds 0 or 1, so this counts the pixels that are not pure white.
        int ink = 0;
        for (int y = 0; y < button->height(); ++y)
            for (int x = 0; x < button->width(); ++x)
                ink += shot.pixelColor(button->pos() + QPoint(x, y)) != QColor(Qt::white);
        EXPECT_GT(ink, 40) << button->objectName().toStdString();
    }
}

// Each button shows a picture of its own, taken from the build's files,
// and none of them is a painting pointer's picture (those carry aiming marks).
TEST_F(PaletteTest, EachButtonShowsItsOwnToolPictureFromTheBuild)
{
    // Checked before the pointer pictures are requested below, so that drawing those cannot affect
    // the count.
    EXPECT_EQ(art.drawnFromSvg(), 0);
    static const char* const pointers[] = {
        "cursor_brush",   "cursor_pencil", "cursor_rectangle", "cursor_filled_rectangle", "cursor_ellipse",
        "cursor_filled_ellipse", "cursor_line", "cursor_fill", "cursor_none", "cursor_blend_spray",
        "cursor_starburst", "cursor_particle_spray", "cursor_particle_burst"};
    std::vector<QImage> pointerPictures;
    for (const char* name : pointers)
        pointerPictures.push_back(art.drawPicture(QString::fromLatin1(name), QSize(48, 48)));
    std::vector<QImage> shown;
    for (PictureImage* button : palette.toolButtons) {
        SCOPED_TRACE(button->objectName().toStdString());
        // QImage equality also compares the format. Without one common format, two buttons with
        // the same picture could pass as different.
        const QImage picture = button->picture().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Images of different sizes are unequal whatever they show, so a wrong size would let the
        // comparisons below pass for nothing.
        ASSERT_EQ(picture.size(), QSize(48, 48));
        for (const QImage& pointer : pointerPictures)
            EXPECT_NE(picture, pointer);
        for (const QImage& other : shown)
            EXPECT_NE(picture, other);
        // Added only after the comparisons, otherwise the picture would be compared with itself.
        shown.push_back(picture);
    }
}

// On a screen with two device pixels per point the buttons are drawn at the
// screen's pixels: sharp, at the same places and sizes.
TEST(PaletteOnAFinerScreen, ButtonsAreDrawnAtTheScreensPixels)
{
    ProgramState program;
    PaintState paint;
    Artwork art = programArtwork();
    // Set before the palette is built from this artwork, which is why the test makes its own
    // objects instead of using the fixture.
    art.setDevicePixelRatio(2);
    PressedLook pressedLook;
    PaintToolsPalette palette{program, paint, art, pressedLook};
    palette.chooseColour(2);

    // Twice the palette's size with a ratio of 2 lets render() work in points while each point
    // covers 2 x 2 pixels.
    QImage shot(palette.size() * 2, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(2);
    shot.fill(Qt::white);
    palette.render(&shot);
    QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    shot.save(QStringLiteral(QUILLA_SCREENSHOTS "/paint_tools_palette_2x.png"));

    for (PictureImage* button : palette.toolButtons) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->size(), QSize(48, 48));
        ASSERT_EQ(button->picture().size(), QSize(96, 96));
        // The button's picture on white, pixel for pixel, inside the
        // highlight's reach.
        QImage picture = button->picture().toImage();
        // With the ratio left at 2, drawImage would shrink the 96 pixels to 48 on the plain image
        // below.
        picture.setDevicePixelRatio(1);
        QImage expected(96, 96, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels of its image are read.
            QPainter p(&expected);
            p.drawImage(0, 0, picture);
        }
        int differing = 0;
        for (int y = 6; y < 90; ++y)
            for (int x = 6; x < 90; ++x) {
                // Button places are in points and x, y in device pixels, so only the place is
                // doubled: a button at x = 4 starts at pixel 8.
                const QColor a = shot.pixelColor(2 * button->x() + x, 2 * button->y() + y);
                const QColor b = expected.pixelColor(x, y);
                // A pixel counts once however many channels are off; differences of up to 2 per
                // channel are accepted as rounding in the blending.
                differing += std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2
                             || std::abs(a.blue() - b.blue()) > 2;
            }
        EXPECT_EQ(differing, 0);
    }
    // The swatches stay where they were: swatch 2's red fills its square
    // inside the highlight.
    EXPECT_EQ(shot.pixelColor(2 * 4 + 2, 2 * 344 + 2), PaintToolsPalette::kHighlight);
    // Swatch 2 starts at pixel (8, 688), so this reads (16, 696), and the next check reads (53,
    // 733) near the opposite corner.
    EXPECT_EQ(shot.pixelColor(2 * 4 + 8, 2 * 344 + 8), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(2 * 4 + 45, 2 * 344 + 45), QColor(255, 0, 0));
}

/*
 * Checks the drawing and text helpers on small pictures and widgets made on the spot: turning a
 * picture, copying onto a parallelogram, copying with a see-through colour, flood filling,
 * counting lines and copying fonts. The picture tests draw a source with known colours, run one
 * helper and read single pixels at places where a wrong direction, size or edge would show another
 * colour. The text tests do the same with real widgets and depend on the installed fonts, which
 * the last test checks by name.
 */
#include "shell/draw_helpers.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <array>
#include <cmath>

using namespace quilla;

namespace {

// Red upper left, green upper right, blue lower left, yellow lower right: four different quarters,
// so one or two pixels tell how a picture was turned or mirrored.
QImage quarters(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    // The right and lower parts take w - w / 2 and h - h / 2, so an odd size is covered too: a
    // width of 5 splits into 2 and 3. A new QImage holds undefined pixels until they are painted.
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    return img;
}

}  // namespace

TEST(RotatePicture, SizesAndPixelsOfTheRotatedPicture)
{
    const QImage source = quarters(100, 60);
    // Handed to each call in turn, so the helper has to give it a new size and new contents every
    // time.
    QImage target;

    rotatePicture(source, target, 0.0f);
    ASSERT_EQ(target.size(), QSize(100, 60));
    EXPECT_EQ(target, source.convertToFormat(QImage::Format_RGB32));

    // As a float this is not exactly a right angle; the size must still come out as 60 x 100,
    // without an extra row or column from the rounding error.
    rotatePicture(source, target, static_cast<float>(M_PI / 2));
    ASSERT_EQ(target.size(), QSize(60, 100));
    // Clockwise: the red upper left quarter goes to the upper right.
    EXPECT_EQ(target.pixelColor(50, 10), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(50, 90), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(10, 90), QColor(Qt::yellow));

    rotatePicture(quarters(100, 100), target, static_cast<float>(M_PI / 4));
    // The diagonal of a 100 x 100 square is about 141.4, rounded up to 142.
    EXPECT_EQ(target.size(), QSize(142, 142));
    EXPECT_EQ(target.pixelColor(2, 2), QColor(Qt::white)) << "corners outside the picture are cleared";
    EXPECT_EQ(target.pixelColor(71, 30), QColor(Qt::red)) << "the red quarter now points up";
}

TEST(ParallelogramCopy, TheWholeSourceLandsOnTheThreeCornersAndAFlatOneDrawsNothing)
{
    const QImage source = quarters(40, 20);
    struct Case {
        const char* name;
        // The fourth corner follows from these three as upperRight + lowerLeft - upperLeft: (50,
        // 30) in the first case and (20, 34) in the narrowed one.
        QPoint upperLeft, upperRight, lowerLeft;
        QPoint redAt, yellowAt;  // where the source's upper left and lower right quarters land
    };
    const Case cases[] = {
        {"same size", {10, 10}, {50, 10}, {10, 30}, {15, 12}, {45, 28}},
        {"mirrored", {50, 10}, {10, 10}, {50, 30}, {45, 12}, {15, 28}},
        {"narrowed, as a turning page", {10, 10}, {20, 14}, {10, 30}, {11, 13}, {19, 30}},
    };
    for (const Case& c : cases) {
        QImage target(60, 40, QImage::Format_RGB32);
        target.fill(Qt::white);
        drawOntoParallelogram(target, source, c.upperLeft, c.upperRight, c.lowerLeft);
        EXPECT_EQ(target.pixelColor(c.redAt), QColor(Qt::red)) << c.name;
        EXPECT_EQ(target.pixelColor(c.yellowAt), QColor(Qt::yellow)) << c.name;
        // This point lies outside all three parallelograms, so the white background must remain.
        EXPECT_EQ(target.pixelColor(58, 2), QColor(Qt::white)) << c.name << ": nothing outside it";
    }
    // No smoothing: every pixel drawn is one of the source's four colours or the background.
    QImage turned(60, 40, QImage::Format_RGB32);
    turned.fill(Qt::white);
    // Both pairs of sides slant here, so smoothing would leave blended colours along the outline
    // and between the quarters.
    drawOntoParallelogram(turned, source, {20, 5}, {50, 15}, {14, 25});
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x) {
            const QColor colour = turned.pixelColor(x, y);
            // ASSERT stops at the first wrong pixel, where EXPECT could report up to 2400 of them.
            ASSERT_TRUE(colour == Qt::white || colour == Qt::red || colour == Qt::green || colour == Qt::blue
                        || colour == Qt::yellow)
                << x << "," << y;
        }

    // Two ways of having no area: three corners on one line, and an upper side of length zero.
    // Neither has a usable mapping from source to target.
    for (const auto& flat : {std::array<QPoint, 3>{QPoint(10, 10), QPoint(30, 10), QPoint(50, 10)},
                             std::array<QPoint, 3>{QPoint(10, 10), QPoint(10, 10), QPoint(10, 30)}}) {
        QImage target(60, 40, QImage::Format_RGB32);
        target.fill(Qt::white);
        drawOntoParallelogram(target, source, flat[0], flat[1], flat[2]);
        QImage white(60, 40, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(target, white) << "a flat parallelogram draws nothing";
    }
}

TEST(KeyedCopy, OnlyTheExactKeyColourLetsTheTargetThrough)
{
    const QRgb key = qRgb(1, 1, 255);
    QImage source(4, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, key);
    source.setPixel(1, 0, qRgb(2, 1, 255));  // one step from the key: drawn
    source.setPixel(2, 0, qRgb(255, 0, 0));
    source.setPixel(3, 0, key);
    // The second row is black throughout, so that rows mixed up by the stretching would show.
    for (int x = 0; x < 4; ++x)
        source.setPixel(x, 1, qRgb(0, 0, 0));
    QImage target(8, 4, QImage::Format_RGB32);
    target.fill(qRgb(0, 255, 0));

    // Stretched twice as large, pixel for pixel.
    drawKeyed(target, QRect(0, 0, 8, 4), source, source.rect(), key);
    // Each source pixel covers 2 x 2 target pixels, so target (x, y) comes from source (x / 2, y /
    // 2): (5, 1) from (2, 0), and (3, 3) from (1, 1). Green is left wherever the source has the
    // key.
    EXPECT_EQ(target.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(2, 0), qRgb(2, 1, 255));
    EXPECT_EQ(target.pixel(5, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(7, 0), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(3, 3), qRgb(0, 0, 0));

    // A part of the source, placed partly outside the target: what falls outside is dropped.
    QImage small(3, 3, QImage::Format_RGB32);
    small.fill(qRgb(9, 9, 9));
    // The place covers columns 1 to 3, but the target ends at column 2. Source columns 1 and 2
    // land on target columns 1 and 2, and source column 3 has nowhere to go.
    drawKeyed(small, QRect(1, 1, 3, 1), source, QRect(1, 0, 3, 1), key);
    EXPECT_EQ(small.pixel(1, 1), qRgb(2, 1, 255));
    EXPECT_EQ(small.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(small.pixel(0, 1), qRgb(9, 9, 9));
}

TEST(FloodFill, FillsTheConnectedRegionOfExactlyThatColour)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(Qt::black);
        p.drawRect(5, 5, 20, 15);  // closed outline: pixels 5..25 x 5..20
    }
    img.setPixelColor(0, 0, QColor(254, 255, 255));  // nearly white: not the same colour

    // Each fill works on its own copy, so img stays as drawn and serves as the reference for the
    // comparisons below.
    QImage inside = img;
    floodFillAt(inside, 10, 10, Qt::red);
    // The first and the last pixel inside the outline: the fill must reach right up to the line on
    // every side.
    EXPECT_EQ(inside.pixelColor(6, 6), QColor(Qt::red));
    EXPECT_EQ(inside.pixelColor(24, 19), QColor(Qt::red));
    EXPECT_EQ(inside.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(inside.pixelColor(30, 25), QColor(Qt::white));

    QImage outside = img;
    floodFillAt(outside, 39, 29, Qt::blue);
    EXPECT_EQ(outside.pixelColor(30, 25), QColor(Qt::blue));
    // Right beside the nearly white pixel: the fill passes it by without changing it.
    EXPECT_EQ(outside.pixelColor(1, 0), QColor(Qt::blue));
    EXPECT_EQ(outside.pixelColor(0, 0), QColor(254, 255, 255));
    EXPECT_EQ(outside.pixelColor(10, 10), QColor(Qt::white)) << "the inside is not connected";

    QImage same = img;
    // Filling white with white must come to an end although filled pixels still match the colour
    // searched for, and must change nothing.
    floodFillAt(same, 10, 10, Qt::white);
    EXPECT_EQ(same, img);
    // Columns run from 0 to 39, so -1 and 40 are the nearest starting points outside; the call
    // then leaves the picture alone.
    floodFillAt(same, -1, 3, Qt::red);
    floodFillAt(same, 40, 3, Qt::red);
    EXPECT_EQ(same, img);
}

TEST(FloodFill, FollowsWindingPassagesLikeASpiral)
{
    // A spiral corridor that doubles back in every direction.
    QImage img(61, 61, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setPen(Qt::white);
    int l = 1, t = 1, r = 59, b = 59;
    // The outer end of the corridor, kept here because l and t move inwards in the loop.
    int x = l, y = t;
    while (l < r && t < b) {
        p.drawLine(l, t, r, t);
        p.drawLine(r, t, r, b);
        p.drawLine(r, b, l, b);
        // The left side stops two rows short of the top. In the first round it ends at (1, 3), and
        // black (1, 2) keeps it from closing the ring at (1, 1).
        p.drawLine(l, b, l, t + 2);
        l += 2, t += 2, r -= 2, b -= 2;
        // Joins the end of this ring to the start of the next, in the first round from (1, 3) to
        // (3, 3). So the 15 rings form one corridor with black walls one pixel thick.
        p.drawLine(l - 2, t, l, t);
    }
    // The painter must let go of the picture before its pixels are read and filled.
    p.end();
    int whites = 0;
    for (int yy = 0; yy < 61; ++yy)
        for (int xx = 0; xx < 61; ++xx)
            whites += img.pixelColor(xx, yy) == QColor(Qt::white);

    floodFillAt(img, x, y, Qt::green);
    int greens = 0, leftWhite = 0;
    for (int yy = 0; yy < 61; ++yy)
        for (int xx = 0; xx < 61; ++xx) {
            greens += img.pixelColor(xx, yy) == QColor(Qt::green);
            leftWhite += img.pixelColor(xx, yy) == QColor(Qt::white);
        }
    // As many green pixels as there were white ones: the fill reached the innermost end and did
    // not spill over a wall.
    EXPECT_EQ(greens, whites);
    EXPECT_EQ(leftWhite, 0);
}

TEST(FloodFill, KeepsExactColoursOnPicturesWithAlpha)
{
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(QColor(10, 20, 30, 255));
    floodFillAt(img, 3, 3, QColor(1, 2, 3));
    // The far corner, with the alpha still 255: the colour must be stored exactly, transparency
    // included.
    EXPECT_EQ(img.pixel(7, 7), qRgba(1, 2, 3, 255));
}

TEST(TextBoxHelpers, LineCountCaretLineAndOverflow)
{
    QPlainTextEdit box;
    box.setFont(QFont(QStringLiteral("Arial"), 12));
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(300, 200);
    box.show();
    box.setPlainText(QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(textBoxLineCount(box), 3);
    // textCursor returns a copy, so moving it has no effect on the box until setTextCursor hands
    // it back.
    QTextCursor c = box.textCursor();
    c.setPosition(0);
    box.setTextCursor(c);
    EXPECT_EQ(currentLineIndex(box), 0);
    c.movePosition(QTextCursor::End);
    box.setTextCursor(c);
    EXPECT_EQ(currentLineIndex(box), 2) << "the number of line breaks";

    // Word wrap counts the lines as they are shown.
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.resize(120, 200);
    box.setPlainText(QStringLiteral("a rather long line of words that wraps"));
    EXPECT_GT(textBoxLineCount(box), 1);
    c = box.textCursor();
    c.movePosition(QTextCursor::End);
    box.setTextCursor(c);
    // Line indexes start at 0, so the caret at the end of the text is on the line count less one.
    EXPECT_EQ(currentLineIndex(box), textBoxLineCount(box) - 1);

    // Three lines in a box exactly three line heights tall fit.
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setPlainText(QStringLiteral("a\nb\nc"));
    // Rounded up because a font's line height may be a fraction: at 18.4 three lines need 55.2, so
    // 56 pixels hold them and 55 do not.
    const int threeLines = static_cast<int>(std::ceil(3 * QFontMetricsF(box.font()).height()));
    box.resize(200, threeLines);
    EXPECT_FALSE(textOverflowsBox(box));
    box.resize(200, threeLines - 1);
    EXPECT_TRUE(textOverflowsBox(box));

    QLineEdit single;
    single.setFont(QFont(QStringLiteral("Arial"), 12));
    // A single-line box stays at one line whatever it holds; it overflows by width alone.
    single.resize(50, 20);
    EXPECT_FALSE(textOverflowsBox(single)) << "empty";
    EXPECT_EQ(textBoxLineCount(single), 1);
    single.setText(QStringLiteral("far too long for fifty pixels"));
    EXPECT_TRUE(textOverflowsBox(single));
    EXPECT_EQ(textBoxLineCount(single), 1);
    EXPECT_EQ(currentLineIndex(single), 0);

    // A widget that is no text box counts as one line and never as overflowing.
    QLabel picture;
    EXPECT_EQ(textBoxLineCount(picture), 1);
    EXPECT_FALSE(textOverflowsBox(picture));
}

TEST(FontCopies, CopyFontAndTheRichTextSelectionFont)
{
    QLineEdit source;
    QFont f(QStringLiteral("Comic Sans MS"), 18);
    f.setBold(true);
    f.setUnderline(true);
    source.setFont(f);
    FontSettings s = fontSettingsOf(source);
    // A QFont carries no colour, so it is set through FontSettings; copyFont has to bring it
    // across along with the font.
    s.colour = Qt::darkGreen;
    applyFontSettings(source, s);

    QLabel target;
    copyFont(target, source);
    const FontSettings copied = fontSettingsOf(target);
    EXPECT_EQ(copied.name, QStringLiteral("Comic Sans MS"));
    EXPECT_DOUBLE_EQ(copied.size, 18.0);
    EXPECT_TRUE(copied.bold);
    EXPECT_TRUE(copied.underline);
    EXPECT_FALSE(copied.italic);
    EXPECT_EQ(copied.colour, QColor(Qt::darkGreen));

    QTextEdit rtb;
    rtb.setPlainText(QStringLiteral("plain BIG"));
    QTextCursor c(rtb.document());
    // Characters 6 to 8 are "BIG". This cursor is separate from the box's own, so the selection
    // found at the end is the helper's doing.
    c.setPosition(6);
    c.setPosition(9, QTextCursor::KeepAnchor);
    QTextCharFormat big;
    big.setFontFamilies({QStringLiteral("Verdana")});
    big.setFontPointSize(24);
    big.setFontItalic(true);
    big.setForeground(QColor(Qt::blue));
    c.mergeCharFormat(big);

    // Takes a start and a length, here 6 and 3, and leaves that stretch, 6 to 9, selected in the
    // box.
    copyRichTextSelectionFont(target, rtb, 6, 3);
    const FontSettings fromRtb = fontSettingsOf(target);
    EXPECT_EQ(fromRtb.name, QStringLiteral("Verdana"));
    EXPECT_DOUBLE_EQ(fromRtb.size, 24.0);
    EXPECT_TRUE(fromRtb.italic);
    EXPECT_EQ(fromRtb.colour, QColor(Qt::blue));
    EXPECT_EQ(rtb.textCursor().selectionStart(), 6);
    EXPECT_EQ(rtb.textCursor().selectionEnd(), 9);
}

TEST(Fonts, WindowsFontNamesDrawWithInstalledFonts)
{
    const QStringList families = QFontDatabase::families();
    for (const char* family : {"Liberation Sans", "Liberation Mono", "Liberation Serif", "Comic Neue", "DejaVu Sans"})
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family << " is not installed";
    // QFontInfo tells which font is really used for a name, while QFont itself would only repeat
    // the name asked for.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Comic Sans MS"))).family(), QStringLiteral("Comic Neue"));
}

#include "shell/artwork.h"

#include "shell/modal_dialogs.h"
#include "shell/options_window.h"
#include "shell/picture_image.h"
#include "shell/start_screen.h"
#include "shell/work_folder_window.h"
#include "files/save_offer.h"
#include "shell_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

QString uiFolder() { return QStringLiteral(QUILLA_DATA_FOLDER "/ui"); }

}  // namespace

// The build's files hold exactly the pixels the SVG files draw, for every
// picture and both face strips.
TEST(Artwork, BuildFilesHoldWhatTheSvgDraws)
{
    Artwork art;
    art.setFolder(uiFolder());
    const QRegularExpression pictureName(QStringLiteral(R"(^(.+)\.(\d+)x(\d+)\.argb$)"));
    int pictures = 0;
    for (const QString& file : QDir(uiFolder()).entryList({QStringLiteral("*.argb")}, QDir::Files)) {
        SCOPED_TRACE(file.toStdString());
        QImage drawn;
        if (const auto m = pictureName.match(file); m.hasMatch()) {
            drawn = art.drawPicture(m.captured(1), QSize(m.captured(2).toInt(), m.captured(3).toInt()));
            ++pictures;
        } else if (file.endsWith(QStringLiteral(".nod.argb"))) {
            drawn = art.drawFaceStrip(file.section(u'.', 0, 0), Artwork::Motion::Nod);
        } else {
            ASSERT_TRUE(file.endsWith(QStringLiteral(".shake.argb")));
            drawn = art.drawFaceStrip(file.section(u'.', 0, 0), Artwork::Motion::Shake);
        }
        QFile stored(uiFolder() + u'/' + file);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), Artwork::pixelFileBytes(drawn));
    }
    EXPECT_GT(pictures, 60);
    EXPECT_TRUE(QFileInfo::exists(uiFolder() + QStringLiteral("/face_yes.nod.argb")));
    EXPECT_TRUE(QFileInfo::exists(uiFolder() + QStringLiteral("/face_no.shake.argb")));
}

// A picture read from the build's file is the picture the SVG draws; one the
// build did not draw (another size, a broken file) is drawn from the SVG.
TEST(Artwork, ReadsTheBuildsFileAndFallsBackToTheSvg)
{
    QTemporaryDir dir;
    for (const char* name : {"logo.svg", "logo.104x40.argb", "face_yes.svg", "face_yes.nod.argb"})
        ASSERT_TRUE(QFile::copy(uiFolder() + u'/' + QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name))));
    Artwork art;
    art.setFolder(dir.path());

    const QImage logo = art.picture(QStringLiteral("logo"), QSize(104, 40)).toImage();
    EXPECT_EQ(art.drawnFromSvg(), 0);
    EXPECT_EQ(logo.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              art.drawPicture(QStringLiteral("logo"), QSize(104, 40)));
    const QList<QPixmap> faces = art.faceFrames(QStringLiteral("face_yes"), Artwork::Motion::Nod);
    EXPECT_EQ(art.drawnFromSvg(), 0);
    ASSERT_EQ(faces.size(), 8);
    const QImage strip = art.drawFaceStrip(QStringLiteral("face_yes"), Artwork::Motion::Nod);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(faces[i].toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), strip.copy(32 * i, 0, 32, 32))
            << i;
    // The features nod: frame 4 is not frame 0.
    EXPECT_NE(faces[0].toImage(), faces[4].toImage());

    // Asked again, the picture comes from memory.
    EXPECT_EQ(art.picture(QStringLiteral("logo"), QSize(104, 40)).cacheKey(),
              art.picture(QStringLiteral("logo"), QSize(104, 40)).cacheKey());

    // Another size, and a file cut short, are drawn from the SVG.
    const QImage small = art.picture(QStringLiteral("logo"), QSize(80, 31)).toImage();
    EXPECT_EQ(art.drawnFromSvg(), 1);
    EXPECT_EQ(small.size(), QSize(80, 31));
    EXPECT_EQ(small.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              art.drawPicture(QStringLiteral("logo"), QSize(80, 31)));
    EXPECT_NE(small.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              art.drawPicture(QStringLiteral("no_such_picture"), QSize(80, 31))) << "the logo is drawn";
    QFile cut(dir.filePath(QStringLiteral("face_yes.nod.argb")));
    ASSERT_TRUE(cut.resize(100));
    art.setFolder(dir.path());
    EXPECT_EQ(art.faceFrames(QStringLiteral("face_yes"), Artwork::Motion::Nod).size(), 8);
    EXPECT_EQ(art.drawnFromSvg(), 1);

    // A missing picture is transparent, at the size asked for.
    const QImage missing = art.picture(QStringLiteral("no_such_picture"), QSize(20, 10)).toImage();
    EXPECT_EQ(missing.size(), QSize(20, 10));
    EXPECT_EQ(missing.pixelColor(5, 5).alpha(), 0);
}

// On a screen with more device pixels than points each picture is drawn from
// the SVG at the screen's own pixels, carries the ratio and still lays out at
// the size asked for; at a ratio of 1 it is the build's file as before.
TEST(Artwork, PicturesForAFinerScreenHaveItsPixelsAndLayOutAtTheirSize)
{
    const struct {
        const char* name;
        QSize size;
        qreal ratio;
        QSize pixels;
    } cases[] = {
        {"logo", QSize(104, 40), 1, QSize(104, 40)},
        {"logo", QSize(104, 40), 2, QSize(208, 80)},
        {"tool_brush", QSize(48, 48), 2, QSize(96, 96)},
        {"close_box", QSize(37, 37), 1.5, QSize(56, 56)},  // 55.5 pixels round to 56
        {"scale_up", QSize(17, 11), 1.25, QSize(21, 14)},
        {"logo", QSize(104, 40), 0.5, QSize(104, 40)},     // never coarser than the build's files
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.ratio));
        const QString name = QString::fromLatin1(c.name);
        Artwork art;
        art.setFolder(uiFolder());
        art.setDevicePixelRatio(c.ratio);
        const QPixmap picture = art.picture(name, c.size);
        EXPECT_EQ(picture.size(), c.pixels);
        EXPECT_EQ(picture.devicePixelRatio(), std::max<qreal>(c.ratio, 1));
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), c.size) << "lays out as at a ratio of 1";
        const bool finer = c.ratio > 1;
        EXPECT_EQ(art.drawnFromSvg(), finer ? 1 : 0);
        // Drawn at the screen's pixels, not the build's file blown up.
        const QImage expected = finer ? art.drawPicture(name, c.pixels) : art.drawPicture(name, c.size);
        EXPECT_EQ(Artwork::pixelFileBytes(picture.toImage()), Artwork::pixelFileBytes(expected));
        // Made once.
        EXPECT_EQ(art.picture(name, c.size).cacheKey(), picture.cacheKey());
        EXPECT_EQ(art.drawnFromSvg(), finer ? 1 : 0);
    }

    Artwork art;
    art.setFolder(uiFolder());
    art.setDevicePixelRatio(2);
    // A picture at its own size, and a missing one, follow the ratio too.
    const QPixmap own = art.picture(QStringLiteral("close_box"));
    EXPECT_EQ(own.size(), 2 * art.drawPicture(QStringLiteral("close_box"), QSize()).size());
    EXPECT_EQ(own.devicePixelRatio(), 2);
    const QPixmap missing = art.picture(QStringLiteral("no_such_picture"), QSize(20, 10));
    EXPECT_EQ(missing.size(), QSize(40, 20));
    EXPECT_EQ(missing.toImage().pixelColor(9, 9).alpha(), 0);
    // A pointer carries the finer picture; offscreen, as on every system but
    // X11, its working point stays in points.
    const QCursor pointer = art.pointer(QStringLiteral("cursor_fill"), QSize(32, 32), QPoint(3, 29));
    EXPECT_EQ(pointer.pixmap().size(), QSize(64, 64));
    EXPECT_EQ(pointer.pixmap().devicePixelRatio(), 2);
    EXPECT_EQ(pointer.hotSpot(), QPoint(3, 29));

    // Back at a ratio of 1 the pictures come from the build's files again.
    art.setDevicePixelRatio(1);
    const int drawn = art.drawnFromSvg();
    const QPixmap logo = art.picture(QStringLiteral("logo"), QSize(104, 40));
    EXPECT_EQ(logo.size(), QSize(104, 40));
    EXPECT_EQ(logo.devicePixelRatio(), 1);
    EXPECT_EQ(art.drawnFromSvg(), drawn);
}

// The page-border editor's magnifying glass: the painting shows through the
// square lens at 48..208, the rim closes round it, the handle runs to the
// bottom right corner, and everything else is see-through (the editor takes
// its shape from the picture).
TEST(Artwork, TheBorderEditorsGlassLeavesItsLensOpen)
{
    Artwork art;
    art.setFolder(uiFolder());
    const QImage glass = art.picture(QStringLiteral("border_editor_frame"), QSize(325, 325)).toImage();
    EXPECT_EQ(art.drawnFromSvg(), 0);
    ASSERT_EQ(glass.size(), QSize(325, 325));
    auto alpha = [&](int x, int y) { return glass.pixelColor(x, y).alpha(); };
    int seen = 0;
    for (int y = 48; y < 208; ++y)
        for (int x = 48; x < 208; ++x)
            seen += alpha(x, y) != 0;
    EXPECT_EQ(seen, 0) << "pixels drawn inside the lens";
    // The rim is solid on every side, right up to the lens.
    for (int i = 48; i < 208; ++i) {
        for (int d : {1, 8})
            for (const QPoint p : {QPoint(i, 48 - d), QPoint(i, 207 + d), QPoint(48 - d, i), QPoint(207 + d, i)})
                ASSERT_EQ(alpha(p.x(), p.y()), 255) << p.x() << "," << p.y();
    }
    const struct {
        QPoint at;
        bool solid;
    } places[] = {
        {{5, 5}, false},       {{320, 5}, false},   {{5, 320}, false},    {{160, 300}, false},
        {{300, 160}, false},   {{322, 322}, false}, {{260, 260}, true},   {{300, 300}, true},
        {{230, 230}, true},    {{20, 128}, false},  {{128, 20}, false},
    };
    for (const auto& p : places)
        EXPECT_EQ(alpha(p.at.x(), p.at.y()), p.solid ? 255 : 0) << p.at.x() << "," << p.at.y();

    // Its pointer: a magnifying glass whose lens middle, the working point,
    // is marked in dark on a light ring, and whose handle runs down right.
    const QImage pointer = art.picture(QStringLiteral("cursor_border"), QSize(32, 32)).toImage();
    EXPECT_LT(pointer.pixelColor(12, 12).lightness(), 64);
    EXPECT_EQ(pointer.pixelColor(12, 12).alpha(), 255);
    for (const QPoint ring : {QPoint(11, 12), QPoint(13, 12), QPoint(12, 11), QPoint(12, 13)})
        EXPECT_GT(pointer.pixelColor(ring).lightness(), 192) << ring.x() << "," << ring.y();
    EXPECT_EQ(pointer.pixelColor(26, 26).alpha(), 255) << "the handle";
    EXPECT_EQ(pointer.pixelColor(30, 2).alpha(), 0);
    EXPECT_EQ(pointer.pixelColor(2, 30).alpha(), 0);
}

// The comic strip's bubble icons: white shapes in a dark outline on a
// see-through ground (the speech bubble's tail and the thought's trail point
// down-left), and the bin that opens while a bubble is held over it, which
// must be the closed bin with only its lid raised, so the swap looks like the
// lid lifting.
TEST(Artwork, TheComicStripsBubblesAndItsOpenBin)
{
    Artwork art;
    art.setFolder(uiFolder());
    enum Kind { Clear, White, Dark };
    const struct {
        const char* name;
        QPoint at;
        Kind kind;
    } places[] = {
        {"bubble_speech", {38, 12}, White},  {"bubble_speech", {58, 30}, White},  {"bubble_speech", {10, 63}, Dark},
        {"bubble_speech", {66, 66}, Clear},  {"bubble_speech", {3, 3}, Clear},    {"bubble_thought", {38, 18}, White},
        {"bubble_thought", {15, 56}, White}, {"bubble_thought", {7, 65}, White},  {"bubble_thought", {68, 68}, Clear},
        {"bubble_caption", {36, 36}, White}, {"bubble_caption", {60, 49}, White}, {"bubble_caption", {36, 29}, Dark},
        {"bubble_caption", {36, 8}, Clear},  {"bin_open", {36, 23}, Dark},        {"bin_open", {66, 4}, Clear},
    };
    for (const auto& p : places) {
        const QColor c = art.picture(QString::fromLatin1(p.name), QSize(72, 72)).toImage().pixelColor(p.at);
        SCOPED_TRACE(testing::Message() << p.name << " " << p.at.x() << "," << p.at.y());
        if (p.kind == Clear) {
            EXPECT_EQ(c.alpha(), 0);
            continue;
        }
        EXPECT_EQ(c.alpha(), 255);
        if (p.kind == White)
            EXPECT_EQ(c.rgb(), qRgb(255, 255, 255));
        else
            EXPECT_LT(c.lightness(), 96);
    }
    const QImage shut = art.picture(QStringLiteral("bin"), QSize(72, 72)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage open = art.picture(QStringLiteral("bin_open"), QSize(72, 72)).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 27; y < 72; ++y)
        for (int x = 0; x < 72; ++x)
            ASSERT_EQ(shut.pixel(x, y), open.pixel(x, y)) << "the body differs at " << x << "," << y;
    // The lid: raised at its left end, clear of where it lay.
    EXPECT_EQ(shut.pixelColor(20, 6).alpha(), 0);
    EXPECT_EQ(open.pixelColor(20, 6).alpha(), 255);
    EXPECT_EQ(shut.pixelColor(14, 15).alpha(), 255);
    EXPECT_EQ(open.pixelColor(14, 15).alpha(), 0);
    EXPECT_EQ(art.drawnFromSvg(), 0);
}

// The start screen and the shell's windows take every picture from the
// build's files: none of them parses or draws SVG while the child waits.
class ArtworkOfWindows : public ShellFixture {};

TEST_F(ArtworkOfWindows, StartScreenAndDialogsDrawNothingFromSvg)
{
    ctx.art.setFolder(uiFolder());
    {
        StartScreen s(ctx);
        s.show();
        EXPECT_EQ(ctx.art.drawnFromSvg(), 0) << "the start screen";
    }
    {
        ChangePictureQuestion d(ctx);
        ExitQuestion e(ctx);
        SaveOffer o(ctx);
        EXPECT_EQ(ctx.art.drawnFromSvg(), 0) << "the framed questions";
    }
    {
        OptionsWindow w(ctx);
        WorkFolderWindow f(ctx);
        EXPECT_EQ(ctx.art.drawnFromSvg(), 0) << "the options and work-folder windows";
    }
}

// A picture control given its artwork by name makes no picture while it
// waits hidden, takes the picture's size at once, and once shown draws the
// very picture a control given the picture itself draws; a second control of
// the same artwork reuses the picture the first made.
TEST(Artwork, AControlGivenArtworkByNameMakesItsPictureWhenFirstShown)
{
    Artwork art;
    art.setFolder(uiFolder());
    QWidget window;
    window.resize(120, 60);
    auto* lazy = new PictureImage(&window);
    lazy->setArtwork(art, QStringLiteral("button_save"), QSize(40, 40));
    auto* stretched = addArtPicture(art, &window, QStringLiteral("stretched"), QStringLiteral("button_open"),
                                    QRect(60, 0, 40, 40));
    lazy->hide();
    stretched->hide();
    EXPECT_EQ(art.picturesMade(), 0);
    EXPECT_EQ(lazy->size(), QSize(40, 40));
    EXPECT_EQ(stretched->geometry(), QRect(60, 0, 40, 40));

    lazy->show();
    stretched->show();
    const QImage shown = screenshot(*lazy, QStringLiteral("picture_made_when_first_shown"));
    EXPECT_EQ(art.picturesMade(), 1);
    QImage openShown = stretched->grab().toImage();
    EXPECT_EQ(art.picturesMade(), 2);

    PictureImage eager;
    eager.setPicture(art.picture(QStringLiteral("button_save"), QSize(40, 40)));
    EXPECT_EQ(art.picturesMade(), 2);  // the first control's picture, from the cache
    EXPECT_EQ(eager.size(), lazy->size());
    const QImage before = screenshot(eager, QStringLiteral("picture_made_with_the_control"));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), before.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(lazy->picture().cacheKey(), eager.picture().cacheKey());
    // A picture set afterwards replaces the artwork still to come.
    auto* replaced = new PictureImage(&window);
    replaced->setArtwork(art, QStringLiteral("button_print"), QSize(40, 40));
    replaced->setPicture(QPixmap());
    EXPECT_TRUE(replaced->picture().isNull());
    EXPECT_EQ(art.picturesMade(), 2);
    EXPECT_FALSE(openShown.isNull());
}

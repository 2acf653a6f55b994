// The right-click picture menu's icons at the 32 x 32 the menu shows them:
// drawn by the build, and each showing its thing where a child looks for it.
#include "shell/artwork.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <cstdlib>

using namespace quilla;

namespace {

// Sun and Flap stand for the same colour; they are kept apart so that the table below reads as
// what is drawn there.
enum class Looks { SeeThrough, Red, White, Steel, Sky, Sun, Grass, Board, Clip, Folder, Flap, Blue };

// Colours of the artwork's palette, each allowing for a little shading.
bool looksLike(QColor c, Looks what)
{
    // Decided by alpha alone, and exactly: even a faint tint at the point fails.
    if (what == Looks::SeeThrough)
        return c.alpha() == 0;
    // A half-transparent pixel could have the right red, green and blue and still look wrong over
    // the menu, so the colours need near-full opacity.
    if (c.alpha() < 250)
        return false;
    auto near = [&](int r, int g, int b) {
        // The three channel differences are added up. Pure white is 25 + 18 + 9 = 52 away from
        // Steel and so does not pass for it, though a shade halfway between passes for both.
        return std::abs(c.red() - r) + std::abs(c.green() - g) + std::abs(c.blue() - b) < 40;
    };
    switch (what) {
    case Looks::Red: return near(0xf0, 0x3a, 0x32);
    case Looks::White: return near(255, 255, 255);
    case Looks::Steel: return near(0xe6, 0xed, 0xf6);
    case Looks::Sky: return near(0x8f, 0xd3, 0xff);
    case Looks::Sun: return near(0xff, 0xd2, 0x3f);
    case Looks::Grass: return near(0x4c, 0xc3, 0x6a);
    case Looks::Board: return near(0xd0, 0x8a, 0x45);
    case Looks::Clip: return near(0xc9, 0xd3, 0xdf);
    case Looks::Folder: return near(0xe8, 0x9a, 0x10);
    case Looks::Flap: return near(0xff, 0xd2, 0x3f);
    case Looks::Blue: return near(0x2f, 0x86, 0xff);
    default: return false;
    }
}

}  // namespace

TEST(MenuIcons, EachShowsItsThingAtThirtyTwoPixels)
{
    Artwork art;
    // The macro has to be a string literal, since it is joined to "/ui" at compile time. The
    // folder is set before the first picture is asked for.
    art.setFolder(QStringLiteral(QUILLA_DATA_FOLDER "/ui"));
    // Each point is a single pixel, x then y, on the 32 x 32 icon, so redrawing an icon can mean
    // moving its points. The see-through ones check that the shape leaves its gaps and corners
    // empty.
    const struct {
        const char* icon;
        QPoint at;
        Looks looks;
        const char* what;
    } features[] = {
        {"menu_cut", {9, 21}, Looks::Red, "the left handle's ring"},
        {"menu_cut", {22, 21}, Looks::Red, "the right handle's ring"},
        {"menu_cut", {9, 25}, Looks::White, "the hole of the left handle"},
        {"menu_cut", {11, 8}, Looks::Steel, "the blade rising to the left"},
        {"menu_cut", {20, 8}, Looks::Steel, "the blade rising to the right"},
        {"menu_cut", {16, 5}, Looks::SeeThrough, "the gap between the open blades"},
        {"menu_copy", {5, 6}, Looks::Sky, "the sky of the picture behind"},
        {"menu_copy", {15, 15}, Looks::Sky, "the sky of the front picture, over the one behind"},
        {"menu_copy", {25, 17}, Looks::Sun, "the front picture's sun"},
        {"menu_copy", {20, 26}, Looks::Grass, "the front picture's hills"},
        {"menu_copy", {4, 25}, Looks::SeeThrough, "below the picture behind"},
        {"menu_copy", {28, 5}, Looks::SeeThrough, "above the front picture"},
        {"menu_paste", {5, 20}, Looks::Board, "the board round the picture"},
        {"menu_paste", {12, 6}, Looks::Clip, "the clip across the top"},
        {"menu_paste", {10, 13}, Looks::Sky, "the held picture's sky"},
        {"menu_paste", {20, 15}, Looks::Sun, "the held picture's sun"},
        {"menu_paste", {10, 23}, Looks::Grass, "the held picture's hills"},
        {"menu_paste", {1, 1}, Looks::SeeThrough, "the corner"},
        {"menu_import", {12, 25}, Looks::Flap, "the folder's open front"},
        {"menu_import", {3, 15}, Looks::Folder, "the folder's back"},
        {"menu_import", {8, 8}, Looks::Sky, "the picture coming out"},
        {"menu_import", {27, 8}, Looks::Blue, "the arrow's head, up and out to the right"},
        {"menu_import", {29, 28}, Looks::SeeThrough, "beside the folder"},
    };
    for (const auto& f : features) {
        SCOPED_TRACE(testing::Message() << f.icon << ": " << f.what);
        const QImage icon = art.picture(QString::fromLatin1(f.icon), QSize(32, 32)).toImage();
        // A missing or smaller picture ends the test here, before a pixel outside it is read.
        ASSERT_EQ(icon.size(), QSize(32, 32));
        const QColor c = icon.pixelColor(f.at);
        EXPECT_TRUE(looksLike(c, f.looks)) << "pixel " << f.at.x() << "," << f.at.y() << " is " << c.name(QColor::HexArgb).toStdString();
    }
    // Comes after the loop so that it covers every icon asked of this one Artwork.
    EXPECT_EQ(art.drawnFromSvg(), 0) << "the build drew every menu icon at 32 x 32";
}

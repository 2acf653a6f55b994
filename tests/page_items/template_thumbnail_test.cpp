#include "page_items/template_thumbnail.h"

#include "support/fake_system.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace quilla {
namespace {

using test::readFile;
using test::writeFile;

using PixelTest = std::function<bool(QRgb)>;

bool isBackground(QRgb c) { return c == qRgb(192, 192, 192); }
bool isWhite(QRgb c) { return c == qRgb(255, 255, 255); }
bool isSky(QRgb c) { return qBlue(c) > qGreen(c) && qGreen(c) > qRed(c) + 20 && qRed(c) > 120; }
bool isGreen(QRgb c) { return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40; }
bool isYellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 160 && qBlue(c) < 120; }
bool isGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) < 200; }
bool isSlate(QRgb c) { return qBlue(c) > qRed(c) + 40 && qRed(c) < 160; }
bool isWarm(QRgb c) { return qRed(c) > qBlue(c) + 80; }

int countIn(const QImage& image, const QRect& r, const PixelTest& test)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

class TemplateThumbnailTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return dir.path() + u'/' + relative; }

    // Writes the template's lines with CR LF ends and returns its path.
    QString writeLayout(const QString& relative, const QStringList& lines) const
    {
        writeFile(path(relative), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return path(relative);
    }

    void writePicture(const QString& relative, const QImage& image, const char* format) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        ASSERT_TRUE(image.save(path(relative), format));
    }

    static void saveScreenshot(const QImage& image, const QString& name)
    {
        QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
        image.save(QStringLiteral(QUILLA_SCREENSHOTS "/%1.png").arg(name));
    }

    QTemporaryDir dir;
};

// The page is a white sheet of the template's proportions, as large as fits
// in 72 x 72 with a 3-pixel margin, outlined in dark grey and centred.
TEST_F(TemplateThumbnailTest, PlacesThePageByItsProportions)
{
    struct Case {
        int widthMm, heightMm;
        QRect outline;
    };
    const Case cases[] = {
        {210, 297, QRect(12, 3, 47, 66)},  // portrait: 45 x 64 inside the outline
        {297, 210, QRect(3, 12, 66, 47)},  // landscape
        {100, 100, QRect(3, 3, 66, 66)},
        {10, 2000, QRect(34, 3, 3, 66)},   // the most extreme page still gets a sheet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.widthMm << " x " << c.heightMm);
        const auto thumb = renderTemplateThumbnail(writeLayout(
            QStringLiteral("page.xml"),
            {QStringLiteral("<layout NumTextBoxes='0' NumPicBoxes='0' width='%1' height='%2'>")
                 .arg(c.widthMm)
                 .arg(c.heightMm),
             QStringLiteral("</layout>")}));
        ASSERT_TRUE(thumb.ok()) << thumb.error.toStdString();
        const QImage& image = thumb.image;
        ASSERT_EQ(image.size(), QSize(72, 72));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);

        QRect drawn;
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 72; ++x)
                if (!isBackground(image.pixel(x, y)))
                    drawn |= QRect(x, y, 1, 1);
        EXPECT_EQ(drawn, c.outline);
        const QRect sheet = c.outline.adjusted(1, 1, -1, -1);
        EXPECT_EQ(countIn(image, sheet, isWhite), sheet.width() * sheet.height());
        EXPECT_EQ(image.pixel(c.outline.topLeft()), qRgb(96, 96, 96));
        EXPECT_EQ(image.pixel(c.outline.bottomRight()), qRgb(96, 96, 96));
    }
}

// Each kind of element is drawn at its millimetre place; handles, pens,
// several-copies and unknown elements draw nothing.
TEST_F(TemplateThumbnailTest, DrawsEachElementAtItsPlace)
{
    // A 200 x 200 mm page is 64 x 64 pixels from (4, 4): 0.32 pixels a millimetre.
    const auto thumb = renderTemplateThumbnail(writeLayout(
        QStringLiteral("items.xml"),
        {
            QStringLiteral("<layout NumTextBoxes='1' NumPicBoxes='1' numRTBs='1' numLines='1' numBoxes='1' "
                           "numHandles='1' width='200' height='200'>"),
            QStringLiteral("<picbox name='pb0' x='0' y='0' width='100' height='100' symmType='0' />"),
            QStringLiteral("<textbox name='tb0' x='100' y='0' width='100' height='50' size='12' text='Hello' />"),
            QStringLiteral("<rtb name='rt0' x='100' y='50' width='100' height='50' size='10' colour='0' />"),
            QStringLiteral("<line name='ln0' x1='110' y1='160' x2='190' y2='160' thick='2' />"),
            QStringLiteral("<box name='bx0' x1='0' y1='120' x2='90' y2='190' />"),
            QStringLiteral("<handle name='hn0' size='8' iXmm='150' iYmm='120' maxYmm='140' minYmm='100' "
                           "boxesAbove='p00' boxesBelow='' />"),
            QStringLiteral("<pens />"),
            QStringLiteral("<multi reps='4' />"),
            QStringLiteral("<sticker x='100' y='100' width='100' height='40' />"),
            QStringLiteral("<picbox name='pb1' x='180' y='180' width='900' height='900' />"),  // off the page
            QStringLiteral("</layout>"),
        }));
    ASSERT_TRUE(thumb.ok()) << thumb.error.toStdString();
    const QImage& image = thumb.image;
    saveScreenshot(image, QStringLiteral("template_thumbnail_items"));

    struct Region {
        const char* what;
        QRect rect;
        PixelTest test;
        int atLeast;
    };
    const QRect picture(4, 4, 32, 32), text(36, 4, 32, 16), rich(36, 20, 32, 16);
    const Region regions[] = {
        {"picture box sky", picture, isSky, 300},
        {"picture box hill", picture, isGreen, 40},
        {"picture box sun", picture, isYellow, 6},
        {"text box lines", text, isGrey, 20},
        {"rich-text box lines", rich, isSlate, 20},
        {"print-only line", QRect(40, 55, 22, 1), isGrey, 22},
        {"print-only box left edge", QRect(4, 43, 1, 21), isGrey, 21},
        {"print-only box top edge", QRect(5, 42, 27, 1), isGrey, 27},
    };
    for (const Region& r : regions)
        EXPECT_GE(countIn(image, r.rect, r.test), r.atLeast) << r.what;

    // Whatever runs off the page is cut at its edge.
    EXPECT_GE(countIn(image, QRect(63, 63, 5, 5), isSky), 20);
    EXPECT_EQ(countIn(image, image.rect(), isBackground), 72 * 72 - 66 * 66);

    // No picture colours leak out of the picture box, nothing but white
    // where the handle and the unknown element are, or inside the box.
    EXPECT_EQ(countIn(image, text.united(rich), isSky), 0);
    const QRect untouched(37, 37, 30, 12);
    EXPECT_EQ(countIn(image, untouched, isWhite), untouched.width() * untouched.height());
    const QRect insideBox(6, 44, 24, 18);
    EXPECT_EQ(countIn(image, insideBox, isWhite), insideBox.width() * insideBox.height());
}

// A masked picture box shows the box where the mask is exactly RGB(1, 1, 255)
// and the mask's own pixels everywhere else, even one unit away from it.
TEST_F(TemplateThumbnailTest, DrawsAMaskedPictureBoxThroughItsMask)
{
    QImage mask(20, 20, QImage::Format_RGB32);
    mask.fill(qRgb(1, 1, 255));
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            mask.setPixel(x, y, x < 10 ? qRgb(200, 30, 30) : qRgb(1, 1, 254));
    writePicture(QStringLiteral("shape2.png"), mask, "PNG");
    // A 100 x 100 mm page filled by picture box 2: pixels 4 to 67 both ways.
    const auto thumb = renderTemplateThumbnail(writeLayout(
        QStringLiteral("shape.xml"),
        {QStringLiteral("<layout NumPicBoxes='3' width='100' height='100'>"),
         QStringLiteral("<picbox name='pb2' x='0' y='0' width='100' height='100' hasMaskPic='T' />")}));
    ASSERT_TRUE(thumb.ok()) << thumb.error.toStdString();
    const QImage& image = thumb.image;
    saveScreenshot(image, QStringLiteral("template_thumbnail_mask"));

    const QRect seeThrough(6, 6, 60, 28), opaqueRed(4, 36, 32, 32), opaqueNearKey(36, 36, 32, 32);
    EXPECT_GE(countIn(image, seeThrough, isSky), 1200);
    EXPECT_GE(countIn(image, seeThrough, isYellow), 6);
    EXPECT_EQ(countIn(image, opaqueRed, [](QRgb c) { return c == qRgb(200, 30, 30); }), 32 * 32);
    EXPECT_EQ(countIn(image, opaqueNearKey, [](QRgb c) { return c == qRgb(1, 1, 254); }), 32 * 32);
}

// A page border shows as a band of coloured tiles inside the page's margins;
// the middle of the page stays white.
TEST_F(TemplateThumbnailTest, DrawsThePageBorder)
{
    // Border map: 8 x 8 map pixels fitted to the 64-pixel page, 8 pixels each;
    // a black top row stamps 16 x 16 tiles centred on the page's top edge.
    QImage map(8, 8, QImage::Format_RGB32);
    map.fill(Qt::white);
    for (int x = 0; x < 8; ++x)
        map.setPixel(x, 0, qRgb(0, 0, 0));
    map.setPixel(3, 4, qRgb(0, 0, 1));  // not exactly black: no tile
    writePicture(QStringLiteral("mapped" "map.bmp"), map, "BMP");

    struct Case {
        const char* name;
        QStringList lines;
        QRect band;  // pixels that must all be border colours
    };
    const Case cases[] = {
        // 10 mm margins and 20 mm tiles on 200 mm: 3.2 and 6.4 pixels, 9 tiles a row.
        {"patterned",
         {QStringLiteral("<layout width='200' height='200'>"),
          QStringLiteral("<borderpattern edgeW='10,0' edgeH='10' width='20' height='20.0' />")},
         QRect(8, 8, 56, 5)},
        {"mapped",
         {QStringLiteral("<layout width='100' height='100'>"),
          QStringLiteral("<bordermap edgew='0' edgeh='0' wsf='2' hsf='2' />")},
         QRect(4, 4, 64, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto thumb = renderTemplateThumbnail(writeLayout(QString::fromLatin1(c.name) + ".xml", c.lines));
        ASSERT_TRUE(thumb.ok()) << thumb.error.toStdString();
        const QImage& image = thumb.image;
        saveScreenshot(image, QStringLiteral("template_thumbnail_border_%1").arg(c.name));
        EXPECT_EQ(countIn(image, c.band, isWarm), c.band.width() * c.band.height());
        const QRect middle(20, 20, 32, 32);
        EXPECT_EQ(countIn(image, middle, isWhite), middle.width() * middle.height());
    }

    // The pattern's tiles alternate along the band, also down its sides.
    const QImage image = renderTemplateThumbnail(path(QStringLiteral("patterned.xml"))).image;
    EXPECT_TRUE(isWhite(image.pixel(5, 5)));  // the margin outside the ring
    for (int i = 0; i + 1 < 9; ++i) {
        const int at = 4 + 3.2 + 6.4 * i + 3.2;  // middle of tile i
        const int next = at + 6.4;
        EXPECT_NE(image.pixel(at, 10), image.pixel(next, 10)) << "top row, tile " << i;
        EXPECT_NE(image.pixel(10, at), image.pixel(10, next)) << "left column, tile " << i;
        EXPECT_NE(image.pixel(at, 61), image.pixel(next, 61)) << "bottom row, tile " << i;
    }
}

// A template the program could not load gets no thumbnail and a reason.
TEST_F(TemplateThumbnailTest, RefusesTemplatesThatCannotBeLoaded)
{
    const QString layout = QStringLiteral("<layout NumPicBoxes='1' width='210' height='297'>");
    struct Case {
        const char* name;
        QStringList lines;  // none: the template file is not written
        const char* reason;
    };
    const Case cases[] = {
        {"missing", {}, "cannot be found"},
        {"empty", {QString()}, "no layout line"},
        {"nolayout", {QStringLiteral("<picbox name='pb0' x='0' y='0' width='10' height='10' />")}, "no layout line"},
        {"zeroheight", {QStringLiteral("<layout width='210' height='0'>")}, "out of range"},
        {"negativewidth", {QStringLiteral("<layout width='-5' height='297'>")}, "out of range"},
        {"thinpage", {QStringLiteral("<layout width='1' height='30000'>")}, "out of range"},
        {"unclosed", {QStringLiteral("<layout width='210' height='297>")}, "line 1"},
        {"toolarge", {layout, QStringLiteral("<textbox name='tb0' x='99999' y='0' />")}, "line 2"},
        {"index81", {layout, QStringLiteral("<picbox name='pb81' x='0' y='0' width='10' height='10' />")}, "81"},
        {"nomask",
         {layout, QStringLiteral("<picbox name='pb0' x='0' y='0' width='10' height='10' hasMaskPic='t' />")},
         "nomask0.png"},
        {"badmask",
         {layout, QStringLiteral("<picbox name='pb0' x='0' y='0' width='10' height='10' hasMaskPic='t' />")},
         "badmask0.png"},
        {"nomaskoverlay", {layout, QStringLiteral("<mask x='0' y='0' width='10' height='10' />")}, "nomaskoverlay0.png"},
        {"nomap", {layout, QStringLiteral("<bordermap edgew='5' edgeh='5' wsf='2' hsf='2' />")}, "nomapmap.bmp"},
        {"rtbnocolour", {layout, QStringLiteral("<rtb name='rt0' x='0' y='0' width='10' height='10' />")}, "colour"},
        {"noart", {layout, QStringLiteral("<art name='nothere' x='0' y='0' width='10' height='10' />")}, "nothere"},
        {"artpath", {layout, QStringLiteral("<art name='../x' x='0' y='0' width='10' height='10' />")}, "../x"},
    };
    writeFile(path(QStringLiteral("badmask0.png")), QByteArray("not a picture"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + ".xml");
        if (!c.lines.isEmpty())
            writeLayout(QFileInfo(file).fileName(), c.lines);
        const auto thumb = renderTemplateThumbnail(file);
        EXPECT_FALSE(thumb.ok());
        EXPECT_TRUE(thumb.image.isNull());
        EXPECT_TRUE(thumb.error.contains(QLatin1String(c.reason))) << thumb.error.toStdString();
    }
}

// Every template of the tree gets its thumbnail beside it; nothing else is
// touched, a border map is never replaced, and failures are named.
TEST_F(TemplateThumbnailTest, WritesThumbnailsBesideTheTemplatesOfATree)
{
    const QStringList good = {QStringLiteral("<layout width='210' height='297'>"),
                              QStringLiteral("<picbox name='pb0' x='20' y='20' width='170' height='120' />")};
    writeLayout(QStringLiteral("layouts/a.xml"),
                good + QStringList{QStringLiteral("<bordermap edgew='5' edgeh='5' wsf='2' hsf='2' />")});
    QImage map(6, 8, QImage::Format_RGB32);
    map.fill(Qt::black);
    writePicture(QStringLiteral("layouts/amap.bmp"), map, "BMP");
    writeLayout(QStringLiteral("layouts/amap.xml"), good);  // its thumbnail would be a's map
    writeLayout(QStringLiteral("layouts/news/b.xml"), good);
    writeLayout(QStringLiteral("layouts/news/c.xml"), {QStringLiteral("<layout width='210' height='0'>")});
    writeFile(path(QStringLiteral("layouts/news/notes.txt")), "keep me");
    const QByteArray mapBytes = readFile(path(QStringLiteral("layouts/amap.bmp")));

    const ThumbnailRun run = writeTemplateThumbnails(path(QStringLiteral("layouts")));
    EXPECT_EQ(run.written, 2);
    EXPECT_EQ(run.unchanged, 0);
    ASSERT_EQ(run.failures.size(), 2);
    EXPECT_TRUE(run.failures[0].templatePath.endsWith(QLatin1String("layouts/amap.xml")));
    EXPECT_TRUE(run.failures[1].templatePath.endsWith(QLatin1String("layouts/news/c.xml")));

    for (const char* name : {"layouts/a", "layouts/news/b"}) {
        SCOPED_TRACE(name);
        const QString bmp = path(QString::fromLatin1(name) + ".bmp");
        EXPECT_EQ(readFile(bmp).left(2), QByteArray("BM"));
        const QImage written(bmp);
        ASSERT_EQ(written.size(), QSize(72, 72));
        const QImage expected = renderTemplateThumbnail(path(QString::fromLatin1(name) + ".xml")).image;
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected);
    }
    EXPECT_EQ(readFile(path(QStringLiteral("layouts/amap.bmp"))), mapBytes);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("layouts/news/c.bmp"))));
    EXPECT_EQ(readFile(path(QStringLiteral("layouts/news/notes.txt"))), QByteArray("keep me"));
    EXPECT_EQ(QDir(path(QStringLiteral("layouts/news"))).entryList(QDir::Files).size(), 4);

    // A second run finds the same pictures and rewrites nothing.
    const ThumbnailRun again = writeTemplateThumbnails(path(QStringLiteral("layouts")));
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.unchanged, 2);

    // An empty folder is fine; a missing one is a failure.
    QDir().mkpath(path(QStringLiteral("empty")));
    const ThumbnailRun empty = writeTemplateThumbnails(path(QStringLiteral("empty")));
    EXPECT_EQ(empty.written + empty.unchanged + empty.failures.size(), 0);
    EXPECT_EQ(writeTemplateThumbnails(path(QStringLiteral("absent"))).failures.size(), 1);
}

}  // namespace
}  // namespace quilla

namespace quilla {
namespace {

// A choice whose page is not made of boxes shows the artwork its template
// names, from the "ui" folder beside the layouts folder, over its rectangle.
TEST_F(TemplateThumbnailTest, DrawsTheArtworkATemplateNames)
{
    writeFile(path(QStringLiteral("data/ui/red_half.svg")),
              "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
              "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/></svg>");
    const QString file = writeLayout(QStringLiteral("data/layouts/display/strip.xml"),
                                     {QStringLiteral("<layout width='400' height='100'>"),
                                      QStringLiteral("<art name='red_half' x='0' y='0' width='400' height='100'/>")});
    const TemplateThumbnail thumb = renderTemplateThumbnail(file);
    ASSERT_TRUE(thumb.ok()) << thumb.error.toStdString();
    saveScreenshot(thumb.image, QStringLiteral("thumbnail_art"));
    // The page is 64 x 16 in the middle: its left half red, its right half white.
    const QRect page(4, 28, 64, 16);
    const QRect left = page.adjusted(1, 1, -page.width() / 2 - 1, -1);
    const QRect right = page.adjusted(page.width() / 2 + 1, 1, -1, -1);
    auto isRed = [](QRgb c) { return qRed(c) > 230 && qGreen(c) < 30 && qBlue(c) < 30; };
    EXPECT_EQ(countIn(thumb.image, left, isRed), left.width() * left.height());
    EXPECT_EQ(countIn(thumb.image, right, isWhite), right.width() * right.height());
}

// The banner's and the leaflet's choices show what they make, as every
// other choice does: coloured artwork or boxes, not a blank sheet.
TEST_F(TemplateThumbnailTest, TheBannerAndLeafletChoicesShowWhatTheyMake)
{
    const struct {
        const char* choice;
        QSize page;  // the sheet's size in the thumbnail, outline left out
    } choices[] = {{"display/bordered", {64, 23}},
                   {"display/letters", {64, 30}},
                   {"leaflets/large", {64, 45}},
                   {"leaflets/small", {64, 23}}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.choice);
        const TemplateThumbnail thumb =
            renderTemplateThumbnail(QStringLiteral(QUILLA_DATA_FOLDER "/layouts/%1.xml").arg(QLatin1String(c.choice)));
        ASSERT_TRUE(thumb.ok()) << thumb.error.toStdString();
        saveScreenshot(thumb.image, QStringLiteral("thumbnail_%1").arg(QString::fromLatin1(c.choice).replace(u'/', u'_')));
        const QRect page((72 - c.page.width()) / 2, (72 - c.page.height()) / 2, c.page.width(), c.page.height());
        EXPECT_EQ(countIn(thumb.image, page.adjusted(-1, -1, 1, 1), isBackground), 0) << "the sheet fills its place";
        // A fifth of the sheet at least is drawn on.
        const int drawn = page.width() * page.height() - countIn(thumb.image, page, isWhite);
        EXPECT_GT(drawn, page.width() * page.height() / 5);
    }
}

}  // namespace
}  // namespace quilla

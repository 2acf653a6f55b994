// The comic strip's page on paper, through a recording surface.
#include "app/app_context.h"
#include "kinds/comic_strip/comic_print.h"
#include "printing/print_surface.h"
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class ComicPrintTest : public EditorFixture {};

// A page with a red square 20 mm in from its corner, at 3 pixels a millimetre.
QImage pageWithRedSquare(QSize page)
{
    QImage picture(page, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 60; y < 90; ++y)
        for (int x = 60; x < 90; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    return picture;
}

}  // namespace

TEST(ComicPrint, ThePageIsTrimmedByEightMillimetresOnEverySide)
{
    const QImage trimmed = trimmedComicPage(pageWithRedSquare(QSize(891, 630)), 3.0);
    // Left and top 24 pixels go; the right and bottom edges are inclusive.
    EXPECT_EQ(trimmed.size(), QSize(891 - 48 + 1, 630 - 48 + 1));
    EXPECT_EQ(trimmed.pixel(60 - 24, 60 - 24), qRgb(255, 0, 0));
    EXPECT_EQ(trimmed.pixel(60 - 25, 60 - 25), qRgb(255, 255, 255));
    EXPECT_TRUE(trimmedComicPage(QImage(10, 10, QImage::Format_RGB32), 3.0).isNull()) << "nothing is left";
}

TEST_F(ComicPrintTest, EachCopyIsThePagePictureEightMillimetresInLandscapeWhenWide)
{
    struct Case {
        QSize page;
        double zoom;
        int copies;
        bool landscape;
        double widthMm, heightMm;
    };
    const Case cases[] = {
        {QSize(891, 630), 1.0, 2, true, 281, 194},
        {QSize(630, 630), 1.0, 1, false, 194, 281},  // a square page prints upright
        {QSize(891, 630), 0.85, 1, true, 281, 194},
    };
    for (const Case& c : cases) {
        RecordingSurface surface;
        ctx.print.numCopies = c.copies;
        ctx.print.printPageScalePercent = static_cast<int>(c.zoom * 100);
        ASSERT_TRUE(printComicPage(ctx, pageWithRedSquare(c.page), 3.0, surface));
        EXPECT_EQ(surface.isLandscape(), c.landscape);
        const QList<PrintCall> images = surface.callsOf(PrintCall::Image);
        ASSERT_EQ(images.size(), c.copies);
        EXPECT_EQ(images.last().page, c.copies) << "one sheet a copy";
        const double scale = surface.printableSize().width() * c.zoom / c.page.width();
        const double unitsPerMm = 3.0 * scale;
        EXPECT_NEAR(images[0].rect.left(), 8 * unitsPerMm, 0.01);
        EXPECT_NEAR(images[0].rect.top(), 8 * unitsPerMm, 0.01);
        EXPECT_NEAR(images[0].rect.width(), int(c.widthMm * unitsPerMm), 0.01);
        EXPECT_NEAR(images[0].rect.height(), int(c.heightMm * unitsPerMm), 0.01);
    }
}

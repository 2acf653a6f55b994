// The Anywhere page's layout file both ways, with no windows.
#include "kinds/anywhere/anywhere_layout_file.h"
#include "support/layout_lines.h"

#include <gtest/gtest.h>

using namespace quilla;
using test::lines;

TEST(AnywhereLayoutFile, TextsAreWrittenToTheTenthAndReadBackInWholeMillimetres)
{
    AnywhereLayout layout;
    layout.widthMm = 210;
    layout.heightMm = 297;
    layout.pageScale = 2.5f;
    layout.texts = {{1, QPoint(101, 50), QStringLiteral("It's\r\nme"), QStringLiteral("Comic Neue"), 12, 0xFF0000},
                    {3, QPoint(10, 300), QStringLiteral("Hi"), QStringLiteral("Arial"), 20.25, 0}};
    const QByteArray file = writeAnywhereLayout(layout, u'.');
    EXPECT_EQ(file, lines({"<layout name='usermade' width='210' height='297' > ",
                           "<textbox name='tb1' xmm='40.4' ymm='20' text='It\"s{ENTER}me' font='Comic Neue' size='4.8' "
                           "colour='FF0000' />",
                           "<textbox name='tb3' xmm='4' ymm='120' text='Hi' font='Arial' size='8' colour='0' />",
                           "</layout>"}));

    const StoredAnywherePage page = readAnywhereLayout(file);
    EXPECT_TRUE(page.portrait());
    ASSERT_EQ(page.texts.size(), 2);
    EXPECT_EQ(page.texts[0].xMm, 40);
    EXPECT_EQ(page.texts[0].yMm, 20);
    EXPECT_EQ(page.texts[0].text, QStringLiteral("It's\r\nme"));
    EXPECT_EQ(page.texts[0].fontName, QStringLiteral("comic neue"));
    EXPECT_EQ(page.texts[0].size, 5);  // 4.8 read as a whole number
    EXPECT_EQ(page.texts[0].colour, 0xFF0000u);
    EXPECT_EQ(page.texts[1].size, 8);
}

TEST(AnywhereLayoutFile, ReadingTakesAnyPointAndRefusesWhatItCannotUse)
{
    // A decimal comma, a square page (portrait), and more texts than the page holds.
    QByteArray file = lines({"<LAYOUT name='usermade' width='210' height='210' > "});
    for (int i = 0; i < 85; ++i)
        file += lines({"<textbox name='tb1' xmm='12,5' ymm='7.5' text='a' font='Arial' size='8' colour='ff' />"});
    const StoredAnywherePage page = readAnywhereLayout(file);
    EXPECT_TRUE(page.portrait());
    EXPECT_EQ(page.texts.size(), kMaxStoredFreeTexts);
    EXPECT_EQ(page.texts[0].xMm, 12);  // a comma ends the whole number
    EXPECT_EQ(page.texts[0].yMm, 8);   // 7.5 to even
    EXPECT_EQ(page.texts[0].colour, 0xFFu);

    const QByteArray refused[] = {
        lines({"<textbox name='tb1' xmm='1' ymm='1' text='a' font='Arial' size='8' colour='ff' />"}),  // no layout line
        lines({"<layout width='297' height='210' >", "<textbox name='tb1' xmm='1' ymm='1' colour='' />"}),
        lines({"<layout width='297' height='210' >", "<textbox name='tb1' xmm='1' ymm='1' colour='red' />"}),
        lines({"<layout width='297' height='210' >", "<textbox name='tb1' xmm='99999999' colour='0' />"}),
    };
    for (const QByteArray& bad : refused)
        EXPECT_ANY_THROW(readAnywhereLayout(bad)) << bad.constData();
}

// What the postcard reads back from its layout file, with no windows.
#include "kinds/postcard/postcard_layout_file.h"
#include "support/layout_lines.h"

#include <gtest/gtest.h>

using namespace quilla;
using test::lines;

// Parses a small layout held in memory, checks the returned styles field by field, then expects an
// exception for a colour that is not a hexadecimal number.
TEST(PostcardLayoutFile, TheReaderTakesTheTextStylesAndRefusesWhatItCannotUse)
{
    // The layout element stays unclosed, and the flags mix T and t, which must both read as true.
    const QByteArray postcard = lines({
        "<layout name='usermade' width='148' height='105' numtextboxes='2' numrtbs='0' numpicboxes='2' numhandles='0' "
        "numLines='0' numBoxes='0'>",
        "<picbox name='pb0' x='1' y='1' width='10' height='10' symmType='0' reptType='0' copyTo='0' />",
        "<textbox name='tb0' x='1' y='2' width='3' height='4' size='6' bold='T' italic='F' underline='t' "
        "font='Comic Neue'  align='2' colour='FF0000'/>",
        "<textbox name='tb1' x='1' y='2' width='3' height='4' size='5' align='1' colour='0'/>",
    });
    const QVector<PostcardTextStyle> styles = readPostcardLayout(postcard);
    // The picbox adds no entry. A shorter result must stop the test here, since the indexing below
    // would run out of range.
    ASSERT_EQ(styles.size(), 2);
    EXPECT_EQ(styles[0].index, 0);
    EXPECT_EQ(styles[0].size, 6);
    EXPECT_TRUE(styles[0].bold);
    EXPECT_FALSE(styles[0].italic);
    EXPECT_TRUE(styles[0].underline);
    EXPECT_EQ(styles[0].fontName, QStringLiteral("comic neue"));
    EXPECT_EQ(styles[0].align, 2);
    EXPECT_EQ(styles[0].colour, 0xFF0000u);  // blue: red in the low byte
    EXPECT_EQ(styles[1].index, 1);
    // Attributes tb1 leaves out give false or an empty name, not an exception.
    EXPECT_FALSE(styles[1].bold) << "no bold attribute";
    EXPECT_TRUE(styles[1].fontName.isEmpty());
    EXPECT_ANY_THROW(readPostcardLayout(lines({"<textbox name='tb0' colour='zz'/>"})));
}

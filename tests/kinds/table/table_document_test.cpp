// Where the table stands on its page, with no windows.
#include "kinds/table/table_document.h"

#include <gtest/gtest.h>

using namespace quilla;

TEST(TableGeometry, CellsShareWhatTheMarginsLeave)
{
    struct Case {
        QSize paper;
        int columns, rows;
        int margin, top, cellWidth, cellHeight, textHeight, pictureHeight;
    };
    // For the first row, 1122 * 10 / 297 is 38; (1122 - 2 * 38) / 6 is 174 and (793 - 114 - 38) /
    // 4 is 160. In each row the text and the picture heights add up to the cell's height less 2.
    const Case cases[] = {
        {{1122, 793}, 6, 4, 38, 114, 174, 160, 52, 106},  // landscape A4: 10/297 of the width
        {{793, 1122}, 6, 4, 38, 114, 120, 242, 79, 161},  // portrait: 10/210 of the width; 242.5 to even
        {{1122, 793}, 12, 12, 38, 114, 87, 53, 17, 34},
        {{1122, 793}, 2, 2, 38, 114, 523, 320, 105, 213},  // 320.5 to even
    };
    for (const Case& c : cases) {
        const TableGeometry g = tableGeometry(c.paper, c.columns, c.rows);
        SCOPED_TRACE(testing::Message() << c.paper.width() << "x" << c.paper.height() << " " << c.columns << "x" << c.rows);
        EXPECT_EQ(g.margin, c.margin);
        EXPECT_EQ(g.top, c.top);
        EXPECT_EQ(g.cellWidth, c.cellWidth);
        EXPECT_EQ(g.cellHeight, c.cellHeight);
        EXPECT_EQ(g.textHeight, c.textHeight);
        EXPECT_EQ(g.pictureHeight, c.pictureHeight);
    }
    const TableGeometry g = tableGeometry({1122, 793}, 6, 4);
    // Each part keeps one pixel clear of the cell's edge: the cell at (38, 114) starts its picture
    // at (39, 115), and the text follows at 115 + 106 = 221.
    EXPECT_EQ(g.picturePart(0, 0), QRect(39, 115, 172, 106));
    EXPECT_EQ(g.textPart(0, 0), QRect(39, 221, 172, 52));
    // The row comes first and the column second, although tableGeometry takes the columns first.
    EXPECT_EQ(g.picturePart(3, 5), QRect(38 + 5 * 174 + 1, 114 + 3 * 160 + 1, 172, 106));
}

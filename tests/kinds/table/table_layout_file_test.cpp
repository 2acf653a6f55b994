// The table's layout file both ways, with no windows.
#include "kinds/table/table_layout_file.h"
#include "support/fake_system.h"
#include "support/layout_lines.h"

#include <gtest/gtest.h>

using namespace quilla;
using test::lines;

namespace {

// Tables built in memory are written to layout bytes and compared with a stored fixture, and those
// bytes are read back and compared with the same tables. Hand-written layout lines then cover what
// the writer would not produce: sizes out of range, unusable values and cells outside the grid.
// The first test relies on petsTable matching the fixture in every value, so the two have to
// change together. Refusals are expected as exceptions, while a bad value inside an accepted table
// falls back to a default style.
QByteArray fixture(const QString& name) { return test::readFile(QStringLiteral(QUILLA_FIXTURES "/files/") + name); }

// Gives each cell the same style, no text and a null picture. The size is not checked here, so the
// refusal test can build tables such as 13 x 6 or 4 x 0 whose cell count still agrees with their
// rows and columns.
TableDocument tableOf(int rows, int columns, const TableTextStyle& style)
{
    TableDocument table;
    table.rows = rows;
    table.columns = columns;
    table.cells.fill(TableDocument::Cell{QString(), style, QImage()}, rows * columns);
    return table;
}

// The new table's 4 x 6 with a title of two lines, a red cell and a cell
// whose font gives 8.25 points.
TableDocument petsTable()
{
    TableDocument table = tableOf(4, 6, {QStringLiteral("Arial"), 14, 0});
    // The apostrophe and the line break are deliberate: attributes are written in single quotes,
    // so both must survive being stored inside one.
    table.title = QStringLiteral("Tom's\npets");
    table.titleStyle = {QStringLiteral("Comic Sans MS"), 20, 0};
    table.cell(0, 0).text = QStringLiteral("Cat");
    table.cell(0, 1).text = QStringLiteral("Dog");
    // Colours hold red in the lowest byte, so 0xFF is red, 0xFF0000 in the next line is blue and
    // 0x8000 is a green.
    table.cell(1, 2) = {QStringLiteral("Red hen"), {QStringLiteral("Comic Sans MS"), 14, 0xFF}, QImage()};
    table.cell(2, 3) = {QStringLiteral("Small\nprint"), {QStringLiteral("Arial"), 8.25, 0xFF0000}, QImage()};
    table.cell(3, 5) = {QStringLiteral("Fish"), {QStringLiteral("Arial"), 14, 0x8000}, QImage()};
    return table;
}

}  // namespace

TEST(TableLayoutFile, TheTableIsWrittenCellByCellAndReadBackInWholePoints)
{
    const TableDocument table = petsTable();
    const QByteArray golden = fixture(QStringLiteral("table_layout.xml"));
    // Compares whole byte arrays, so a change in attribute order, spacing or line ends fails here
    // too.
    EXPECT_EQ(writeTableLayout(table, u'.'), golden);
    // Under a decimal comma only the fraction's point changes.
    QByteArray comma = golden;
    comma.replace("size='8.25'", "size='8,25'");
    EXPECT_EQ(writeTableLayout(table, u','), comma);
    // Line breaks written as CR LF or a lone CR are line breaks too.
    TableDocument returns = table;
    returns.title = QStringLiteral("Tom's\r\npets");
    returns.cell(2, 3).text = QStringLiteral("Small\rprint");
    EXPECT_EQ(writeTableLayout(returns, u'.'), golden);

    // The reader is not told which decimal mark was used; 8.25 and 8,25 must both come back as 8.
    for (const QByteArray& file : {golden, comma}) {
        const TableDocument read = readTableLayout(file);
        // The size checks are assertions because the loops below index 4 x 6 cells and must not
        // run on a smaller table.
        ASSERT_EQ(read.rows, 4);
        ASSERT_EQ(read.columns, 6);
        ASSERT_EQ(read.cells.size(), 24);
        EXPECT_EQ(read.title, table.title);
        EXPECT_EQ(read.titleStyle.fontName, QStringLiteral("comic sans ms"));
        EXPECT_EQ(read.titleStyle.pointSize, 20);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 6; ++c) {
                SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
                const TableDocument::Cell& want = table.cell(r, c);
                const TableDocument::Cell& got = read.cell(r, c);
                EXPECT_EQ(got.text, want.text);
                // Font names come back in lower case, so the expected name is lowered before
                // comparing.
                EXPECT_EQ(got.style.fontName, want.style.fontName.toLower());
                EXPECT_EQ(got.style.pointSize, r == 2 && c == 3 ? 8 : want.style.pointSize);
                EXPECT_EQ(got.style.colour, want.style.colour);
                EXPECT_TRUE(got.picture.isNull());
            }
        }
        // Whole sizes and lower-case names write again as they were read.
        const QByteArray again = writeTableLayout(read, u'.');
        // The rewritten bytes cannot equal the fixture, since the names are now lower case and
        // 8.25 has become 8. What must hold is that another read and write changes nothing more.
        EXPECT_EQ(writeTableLayout(readTableLayout(again), u'.'), again);
    }
}

TEST(TableLayoutFile, ATableOutsideTwoToTwelveIsNeitherWrittenNorRead)
{
    struct Case {
        const char* what;
        QByteArray file;
    };
    // A usable cell line, so the cases built on it are refused for the absent or late layout line
    // and not for the cell.
    const QByteArray cell = "<cell name='ce0' row='0' col='0' text='a' font='arial' size='10' colour='0' />";
    // The row counts 0, 1 and 13 lie just outside the range of 2 to 12. The "no columns" case
    // leaves numcols out altogether instead of giving it as 0.
    const Case refused[] = {
        {"no rows", lines({"<layout name='usermade' numrows='0' numcols='6' title='' font='arial' size='20' colour='0'>"})},
        {"one row", lines({"<layout name='usermade' numrows='1' numcols='6' title='' font='arial' size='20' colour='0'>"})},
        {"13 rows", lines({"<layout name='usermade' numrows='13' numcols='6' title='' font='arial' size='20' colour='0'>"})},
        {"no columns", lines({"<layout name='usermade' numrows='4' title=''>"})},
        {"13 columns", lines({"<layout name='usermade' numrows='4' numcols='13'>"})},
        {"-3 rows", lines({"<layout name='usermade' numrows='-3' numcols='4'>"})},
        {"rows beyond 16 bits", lines({"<layout name='usermade' numrows='99999' numcols='4'>"})},
        {"no layout line", lines({cell.constData(), "</layout>"})},
        {"a cell before the layout line", lines({cell.constData(), "<layout numrows='4' numcols='6'>"})},
        {"an empty file", QByteArray()},
    };
    for (const Case& c : refused)
        EXPECT_ANY_THROW(readTableLayout(c.file)) << c.what;

    // Only the first entry names std::pair; the bare braces after it take their type from it.
    for (const auto& [rows, columns] : {std::pair{1, 6}, {13, 6}, {4, 0}, {4, 13}}) {
        TableDocument table = tableOf(rows, columns, {});
        EXPECT_ANY_THROW(writeTableLayout(table, u'.')) << rows << " x " << columns;
    }
    TableDocument short_ = tableOf(4, 6, {});
    // Leaves 23 cells where 4 x 6 needs 24, so the size is in range and only the cell count is
    // wrong.
    short_.cells.removeLast();
    EXPECT_ANY_THROW(writeTableLayout(short_, u'.')) << "a cell short";
}

TEST(TableLayoutFile, ReadingSkipsCellsOutsideTheGridAndKeepsTheDefaultWhereAValueIsUnusable)
{
    // The fallback style has values unlike black or the title's own, so a wrong source shows up: a
    // cell without a font must get arial from here, not verdana from the title.
    const TableTextStyle base{QStringLiteral("arial"), 12, 0x123};
    const TableDocument table = readTableLayout(
        lines({"<LAYOUT name='usermade' numrows='3' numcols='2' title='Hi' font='Verdana' size='20,7' colour='red'>",
               "<cell name='ce0' row='0' col='0' text='x' font='' size='0' colour='' />",
               "<cell name='ce1' row='0' col='1' text='y' size='8.5' colour='ff' />",
               "<cell name='ce2' row='1' col='0' text='z' font='Arial' size='9.5' colour='00FF00' />",
               "<cell name='ce3' row='1' col='1' text='w' size='1000' colour='1000000' />",
               "<cell name='ce4' row='2' col='0' text='v' size='99999' />",
               // Outside the grid: no row 12 or -1, no column 2; a row or column that cannot be read.
               "<cell row='12' col='0' text='lost' />", "<cell row='-1' col='0' text='lost' />",
               "<cell row='2' col='2' text='lost' />", "<cell row='99999' col='1' text='lost' />",
               "<cell text='lost' row='2' col='1 />", "</layout>"}),
        base);
    ASSERT_EQ(table.rows, 3);
    ASSERT_EQ(table.columns, 2);
    EXPECT_EQ(table.title, QStringLiteral("Hi"));
    EXPECT_EQ(table.titleStyle.fontName, QStringLiteral("verdana"));
    EXPECT_EQ(table.titleStyle.pointSize, 20);  // a fraction after a comma is dropped
    EXPECT_EQ(table.titleStyle.colour, 0x123u);  // not hexadecimal

    struct Want {
        const char* text;
        const char* font;
        double size;
        quint32 colour;
    };
    // Expected cells in row order, two to a row: entry 3 is row 1, column 1. Colours are read as
    // hexadecimal, so 1000000 is one more than the largest, FFFFFF. The last entry is row 2,
    // column 1, whose line has an unclosed quote after col and is therefore skipped.
    const Want want[] = {
        {"x", "arial", 12, 0x123},    // no font, size 0, no colour
        {"y", "arial", 8, 0xFF},      // 8.5 to even
        {"z", "arial", 10, 0xFF00},   // 9.5 to even
        {"w", "arial", kMaxTablePointSize, 0x123},  // a size beyond the largest, a colour beyond 24 bits
        {"v", "arial", 12, 0x123},    // a size beyond 16 bits
        {"", "arial", 12, 0x123},     // no line of its own
    };
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        const TableDocument::Cell& cell = table.cells[n];
        EXPECT_EQ(cell.text, QString::fromLatin1(want[n].text));
        EXPECT_EQ(cell.style.fontName, QString::fromLatin1(want[n].font));
        EXPECT_EQ(cell.style.pointSize, want[n].size);
        EXPECT_EQ(cell.style.colour, want[n].colour);
    }

    // A later layout line starts the table afresh.
    const TableDocument again = readTableLayout(lines({"<layout numrows='3' numcols='2'>", "<cell row='0' col='0' text='old' />",
                                                       "<layout numrows='2' numcols='2'>", "<cell row='1' col='1' text='new' />"}));
    // Four cells, not six: the second layout line's 2 x 2 replaces the first one's 3 x 2.
    ASSERT_EQ(again.cells.size(), 4);
    // This place exists in both tables, so "old" would still be here if the earlier cells were
    // kept.
    EXPECT_EQ(again.cell(0, 0).text, QString());
    EXPECT_EQ(again.cell(1, 1).text, QStringLiteral("new"));
}

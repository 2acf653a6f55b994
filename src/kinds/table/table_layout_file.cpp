/*
 * Turns a table into layout text and back. The writer checks the size, then puts out one layout
 * line, the cell lines row by row and a closing line. The reader lets the layout line build a full
 * grid of default cells, which later cell lines fill in by their row and column. Wrong counts or a
 * missing layout line stop the reading, while an unusable style value only falls back to its
 * default.
 */
#include "kinds/table/table_layout_file.h"

#include "common/text_files.h"
#include "files/page_layout_file.h"
#include "page_items/line_xml.h"

#include <algorithm>

namespace quilla {

namespace {

bool isTableSide(int n) { return n >= kMinTableSide && n <= kMaxTableSide; }

// The text starts with the apostrophe that closes the caller's title or text value, and leaves the
// colour value open, so the caller must add the closing "'>" or "' />". The mask keeps the low 24
// bits of the colour: 0xFF112233 is stored from 0x112233.
QString styleAttributes(const TableTextStyle& style, QChar decimalPoint)
{
    return QStringLiteral("' font='") + style.fontName + QStringLiteral("' size='")
           + storedPointSize(style.pointSize, decimalPoint) + QStringLiteral("' colour='")
           + storedColourText(style.colour & 0xFFFFFFu);
}

// Starts from the default and replaces the font, size and colour independently, so one bad value
// does not cost the others. A size of 0 keeps the default's size, and 500 becomes 400.
TableTextStyle readStyle(const QString& line, const TableTextStyle& defaultStyle)
{
    TableTextStyle style = defaultStyle;
    const QString font = getXmlAttr(line, u"font");
    if (!font.isEmpty())
        style.fontName = font;
    try {
        const int size = getXmlAttrInt(line, u"size");
        if (size >= 1)
            style.pointSize = std::min(size, kMaxTablePointSize);
    } catch (const LineXmlError&) {
    }
    try {
        style.colour = storedColour(getXmlAttr(line, u"colour"));
    } catch (const LayoutFileError&) {
    }
    return style;
}

// The cell a cell line names, when it lies in the grid.
bool cellOfLine(const QString& line, const TableDocument& table, int* row, int* column)
{
    // The outputs may already be changed when the answer is false, so the caller must not use them
    // then.
    try {
        *row = getXmlAttrInt(line, u"row");
        *column = getXmlAttrInt(line, u"col");
    } catch (const LineXmlError&) {
        return false;
    }
    return *row >= 0 && *row < table.rows && *column >= 0 && *column < table.columns;
}

}  // namespace

QByteArray writeTableLayout(const TableDocument& table, QChar decimalPoint)
{
    // The same limits that readTableLayout enforces, so a table it would refuse for its size is
    // not written.
    if (!isTableSide(table.rows) || !isTableSide(table.columns))
        throw LayoutFileError("a table has 2 to 12 rows and columns");
    // Must hold before the loops below, which index a cell for every row and column.
    if (table.cells.size() != qsizetype(table.rows) * table.columns)
        throw LayoutFileError("the table's cells do not fill its rows and columns");
    const QString end = QStringLiteral("\r\n\r\n");
    QString out = QStringLiteral("<layout name='usermade' numrows='") + QString::number(table.rows)
                  + QStringLiteral("' numcols='") + QString::number(table.columns) + QStringLiteral("' title='")
                  + storedLayoutText(table.title) + styleAttributes(table.titleStyle, decimalPoint) + QStringLiteral("'>")
                  + end;
    // Runs on across rows and only numbers the names: with 6 columns, row 1, column 2 is "ce8".
    // The reader goes by row and col and does not look at the name.
    int k = 0;
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c, ++k) {
            const TableDocument::Cell& cell = table.cell(r, c);
            out += QStringLiteral("<cell name='ce") + QString::number(k) + QStringLiteral("' row='")
                   + QString::number(r) + QStringLiteral("' col='") + QString::number(c) + QStringLiteral("' text='")
                   + storedLayoutText(cell.text) + styleAttributes(cell.style, decimalPoint) + QStringLiteral("' />") + end;
        }
    }
    out += QStringLiteral("</layout>") + end;
    return encodeCp1252OrUtf8Bom(out);
}

TableDocument readTableLayout(const QByteArray& file, const TableTextStyle& defaultStyle)
{
    TableDocument table;
    bool laidOut = false;
    for (const QString& line : lineXmlLines(file)) {
        const QString tag = getXmlTag(line);
        if (tag == QStringLiteral("layout")) {
            // Not caught here, unlike a bad size in readStyle: without its counts the grid cannot
            // be built, so the error goes on to the caller.
            const int columns = getXmlAttrInt(line, u"numcols");
            const int rows = getXmlAttrInt(line, u"numrows");
            if (!isTableSide(rows) || !isTableSide(columns))
                throw LayoutFileError(QStringLiteral("the table is %1 rows by %2 columns; a table has 2 to 12 of each")
                                          .arg(rows)
                                          .arg(columns)
                                          .toStdString());
            // Starting from an empty table drops the title and cells of any earlier layout line.
            table = TableDocument();
            table.rows = rows;
            table.columns = columns;
            // Sizes the vector and fills it in one step, at most 12 x 12 = 144 cells. Cells that
            // get no line of their own stay like this, with empty text and the default style.
            table.cells.fill(TableDocument::Cell{QString(), defaultStyle, QImage()}, rows * columns);
            table.title = layoutTextAttr(line, u"title");
            table.titleStyle = readStyle(line, defaultStyle);
            laidOut = true;
        } else if (tag == QStringLiteral("cell")) {
            if (!laidOut)
                throw LayoutFileError("a cell comes before the table's layout line");
            int r = 0, c = 0;
            // Skipped without an error. When two lines name the same cell, the later one replaces
            // its text and style.
            if (!cellOfLine(line, table, &r, &c))
                continue;
            TableDocument::Cell& cell = table.cell(r, c);
            cell.text = layoutTextAttr(line, u"text");
            cell.style = readStyle(line, defaultStyle);
        }
    }
    // Also reached for a file that yields no lines at all.
    if (!laidOut)
        throw LayoutFileError("the file has no layout line");
    return table;
}

}  // namespace quilla

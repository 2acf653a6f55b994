// The table as plain data: its size, title and cells, and where everything
// stands on its page. Saving, opening, printing and the editor share it.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

namespace quilla {

// A table has 2 to 12 rows and columns; a new one 4 rows of 6.
inline constexpr int kMinTableSide = 2;
inline constexpr int kMaxTableSide = 12;
inline constexpr int kNewTableRows = 4;
inline constexpr int kNewTableColumns = 6;
// The title and every cell's text take at most this many characters, a line
// break counting as one, however they come in; an open cuts a longer stored
// text to it.
inline constexpr int kMaxTableTextCharacters = 200;

// The text of the title or a cell as the layout file keeps it.
struct TableTextStyle {
    QString fontName;
    double pointSize = 14.25;
    quint32 colour = 0;  // red in the low byte
};

struct TableDocument {
    int rows = kNewTableRows;
    int columns = kNewTableColumns;
    QString title;
    TableTextStyle titleStyle;
    struct Cell {
        QString text;
        TableTextStyle style;
        QImage picture;  // the cell's picture part
    };
    // rows x columns cells, row by row.
    QVector<Cell> cells;

    Cell& cell(int row, int column) { return cells[row * columns + column]; }
    const Cell& cell(int row, int column) const { return cells[row * columns + column]; }
};

// The font of style, with base's name or size where the style has none.
QFont styledFont(QFont base, const TableTextStyle& style);

// A cell of the grid.
struct TableCellPlace {
    int row = 0;
    int column = 0;
    friend bool operator==(const TableCellPlace&, const TableCellPlace&) = default;
};

// Where the table stands on a page of paper pixels, for columns x rows cells.
struct TableGeometry {
    int margin = 0;      // 10 mm of the page's width
    int top = 0;         // the first row's top: three margins, room for the title
    int cellWidth = 0;
    int cellHeight = 0;
    int textHeight = 0;     // a cell's text part, under its picture part
    int pictureHeight = 0;  // a cell's picture part

    // A cell's picture and text parts, inset one pixel on every side.
    QRect cellRect(int row, int column) const;
    QRect picturePart(int row, int column) const;
    QRect textPart(int row, int column) const;
};

// The margin is 10/297 of a page wider than high, 10/210 of any other; cells
// share what the margins leave, to the nearest pixel (halves to even). Both
// counts are at least 1.
TableGeometry tableGeometry(QSize paper, int columns, int rows);

}  // namespace quilla

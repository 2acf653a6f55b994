// The layout file of a table: its size, its title with the title's font, and
// one line per cell, row by row, with the cell's text and font. The cells'
// pictures are members of their own; bold, italic and underline are not kept.
#pragma once

#include "kinds/table/table_document.h"

#include <QByteArray>
#include <QChar>

namespace quilla {

// A font size read from a table's file is at most this many points.
inline constexpr int kMaxTablePointSize = 400;

// The file's bytes. Texts are stored with their line breaks (CR LF, a lone
// CR or a lone LF) as "{ENTER}" and an apostrophe as a double quote mark;
// font sizes as the font gives them, without trailing zeros and with
// decimalPoint. Throws LayoutFileError when the table is not 2 to 12 rows
// and columns or does not hold rows x columns cells.
QByteArray writeTableLayout(const TableDocument& table, QChar decimalPoint);

// The table a layout file holds, its cells' pictures null. Texts come back
// with their line breaks as LF (as a text box gives its plain text), font
// names in lower case, font sizes in whole points (halves to even, a
// fraction after a comma dropped) of at most kMaxTablePointSize. Where the
// file says nothing usable of a style (no line for the cell, no font name, a
// size that cannot be read or is below 1, a colour that is not hexadecimal)
// that part is defaultStyle's. A cell line outside the grid is skipped; a
// later layout line starts the table afresh. Throws LayoutFileError (or the
// line reader's error) for a file without a layout line before its cells or
// whose counts cannot be read or lie outside 2 to 12.
TableDocument readTableLayout(const QByteArray& file, const TableTextStyle& defaultStyle = {});

}  // namespace quilla

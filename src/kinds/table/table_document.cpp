/*
 * Works out where every part of a table stands on its page: tableGeometry rounds the sizes once,
 * and the rectangles of all cells are then plain sums of them.
 */
#include "kinds/table/table_document.h"

#include "common/numbers.h"

#include <algorithm>

namespace quilla {

QFont styledFont(QFont base, const TableTextStyle& style)
{
    if (!style.fontName.isEmpty())
        base.setFamily(style.fontName);
    if (style.pointSize > 0)
        base.setPointSizeF(style.pointSize);
    return base;
}

QRect TableGeometry::cellRect(int row, int column) const
{
    return QRect(margin + column * cellWidth, top + row * cellHeight, cellWidth, cellHeight);
}

QRect TableGeometry::picturePart(int row, int column) const
{
    const QRect cell = cellRect(row, column);
    return QRect(cell.left() + 1, cell.top() + 1, cellWidth - 2, pictureHeight);
}

QRect TableGeometry::textPart(int row, int column) const
{
    const QRect picture = picturePart(row, column);
    return QRect(picture.left(), picture.bottom() + 1, cellWidth - 2, textHeight);
}

TableGeometry tableGeometry(QSize paper, int columns, int rows)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    TableGeometry g;
    const double share = paper.width() > paper.height() ? 10.0 / 297.0 : 10.0 / 210.0;
    g.margin = nearestInt(share * paper.width());
    g.top = 3 * g.margin;
    // On a page 1000 wide and 700 high the margin is 34, and 932 / 6 rounds to 155, so six cells
    // cover 930 pixels.
    g.cellWidth = nearestInt(static_cast<double>(paper.width() - 2 * g.margin) / columns);
    g.cellHeight = nearestInt(static_cast<double>(paper.height() - g.top - g.margin) / rows);
    g.textHeight = static_cast<int>(g.cellHeight * 0.33);
    // The 2 is the inset at top and bottom: a cell 150 high has 49 for text and 99 for its
    // picture.
    g.pictureHeight = std::max(2, g.cellHeight - 2 - g.textHeight);
    return g;
}

}  // namespace quilla

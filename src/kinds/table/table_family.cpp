/*
 * Carries out the table kind's commands by passing them between the program, the one table editor
 * in the context's directory, and the package and print code. The family has no fields: the live
 * table is in the editor, and a file's table travels in CheckedDocument. A file must first pass
 * checkPackage, which leaves a CheckedTable in kindData; open and previewPicture read it from
 * there. The preview is painted straight from that data, so it needs no editor.
 */
#include "kinds/table/table_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "files/page_layout_file.h"
#include "kinds/table/table_editor.h"
#include "kinds/table/table_package.h"
#include "kinds/table/table_print.h"

#include "common/misc.h"

#include <QPainter>
#include <stdexcept>

namespace quilla {

TableEditor* TableFamily::tableEditor(EditorContext& ctx)
{
    // Null when the directory finds no table editor, so callers test the result before use. The
    // static cast relies on the directory keeping a TableEditor under EditorType::Table.
    return static_cast<TableEditor*>(ctx.editors->find(EditorType::Table));
}

void TableFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    static_cast<TableEditor&>(ctx.editors->show(EditorType::Table)).newTable();
}

bool TableFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    TableEditor* table = tableEditor(ctx);
    // The null test comes first and short-circuits, so a missing table gives false without being
    // dereferenced.
    return table && printTable(ctx, table->document(), table->paper->size(), surface);
}

QList<PackageMember> TableFamily::documentMembers(EditorContext& ctx, DocumentKind) const
{
    TableEditor* table = tableEditor(ctx);
    if (!table)
        throw std::runtime_error("there is no table to save");
    return tableMembers(table->document(), localDecimalPoint());
}

void TableFamily::checkPackage(const PageContext& ctx, PageChrome, DocumentKind, PackageReader& reader,
                               const QByteArray& layout, CheckedDocument& document) const
{
    checkTablePackage(ctx, reader, layout, document);
}

void TableFamily::open(EditorContext& ctx, const CheckedDocument& document) const
{
    // The cast gives null both for empty kindData and for another kind's data. It is tested before
    // the editor is shown or reset, so a refused document leaves the current table as it was.
    const auto* checked = dynamic_cast<const CheckedTable*>(document.kindData.get());
    if (!checked)
        throw std::runtime_error("the table was not checked");
    auto& table = static_cast<TableEditor&>(ctx.editors->show(EditorType::Table));
    ctx.files.isLoadingFile = true;
    // newTable has to come first: it sets the standard size and would undo the file's size if it
    // ran after applyDocument.
    table.newTable();
    table.applyDocument(checked->table);
    ctx.files.isLoadingFile = false;
}

QImage TableFamily::pagePicture(EditorContext& ctx, DocumentKind) const
{
    TableEditor* table = tableEditor(ctx);
    return table ? table->pagePicture() : QImage();
}

QImage TableFamily::previewPicture(const PageContext& ctx, const CheckedDocument& document, QSize box) const
{
    const auto* checked = dynamic_cast<const CheckedTable*>(document.kindData.get());
    if (!checked)
        return {};
    // The whole page as the editor shows it on this screen: the title, the
    // grid, every cell's picture over its text.
    const TableDocument& table = checked->table;
    // Keeps table.cell within the vector in the loops below.
    if (table.cells.size() != table.rows * table.columns)
        return {};
    // The same calculation that checkTablePackage bounds the pictures with, so for the same screen
    // size they match the picture parts used here.
    const QSize paper = tablePaperOnScreen(ctx.program.screenWidthPx, ctx.program.screenHeightPx);
    if (paper.isEmpty())
        return {};
    const TableGeometry geometry = tableGeometry(paper, table.columns, table.rows);
    // A new QImage holds uninitialised pixels, so the page is filled before anything is painted on
    // it.
    QImage page(paper, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const QFont base(QStringLiteral("Arial"));
    // Leaves the painter's pen in the text's colour, so whoever draws lines after it must set the
    // pen again.
    auto write = [&painter, &base](const QRect& place, const QString& text, const TableTextStyle& style, int align) {
        painter.setFont(styledFont(base, style));
        painter.setPen(colourFromBgr(style.colour));
        painter.drawText(place, align | Qt::TextWordWrap, text);
    };
    if (tableTitlePrints(table.title))
        write(tableTitleBox(paper, geometry), table.title, table.titleStyle, Qt::AlignCenter);
    painter.setPen(Qt::black);
    for (int row = 0; row < table.rows; ++row)
        for (int column = 0; column < table.columns; ++column) {
            const TableDocument::Cell& cell = table.cell(row, column);
            const QRect picturePart = geometry.picturePart(row, column);
            if (!cell.picture.isNull())
                painter.drawImage(picturePart, cell.picture, QRect(QPoint(), picturePart.size()));
            write(geometry.textPart(row, column), cell.text, cell.style, Qt::AlignHCenter | Qt::AlignTop);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            // The frame runs just outside the cell. For a cell at x 10 and 50 wide (pixels 10 to
            // 59) the adjusted rectangle starts at 9 and is 51 wide, and drawRect puts its lines
            // at 9 and 60.
            painter.drawRect(geometry.cellRect(row, column).adjusted(-1, -1, 0, 0));
        }
    // Ended here so the painter has let go of the image before it is scaled.
    painter.end();
    return fittedPreview(page, box);
}

}  // namespace quilla

/*
 * Turns a table into the members of its package, and a package back into a checked table. The
 * check reads the layout first, because its row and column counts set the geometry and the picture
 * names to look for. It then cuts the texts, measures the pictures and only after that decodes
 * them. The result reaches the document in the last step.
 */
#include "kinds/table/table_package.h"

#include "files/package_members.h"
#include "files/page_document.h"
#include "kinds/paper_fitting.h"
#include "kinds/table/table_layout_file.h"
#include "page_items/page_context.h"
#include "page_items/text_limit.h"
#include "shell/document_kind.h"

#include <QVector>
#include <memory>

namespace quilla {

QList<PackageMember> tableMembers(const TableDocument& table, QChar decimalPoint)
{
    // Written first: it refuses a table whose cells do not fill its grid.
    const QByteArray layout = writeTableLayout(table, decimalPoint);
    QList<PackageMember> members;
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            const QImage& picture = table.cell(r, c).picture;
            // A cell without a picture gets no member, which the check reads back as a null
            // picture.
            if (!picture.isNull())
                members.push_back({cellPictureMemberName(r, c), bitmapBytes(picture)});
        }
    }
    members.push_back({QString::fromLatin1(kLayoutMember), layout});
    return members;
}

QSize tablePaperOnScreen(int screenWidthPx, int screenHeightPx)
{
    const QSize screen(screenWidthPx, screenHeightPx);
    const PaperFit fit = computePaperFit(kindTable, screenWidthPx, screenHeightPx, 297, 210, QRectF(QPointF(), screen));
    // The fitted size may be fractional and is rounded to whole pixels.
    return fit.fitted ? fit.paper.size().toSize() : screen;
}

void checkTablePackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                       CheckedDocument& document)
{
    auto checked = std::make_shared<CheckedTable>();
    TableDocument& table = checked->table;
    // Throws unless rows and columns are 2 to 12, which bounds the loops and the geometry below.
    table = readTableLayout(layout);

    const QSize paper = tablePaperOnScreen(ctx.program.screenWidthPx, ctx.program.screenHeightPx);
    const TableGeometry geometry = tableGeometry(paper, table.columns, table.rows);
    // A text longer than the editor takes is cut to it; one that its place
    // cannot show whole is shrunk and clipped there.
    table.title = textWithin(table.title, kMaxTableTextCharacters);
    for (TableDocument::Cell& cell : table.cells)
        cell.text = textWithin(cell.text, kMaxTableTextCharacters);

    // Every picture's size is known and bounded before any is decoded.
    const QSize picturePart = geometry.picturePart(0, 0).size();
    // One budget is passed along for all the cells, so the pictures count together and not only
    // singly.
    PictureBudget budget(paper);
    // A default QSize is invalid, which marks a cell without a member. The index is row x columns
    // + column: with 6 columns, row 1, column 2 is 8.
    QVector<QSize> declared(table.cells.size());
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            const QString member = cellPictureMemberName(r, c);
            if (reader.contains(member))
                declared[r * table.columns + c] = declaredPicture(reader, member, picturePart, budget);
        }
    }
    // A second pass, so a picture refused by its declared size stops the check before any other
    // has been decoded.
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            const QSize size = declared[r * table.columns + c];
            if (size.isValid())
                table.cell(r, c).picture = decodedPicture(reader, cellPictureMemberName(r, c), size, picturePart);
        }
    }
    // Set last, so kindData is unchanged if anything above throws. The document now shares
    // ownership of the table.
    document.kindData = std::move(checked);
}

}  // namespace quilla

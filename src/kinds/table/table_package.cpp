#include "kinds/table/table_package.h"

#include "files/package_members.h"
#include "files/page_document.h"
#include "kinds/paper_fitting.h"
#include "kinds/table/table_layout_file.h"
#include "page_items/page_context.h"
#include "shell/document_kind.h"

#include <QVector>
#include <memory>

namespace quilla {

namespace {

// Refuses a text that its place cannot show (see maxTextCharacters).
void checkText(const QString& text, QSize box, const QString& what)
{
    if (text.size() > maxTextCharacters(box) || text.count(u'\n') + 1 > maxTextParagraphs(box))
        throw DocumentRefused(QStringLiteral("%1 holds more text than its place can show").arg(what));
}

}  // namespace

QList<PackageMember> tableMembers(const TableDocument& table, QChar decimalPoint)
{
    // Written first: it refuses a table whose cells do not fill its grid.
    const QByteArray layout = writeTableLayout(table, decimalPoint);
    QList<PackageMember> members;
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            const QImage& picture = table.cell(r, c).picture;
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
    return fit.fitted ? fit.paper.size().toSize() : screen;
}

void checkTablePackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                       CheckedDocument& document)
{
    auto checked = std::make_shared<CheckedTable>();
    TableDocument& table = checked->table;
    table = readTableLayout(layout);

    const QSize paper = tablePaperOnScreen(ctx.program.screenWidthPx, ctx.program.screenHeightPx);
    const TableGeometry geometry = tableGeometry(paper, table.columns, table.rows);
    checkText(table.title, QSize(paper.width() - 2 * geometry.margin, geometry.top - geometry.margin),
              QStringLiteral("The title"));
    const QSize textPart = geometry.textPart(0, 0).size();
    for (int r = 0; r < table.rows; ++r)
        for (int c = 0; c < table.columns; ++c)
            checkText(table.cell(r, c).text, textPart, QStringLiteral("The cell in row %1, column %2").arg(r + 1).arg(c + 1));

    // Every picture's size is known and bounded before any is decoded.
    const QSize picturePart = geometry.picturePart(0, 0).size();
    PictureBudget budget(paper);
    QVector<QSize> declared(table.cells.size());
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            const QString member = cellPictureMemberName(r, c);
            if (reader.contains(member))
                declared[r * table.columns + c] = declaredPicture(reader, member, picturePart, budget);
        }
    }
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            const QSize size = declared[r * table.columns + c];
            if (size.isValid())
                table.cell(r, c).picture = decodedPicture(reader, cellPictureMemberName(r, c), size, picturePart);
        }
    }
    document.kindData = std::move(checked);
}

}  // namespace quilla

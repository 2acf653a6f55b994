#include "kinds/table/table_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "files/page_layout_file.h"
#include "kinds/table/table_editor.h"
#include "kinds/table/table_package.h"
#include "kinds/table/table_print.h"

#include <stdexcept>

namespace quilla {

TableEditor* TableFamily::tableEditor(EditorContext& ctx)
{
    return static_cast<TableEditor*>(ctx.editors->find(EditorType::Table));
}

void TableFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    static_cast<TableEditor&>(ctx.editors->show(EditorType::Table)).newTable();
}

bool TableFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    TableEditor* table = tableEditor(ctx);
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
    const auto* checked = dynamic_cast<const CheckedTable*>(document.kindData.get());
    if (!checked)
        throw std::runtime_error("the table was not checked");
    auto& table = static_cast<TableEditor&>(ctx.editors->show(EditorType::Table));
    ctx.files.isLoadingFile = true;
    table.newTable();
    table.applyDocument(checked->table);
    ctx.files.isLoadingFile = false;
}

QImage TableFamily::pagePicture(EditorContext& ctx, DocumentKind) const
{
    TableEditor* table = tableEditor(ctx);
    return table ? table->pagePicture() : QImage();
}

}  // namespace quilla

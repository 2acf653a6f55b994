#include "kinds/table/table_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/table/table_editor.h"

namespace quilla {

void TableFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    static_cast<TableEditor&>(ctx.editors->show(EditorType::Table)).newTable();
}

}  // namespace quilla

#include "kinds/table/table_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/kind_set_up.h"
#include "kinds/paper_fitting.h"

namespace quilla {

void TableFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    fitPaperToWindow(ctx, ctx.editors->show(EditorType::Table), 297, 210);
    sayKindIsNotReady(ctx);
}

}  // namespace quilla

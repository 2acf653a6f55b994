#include "kinds/postcard/postcard_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/kind_set_up.h"

namespace quilla {

void PostcardFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    placePage(ctx, ctx.editors->show(EditorType::Postcard), 148, 105);
    sayKindIsNotReady(ctx);
}

}  // namespace quilla

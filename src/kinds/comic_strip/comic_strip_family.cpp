#include "kinds/comic_strip/comic_strip_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/kind_set_up.h"

namespace quilla {

void ComicStripFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    if (loadTemplatePage(ctx, ctx.editors->show(EditorType::ComicStrip), ctx.program.chosenLayoutPath))
        sayKindIsNotReady(ctx);
}

}  // namespace quilla

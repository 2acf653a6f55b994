#include "kinds/anywhere/anywhere_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/free_placement_editor.h"
#include "printing/free_placement_print.h"

namespace quilla {

void AnywhereFamily::setUp(EditorContext& ctx, DocumentKind) const { setUpFreePlacementPage(ctx); }

bool AnywhereFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    auto* page = static_cast<FreePlacementEditor*>(ctx.editors->find(EditorType::FreePlacement));
    if (!page)
        return false;
    page->backToPainting();
    return printFreePlacementPage(ctx, *page, surface);
}

}  // namespace quilla

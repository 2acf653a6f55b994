#include "kinds/my_layout/my_layout_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/general_editor.h"
#include "editor/my_layout_page.h"
#include "editor/rich_text_toolbar.h"
#include "printing/page_print.h"

namespace quilla {

void MyLayoutFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    setUpMyLayoutPage(ctx);
    setUpRichTextToolbar(ctx, ctx.editors->show(EditorType::General));
}

bool MyLayoutFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    auto* window = static_cast<GeneralEditor*>(ctx.editors->find(EditorType::General));
    return window && printAdvancedPage(ctx, *window, surface);
}

}  // namespace quilla

#include "kinds/banner/banner_family.h"

#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/banner/banner_editor.h"

namespace quilla {

void BannerFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    auto& banner = static_cast<BannerEditor&>(ctx.editors->show(EditorType::Banner));
    banner.borderEditor->place();
    banner.setUpBanner();
}

}  // namespace quilla

#include "kinds/banner/banner_family.h"

#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/banner/banner_editor.h"
#include "kinds/banner/banner_print.h"

namespace quilla {

void BannerFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    auto& banner = static_cast<BannerEditor&>(ctx.editors->show(EditorType::Banner));
    banner.borderEditor->place();
    banner.setUpBanner();
}

BannerEditor* BannerFamily::bannerEditor(EditorContext& ctx)
{
    return static_cast<BannerEditor*>(ctx.editors->find(EditorType::Banner));
}

bool BannerFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    BannerEditor* banner = bannerEditor(ctx);
    return banner && printBanner(ctx, banner->document(), surface);
}

}  // namespace quilla

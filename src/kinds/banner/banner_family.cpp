/*
 * Ties the display banner to the program's common steps for a document kind: setting up the
 * editor, printing, saving, checking a package, opening and previewing. Data from a file takes two
 * steps: checkPackage has a CheckedBanner put into the document's kindData, then open or
 * previewPicture takes it back out by dynamic_cast. The class holds no state of its own; the
 * banner being worked on is reached through ctx.editors.
 */
#include "kinds/banner/banner_family.h"

#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/banner/banner_drawing.h"
#include "kinds/banner/banner_editor.h"
#include "kinds/banner/banner_package.h"
#include "kinds/banner/banner_print.h"
#include "page_items/page_widgets.h"

#include <stdexcept>

namespace quilla {

void BannerFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    auto& banner = static_cast<BannerEditor&>(ctx.editors->show(EditorType::Banner));
    banner.borderEditor->place();
    banner.setUpBanner();
}

BannerEditor* BannerFamily::bannerEditor(EditorContext& ctx)
{
    // May be null; print then returns false and documentMembers throws.
    return static_cast<BannerEditor*>(ctx.editors->find(EditorType::Banner));
}

bool BannerFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    BannerEditor* banner = bannerEditor(ctx);
    return banner && printBanner(ctx, banner->document(), surface);
}

QList<PackageMember> BannerFamily::documentMembers(EditorContext& ctx, DocumentKind) const
{
    BannerEditor* banner = bannerEditor(ctx);
    if (!banner)
        throw std::runtime_error("there is no banner to save");
    return bannerDocumentMembers(banner->document());
}

void BannerFamily::checkPackage(const PageContext& ctx, PageChrome, DocumentKind, PackageReader& reader,
                                const QByteArray& layout, CheckedDocument& document) const
{
    checkBannerPackage(ctx, reader, layout, document);
}

void BannerFamily::open(EditorContext& ctx, const CheckedDocument& document) const
{
    // The cast gives null for an empty kindData as well as for another kind's data, so the package
    // has to be checked as a banner before it is opened.
    const auto* checked = dynamic_cast<const CheckedBanner*>(document.kindData.get());
    if (!checked)
        throw std::runtime_error("the banner was not checked");
    auto& banner = static_cast<BannerEditor&>(ctx.editors->show(EditorType::Banner));
    banner.borderEditor->place();
    // A stored tile of another size is fitted to the tile the child paints.
    BannerDocument stored = checked->banner;
    if (!stored.tile.isNull())
        loadPictureFit(*banner.borderTile, stored.tile);
    // The picture has gone to borderTile by now, so openBanner gets the banner without one.
    stored.tile = QImage();
    banner.openBanner(stored);
}

QImage BannerFamily::previewPicture(const PageContext& ctx, const CheckedDocument& document, QSize box) const
{
    const auto* checked = dynamic_cast<const CheckedBanner*>(document.kindData.get());
    if (!checked)
        return {};
    // Drawn as the editor draws it on this screen, beside its text panel.
    const int width = std::max(1, ctx.program.screenWidthPx - 16 - BannerEditor::kTextPanelAt.x());
    const BannerDocument& banner = checked->banner;
    const std::optional<BannerPreview> preview =
        banner.mode == BannerDocument::kLettering
            ? drawLetteringPreview(banner, width, ctx.program.screenHeightPx, std::nullopt)
            : drawBorderedPreview(banner, width);
    // No preview gives a null picture, the same answer as for a document without a checked banner.
    return preview ? fittedPreview(preview->picture, box) : QImage();
}

}  // namespace quilla

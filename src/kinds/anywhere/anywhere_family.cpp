/*
 * Connects the document operations of the Anywhere page to the functions that carry them out. The
 * object keeps no state: printing, saving and taking the picture each look the window up again in
 * the context's editor directory. A missing window is answered by each in its own way: printing
 * returns false, saving throws and the picture comes back null.
 */
#include "kinds/anywhere/anywhere_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "files/page_export.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/anywhere/anywhere_package.h"
#include "kinds/anywhere/anywhere_print.h"
#include "kinds/anywhere/floating_text_menu.h"
#include "shell/picture_image.h"

#include <stdexcept>

namespace quilla {

namespace {

AnywhereEditor* anywhereEditor(EditorContext& ctx)
{
    // The cast is unchecked, so whatever is found under EditorType::Anywhere must be an
    // AnywhereEditor. A null pointer stays null, which the callers test for.
    return static_cast<AnywhereEditor*>(ctx.editors->find(EditorType::Anywhere));
}

}  // namespace

void AnywhereFamily::setUp(EditorContext& ctx, DocumentKind) const { setUpAnywherePage(ctx); }

bool AnywhereFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    AnywhereEditor* page = anywhereEditor(ctx);
    if (!page)
        return false;
    page->backToPainting();
    return printAnywherePage(ctx, *page, surface);
}

QList<PackageMember> AnywhereFamily::documentMembers(EditorContext& ctx, DocumentKind) const
{
    AnywhereEditor* page = anywhereEditor(ctx);
    if (!page)
        throw std::runtime_error("there is no page to save");
    return anywhereMembers(ctx, *page);
}

void AnywhereFamily::checkPackage(const PageContext& ctx, PageChrome, DocumentKind, PackageReader& reader,
                                  const QByteArray& layout, CheckedDocument& document) const
{
    checkAnywherePackage(ctx, reader, layout, document);
}

void AnywhereFamily::open(EditorContext& ctx, const CheckedDocument& document) const
{
    openAnywherePage(ctx, document);
}

QImage AnywhereFamily::pagePicture(EditorContext& ctx, DocumentKind) const
{
    AnywhereEditor* page = anywhereEditor(ctx);
    if (!page)
        return QImage();
    // This has to come before the grab, so that boxes being edited are pictured as their labels.
    page->showLabelsExcept(-1);
    HiddenForPicture aids;
    aids.hide(page->selectionOutline);
    aids.hide(page->resizeHandle);
    aids.hide(page->fontMenuButton);
    aids.hide(page->floatingMenu);
    // Moves the keyboard focus to the paper before the picture is taken.
    page->paper->setFocus();
    return page->paper->grab().toImage();
}

}  // namespace quilla

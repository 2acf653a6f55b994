/*
 * Joins the folded document kinds to the leaflet editor, with the fold passed along as a short
 * style code in the editor's state. A new sheet gets its code from the kind, a stored one from its
 * checked layout, and in both cases the code is written before setUpLeaflet is called. Printing
 * and saving read the sheet from the editor that is already there. Opening depends on an earlier
 * check having left a CheckedLeaflet in the document's kindData.
 */
#include "kinds/leaflet/leaflet_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "files/page_layout_file.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "kinds/leaflet/leaflet_package.h"
#include "page_items/drag_handles.h"
#include "page_items/item_frames.h"
#include "page_items/layout_loader.h"
#include "page_items/page_widgets.h"

#include <stdexcept>

namespace quilla {

// Gives null when find has no leaflet editor, so callers must test the result: print then returns
// false, while documentMembers throws. The cast is unchecked and relies on EditorType::Leaflet
// standing for a LeafletEditor.
LeafletEditor* FoldedFamily::leafletEditor(EditorContext& ctx)
{
    return static_cast<LeafletEditor*>(ctx.editors->find(EditorType::Leaflet));
}

void FoldedFamily::setUp(EditorContext& ctx, DocumentKind kind) const
{
    // The fold of the sheet: a booklet of four pages, a card, or a leaflet of
    // six pages folded as the child chose.
    auto& window = static_cast<LeafletEditor&>(ctx.editors->show(EditorType::Leaflet));
    // Only layout choice 1 gives the small leaflet "6s"; every other choice index gives the large
    // one "6b".
    if (kind == kindBooklet)
        window.state.leafletStyle = QStringLiteral("4p");
    else if (kind == kindCard)
        window.state.leafletStyle = QStringLiteral("4c");
    else
        window.state.leafletStyle = ctx.program.layoutChoiceIndex == 1 ? QStringLiteral("6s") : QStringLiteral("6b");
    window.setUpLeaflet();
}

bool FoldedFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    LeafletEditor* sheet = leafletEditor(ctx);
    return sheet && printLeaflet(ctx, sheet->printSource(), surface);
}

QList<PackageMember> FoldedFamily::documentMembers(EditorContext& ctx, DocumentKind) const
{
    LeafletEditor* window = leafletEditor(ctx);
    if (!window)
        throw std::runtime_error("there is no folded sheet to save");
    return pageDocumentMembers(leafletDocument(ctx, *window), localDecimalPoint());
}

void FoldedFamily::checkPackage(const PageContext& ctx, PageChrome, DocumentKind, PackageReader& reader,
                                const QByteArray& layout, CheckedDocument& document) const
{
    checkLeafletPackage(ctx, reader, layout, document);
}

void FoldedFamily::open(EditorContext& ctx, const CheckedDocument& document) const
{
    // The pointer cast gives null both when kindData is empty and when it holds another kind's
    // data, so one test covers the two cases before any window is shown.
    const auto* checked = dynamic_cast<const CheckedLeaflet*>(document.kindData.get());
    if (!checked)
        throw std::runtime_error("the folded sheet was not checked");
    auto& window = static_cast<LeafletEditor&>(ctx.editors->show(EditorType::Leaflet));
    window.state.leafletStyle = leafletStyleCode(checked->style);
    if (!window.setUpLeaflet())
        throw std::runtime_error("the folded sheet cannot be set up");

    // The boxes and handles go to their stored places, in the file's order.
    ctx.files.isLoadingFile = true;
    for (const LeafletLayout::Item& item : checked->items) {
        if (item.tag == QStringLiteral("textbox")) {
            loadLayoutTextBox(ctx, window, item.index, item.line);
            frameTextBox(window, item.index);
        } else if (item.tag == QStringLiteral("rtb")) {
            loadLayoutRichTextBox(ctx, window, item.index, item.line);
            frameRichTextBox(window, item.index);
        } else if (item.tag == QStringLiteral("picbox")) {
            loadLayoutPictureBox(ctx, window, item.index, item.line);
            framePictureBox(window, item.index);
        } else {
            // Every tag other than the three box tags is taken as a handle, so a new kind of item
            // needs its own branch above this one.
            loadHandle(ctx, window, item.index, item.line);
        }
    }
    // Their pictures, texts and rich texts, each fitted to its box.
    fillPageItems(ctx, window, document);
    // The tile is set only when the document carries one and the window has a place for it.
    if (!document.borderTile.isNull() && window.borderTile)
        window.borderTile->setImage(document.borderTile);
    // The flag stays up while items are placed and filled, and comes down before the view is
    // switched.
    ctx.files.isLoadingFile = false;

    // The front view alone, as a new sheet starts.
    window.hideLeafletObjects();
    window.hideHandleLines();
    window.showLeafletPage(kLeafletFrontView);
}

// Works from the page context and the checked document alone, so no leaflet editor has to be open.
QImage FoldedFamily::previewPicture(const PageContext& ctx, const CheckedDocument& document, QSize box) const
{
    return fittedPreview(leafletCoverPicture(ctx, document), box);
}

}  // namespace quilla

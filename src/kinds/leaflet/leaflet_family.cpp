#include "kinds/leaflet/leaflet_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/leaflet/leaflet_editor.h"

namespace quilla {

void FoldedFamily::setUp(EditorContext& ctx, DocumentKind kind) const
{
    // The fold of the sheet: a booklet of four pages, a card, or a leaflet of
    // six pages folded as the child chose.
    auto& window = static_cast<LeafletEditor&>(ctx.editors->show(EditorType::Leaflet));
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
    auto* sheet = static_cast<LeafletEditor*>(ctx.editors->find(EditorType::Leaflet));
    return sheet && printLeaflet(ctx, sheet->printSource(), surface);
}

}  // namespace quilla

#include "kinds/general_page/general_page_family.h"

#include "common/misc.h"
#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/general_editor.h"
#include "editor/layout_options.h"
#include "editor/rich_text_toolbar.h"
#include "kinds/kind_set_up.h"
#include "printing/page_print.h"

namespace quilla {

namespace {

GeneralEditor& showGeneralEditor(EditorContext& ctx)
{
    return static_cast<GeneralEditor&>(ctx.editors->show(EditorType::General));
}

// The border tile editor shown beside the page and placed there.
void showAndPlaceBorderEditor(GeneralEditor& window)
{
    window.borderEditor->show();
    window.borderEditor->place();
}

// The Shapes page: its options menu lists the shaped borders, the border
// editor stands beside the page, and the first shape is loaded.
void setUpShapedBorders(EditorContext& ctx, GeneralEditor& window)
{
    showShapedBorderOptions(ctx, window);
    const QString first = window.optionCaptions.isEmpty() || window.optionFiles.isEmpty() ? QString() : window.optionCaptions[0]->text();
    loadGeneralLayout(ctx, cleanPath(window.optionsFolder + first + QStringLiteral(".xml")));
}

}  // namespace

void GeneralPageFamily::setUp(EditorContext& ctx, DocumentKind kind) const
{
    const QString chosen = ctx.program.chosenLayoutPath;
    switch (kind) {
    case kindSimple:
        showGeneralEditor(ctx);
        loadGeneralLayout(ctx, layoutsFolder(ctx, QStringLiteral("simple/simple.xml")));
        break;
    case kindShapes:
        setUpShapedBorders(ctx, showGeneralEditor(ctx));
        break;
    case kindSign: {
        GeneralEditor& window = showGeneralEditor(ctx);
        if (loadGeneralLayout(ctx, layoutsFolder(ctx, QStringLiteral("signs/1.xml")))) {
            loadLayoutOptions(ctx, window, QStringLiteral("signs"));
            window.layoutOptionsMenu->show();
            window.layoutOptionsMenu->raise();
            // The logo moves clear of the menu, as on the Shapes page.
            window.placeLogoBesideOptionsMenu();
        }
        break;
    }
    case kindMulti: {
        GeneralEditor& window = showGeneralEditor(ctx);
        if (loadGeneralLayout(ctx, chosen))
            window.showSeveralCopies();
        break;
    }
    case kindCertificate:
    case kindBorders: {
        GeneralEditor& window = showGeneralEditor(ctx);
        if (loadGeneralLayout(ctx, chosen))
            showAndPlaceBorderEditor(window);
        break;
    }
    default:  // Layouts, News and Posters: the chosen template
        showGeneralEditor(ctx);
        loadGeneralLayout(ctx, chosen);
        break;
    }
}

bool GeneralPageFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    auto* window = static_cast<GeneralEditor*>(ctx.editors->find(EditorType::General));
    return window && printPage(ctx, *window, surface);
}

}  // namespace quilla

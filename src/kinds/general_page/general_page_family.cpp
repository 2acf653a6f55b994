/*
 * Sets up, prints, saves, opens and pictures the general page kinds, which all work on the one
 * general editor. Set-up shows the editor, loads a layout into it, and then adds what stands
 * beside the page for that kind. Printing, saving and picturing instead look up an editor already
 * loaded and report its absence in their own ways: false, an exception or a null picture. The
 * sheet of several copies branches off in each of these paths because its output is a grid, set by
 * the copies a side held in the page state.
 */
#include "kinds/general_page/general_page_family.h"

#include "common/misc.h"
#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/rich_text_toolbar.h"
#include "files/page_layout_file.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/general_page/general_page_package.h"
#include "kinds/general_page/general_page_print.h"
#include "kinds/general_page/general_page_room.h"
#include "kinds/general_page/layout_options.h"
#include "kinds/general_page/several_copies.h"
#include "kinds/kind_set_up.h"

#include <stdexcept>

namespace quilla {

namespace {

// The cast is unchecked: it relies on the directory giving a GeneralEditor for
// EditorType::General.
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
    // This comes first because it fills the folder, file list and captions that the next two lines
    // read.
    showShapedBorderOptions(ctx, window);
    // Captions are kept for reuse when a folder has fewer templates, so a caption alone does not
    // prove a file is listed; both lists must be non-empty.
    const QString first = window.optionCaptions.isEmpty() || window.optionFiles.isEmpty() ? QString() : window.optionCaptions[0]->text();
    loadGeneralLayout(ctx, cleanPath(window.optionsFolder + first + QStringLiteral(".xml")));
}

}  // namespace

void GeneralPageFamily::setUp(EditorContext& ctx, DocumentKind kind) const
{
    // A copy taken before the editor is shown, so the path loaded below is the one that stood on
    // entry.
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
        // The menu is filled only beside a page that loaded; on failure loadGeneralLayout has
        // already shown the message.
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
        // The preview is drawn from the page, so the layout has to be on it first.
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

bool GeneralPageFamily::print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        return false;
    if (kind == kindMulti)
        return printSheetsOfCopies(ctx, *window, surface);
    return printGeneralPage(ctx, *window, surface);
}

GeneralEditor* GeneralPageFamily::generalEditor(EditorContext& ctx)
{
    // Looks the editor up without showing it. A null pointer stays null through the cast, and
    // callers test for it.
    return static_cast<GeneralEditor*>(ctx.editors->find(EditorType::General));
}

QList<PackageMember> GeneralPageFamily::documentMembers(EditorContext& ctx, DocumentKind kind) const
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        throw std::runtime_error("there is no page to save");
    // With false, hidden items are written too, so the numbering matches the window's own lists.
    PageDocument document = generalPageDocument(ctx, *window, false);
    if (kind == kindMulti)
        document.layout.copiesPerSide = ctx.page.sheetCopiesPerSide;
    return pageDocumentMembers(document, localDecimalPoint());
}

void GeneralPageFamily::checkPackage(const PageContext& ctx, PageChrome chrome, DocumentKind kind,
                                     PackageReader& reader, const QByteArray& layout, CheckedDocument& document) const
{
    // Works from the kind's room and the page context alone; the general editor's window is not
    // passed in.
    checkLaidOutPage(ctx, chrome, {kind, EditorType::General, generalPageRoom(kind)}, reader, layout, document);
}

void GeneralPageFamily::open(EditorContext& ctx, const CheckedDocument& document) const
{
    // Throws if the layout does not load, so neither panel below is put up beside a half-filled
    // page.
    GeneralEditor& window = fillGeneralPage(ctx, document);
    if (document.kind == kindMulti)
        window.showSeveralCopies();
    // Only the menu and border editor are shown here. Loading the first shape, as set-up does,
    // would replace the page just opened.
    if (document.kind == kindShapes)
        showShapedBorderOptions(ctx, window);
}

QImage GeneralPageFamily::pagePicture(EditorContext& ctx, DocumentKind kind) const
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        return QImage();
    if (kind != kindMulti)
        return generalPagePicture(ctx, *window);
    // Only the sheet of copies is guarded: an exception from generalPagePicture above passes on to
    // the caller.
    try {
        return sheetOfCopiesPicture(pageForCopies(ctx, *window), ctx.page.sheetCopiesPerSide);
    } catch (const std::exception&) {
        return QImage();  // a mask picture that cannot be read: the save's failure message
    }
}

}  // namespace quilla

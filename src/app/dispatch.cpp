#include "app/dispatch.h"

#include "common/misc.h"
#include "common/text_files.h"
#include "page_items/line_xml.h"
#include "editor/border_editor.h"
#include "editor/general_editor.h"
#include "editor/layout_options.h"
#include "page_items/layout_loader.h"
#include "page_items/page_fit.h"
#include "editor/my_layout_page.h"
#include "editor/rich_text_toolbar.h"
#include "app/app_context.h"
#include "editor/editor_window.h"
#include "app/editors.h"
#include "app/entry_points.h"
#include "shell/modal_dialogs.h"
#include "editor/paper_fitting.h"
#include "editor/whiteboard_aids.h"
#include "editor/free_placement_editor.h"
#include "kinds/banner/banner_editor.h"
#include "kinds/circle/circle_editor.h"


namespace quilla {

namespace {

QString layoutsFolder(const AppContext& ctx, const QString& sub)
{
    return cleanPath(ctx.program.dataFolder + QStringLiteral("/layouts/") + sub);
}

// Places the page of a window by the general page fit.
void placePage(AppContext& ctx, EditorWindow& window, int widthMm, int heightMm)
{
    ctx.page.layoutWidthMm = static_cast<qint16>(widthMm);
    ctx.page.layoutHeightMm = static_cast<qint16>(heightMm);
    const PageFit fit = fitPageToScreen(ctx.program.documentKind, ctx.program.screenWidthPx, ctx.program.screenHeightPx,
                                        widthMm, heightMm, EditorWindow::kToolsPanelWidth, EditorWindow::kToolbarHeight);
    ctx.page.pageScale = fit.pageScale;
    window.setPaperRect(fit.paper);
    window.setShadowRect(fit.shadow);
}

// The page size a template names on its "layout" line; nothing when the file
// cannot be read or names no usable size.
std::optional<QSize> templatePageSize(const QString& path)
{
    auto bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    try {
        for (const QString& line : lineXmlLines(*bytes)) {
            if (getXmlTag(line) == QStringLiteral("layout")) {
                const int w = getXmlAttrInt(line, u"width"), h = getXmlAttrInt(line, u"height");
                if (w > 0 && h > 0)
                    return QSize(w, h);
                return std::nullopt;
            }
        }
    } catch (const LineXmlError&) {
    }
    return std::nullopt;
}

// Fits the page of a comic strip to its template's size; a template that
// cannot be read gives the message and the start screen.
bool loadTemplatePage(AppContext& ctx, EditorWindow& window, const QString& path)
{
    const auto size = templatePageSize(path);
    if (!size) {
        window.hide();
        showLayoutProblem(ctx);
        return false;
    }
    ctx.program.layoutPath = cleanPath(path);
    fitPaperToWindow(ctx, window, size->width(), size->height());
    return true;
}

GeneralEditor& showGeneralEditor(AppContext& ctx) { return static_cast<GeneralEditor&>(showEditor(ctx, EditorType::General)); }

// The kinds whose editors are still blank pages say so when they are started.
void sayKindIsNotReady(AppContext& ctx)
{
    showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kKindNotReadyMessage)));
}

// The border tile editor shown beside the page and placed there.
void showAndPlaceBorderEditor(GeneralEditor& window)
{
    window.borderEditor->show();
    window.borderEditor->place();
}

// The Shapes page: its options menu lists the shaped borders, the border
// editor stands beside the page, and the first shape is loaded.
void setUpShapedBorders(AppContext& ctx, GeneralEditor& window)
{
    showShapedBorderOptions(ctx, window);
    const QString first = window.optionCaptions.isEmpty() || window.optionFiles.isEmpty() ? QString() : window.optionCaptions[0]->text();
    loadGeneralLayout(ctx, cleanPath(window.optionsFolder + first + QStringLiteral(".xml")));
}

void runKindSetUp(AppContext& ctx, int kind)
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
    case kindLayouts:
        showGeneralEditor(ctx);
        loadGeneralLayout(ctx, chosen);
        break;
    case kindCertificate: {
        GeneralEditor& window = showGeneralEditor(ctx);
        if (loadGeneralLayout(ctx, chosen))
            showAndPlaceBorderEditor(window);
        break;
    }
    case kindNews:
    case kindBorders:
    case kindPosters: {
        // The page has the rich-text row when it has rich text, else the font
        // button, as when it is opened again (the layout's loading sees to it).
        GeneralEditor& window = showGeneralEditor(ctx);
        if (loadGeneralLayout(ctx, chosen) && kind == kindBorders)
            showAndPlaceBorderEditor(window);
        break;
    }
    case kindMyLayout:
        setUpMyLayoutPage(ctx);
        setUpRichTextToolbar(ctx, showGeneralEditor(ctx));
        break;
    case kindCircle: {
        auto& circle = static_cast<CircleEditor&>(showEditor(ctx, EditorType::Circle));
        fitPaperToWindow(ctx, circle, 297, 210);
        circle.askSegmentCount();
        sayKindIsNotReady(ctx);
        break;
    }
    case kindTable:
        fitPaperToWindow(ctx, showEditor(ctx, EditorType::Table), 297, 210);
        sayKindIsNotReady(ctx);
        break;
    case kindAnywhere:
        setUpFreePlacementPage(ctx);
        break;
    case kindComicStrip:
        if (loadTemplatePage(ctx, showEditor(ctx, EditorType::ComicStrip), chosen))
            sayKindIsNotReady(ctx);
        break;
    case kindPostcard:
        placePage(ctx, showEditor(ctx, EditorType::Postcard), 148, 105);
        sayKindIsNotReady(ctx);
        break;
    case kindBooklet:
    case kindCard:
    case kindLeaflet:
        if (kind == kindBooklet)
            ctx.leaflet.leafletStyle = QStringLiteral("4p");
        else if (kind == kindCard)
            ctx.leaflet.leafletStyle = QStringLiteral("4c");
        else
            ctx.leaflet.leafletStyle = ctx.program.layoutChoiceIndex == 1 ? QStringLiteral("6s") : QStringLiteral("6b");
        placePage(ctx, showEditor(ctx, EditorType::Leaflet), 297, 210);
        sayKindIsNotReady(ctx);
        break;
    case kindDisplay: {
        auto& banner = static_cast<BannerEditor&>(showEditor(ctx, EditorType::Banner));
        placePage(ctx, banner, 297, 105);
        banner.borderEditor->place();
        sayKindIsNotReady(ctx);
        break;
    }
    default:
        break;
    }
}

}  // namespace

void startNewDocument(AppContext& ctx, int kind)
{
    if (!isDocumentKind(kind)) {
        ctx.dialogs.standardMessage(QStringLiteral("Not ready"));
        showStartScreen(ctx);
        return;
    }
    ctx.sys.setBusyPointer(true);
    ctx.program.ignoreMouseUntilDown = true;
    resetDocumentState(ctx);
    ctx.program.documentKind = static_cast<qint16>(kind);
    runKindSetUp(ctx, kind);
    // The set-up may have raised panels of its own; the whiteboard aids stay in front.
    if (EditorWindow* window = currentEditor(ctx))
        window->whiteboardAids->bringToFront();
    ctx.sys.setBusyPointer(false);
}

void resetDocumentState(AppContext& ctx)
{
    unloadDocumentEditor(ctx);
    ProgramState& p = ctx.program;
    p.changeCount = 0;
    p.lastSavedCount = 0;
    ctx.undo.resetUndo(UndoStore::kDefaultLevels);
    ctx.page.richTextToolbarActive = true;
    ctx.files.isLoadingFile = false;
    p.ignoreMouseUntilDown = true;
    p.currentTool = 0;
    p.toolSize = 16;
    ctx.paintEngine.clearParticles();
    ctx.page.symmetryTypes[0] = 0;
    ctx.page.hasMaskPicture[0] = false;
    ctx.page.currentIndex = 0;
    ctx.page.currentKind = ObjectKind::None;
    ctx.files.currentFilePath.clear();
    ctx.files.documentFolder.reset();
    ctx.files.documentFilePath.clear();
    p.lastPictureIndex = 0;
    ctx.editor.presentationModeArmed = false;
}

void unloadDocumentEditor(AppContext& ctx)
{
    if (auto which = editorForKind(ctx.program.documentKind))
        unloadEditor(ctx, *which);
}

bool anyEditorVisible(AppContext& ctx)
{
    ctx.sys.setBusyPointer(true);
    bool shown = false;
    for (EditorType which : kAllEditorTypes) {
        if (EditorWindow* window = findEditor(ctx, which); window && window->isVisible())
            shown = true;
    }
    ctx.sys.setBusyPointer(false);
    return shown;
}

}  // namespace quilla

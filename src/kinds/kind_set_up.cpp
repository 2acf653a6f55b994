/*
 * Fits an editor's page to the size its template names and handles a template that cannot be used.
 * loadTemplatePage reads the size first and touches the page only once it has one; otherwise it
 * hides the window and hands over to showLayoutProblem. placePage is the general fit, which
 * records the millimetres and scale in the page's state and places the paper with its shadow.
 */
#include "kinds/kind_set_up.h"

#include "common/misc.h"
#include "common/text_files.h"
#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "kinds/document_kind_family.h"
#include "kinds/paper_fitting.h"
#include "page_items/layout_loader.h"
#include "page_items/line_xml.h"
#include "page_items/page_fit.h"
#include "shell/modal_dialogs.h"
#include "shell/program_actions.h"

#include <optional>

namespace quilla {

namespace {

// The page size a template names on its "layout" line; nothing when the file
// cannot be read or names no usable size.
std::optional<QSize> templatePageSize(const QString& path)
{
    auto bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    try {
        for (const QString& line : lineXmlLines(*bytes)) {
            // The first "layout" line decides: if its width or height is missing or not above 0,
            // later lines are not tried.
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

}  // namespace

QString layoutsFolder(const PageContext& ctx, const QString& sub)
{
    return cleanPath(ctx.program.dataFolder + QStringLiteral("/layouts/") + sub);
}

void placePage(EditorContext& ctx, EditorWindow& window, int widthMm, int heightMm)
{
    ctx.page.layoutWidthMm = static_cast<qint16>(widthMm);
    ctx.page.layoutHeightMm = static_cast<qint16>(heightMm);
    // Scale, paper and shadow come from one fit and must be set together, or items placed by the
    // scale would not match the paper.
    const PageFit fit = fitPageToScreen(window.pageRoom(), ctx.program.screenWidthPx, ctx.program.screenHeightPx,
                                        widthMm, heightMm, EditorWindow::kToolsPanelWidth, EditorWindow::kToolbarHeight);
    ctx.page.pageScale = fit.pageScale;
    window.setPaperRect(fit.paper);
    window.setShadowRect(fit.shadow);
}

bool loadTemplatePage(EditorContext& ctx, EditorWindow& window, const QString& path)
{
    const auto size = templatePageSize(path);
    if (!size) {
        window.hide();
        showLayoutProblem(ctx);
        return false;
    }
    // Recorded only after the size is known, so a template that fails leaves the earlier path in
    // place.
    ctx.program.layoutPath = cleanPath(path);
    fitPaperToWindow(ctx, window, size->width(), size->height());
    return true;
}

void showLayoutProblem(EditorContext& ctx)
{
    // The message comes with the normal pointer, and the start screen after it.
    ctx.sys.setBusyPointer(false);
    showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kLayoutProblemMessage)));
    // Without program actions there is no start screen to go to, and the message stands alone.
    if (ctx.actions)
        ctx.actions->showStartScreen();
}

}  // namespace quilla

#include "app/entry_points.h"

#include "files/document_files.h"
#include "printing/print_entry.h"
#include "app/app_context.h"
#include "editor/editor_window.h"
#include "shell/modal_dialogs.h"
#include "shell/options_window.h"
#include "shell/picture_image.h"
#include "shell/start_screen.h"

namespace quilla {

namespace {

bool savesThroughOwnBrowser(int kind) { return kind >= kindSimple && kind <= kindPostcard; }

}  // namespace

void saveDocument(AppContext& ctx)
{
    if (savesThroughOwnBrowser(ctx.program.docKind))
        classicSave(ctx);
    else
        askSave(ctx);
}

void openDocument(AppContext& ctx)
{
    // By the kind of the document open now, not of the one that will be opened.
    if (savesThroughOwnBrowser(ctx.program.docKind))
        classicOpen(ctx);
    else
        openWithDialog(ctx);
}

void printDocument(AppContext& ctx)
{
    ctx.program.dialogResult.clear();
    if (!fillPrinterCombo(ctx)) {
        showNoPrinters(ctx);
        return;
    }
    showPrintDialog(ctx);
    if (ctx.program.dialogResult == QStringLiteral("Yes"))
        printByKind(ctx);
}

void printByKind(AppContext& ctx)
{
    // The print routines of each kind come with printing; nothing is printed yet.
    Q_UNUSED(ctx);
}

void showStartScreen(AppContext& ctx)
{
    // Each showing loads the start screen afresh.
    ctx.forms.unload<splashNew>();
    splashNew& screen = ctx.forms.get<splashNew>([&ctx] { return new splashNew(ctx); });
    QPointer<splashNew> shown(&screen);
    QString noAnswer;
    ctx.dialogs.runModal(screen, noAnswer);
    if (shown && ctx.forms.find<splashNew>() == shown.data())
        ctx.forms.unload<splashNew>();
}

void arrangeTitleBar(AppContext& ctx, EditorForm& window)
{
    const int width = ctx.program.screenWidthPx;
    window.MaxToolbar->resize(width, window.MaxToolbar->height());
    window.MaxTopSmoother->resize(width, window.MaxTopSmoother->height());
    window.ExitBut->move(width - window.ExitBut->width() - 4, window.ExitBut->y());
    window.MinBut->move(width - window.ExitBut->width() - 4 - window.MinBut->width() - 4, window.MinBut->y());
}

int countVisiblePicBoxes(const EditorForm& window)
{
    int count = 0;
    for (const QWidget* box : window.PicBox)
        count += box && !box->isHidden();
    return count;
}

void showOptionsDialog(AppContext& ctx) { runOptionsDialog(ctx); }

}  // namespace quilla

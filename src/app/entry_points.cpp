#include "app/entry_points.h"

#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/startup.h"
#include "editor/editor_window.h"
#include "editor/whiteboard_aids.h"
#include "files/document_files.h"
#include "files/page_document.h"
#include "kinds/document_kind_family.h"
#include "printing/print_dialog.h"
#include "printing/print_surface.h"
#include "shell/modal_dialogs.h"
#include "shell/options_window.h"
#include "shell/picture_image.h"
#include "shell/start_screen.h"

#include <memory>
#include <utility>

namespace quilla {

namespace {

bool savesThroughOwnBrowser(const AppContext& ctx)
{
    const auto kind = static_cast<DocumentKind>(ctx.program.documentKind);
    return documentKindFamily(kind).savesThroughOwnBrowser(kind);
}

}  // namespace

void saveDocument(AppContext& ctx)
{
    if (savesThroughOwnBrowser(ctx))
        saveWithFileBrowser(ctx);
    else
        saveWithDialog(ctx);
}

void openDocument(AppContext& ctx)
{
    // By the kind of the document open now, not of the one that will be opened.
    if (savesThroughOwnBrowser(ctx))
        openWithFileBrowser(ctx);
    else
        openWithDialog(ctx);
}

bool openDocumentFile(AppContext& ctx, const QString& path)
{
    const auto failed = [&ctx](const QString& problem) {
        ctx.sys.setBusyPointer(false);
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kOpenFailedMessage)) + QStringLiteral(" [DoOpenFile] ")
                          + problem);
        return false;
    };
    ctx.sys.setBusyPointer(true);
    CheckedDocument document = checkDocumentFile(ctx, path);
    if (!document)
        return failed(document.problem);
    // The file can be opened: unsaved work is offered for saving before
    // anything changes. Closing the offer, or a save that did not happen,
    // keeps the work on screen and leaves the file unopened.
    ctx.sys.setBusyPointer(false);
    const DialogAnswer offer = offerSave(ctx);
    if (!mayLeaveWork(offer))
        return false;
    ctx.sys.setBusyPointer(true);
    // The work may have been saved over the very file chosen: what opens is
    // the file as it is now.
    if (offer == DialogAnswer::Yes) {
        document = checkDocumentFile(ctx, path);
        if (!document)
            return failed(document.problem);
    }
    resetDocumentState(ctx);
    ctx.program.ignoreMouseUntilDown = true;
    ctx.program.documentKind = static_cast<qint16>(document.kind);
    QString problem;
    const bool opened = openCheckedDocument(ctx, document, &problem);
    if (EditorWindow* window = currentEditor(ctx))
        window->whiteboardAids->bringToFront();
    if (!opened)
        return failed(problem);
    ctx.files.documentFilePath = path;
    ctx.sys.setBusyPointer(false);
    return true;
}

void printDocument(AppContext& ctx)
{
    // The dialog shows at once; it finds the printers (or that there is none)
    // while it is up.
    const auto kind = static_cast<DocumentKind>(ctx.program.documentKind);
    if (showPrintDialog(ctx, documentKindFamily(kind).printsSeveralCopies(kind)) == DialogAnswer::Yes)
        printByKind(ctx);
}

void printByKind(AppContext& ctx)
{
    const auto kind = static_cast<DocumentKind>(ctx.program.documentKind);
    const DocumentKindFamily& family = documentKindFamily(kind);
    EditorWindow* window = currentEditor(ctx);
    if (!window)
        return;
    PrinterSurface printer(PrintDestination::Printer, ctx.print.printerName);
    // The print button rests only after a print that worked.
    if (family.print(ctx, kind, printer))
        afterPrint(ctx, *window);
}

void showStartScreen(AppContext& ctx, const std::function<void()>& whenShown)
{
    // Each showing loads the start screen afresh.
    ctx.forms.unload<StartScreen>();
    StartScreen& screen = ctx.forms.get<StartScreen>([&ctx] { return new StartScreen(ctx); });
    if (whenShown) {
        auto pending = std::make_shared<std::function<void()>>(whenShown);
        const auto once = [pending] {
            if (const std::function<void()> run = std::exchange(*pending, nullptr))
                run();
        };
        QObject::connect(&screen, &StartScreen::shown, &screen, once);
        QObject::connect(&screen, &QDialog::finished, &screen, once);
    }
    QPointer<StartScreen> shown(&screen);
    ctx.dialogs.runModal(screen);
    if (shown && ctx.forms.find<StartScreen>() == shown.data())
        ctx.forms.unload<StartScreen>();
}



void showOptionsDialog(AppContext& ctx) { runOptionsDialog(ctx); }

}  // namespace quilla

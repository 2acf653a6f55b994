#include "files/document_files.h"

#include "editor/editor_context.h"
#include "common/misc.h"
#include "files/page_document.h"
#include "files/own_file_browser.h"
#include "files/page_export.h"
#include "shell/modal_dialogs.h"
#include "shell/program_actions.h"

#include <QFileInfo>
#include <optional>

namespace quilla {

namespace {

// The document type of the standard dialogs.
QString documentFilter(EditorContext& ctx)
{
    return ctx.lang.translate(QStringLiteral("Quillora Files")) + QStringLiteral(" (*.qwp)");
}

// The own file browser readied for mode over the work folder and shown; its
// answer, or nothing when the work folder is not there (the name box is
// emptied then, and the caller says so).
std::optional<BrowserAnswer> runFileBrowser(EditorContext& ctx, OwnFileBrowser::Mode mode,
                                            OwnFileBrowser::NameBox nameBox)
{
    const QString folder = ctx.program.workFolder;
    if (!QFileInfo(folder).isDir()) {
        if (OwnFileBrowser* browser = ctx.forms.find<OwnFileBrowser>())
            browser->setNameText(QString());
        return std::nullopt;
    }
    OwnFileBrowser& browser = ownFileBrowser(ctx);
    browser.prepare(mode, folder, nameBox);
    browser.refreshFilePage();
    return showOwnFileBrowser(ctx);
}

}  // namespace

void saveWithFileBrowser(EditorContext& ctx)
{
    const std::optional<BrowserAnswer> answer =
        runFileBrowser(ctx, OwnFileBrowser::Mode::Save, OwnFileBrowser::NameBox::Keep);
    if (!answer) {
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kBrowserSaveFailedMessage)) + QStringLiteral("\n(")
                          + QStringLiteral("the work folder is not there: ") + ctx.program.workFolder + QStringLiteral(")"));
        return;
    }
    if (*answer == BrowserAnswer::More) {
        saveWithDialog(ctx);
        return;
    }
    // The name box keeps its text for the next time, whatever the answer.
    OwnFileBrowser& browser = ownFileBrowser(ctx);
    if (*answer != BrowserAnswer::Yes || browser.nameText().isEmpty())
        return;
    // A document listed under that name is replaced (safely) under its own file name.
    const QString path = browser.chosenPath();
    ctx.files.currentFilePath = path;
    saveDocumentTo(ctx, path);
}

void openWithFileBrowser(EditorContext& ctx)
{
    const std::optional<BrowserAnswer> answer =
        runFileBrowser(ctx, OwnFileBrowser::Mode::Open, OwnFileBrowser::NameBox::Clear);
    if (!answer) {
        ctx.dialogs.standardMessage(ctx.lang.translate(QString::fromLatin1(kBrowserOpenFailedMessage)));
        return;
    }
    if (*answer == BrowserAnswer::More) {
        openWithDialog(ctx);
        return;
    }
    OwnFileBrowser& browser = ownFileBrowser(ctx);
    if (*answer != BrowserAnswer::Yes || browser.nameText().isEmpty()) {
        browser.setNameText(QString());
        return;
    }
    // The exact file listed, whatever the case of its extension.
    openDocumentAt(ctx, browser.chosenPath());
    ctx.files.currentFilePath.clear();
}

SaveOutcome saveWithDialog(EditorContext& ctx)
{
    const bool withPng = canExportPng(ctx.program.documentKind);
    QStringList filters{documentFilter(ctx)};
    if (withPng)
        filters << QStringLiteral("PNG file (*.png)");
    const QString name = fileTitle(ctx.files.currentFilePath);
    const DialogService::FileChoice choice = ctx.dialogs.saveFileName(
        QStringLiteral("CDsave"), ctx.lang.translate(QStringLiteral("Save Work")), ctx.files.lastFolder, name, filters);
    ctx.program.ignoreMouseUntilDown = true;
    if (choice.path.isEmpty())
        return SaveOutcome::Cancelled;
    const bool png = withPng && choice.filterIndex == 2;
    QString path = choice.path;
    // A name without an extension gets the one of its type, so the file
    // shows in the program's own lists and in the desktop's.
    if (QFileInfo(path).suffix().isEmpty())
        path += png ? QStringLiteral(".png") : QStringLiteral(".qwp");
    ctx.files.lastFolder = folderOf(path);
    ctx.files.currentFilePath = path;
    if (png) {
        savePageAsPng(ctx, path);
        // A picture of the page is not the document: the work is not saved by it.
        return SaveOutcome::Cancelled;
    }
    return saveDocumentTo(ctx, path);
}

void openWithDialog(EditorContext& ctx)
{
    const QString path = ctx.dialogs.openFileName(QStringLiteral("CDopen"), ctx.lang.translate(QStringLiteral("Open Work")),
                                                  ctx.files.lastFolder, documentFilter(ctx));
    ctx.program.ignoreMouseUntilDown = true;
    if (path.isEmpty())
        return;
    ctx.files.lastFolder = folderOf(path);
    openDocumentAt(ctx, path);
    ctx.files.currentFilePath.clear();
}

bool openDocumentAt(EditorContext& ctx, const QString& path)
{
    return ctx.actions && ctx.actions->openDocumentFile(path);
}

SaveOutcome saveDocumentTo(EditorContext& ctx, const QString& path)
{
    // The hourglass while the file is written; the messages come with the normal pointer.
    ctx.sys.setBusyPointer(true);
    QList<PackageMember> members;
    try {
        members = currentDocumentMembers(ctx);
    } catch (const std::exception& e) {
        ctx.sys.setBusyPointer(false);
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kSaveFailedMessage)) + QStringLiteral(" [DoSaveFile] ")
                          + QString::fromLocal8Bit(e.what()));
        return SaveOutcome::Failed;
    }
    const PackageWriteResult written = writePackage(path, members);
    if (!written) {
        ctx.sys.setBusyPointer(false);
        ctx.dialogs.standardMessage(ctx.lang.translate(QString::fromLatin1(kSaveHereFailedMessage))
                                    + QStringLiteral("\n\n[DoSaveFilesInZip]\n\n( ") + written.problem + QStringLiteral(" )"));
        return SaveOutcome::Failed;
    }
    ctx.sys.setBusyPointer(false);
    ctx.program.markSaved();
    return SaveOutcome::Saved;
}

}  // namespace quilla

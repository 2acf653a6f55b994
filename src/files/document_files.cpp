#include "files/document_files.h"

#include "common/misc.h"
#include "files/kind_files.h"
#include "files/own_file_browser.h"
#include "files/page_document.h"
#include "files/page_export.h"
#include "files/save_offer.h"
#include "shell/modal_dialogs.h"
#include "shell/program_actions.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace quilla {

namespace {

// The document type of the standard dialogs.
QString documentFilter(FilesContext& ctx)
{
    return ctx.lang.translate(QStringLiteral("Quillora Files")) + QStringLiteral(" (*.qwp)");
}

// Whether the work folder is there. The user's documents folder, the work
// folder unless another was chosen, is made when it is missing; a folder
// chosen in the options that has gone is not made again.
bool workFolderReady(FilesContext& ctx)
{
    const QString folder = ctx.program.workFolder;
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    const QString documents = ctx.sys.documentsFolder();
    return !documents.isEmpty() && QDir::cleanPath(folder) == QDir::cleanPath(documents) && QDir().mkpath(folder);
}

// The folder the standard dialogs start in: the folder of the last file
// chosen, else the work folder (made when it is the documents folder).
QString dialogFolder(FilesContext& ctx)
{
    const bool workReady = workFolderReady(ctx);
    if (QFileInfo(ctx.files.lastFolder).isDir())
        return ctx.files.lastFolder;
    return workReady ? ctx.program.workFolder : ctx.files.lastFolder;
}

// The own file browser readied for mode over the work folder and shown; its
// answer, or nothing when the work folder is not there (the name box is
// emptied then, and the caller says so). Saving starts from the name of the
// document's own file, opening from an empty name.
std::optional<BrowserAnswer> runFileBrowser(FilesContext& ctx, OwnFileBrowser::Mode mode)
{
    const QString folder = ctx.program.workFolder;
    if (!workFolderReady(ctx)) {
        if (OwnFileBrowser* browser = ctx.forms.find<OwnFileBrowser>())
            browser->setNameText(QString());
        return std::nullopt;
    }
    OwnFileBrowser& browser = ownFileBrowser(ctx);
    if (ctx.kindFiles)
        browser.setKindPreviews(ctx, *ctx.kindFiles);
    browser.prepare(mode, folder, OwnFileBrowser::NameBox::Clear);
    browser.refreshFilePage();
    browser.startWithName(mode == OwnFileBrowser::Mode::Save ? fileTitle(ctx.files.documentFilePath) : QString());
    return showOwnFileBrowser(ctx);
}

bool isSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QString savedFileName(const QString& typed, bool png)
{
    const QString suffix = QFileInfo(typed).suffix();
    if (!png)
        return suffix.isEmpty() ? typed + QStringLiteral(".qwp") : typed;
    if (suffix.compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0)
        return typed;
    // A picture never goes into a file named as a document.
    if (suffix.compare(QStringLiteral("qwp"), Qt::CaseInsensitive) == 0)
        return typed.left(typed.size() - suffix.size()) + QStringLiteral("png");
    return typed + QStringLiteral(".png");
}

void saveWithFileBrowser(FilesContext& ctx)
{
    const std::optional<BrowserAnswer> answer =
        runFileBrowser(ctx, OwnFileBrowser::Mode::Save);
    if (!answer) {
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kBrowserSaveFailedMessage)) + QStringLiteral("\n(")
                          + QStringLiteral("the work folder is not there: ") + ctx.program.workFolder + QStringLiteral(")"));
        return;
    }
    if (*answer == BrowserAnswer::More) {
        saveWithDialog(ctx);
        return;
    }
    OwnFileBrowser& browser = ownFileBrowser(ctx);
    if (*answer != BrowserAnswer::Yes || browser.nameText().isEmpty())
        return;
    // Saving the document in hand again under its own name asks nothing; a
    // name that belongs to another document asks first, and No keeps both.
    const QString path = browser.chosenPath();
    if (QFileInfo::exists(path) && !isSameFile(path, ctx.files.documentFilePath)
        && showDialogOnce<ReplaceQuestion>(ctx) != DialogAnswer::Yes)
        return;
    if (saveDocumentTo(ctx, path) == SaveOutcome::Saved)
        ctx.files.currentFilePath = path;
}

void openWithFileBrowser(FilesContext& ctx)
{
    const std::optional<BrowserAnswer> answer =
        runFileBrowser(ctx, OwnFileBrowser::Mode::Open);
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
    // The exact file listed, whatever the case of its extension. An opened
    // document has no current path; one that did not open leaves the
    // document in hand as it was, its path too.
    if (openDocumentAt(ctx, browser.chosenPath()))
        ctx.files.currentFilePath.clear();
}

SaveOutcome saveWithDialog(FilesContext& ctx)
{
    const auto kind = static_cast<DocumentKind>(ctx.program.documentKind);
    const bool withPng = ctx.filesOf(kind).exportsPng(kind);
    QStringList filters{documentFilter(ctx)};
    if (withPng)
        filters << QStringLiteral("PNG file (*.png)");
    const QString name = fileTitle(ctx.files.currentFilePath);
    const DialogService::FileChoice choice = ctx.dialogs.saveFileName(
        QStringLiteral("CDsave"), ctx.lang.translate(QStringLiteral("Save Work")), dialogFolder(ctx), name, filters);
    ctx.program.ignoreMouseUntilDown = true;
    if (choice.path.isEmpty())
        return SaveOutcome::Cancelled;
    const bool png = withPng && choice.filterIndex == 2;
    const QString path = savedFileName(choice.path, png);
    // The dialog asked about replacing the name it gave; a name changed since
    // is asked about here, so no file is replaced without a question.
    if (path != choice.path && QFileInfo::exists(path)
        && ctx.dialogs.standardQuestion(QStringLiteral("CDsaveReplace"),
                                        QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                            .arg(fileNameOf(path)))
               != DialogAnswer::Yes)
        return SaveOutcome::Cancelled;
    ctx.files.lastFolder = folderOf(path);
    if (png) {
        if (savePageAsPng(ctx, path))
            ctx.files.currentFilePath = path;
        // A picture of the page is not the document: the work is not saved by it.
        return SaveOutcome::Cancelled;
    }
    // The file becomes the document's only once it is written.
    const SaveOutcome outcome = saveDocumentTo(ctx, path);
    if (outcome == SaveOutcome::Saved)
        ctx.files.currentFilePath = path;
    return outcome;
}

void openWithDialog(FilesContext& ctx)
{
    const QString path = ctx.dialogs.openFileName(QStringLiteral("CDopen"), ctx.lang.translate(QStringLiteral("Open Work")),
                                                  dialogFolder(ctx), documentFilter(ctx));
    ctx.program.ignoreMouseUntilDown = true;
    if (path.isEmpty())
        return;
    ctx.files.lastFolder = folderOf(path);
    if (openDocumentAt(ctx, path))
        ctx.files.currentFilePath.clear();
}

bool openDocumentAt(FilesContext& ctx, const QString& path)
{
    return ctx.actions && ctx.actions->openDocumentFile(path);
}

SaveOutcome saveDocumentTo(FilesContext& ctx, const QString& path)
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
    ctx.files.documentFilePath = path;
    return SaveOutcome::Saved;
}

}  // namespace quilla

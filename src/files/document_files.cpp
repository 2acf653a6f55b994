#include "files/document_files.h"

#include "editor/editor_context.h"
#include "files/page_document.h"
#include "shell/modal_dialogs.h"
#include "shell/program_actions.h"

namespace quilla {

namespace {

void notReady(EditorContext& ctx, const char* text) { showInfo(ctx, ctx.lang.translate(QString::fromLatin1(text))); }

}  // namespace

void saveWithFileBrowser(EditorContext& ctx) { notReady(ctx, "Sorry. Saving with Quillora's file browser is not ready yet."); }

void openWithFileBrowser(EditorContext& ctx) { notReady(ctx, "Sorry. Opening with Quillora's file browser is not ready yet."); }

SaveOutcome saveWithDialog(EditorContext& ctx)
{
    notReady(ctx, "Sorry. The Save Work window is not ready yet.");
    return SaveOutcome::Failed;
}

void openWithDialog(EditorContext& ctx) { notReady(ctx, "Sorry. The Open Work window is not ready yet."); }

bool openDocumentAt(EditorContext& ctx, const QString& path)
{
    return ctx.actions && ctx.actions->openDocumentFile(path);
}

SaveOutcome saveDocumentTo(EditorContext& ctx, const QString& path)
{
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
    ctx.program.markSaved();
    return SaveOutcome::Saved;
}

}  // namespace quilla

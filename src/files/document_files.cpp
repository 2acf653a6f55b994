#include "files/document_files.h"

#include "editor/editor_context.h"
#include "shell/modal_dialogs.h"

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
    Q_UNUSED(path);
    notReady(ctx, "Sorry. Opening documents is not ready yet.");
    return false;
}

}  // namespace quilla

/*
 * Replaces the document on screen with an empty one of the asked kind, and tells whether an editor
 * window is visible. The kind stored in ctx.program ties the steps together: the reset unloads the
 * window of the kind still stored there, then the new kind is stored, then its set-up runs on the
 * cleared state. The reset itself leaves the stored kind as it was.
 */
#include "app/dispatch.h"

#include "app/app_context.h"
#include "app/editors.h"
#include "app/entry_points.h"
#include "editor/editor_window.h"
#include "editor/whiteboard_aids.h"
#include "kinds/document_kind_family.h"

namespace quilla {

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
    const auto documentKind = static_cast<DocumentKind>(kind);
    // Not before the reset: with the new kind stored early, the old document's window would stay
    // loaded whenever the two kinds use different editors.
    ctx.program.documentKind = documentKind;
    documentKindFamily(documentKind).setUp(ctx, documentKind);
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
    // No box of the next page paints with the mirrors of a box of this one.
    ctx.page.symmetryTypes.fill(0);
    ctx.page.rotationCounts.fill(0);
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
    // A kind with no editor has nothing to unload.
    if (auto which = editorForKind(ctx.program.documentKind))
        unloadEditor(ctx, *which);
}

bool anyEditorVisible(AppContext& ctx)
{
    ctx.sys.setBusyPointer(true);
    bool shown = false;
    for (EditorType which : kAllEditorTypes) {
        // A window that is not loaded counts as not shown; asking does not load it.
        if (EditorWindow* window = findEditor(ctx, which); window && window->isVisible())
            shown = true;
    }
    ctx.sys.setBusyPointer(false);
    return shown;
}

}  // namespace quilla

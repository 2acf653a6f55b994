// Recording undo steps from an editor's page, and Undo and Redo walking the
// store and putting each step's record back on the window.
#pragma once

#include "page_items/undo_store.h"

namespace quilla {

struct EditorContext;
class EditorWindow;

// Records the current object's state: kind is the kind of step and object the
// control whose state is kept (picture box, text box, rich-text box, handle,
// or a free item). The window's Undo and Redo buttons follow.
void recordUndoStep(EditorContext& ctx, EditorWindow& window, UndoKind kind, QWidget* object);
// Records a picture that is not a widget's (the border tile's).
void recordUndoPicture(EditorContext& ctx, EditorWindow& window, UndoKind kind, qint16 objIndex, const QImage& picture);
// The picture's newest step takes what the picture shows now: the particles
// of a stroke go on drawing after its step was recorded at the release.
void bringPictureStepUpToDate(EditorContext& ctx, UndoKind kind, int objectIndex, QWidget& picture);
void updateUndoButtons(EditorContext& ctx, EditorWindow& window);
// The kind of step that keeps what picture shows on window: the border
// tile's own, the Anywhere page's own for its painting (the only kind
// that page's walk puts back), else an ordinary picture box's.
UndoKind pictureStepKind(const EditorWindow& window, const QWidget& picture);
// The store sized for the picture box that has just become current.
void sizeUndoForPictureBox(EditorContext& ctx, const QWidget& pictureBox);

// Undo and Redo on a window: the step counter moves by one and the record of
// the new step is put back on the window, when the window takes steps of its kind.
void undoOnWindow(EditorContext& ctx, EditorWindow& window);
void redoOnWindow(EditorContext& ctx, EditorWindow& window);
// The same on the general editor, and on the editor of the document's kind.
void undoGeneralEditor(EditorContext& ctx);
void redoGeneralEditor(EditorContext& ctx);
void undoOtherEditor(EditorContext& ctx);
void redoOtherEditor(EditorContext& ctx);

}  // namespace quilla

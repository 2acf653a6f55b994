// Recording undo steps from an editor's page, and Undo and Redo walking the
// store and putting each step's record back on the window.
#pragma once

#include "page_items/undo_store.h"

namespace quilla {

struct EditorContext;
class EditorWindow;
class PictureBox;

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
// tile's own, else an ordinary picture box's (a window whose pictures keep
// steps of their own kind says so through EditorWindow::recordPictureStep).
UndoKind pictureStepKind(const EditorWindow& window, const QWidget& picture);
// The store sized for the picture box that has just become current.
void sizeUndoForPictureBox(EditorContext& ctx, const QWidget& pictureBox);

// One kind of undoable change: how its record goes back on a window. Each
// window lists the changes it puts back (EditorWindow's constructor); the
// editors share the picture, border tile, text, rich text and handle
// changes, and a kind keeps its own steps' changes in its folder.
class UndoChange {
public:
    virtual ~UndoChange() = default;
    // Puts the record s of the step a walk has reached back on window.
    virtual void putBack(EditorContext& ctx, EditorWindow& window, const UndoStep& s, bool redo) const = 0;
    // Called as an Undo leaves the step s, before the step below is put back.
    virtual void leave(EditorContext& ctx, EditorWindow& window, const UndoStep& s) const
    {
        Q_UNUSED(ctx);
        Q_UNUSED(window);
        Q_UNUSED(s);
    }
};

// The change every editor shares for steps of kind: Picture, BorderTile,
// Text, RichText or Handle (std::logic_error for any other).
const UndoChange& sharedUndoChange(UndoKind kind);

// A picture put back into box (none: nothing happens).
void putPictureBack(PictureBox* box, const QImage& picture);

// Undo and Redo on a window: the step counter moves by one and the record of
// the new step is put back on the window, when the window takes steps of its kind.
void undoOnWindow(EditorContext& ctx, EditorWindow& window);
void redoOnWindow(EditorContext& ctx, EditorWindow& window);
// The same on the editor of the document's kind.
void undoOtherEditor(EditorContext& ctx);
void redoOtherEditor(EditorContext& ctx);

}  // namespace quilla

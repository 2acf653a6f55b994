/*
 * Copies the state of a page object into an undo record, and puts such records back as Undo and
 * Redo move the store's step counter. Recording reads the widget into an UndoStep whose filled
 * fields depend on its kind, hands it to the store and refreshes the buttons. Walking moves the
 * counter, finds the record at the new step and lets the window's change object for that kind
 * apply it. A record therefore holds the state at its own step, not a difference from the step
 * before. The store in the context and the current object index are shared by both halves.
 */
#include "editor/undo_steps.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/editor_window.h"
#include "page_items/drag_handles.h"
#include "page_items/item_frames.h"
#include "page_items/page_items.h"
#include "page_items/page_widgets.h"
#include "shell/draw_helpers.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace quilla {

namespace {

// A picture box gives its own image cut to the box's size, a picture image its pixmap, and other
// widgets are rendered by grab, so they are kept as they look on screen. The last two become
// RGB32, which has no alpha channel.
QImage picturePixels(QWidget* object)
{
    if (auto* box = qobject_cast<PictureBox*>(object))
        return box->image().copy(0, 0, box->width(), box->height());
    if (auto* image = qobject_cast<PictureImage*>(object))
        return image->picture().toImage().convertToFormat(QImage::Format_RGB32);
    return object->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Gives an empty string for a widget that is none of these three edit types.
QString plainTextOf(QWidget* object)
{
    if (auto* edit = qobject_cast<QTextEdit*>(object))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(object))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return edit->text();
    return QString();
}

}  // namespace

void recordUndoPicture(EditorContext& ctx, EditorWindow& window, UndoKind kind, qint16 objIndex, const QImage& picture)
{
    UndoStep entry;
    entry.kind = kind;
    entry.objectIndex = objIndex;
    // QImage shares its pixels between copies; the deep copy gives the record pixels of its own.
    entry.picture = picture.copy();
    ctx.undo.record(std::move(entry));
    updateUndoButtons(ctx, window);
}

void recordUndoStep(EditorContext& ctx, EditorWindow& window, UndoKind kind, QWidget* object)
{
    UndoStep entry;
    entry.kind = kind;
    // The index comes from the page, not from object, so object must already be the current one
    // when a step is recorded.
    entry.objectIndex = ctx.page.currentIndex;
    // These two kinds carry -1 whichever object is current.
    if (kind == UndoKind::BorderTile || kind == UndoKind::AnywherePage)
        entry.objectIndex = -1;
    if (kind == UndoKind::Picture || kind == UndoKind::BorderTile || kind == UndoKind::AnywherePage) {
        // Returning here, as in the branches below, leaves the store and the buttons untouched, so
        // no half-filled step is recorded.
        if (!object)
            return;
        entry.picture = picturePixels(object);
    } else if (kind == UndoKind::Text) {
        if (!object)
            return;
        entry.text = plainTextOf(object);
        const FontSettings font = fontSettingsOf(*object);
        entry.fontName = font.name;
        entry.fontSize = static_cast<float>(font.size);
        entry.fontBold = font.bold;
        entry.fontItalic = font.italic;
        entry.fontUnderline = font.underline;
        entry.textColour = font.colour;
    } else if (kind == UndoKind::RichText) {
        auto* rich = qobject_cast<QTextEdit*>(object);
        if (!rich)
            return;
        entry.text = rich->toHtml();
    } else if (kind == UndoKind::Handle) {
        if (!object)
            return;
        // Only the top is kept, because restoreHandle leaves the handle's horizontal position
        // alone.
        entry.top = static_cast<qint16>(object->y());
    } else if (kind == UndoKind::PicturePlacement || kind == UndoKind::RichTextPlacement) {
        if (!object)
            return;
        entry.left = static_cast<qint16>(object->x());
        entry.top = static_cast<qint16>(object->y());
        entry.width = static_cast<qint16>(object->width());
        entry.height = static_cast<qint16>(object->height());
    } else if (isThrowAway(kind)) {
        // The record needs both content and geometry here. A picture box keeps its pixels and puts
        // its import tag in the text field, a rich text keeps its HTML there, and another widget
        // leaves only its position and size.
        if (!object)
            return;
        if (auto* box = qobject_cast<PictureBox*>(object)) {
            entry.picture = picturePixels(object);
            entry.text = box->importTag;
        } else if (auto* rich = qobject_cast<QTextEdit*>(object)) {
            entry.text = rich->toHtml();
        }
        entry.left = static_cast<qint16>(object->x());
        entry.top = static_cast<qint16>(object->y());
        entry.width = static_cast<qint16>(object->width());
        entry.height = static_cast<qint16>(object->height());
    }
    ctx.undo.record(std::move(entry));
    updateUndoButtons(ctx, window);
}

// Overwrites the picture inside the existing record, so the counter does not move and no step is
// added; without a matching step nothing happens. The index must be the one the step was recorded
// under, which is -1 for a border tile step made by recordUndoStep.
void bringPictureStepUpToDate(EditorContext& ctx, UndoKind kind, int objectIndex, QWidget& picture)
{
    if (UndoStep* step = ctx.undo.newestStepOf(kind, objectIndex))
        step->picture = picturePixels(&picture);
}

// Compares addresses, so only the window's own border tile widget counts as the tile.
UndoKind pictureStepKind(const EditorWindow& window, const QWidget& picture)
{
    return &picture == window.borderTile ? UndoKind::BorderTile : UndoKind::Picture;
}

void updateUndoButtons(EditorContext& ctx, EditorWindow& window)
{
    window.undoButton->setVisible(ctx.undo.undoVisible());
    window.redoButton->setVisible(ctx.undo.redoVisible());
}

void sizeUndoForPictureBox(EditorContext& ctx, const QWidget& pictureBox)
{
    ctx.undo.resetUndo(UndoStore::sizeForPicture(
        pictureBox.size(), QSize(ctx.program.screenWidthPx, ctx.program.screenHeightPx)));
}

void putPictureBack(PictureBox* box, const QImage& picture)
{
    if (box)
        box->setImage(picture);
}

namespace {

// A template because it serves both text and rich-text boxes. Moving without keeping the anchor
// also drops a selection.
template <class T>
void caretToEnd(T& box)
{
    QTextCursor cursor = box.textCursor();
    cursor.movePosition(QTextCursor::End);
    box.setTextCursor(cursor);
}

void setPicture(PictureBox* box, const QImage& picture) { putPictureBack(box, picture); }

void restoreText(TextItem& box, const UndoStep& s)
{
    // The box takes back exactly what was recorded: its text is not fitted again.
    const QSignalBlocker quiet(box);
    box.setPlainText(s.text);
    applyFontSettings(box, s.font());
    // The record holds no alignment, so the box's present one is set again after the new text.
    box.setTextAlignment(box.textAlignment());
    caretToEnd(box);
}

void restoreRich(RichTextItem& box, const UndoStep& s, bool caretToTheEnd)
{
    box.setHtml(s.text);
    if (caretToTheEnd)
        caretToEnd(box);
}

// The boxes at the handle are resized by the distance it really moved, so its old position must be
// read before the move. A handle at 200 with a recorded top of 150 passes -50.
void restoreHandle(EditorContext& ctx, EditorWindow& window, const UndoStep& s)
{
    DragHandle* handle = itemAt(window.handles, s.objectIndex);
    if (!handle)
        return;
    const int old = handle->y();
    handle->move(handle->x(), s.top);
    placeHandleLines(ctx, window);
    resizeBoxesAtHandle(ctx, window, s.objectIndex, handle->y() - old);
}

// A picture box's picture. A window that frames its items shows the box again
// and frames it, so a picture put back is the one selected.
class PictureChange : public UndoChange {
public:
    void putBack(EditorContext&, EditorWindow& window, const UndoStep& s, bool) const override
    {
        PictureBox* box = itemAt(window.pictureBoxes, s.objectIndex);
        setPicture(box, s.picture);
        if (box && window.undoWalk().framesItemsPutBack) {
            box->show();
            framePictureBox(window, s.objectIndex);
        }
    }
};

class BorderTileChange : public UndoChange {
public:
    void putBack(EditorContext&, EditorWindow& window, const UndoStep& s, bool) const override
    {
        setPicture(window.borderTile, s.picture);
    }
};

class TextChange : public UndoChange {
public:
    void putBack(EditorContext&, EditorWindow& window, const UndoStep& s, bool) const override
    {
        if (TextItem* box = itemAt(window.textBoxes, s.objectIndex))
            restoreText(*box, s);
    }
};

// A rich text; the caret goes to its end, after a redo too unless the window
// keeps the caret where it is on a redo.
class RichTextChange : public UndoChange {
public:
    void putBack(EditorContext&, EditorWindow& window, const UndoStep& s, bool redo) const override
    {
        // An undo moves the caret to the end on every window; a redo does so only where
        // framesItemsPutBack is off.
        if (RichTextItem* box = itemAt(window.richTextBoxes, s.objectIndex))
            restoreRich(*box, s, !redo || !window.undoWalk().framesItemsPutBack);
    }
};

class HandleChange : public UndoChange {
public:
    void putBack(EditorContext& ctx, EditorWindow& window, const UndoStep& s, bool) const override
    {
        restoreHandle(ctx, window, s);
    }
};

}  // namespace

// The change objects hold no state, so one static instance of each serves every window and the
// returned reference stays valid.
const UndoChange& sharedUndoChange(UndoKind kind)
{
    static const PictureChange picture;
    static const BorderTileChange borderTile;
    static const TextChange text;
    static const RichTextChange richText;
    static const HandleChange handle;
    switch (kind) {
    case UndoKind::Picture: return picture;
    case UndoKind::BorderTile: return borderTile;
    case UndoKind::Text: return text;
    case UndoKind::RichText: return richText;
    case UndoKind::Handle: return handle;
    default: throw std::logic_error("a kind's own undo step is put back by its own change");
    }
}

namespace {

// Undo (direction -1) or Redo (+1) on window: the step counter moves and the
// record of the new step goes back on the window, when the window takes
// records of its kind.
void walk(EditorContext& ctx, EditorWindow& window, int direction)
{
    UndoStore& store = ctx.undo;
    const bool redo = direction > 0;
    const EditorWindow::UndoWalk style = window.undoWalk();
    // Looked up before the counter moves, since afterwards the step being left is no longer the
    // current one. A redo leaves no step in this sense, so it stays null.
    const UndoStep* undone = redo ? nullptr : store.find(store.currentStep);
    store.currentStep += direction;
    // With this set, an undo at step 1 takes the counter to 0 and back to 1, so the record of step
    // 1 is put back again.
    if (style.stopsAtFirstStep)
        store.currentStep = std::max<std::int32_t>(1, store.currentStep);
    window.prepareForUndoWalk();
    // Leaving comes before putting back, so the change of the undone step can clear up before the
    // lower record is applied.
    if (undone)
        if (const UndoChange* change = window.undoChangeOf(undone->kind))
            change->leave(ctx, window, *undone);
    // A step without a record, or of a kind the window has no change for, alters nothing on the
    // page, but the counter stays moved.
    if (const UndoStep* found = store.find(store.currentStep))
        if (const UndoChange* change = window.undoChangeOf(found->kind))
            change->putBack(ctx, window, *found, redo);
    updateUndoButtons(ctx, window);
}

// The direction drives the walk, while undo only picks the name shown in an error message, so
// callers must pass a matching pair. Exceptions from the walk end here as a message instead of
// reaching the caller.
void walkOn(EditorContext& ctx, EditorWindow* window, int direction, bool undo)
{
    if (!window)
        return;
    const EditorWindow::UndoWalk style = window->undoWalk();
    const char* name = undo ? style.undoName : style.redoName;
    try {
        walk(ctx, *window, direction);
    } catch (const std::exception& e) {
        showInfo(ctx, QString::fromLatin1(name) + QStringLiteral(" Error ") + QString::fromLocal8Bit(e.what()));
    }
}

// Gives null when the document's kind has no editor, which walkOn takes as nothing to do.
EditorWindow* documentWindow(EditorContext& ctx)
{
    const auto which = editorForKind(ctx.program.documentKind);
    return which ? ctx.editors->find(*which) : nullptr;
}

}  // namespace

void undoOnWindow(EditorContext& ctx, EditorWindow& window) { walkOn(ctx, &window, -1, true); }
void redoOnWindow(EditorContext& ctx, EditorWindow& window) { walkOn(ctx, &window, +1, false); }
void undoOtherEditor(EditorContext& ctx) { walkOn(ctx, documentWindow(ctx), -1, true); }
void redoOtherEditor(EditorContext& ctx) { walkOn(ctx, documentWindow(ctx), +1, false); }

}  // namespace quilla

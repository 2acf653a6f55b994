#include "editor/undo_steps.h"

#include "page_items/page_items.h"
#include "common/numbers.h"
#include "page_items/drag_handles.h"
#include "page_items/item_frames.h"
#include "page_items/page_widgets.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/editor_window.h"
#include "editor/my_layout_page.h"
#include "shell/draw_helpers.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <limits>

namespace quilla {

namespace {

QImage picturePixels(QWidget* object)
{
    if (auto* box = qobject_cast<PictureBox*>(object))
        return box->image().copy(0, 0, box->width(), box->height());
    if (auto* image = qobject_cast<PictureImage*>(object))
        return image->picture().toImage().convertToFormat(QImage::Format_RGB32);
    return object->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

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
    entry.picture = picture.copy();
    ctx.undo.record(std::move(entry));
    updateUndoButtons(ctx, window);
}

void recordUndoStep(EditorContext& ctx, EditorWindow& window, UndoKind kind, QWidget* object)
{
    UndoStep entry;
    entry.kind = kind;
    entry.objectIndex = ctx.page.currentIndex;
    if (kind == UndoKind::BorderTile || kind == UndoKind::FreePlacementPage)
        entry.objectIndex = -1;
    if (kind == UndoKind::Picture || kind == UndoKind::BorderTile || kind == UndoKind::FreePlacementPage) {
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
        entry.top = static_cast<qint16>(object->y());
    } else if (kind == UndoKind::PicturePlacement || kind == UndoKind::RichTextPlacement) {
        if (!object)
            return;
        entry.left = static_cast<qint16>(object->x());
        entry.top = static_cast<qint16>(object->y());
        entry.width = static_cast<qint16>(object->width());
        entry.height = static_cast<qint16>(object->height());
    } else if (isThrowAway(kind)) {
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

void bringPictureStepUpToDate(EditorContext& ctx, UndoKind kind, int objectIndex, QWidget& picture)
{
    if (UndoStep* step = ctx.undo.newestStepOf(kind, objectIndex))
        step->picture = picturePixels(&picture);
}

UndoKind pictureStepKind(const EditorWindow& window, const QWidget& picture)
{
    if (&picture == window.borderTile)
        return UndoKind::BorderTile;
    if (window.editorType() == EditorType::FreePlacement)
        return UndoKind::FreePlacementPage;
    return UndoKind::Picture;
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

namespace {

template <class T>
void caretToEnd(T& box)
{
    QTextCursor cursor = box.textCursor();
    cursor.movePosition(QTextCursor::End);
    box.setTextCursor(cursor);
}

void setPicture(PictureBox* box, const QImage& picture)
{
    if (box)
        box->setImage(picture);
}

void restoreText(TextItem& box, const UndoStep& s)
{
    // The box takes back exactly what was recorded: its text is not fitted again.
    const QSignalBlocker quiet(box);
    box.setPlainText(s.text);
    FontSettings font;
    font.name = s.fontName;
    font.size = s.fontSize;
    font.bold = s.fontBold;
    font.italic = s.fontItalic;
    font.underline = s.fontUnderline;
    font.colour = s.textColour;
    applyFontSettings(box, font);
    box.setTextAlignment(box.textAlignment());
    caretToEnd(box);
}

void restoreRich(RichTextItem& box, const UndoStep& s, bool caretToTheEnd)
{
    box.setHtml(s.text);
    if (caretToTheEnd)
        caretToEnd(box);
}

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

// The general editor's walk.
void walkGeneralEditor(EditorContext& ctx, int direction)
{
    UndoStore& store = ctx.undo;
    const bool redo = direction > 0;
    const UndoStep* undoneThrowAway = redo ? nullptr : store.find(store.currentStep);
    store.currentStep += direction;
    EditorWindow* window = ctx.editors->find(EditorType::General);
    if (!window)
        return;
    if (ctx.program.documentKind == kindMyLayout)
        window->prepareForUndoWalk();
    // Undo of a throw-away brings the object back whole before the step below is re-applied.
    if (undoneThrowAway && isThrowAway(undoneThrowAway->kind))
        restoreThrownAwayObject(*window, *undoneThrowAway);
    if (const UndoStep* found = store.find(store.currentStep)) {
        const UndoStep& s = *found;
        const int i = s.objectIndex;
        if (s.kind == UndoKind::BorderTile) {
            setPicture(window->borderTile, s.picture);
        } else if (s.kind == UndoKind::Picture) {
            if (PictureBox* box = itemAt(window->pictureBoxes, i)) {
                setPicture(box, s.picture);
                box->show();
                framePictureBox(*window, i);
            }
        } else if (s.kind == UndoKind::Text) {
            if (TextItem* box = itemAt(window->textBoxes, i))
                restoreText(*box, s);
        } else if (s.kind == UndoKind::RichText) {
            if (RichTextItem* box = itemAt(window->richTextBoxes, i))
                restoreRich(*box, s, !redo);
        } else if (s.kind == UndoKind::Handle) {
            restoreHandle(ctx, *window, s);
        } else if (s.kind == UndoKind::PicturePlacement) {
            if (PictureBox* box = itemAt(window->pictureBoxes, i)) {
                box->setGeometry(s.left, s.top, s.width, s.height);
                box->show();
                framePictureBox(*window, i);
            }
        } else if (s.kind == UndoKind::RichTextPlacement) {
            if (RichTextItem* box = itemAt(window->richTextBoxes, i)) {
                // Shown, as a picture box is: Redo past its addition's Undo brings it back.
                box->setGeometry(s.left, s.top, s.width, s.height);
                box->show();
                frameRichTextBox(*window, i);
            }
        } else if (s.kind == UndoKind::AddedPicture || s.kind == UndoKind::AddedRichText) {
            const bool picture = s.kind == UndoKind::AddedPicture;
            QWidget* item = picture ? static_cast<QWidget*>(itemAt(window->pictureBoxes, i))
                                    : static_cast<QWidget*>(itemAt(window->richTextBoxes, i));
            if (item) {
                // Undo takes the added item away; Redo brings it back with its frame.
                item->setVisible(redo);
                if (redo) {
                    if (picture)
                        framePictureBox(*window, i);
                    else
                        frameRichTextBox(*window, i);
                } else if (BorderFrame* frame = itemAt(picture ? window->pictureFrames : window->richTextFrames, i)) {
                    frame->hide();
                }
            }
        } else if (isThrowAway(s.kind)) {
            hideThrownAwayObject(ctx, *window, s);
        }
    }
    updateUndoButtons(ctx, *window);
}

// The kinds each other editor re-applies.
bool reapplies(EditorType which, UndoKind kind)
{
    switch (which) {
    case EditorType::Circle:
    case EditorType::ComicStrip: return kind == UndoKind::Picture;
    case EditorType::Table: return false;  // the table's cells come with their own undo
    case EditorType::Postcard: return kind == UndoKind::Picture || kind == UndoKind::Text;
    case EditorType::Leaflet:
        return kind == UndoKind::Picture || kind == UndoKind::BorderTile || kind == UndoKind::Text
               || kind == UndoKind::RichText || kind == UndoKind::Handle;
    case EditorType::FreePlacement: return kind == UndoKind::FreePlacementPage;
    case EditorType::Banner: return kind == UndoKind::BorderTile;
    case EditorType::General: return false;
    }
    return false;
}

void walkOtherEditor(EditorContext& ctx, int direction)
{
    UndoStore& store = ctx.undo;
    // Never below the first step: the postcard's Enter key walks back without a button.
    store.currentStep = std::max<std::int32_t>(1, store.currentStep + direction);
    const auto which = editorForKind(ctx.program.documentKind);
    if (!which || *which == EditorType::General)
        return;
    EditorWindow* window = ctx.editors->find(*which);
    if (!window)
        return;
    if (const UndoStep* found = store.find(store.currentStep); found && reapplies(*which, found->kind)) {
        const UndoStep& s = *found;
        const int i = s.objectIndex;
        if (s.kind == UndoKind::Picture) {
            setPicture(itemAt(window->pictureBoxes, i), s.picture);
        } else if (s.kind == UndoKind::FreePlacementPage) {
            setPicture(itemAt(window->pictureBoxes, 0), s.picture);
        } else if (s.kind == UndoKind::BorderTile) {
            setPicture(window->borderTile, s.picture);
        } else if (s.kind == UndoKind::Text) {
            if (TextItem* box = itemAt(window->textBoxes, i))
                restoreText(*box, s);
        } else if (s.kind == UndoKind::RichText) {
            if (RichTextItem* box = itemAt(window->richTextBoxes, i))
                restoreRich(*box, s, true);
        } else if (s.kind == UndoKind::Handle) {
            restoreHandle(ctx, *window, s);
        }
    }
    updateUndoButtons(ctx, *window);
}

template <class Walk>
void guarded(EditorContext& ctx, const char* name, Walk walk)
{
    try {
        walk();
    } catch (const std::exception& e) {
        showInfo(ctx, QString::fromLatin1(name) + QStringLiteral(" Error ") + QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace

void undoGeneralEditor(EditorContext& ctx) { guarded(ctx, "doUndoForm1", [&] { walkGeneralEditor(ctx, -1); }); }
void redoGeneralEditor(EditorContext& ctx) { guarded(ctx, "doRedoForm1", [&] { walkGeneralEditor(ctx, +1); }); }
void undoOtherEditor(EditorContext& ctx) { guarded(ctx, "doUndoOtherForm", [&] { walkOtherEditor(ctx, -1); }); }
void redoOtherEditor(EditorContext& ctx) { guarded(ctx, "doRedoOtherForm", [&] { walkOtherEditor(ctx, +1); }); }

}  // namespace quilla

#include "editor/undo_steps.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/editor_window.h"
#include "editor/my_layout_page.h"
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
#include <map>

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
    if (kind == UndoKind::BorderTile || kind == UndoKind::AnywherePage)
        entry.objectIndex = -1;
    if (kind == UndoKind::Picture || kind == UndoKind::BorderTile || kind == UndoKind::AnywherePage) {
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
    // A page that keeps its painting in steps of its own kind.
    if (window.putsBack(UndoKind::AnywherePage))
        return UndoKind::AnywherePage;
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

// One kind of undoable change: how its record is put back on a window.
class UndoChange {
public:
    virtual ~UndoChange() = default;
    virtual void putBack(EditorContext& ctx, EditorWindow& window, const UndoStep& s, bool redo) const = 0;
};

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

// The Anywhere page's painting, its one picture box.
class FreePageChange : public UndoChange {
public:
    void putBack(EditorContext&, EditorWindow& window, const UndoStep& s, bool) const override
    {
        setPicture(itemAt(window.pictureBoxes, 0), s.picture);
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

// Where a freely placed picture or rich-text box stood and how large it was.
class PlacementChange : public UndoChange {
public:
    explicit PlacementChange(bool picture) : picture_(picture) {}
    void putBack(EditorContext&, EditorWindow& window, const UndoStep& s, bool) const override
    {
        const int i = s.objectIndex;
        QWidget* box = item(window, i);
        if (!box)
            return;
        // Shown, so that a Redo past the Undo of its addition brings it back.
        box->setGeometry(s.left, s.top, s.width, s.height);
        box->show();
        if (picture_)
            framePictureBox(window, i);
        else
            frameRichTextBox(window, i);
    }

private:
    QWidget* item(EditorWindow& window, int i) const
    {
        return picture_ ? static_cast<QWidget*>(itemAt(window.pictureBoxes, i))
                        : static_cast<QWidget*>(itemAt(window.richTextBoxes, i));
    }
    bool picture_;
};

// A box just added: Undo takes it away, Redo brings it back with its frame.
class AddedChange : public UndoChange {
public:
    explicit AddedChange(bool picture) : picture_(picture) {}
    void putBack(EditorContext&, EditorWindow& window, const UndoStep& s, bool redo) const override
    {
        const int i = s.objectIndex;
        QWidget* item = picture_ ? static_cast<QWidget*>(itemAt(window.pictureBoxes, i))
                                 : static_cast<QWidget*>(itemAt(window.richTextBoxes, i));
        if (!item)
            return;
        item->setVisible(redo);
        if (redo) {
            if (picture_)
                framePictureBox(window, i);
            else
                frameRichTextBox(window, i);
        } else if (BorderFrame* frame = itemAt(picture_ ? window.pictureFrames : window.richTextFrames, i)) {
            frame->hide();
        }
    }

private:
    bool picture_;
};

// A box thrown away: reached by a walk, it goes again; the Undo of the throw
// itself brings it back whole before the step below is put back.
class ThrownAwayChange : public UndoChange {
public:
    void putBack(EditorContext& ctx, EditorWindow& window, const UndoStep& s, bool) const override
    {
        hideThrownAwayObject(ctx, window, s);
    }
};

const UndoChange& undoChange(UndoKind kind)
{
    static const PictureChange picture;
    static const BorderTileChange borderTile;
    static const FreePageChange freePage;
    static const TextChange text;
    static const RichTextChange richText;
    static const HandleChange handle;
    static const PlacementChange picturePlacement(true), richTextPlacement(false);
    static const AddedChange addedPicture(true), addedRichText(false);
    static const ThrownAwayChange thrownAway;
    static const std::map<UndoKind, const UndoChange*> changes = {
        {UndoKind::Picture, &picture},
        {UndoKind::BorderTile, &borderTile},
        {UndoKind::AnywherePage, &freePage},
        {UndoKind::Text, &text},
        {UndoKind::RichText, &richText},
        {UndoKind::Handle, &handle},
        {UndoKind::PicturePlacement, &picturePlacement},
        {UndoKind::RichTextPlacement, &richTextPlacement},
        {UndoKind::AddedPicture, &addedPicture},
        {UndoKind::AddedRichText, &addedRichText},
        {UndoKind::DeletedPicture, &thrownAway},
        {UndoKind::DeletedRichText, &thrownAway},
    };
    return *changes.at(kind);
}

// Undo (direction -1) or Redo (+1) on window: the step counter moves and the
// record of the new step goes back on the window, when the window takes
// records of its kind.
void walk(EditorContext& ctx, EditorWindow& window, int direction)
{
    UndoStore& store = ctx.undo;
    const bool redo = direction > 0;
    const EditorWindow::UndoWalk style = window.undoWalk();
    const UndoStep* undone = redo ? nullptr : store.find(store.currentStep);
    store.currentStep += direction;
    if (style.stopsAtFirstStep)
        store.currentStep = std::max<std::int32_t>(1, store.currentStep);
    window.prepareForUndoWalk();
    // Undo of a throw-away brings the object back whole before the step below is put back.
    if (undone && isThrowAway(undone->kind) && window.putsBack(undone->kind))
        restoreThrownAwayObject(window, *undone);
    if (const UndoStep* found = store.find(store.currentStep); found && window.putsBack(found->kind))
        undoChange(found->kind).putBack(ctx, window, *found, redo);
    updateUndoButtons(ctx, window);
}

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

EditorWindow* documentWindow(EditorContext& ctx)
{
    const auto which = editorForKind(ctx.program.documentKind);
    return which ? ctx.editors->find(*which) : nullptr;
}

}  // namespace

void undoOnWindow(EditorContext& ctx, EditorWindow& window) { walkOn(ctx, &window, -1, true); }
void redoOnWindow(EditorContext& ctx, EditorWindow& window) { walkOn(ctx, &window, +1, false); }
void undoGeneralEditor(EditorContext& ctx) { walkOn(ctx, ctx.editors->find(EditorType::General), -1, true); }
void redoGeneralEditor(EditorContext& ctx) { walkOn(ctx, ctx.editors->find(EditorType::General), +1, false); }
void undoOtherEditor(EditorContext& ctx) { walkOn(ctx, documentWindow(ctx), -1, true); }
void redoOtherEditor(EditorContext& ctx) { walkOn(ctx, documentWindow(ctx), +1, false); }

}  // namespace quilla

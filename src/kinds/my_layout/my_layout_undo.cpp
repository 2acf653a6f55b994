#include "kinds/my_layout/my_layout_undo.h"

#include "editor/undo_steps.h"
#include "kinds/my_layout/my_layout_page.h"
#include "page_items/item_frames.h"
#include "page_items/page_widgets.h"

namespace quilla {

namespace {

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
    void leave(EditorContext&, EditorWindow& window, const UndoStep& s) const override
    {
        restoreThrownAwayObject(window, s);
    }
};

}  // namespace

std::vector<EditorWindow::UndoPutBack> myLayoutUndoSteps()
{
    static const PlacementChange picturePlacement(true), richTextPlacement(false);
    static const AddedChange addedPicture(true), addedRichText(false);
    static const ThrownAwayChange thrownAway;
    return {
        {UndoKind::PicturePlacement, picturePlacement}, {UndoKind::RichTextPlacement, richTextPlacement},
        {UndoKind::AddedPicture, addedPicture},         {UndoKind::AddedRichText, addedRichText},
        {UndoKind::DeletedPicture, thrownAway},         {UndoKind::DeletedRichText, thrownAway},
    };
}

}  // namespace quilla

/*
 * Looks the item up in the window's list for its kind and, only once it is found, records it as
 * the page's current object and moves the window's one edit frame round it.
 */
#include "editor/edit_target.h"

#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "page_items/text_fitting.h"

namespace quilla {

void selectEditTarget(EditorContext& ctx, EditorWindow& window, ObjectKind kind, int index)
{
    QWidget* item = nullptr;
    switch (kind) {
    case ObjectKind::TextBox: item = itemAt(window.textBoxes, index); break;
    case ObjectKind::PictureBox: item = itemAt(window.pictureBoxes, index); break;
    case ObjectKind::RichTextBox: item = itemAt(window.richTextBoxes, index); break;
    default: break;
    }
    if (!item)
        return;
    ctx.page.currentKind = kind;
    ctx.page.currentIndex = static_cast<qint16>(index);
    if (kind == ObjectKind::PictureBox) {
        deselectOtherRichTextBoxes(-1, window);
        ctx.program.lastPictureIndex = static_cast<qint16>(index);
    } else {
        if (kind == ObjectKind::RichTextBox)
            deselectOtherRichTextBoxes(index, window);
        ctx.program.lastTextIndex = static_cast<qint16>(index);
    }
    if (!window.editTargetFrame)
        window.editTargetFrame = new BorderFrame(window.paper, kEditTargetColour);
    // An item at (100, 50) sized 200 by 80 gets a frame at (98, 48) sized 205 by 85, so the frame
    // reaches 3 pixels past the item's right and bottom edges.
    window.editTargetFrame->setGeometry(item->x() - 2, item->y() - 2, item->width() + 5, item->height() + 5);
    window.editTargetFrame->setColour(kEditTargetColour);
    window.editTargetFrame->show();
    window.editTargetFrame->raise();
}

}  // namespace quilla

#include "editor/picture_transfer.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "editor/undo_steps.h"
#include "shell/document_kind.h"

#include <QPainter>

namespace quilla {

PictureTransfer::PictureTransfer(EditorContext& ctx, EditorWindow& window) : QObject(&window), ctx_(ctx), window_(window) {}

PictureBox* PictureTransfer::currentPictureBox() const
{
    if (ctx_.page.currentKind != ObjectKind::PictureBox)
        return nullptr;
    return itemAt(window_.pictureBoxes, ctx_.page.currentIndex);
}

void PictureTransfer::paste()
{
    PictureBox* box = currentPictureBox();
    const QImage picture = ctx_.sys.clipboardImage();
    if (!box || picture.isNull() || box->width() <= 0 || box->height() <= 0)
        return;
    box->clearPicture();
    const double boxW = box->width(), boxH = box->height();
    const double picW = picture.width(), picH = picture.height();
    int left = 0, top = 0, w, h;
    if (static_cast<float>(boxW / boxH) < static_cast<float>(picW / picH)) {
        w = box->width();
        h = nearestInt(boxW / picW * picH);
        top = nearestInt((boxH - h) / 2);
    } else {
        h = box->height();
        w = nearestInt(boxH / picH * picW);
        left = nearestInt((boxW - w) / 2);
    }
    // On the child's own layout the picture starts at the box's corner.
    if (ctx_.program.documentKind == kindMyLayout)
        left = top = 0;
    QPainter painter(&box->image());
    painter.drawImage(QRect(left, top, w, h), picture);
    painter.end();
    box->update();
    recordUndoStep(ctx_, window_, UndoKind::Picture, box);
}

}  // namespace quilla

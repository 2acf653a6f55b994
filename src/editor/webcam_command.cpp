/*
 * Runs the webcam window for a picture box and, only on a Yes answer, paints the photo in and
 * records the result as an undo step. The box's earlier state is recorded before the painting,
 * because afterwards it is gone.
 */
#include "editor/webcam_command.h"

#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "editor/undo_steps.h"

#include <QPainter>

namespace quilla {

bool takePhotoInto(EditorContext& ctx, EditorWindow& window, PictureBox& target, bool stepBefore)
{
    const WebcamResult photo = takeWebcamPhoto(ctx, target.size());
    // The release that closed the window does not paint.
    ctx.program.ignoreMouseUntilDown = true;
    if (photo.answer != DialogAnswer::Yes)
        return false;
    ctx.sys.setBusyPointer(true);
    if (stepBefore && !ctx.undo.undoVisible())
        recordUndoStep(ctx, window, UndoKind::Picture, &target);
    placeWebcamPhoto(ctx, window, target, photo);
    ctx.sys.setBusyPointer(false);
    return true;
}

void placeWebcamPhoto(EditorContext& ctx, EditorWindow& window, PictureBox& target, const WebcamResult& photo)
{
    const QRect place = webcamPhotoPlace(target.size(), photo.targetWidth, photo.targetHeight);
    // Leaves before the clear, so a null photo or an empty place keeps the old picture and its tag
    // and records no step.
    if (photo.photo.isNull() || place.isEmpty())
        return;
    target.clearPicture();
    QImage shown = target.visiblePart();
    {
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, photo.photo);
    }
    target.update();
    // Marked before the step is recorded, so Undo and Redo carry the mark.
    target.importTag = QStringLiteral("webcampic");
    window.recordPictureStep(target);
}

}  // namespace quilla

// A webcam photo into a picture of an editor window: the webcam window
// framed to the picture's shape, then the photo painted in as one undo step.
#pragma once

#include "painting/webcam_dialog.h"

namespace quilla {

struct EditorContext;
class EditorWindow;
class PictureBox;

// Takes a photo for target and places it; true when a photo was placed.
// With no camera, or a photo that could not be taken, the child sees the
// program's message and target and the undo store stay as they were. When
// the store has nothing to undo yet and stepBefore is set, the target's
// state before the photo is recorded first, so the photo can be undone.
bool takePhotoInto(EditorContext& ctx, EditorWindow& window, PictureBox& target, bool stepBefore = false);

// Paints the finished photo into target, fitted whole and centred with the
// rest of target cleared, marks target as holding a webcam photo and records
// the undo step of target (the border tile's own kind for the border tile).
void placeWebcamPhoto(EditorContext& ctx, EditorWindow& window, PictureBox& target, const WebcamResult& photo);

}  // namespace quilla

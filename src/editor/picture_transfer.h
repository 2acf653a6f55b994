// Pictures in and out of an editor window's current picture box: the
// clipboard's picture pasted into it, fitted without distortion.
#pragma once

#include <QObject>

namespace quilla {

struct EditorContext;
class EditorWindow;
class PictureBox;

class PictureTransfer : public QObject {
    Q_OBJECT
public:
    PictureTransfer(EditorContext& ctx, EditorWindow& window);

    // The picture box the transfers act on: the current picture box, or
    // nullptr while something else is current.
    PictureBox* currentPictureBox() const;
    // The clipboard's picture, fitted whole into the current picture box and
    // centred (at the box's corner on the child's own layout), as one undo
    // step. Nothing without a picture on the clipboard or a current box.
    void paste();

private:
    EditorContext& ctx_;
    EditorWindow& window_;
};

}  // namespace quilla

// Pictures in and out of an editor window's current picture: copy and cut to
// the clipboard, the clipboard's picture pasted in fitted without
// distortion, and a picture file brought in, letterboxed or cropped as the
// child chooses in the fit dialog.
#pragma once

#include <QObject>

class QImage;

namespace quilla {

struct EditorContext;
class EditorWindow;
class PictureBox;

inline constexpr const char* kImportFailedMessage = "Sorry! This file cannot be Imported";

class PictureTransfer : public QObject {
    Q_OBJECT
public:
    PictureTransfer(EditorContext& ctx, EditorWindow& window);

    // The picture the transfers act on: the banner's border tile always; on
    // the other windows the border tile while it is the current object, else
    // the current picture box; nullptr while something else is current.
    PictureBox* currentPicture() const;

    // The current picture onto the clipboard; cut then empties the picture.
    // Neither records an undo step.
    void copy();
    void cut();
    // The clipboard's picture, fitted whole into the current picture and
    // centred (at its corner on the child's own layout), as one undo step.
    // Nothing without a picture on the clipboard or a current picture.
    void paste();
    // A picture file, chosen in the Open dialog, into the current picture:
    // the fit dialog offers letterbox or crop, and the picture is drawn as
    // one undo step. A cancelled dialog, a file that cannot be read (with the
    // program's message) or a closed fit dialog leave the picture and the
    // undo store as they were.
    void importPicture();

private:
    // Records the undo step of the picture just changed, of the kind the
    // window's Undo and Redo put back (the Anywhere page has its own).
    void recordStep(PictureBox& picture);
    EditorContext& ctx_;
    EditorWindow& window_;
};

// The picture file the child chooses in the Open dialog, starting in the
// work folder and offering only picture types a reader here opens; "" when
// the dialog is cancelled.
QString chooseImportFile(EditorContext& ctx);

// Reads the picture file at path, or a null image when it cannot be read
// (metafiles and broken or oversized files among them).
QImage readImportedPicture(const QString& path);

}  // namespace quilla

// A page saved as a PNG picture: the page as the screen shows it, without
// the editing aids (drag handles, selection frames, the text being edited).
#pragma once

#include <QImage>
#include <QString>
#include <vector>

class QWidget;

namespace quilla {

struct FilesContext;

inline constexpr const char* kPngRefusedMessage = "Sorry, this screen cannot be saved as a PNG file.";

// The page of the editor in hand as a picture of the page's size on the
// screen, the editing aids left out (as its kind takes it), or the picture
// the kind draws off the screen at its own size; a null picture when no page
// shows.
QImage pagePicture(FilesContext& ctx);

// Saves the page at path as a PNG picture through a temporary file, so a
// failure leaves any older file whole. The kinds that cannot be exported get
// the program's message and no file; a failure shows the save failure
// message. True when the file was written.
bool savePageAsPng(FilesContext& ctx, const QString& path);

// Hides widgets for a picture of the page and shows again, when it goes,
// those that were shown.
class HiddenForPicture {
public:
    HiddenForPicture() = default;
    HiddenForPicture(const HiddenForPicture&) = delete;
    HiddenForPicture& operator=(const HiddenForPicture&) = delete;
    ~HiddenForPicture();
    void hide(QWidget* widget);

private:
    std::vector<QWidget*> hidden_;
};

}  // namespace quilla

// A page saved as a PNG picture: the page as the screen shows it, without
// the editing aids (drag handles, selection frames, the text being edited).
#pragma once

#include <QImage>
#include <QString>

namespace quilla {

struct EditorContext;

inline constexpr const char* kPngRefusedMessage = "Sorry, this screen cannot be saved as a PNG file.";

// Whether the page of kind can be saved as a PNG picture.
bool canExportPng(int kind);

// The page of the editor in hand as a picture of the page's size on the
// screen, the editing aids left out; a null picture when no page shows.
QImage pagePicture(EditorContext& ctx);

// Saves the page at path as a PNG picture through a temporary file, so a
// failure leaves any older file whole. The kinds that cannot be exported get
// the program's message and no file; a failure shows the save failure
// message. True when the file was written.
bool savePageAsPng(EditorContext& ctx, const QString& path);

}  // namespace quilla

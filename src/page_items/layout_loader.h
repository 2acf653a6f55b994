// Turns a layout template, or the layout of a saved page, into the page of
// the general editor: items placed at their millimetre positions times the
// page scale.
#pragma once

#include <QImage>
#include <QString>
#include <stdexcept>

namespace quilla {

struct AppContext;
class EditorWindow;

// A template that cannot be used: the load stops with the program's message.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kLayoutProblemMessage =
    "Sorry. There was a problem setting up the screen. Some layout files maybe missing. Please re-install Quillora";

// Builds the general editor's page from the file at path. On failure shows
// the message and the start screen, and returns false.
bool loadLayout(AppContext& ctx, const QString& path);

// Empties the general editor's page: boxes hidden, texts back to "Abc",
// pictures cleared, frames, handles and the mask overlay hidden.
void clearPageItems(AppContext& ctx);
void finishLayoutLoad(AppContext& ctx);

// Fits the general editor's page to the screen for the page size in hand.
void fitPageToScreen(AppContext& ctx, EditorWindow& window);

// The element readers, shared by every window that builds items from layout
// lines. They throw LayoutError (or LineXmlError) on a line they cannot use.
void loadLayoutTextBox(AppContext& ctx, EditorWindow& window, int i, const QString& line);
void loadLayoutRichTextBox(AppContext& ctx, EditorWindow& window, int i, const QString& line);
void loadLayoutPictureBox(AppContext& ctx, EditorWindow& window, int i, const QString& line);
void loadLayoutPrintLine(AppContext& ctx, EditorWindow& window, int i, const QString& line);
void loadLayoutPrintBox(AppContext& ctx, EditorWindow& window, int i, const QString& line);
void loadLayoutMask(AppContext& ctx, EditorWindow& window, int index, const QString& line, const QString& path);
void loadBorderPattern(AppContext& ctx, const QString& line);
void loadBorderMap(AppContext& ctx, EditorWindow& window, const QString& line, const QString& path);

// The index an element's "name" gives: the number after its first two characters.
int itemIndexOf(const QString& line);

// Reads a picture file with a bound on its size; throws LayoutError when it cannot.
QImage readPictureFile(const QString& path);

}  // namespace quilla

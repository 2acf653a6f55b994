// What the families' set-ups share: the template folders, the page fitted to
// the screen, and the message for a template that cannot be used.
#pragma once

#include <QString>

namespace quilla {

struct EditorContext;
struct PageContext;
class EditorWindow;

// A template folder or file under the data folder's "layouts".
QString layoutsFolder(const PageContext& ctx, const QString& sub);
// Places the page of window, widthMm x heightMm, by the general page fit.
void placePage(EditorContext& ctx, EditorWindow& window, int widthMm, int heightMm);
// Fits the page of window to the size its template at path names; a template
// that cannot be read hides the window and gives the message and the start
// screen, and false.
bool loadTemplatePage(EditorContext& ctx, EditorWindow& window, const QString& path);
// A template that cannot be used: the program's message, with the normal
// pointer, then the start screen.
void showLayoutProblem(EditorContext& ctx);

}  // namespace quilla

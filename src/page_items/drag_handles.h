// Drag handles on the seams between stacked boxes: dragging one moves the
// bottom edges of the boxes above and the top edges of the boxes below.
#pragma once

#include <QString>

namespace quilla {

struct AppContext;
class EditorWindow;

// One box of a handle's list: "p", "t" or "r" and an index.
struct BoxCode {
    QChar letter;
    int index = 0;
};
QList<BoxCode> boxCodes(const QString& list);

void loadHandle(AppContext& ctx, EditorWindow& window, int index, const QString& line);
void placeHandleLines(AppContext& ctx, EditorWindow& window);
void beginHandleDrag(AppContext& ctx, EditorWindow& window, int index);
void moveHandle(AppContext& ctx, EditorWindow& window, int index, int dy);
void endHandleDrag(AppContext& ctx, EditorWindow& window, int index);
void resizeBoxesAtHandle(AppContext& ctx, EditorWindow& window, int index, int delta);
void hideHandles(AppContext& ctx, EditorWindow& window);
void restoreHandles(AppContext& ctx, EditorWindow& window);

// True when every box a handle names exists on the window.
bool handleBoxesExist(const AppContext& ctx, const EditorWindow& window, int index);

}  // namespace quilla

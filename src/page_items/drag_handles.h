// Drag handles on the seams between stacked boxes: dragging one moves the
// bottom edges of the boxes above and the top edges of the boxes below.
#pragma once

#include <QString>

namespace quilla {

struct PageContext;
class PageItems;

// One box of a handle's list: "p", "t" or "r" and an index.
struct BoxCode {
    QChar letter;
    int index = 0;
};
QList<BoxCode> boxCodes(const QString& list);

void loadHandle(PageContext& ctx, PageItems& window, int index, const QString& line);
void placeHandleLines(PageContext& ctx, PageItems& window);
void beginHandleDrag(PageContext& ctx, PageItems& window, int index);
void moveHandle(PageContext& ctx, PageItems& window, int index, int dy);
void endHandleDrag(PageContext& ctx, PageItems& window, int index);
void resizeBoxesAtHandle(PageContext& ctx, PageItems& window, int index, int delta);
void hideHandles(PageContext& ctx, PageItems& window);
void restoreHandles(PageContext& ctx, PageItems& window);

// True when every box a handle names exists on the window.
bool handleBoxesExist(const PageContext& ctx, const PageItems& window, int index);

}  // namespace quilla

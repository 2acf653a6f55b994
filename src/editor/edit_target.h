// The edit target of a page: the picture box, text box or rich-text box the
// child is working on, framed in light blue on the page. The frame is not
// part of the page and never printed.
#pragma once

#include "page_items/page_item_model.h"

#include <QColor>

namespace quilla {

struct EditorContext;
class EditorWindow;

inline const QColor kEditTargetColour(192, 192, 255);

// Makes item index of kind (a picture box, a text box or a rich-text box)
// the current object and frames it: the frame lies 2 pixels outside the
// item's top left and is 5 pixels wider and higher. A text item becomes the
// last text edited, a picture box the last picture; choosing a picture
// clears the selection in every rich-text box, choosing a rich-text box in
// every other one. An index with no item changes nothing.
void selectEditTarget(EditorContext& ctx, EditorWindow& window, ObjectKind kind, int index);

}  // namespace quilla

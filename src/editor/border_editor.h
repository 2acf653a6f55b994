// The page border on an editor window: the border stamped on the page from
// the tile the child paints, and the editor the tile is painted in (the
// magnifying-glass frame with the enlarged tile in its lens), which the
// general editor, the leaflet window (the card's cover) and the banner have.
//
// Stamping clears the page picture first: it holds nothing but the border.
// Closing the editor through applyAndHideBorderEditor() or
// closeBorderEditor() stamps the latest tile; hideBorderEditor() alone does not.
#pragma once

#include "painting/page_border.h"

namespace quilla {

struct EditorContext;
struct PageItemModel;
class EditorWindow;

// The page's border settings as stamping takes them.
BorderGeometry borderGeometry(const PageItemModel& page);

// The ring of tiles round the window's page. A tile width or height of 0 is
// stamped as 1, and the setting keeps the 1.
void repeatBorderTile(EditorContext& ctx, EditorWindow& window);
// The tile at every black pixel of the window's border map.
void drawMappedBorder(EditorContext& ctx, EditorWindow& window);
// The border the page's settings ask for (ring, map, or none), as a newly
// loaded page or document needs it.
void restampBorder(EditorContext& ctx, EditorWindow& window);

// Whether page point (x, y) lies in the border's bands.
bool isInBorderZone(const EditorContext& ctx, const EditorWindow& window, int x, int y);

bool borderEditorShowing(const EditorWindow& window);
// Shows or hides the frame and the tile (the frame first); no stamping.
void showBorderEditor(EditorWindow& window);
void hideBorderEditor(EditorWindow& window);
// A showing editor is hidden and the border stamped from its tile; a hidden
// one is left alone.
void applyAndHideBorderEditor(EditorContext& ctx, EditorWindow& window);
// A hidden editor is shown. A showing one stamps the border: the banner
// redraws its preview with it and keeps the editor; the other windows hide it.
void closeBorderEditor(EditorContext& ctx, EditorWindow& window);
// Puts the frame where the window keeps it, and the tile in its lens.
void placeBorderEditor(EditorContext& ctx, EditorWindow& window);

}  // namespace quilla

// Sizes of the left panel every editor window paints with: the column of
// felt pens, or the paint tools palette in its place.
#pragma once

namespace quilla {

// The felt pens' column: the screen less the title bar (44) and the switch
// buttons (64), in whole pens of 32, at most 24 pens; one pen fewer on a
// screen of 600 pixels or less.
int feltPensHeight(int screenHeightPx);

}  // namespace quilla

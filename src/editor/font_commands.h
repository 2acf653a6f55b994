// The text size buttons and the sizes the font dialog may offer.
#pragma once

#include "shell/dialog_answer.h"

namespace quilla {

struct EditorContext;
class EditorWindow;
class TextItem;
class FontWindow;

// Bigger or smaller text for the current object of the window: a text box,
// the selection of a rich-text box, or what the window's own kinds of text
// (bubbles, the table's title and cells) take.
void makeTextBigger(EditorContext& ctx, EditorWindow& window);
void makeTextSmaller(EditorContext& ctx, EditorWindow& window);

// The font button of an editor: the font window for the window's current
// text box (the comic strip's scratch box), then the box fitted to its text
// and, on the circle and postcard, the choice spread to every text. On the
// general editor the box is the selected text box, else the text box last
// edited if it is still on the page; with neither nothing happens. An undo
// step of the box comes before the font window and another after a Yes.
void fontButtonReleased(EditorContext& ctx, EditorWindow& window);

// Shows the font window modally, filled from box, and returns its answer; on
// Yes the choice has been applied to box.
// "All" is offered when the window the box stands on offers it.
DialogAnswer openFontWindow(EditorContext& ctx, TextItem& box);

}  // namespace quilla

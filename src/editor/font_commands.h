// The text size buttons and the sizes the font dialog may offer.
#pragma once

#include "page_items/font_choice.h"

#include <QPointer>

class QTextEdit;

namespace quilla {

struct AppContext;
class EditorWindow;
class TextItem;
class FontWindow;

FontChoiceState& fontChoiceState(AppContext& ctx);

// Bigger or smaller text for the current object of the window: a text box,
// the selection of a rich-text box, or what the window's own kinds of text
// (bubbles, the table's title and cells) take.
void makeTextBigger(AppContext& ctx, EditorWindow& window);
void makeTextSmaller(AppContext& ctx, EditorWindow& window);

// The font button of an editor: the font window for the window's current
// text box (the comic strip's scratch box), then the box fitted to its text
// and, on the circle, table and postcard, the choice spread to every text.
void fontButtonReleased(AppContext& ctx, EditorWindow& window);

// Shows the font window modally, filled from box. pickerAnswer holds "Yes" or
// "No" afterwards; on "Yes" the choice has been applied to box.
void openFontWindow(AppContext& ctx, TextItem& box);
// The window's choice (example font name, size and colour) given to box. A
// single-line box (its "MultiLine" property false) too low for the chosen
// size is refused with a beep, and the example goes back to the box's size.
void applyFontChoice(AppContext& ctx, FontWindow& form, TextItem& box);
// The source's font name, size and colour given to every text of the
// document: the circle's segments, the table's cells, the postcard's lines.
void applyFontToAllBoxes(AppContext& ctx, const TextItem& source);
// Shows the window's size entries up to limit and hides the others; the size
// scroll bar then reaches the last one shown (kept within 1 to 13).
void showFittingSizes(FontWindow& form, int limit);
// The window's size becomes the entry nearest to size (the smaller of two as near).
void selectNearestSize(FontWindow& form, int size);

// The largest whole size from 7 to 97 at which the box's whole text (line
// breaks counted, no wrapping) is lower than the box; 6 when even 7 is too tall.
int largestFittingSize(const QTextEdit& box);

}  // namespace quilla

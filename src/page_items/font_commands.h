// The text size buttons and the sizes the font dialog may offer.
#pragma once

class QTextEdit;

namespace quilla {

struct AppContext;
class EditorForm;

// Bigger or smaller text for the current object of the window: a text box,
// the selection of a rich-text box, or what the window's own kinds of text
// (bubbles, the table's title and cells) take.
void makeTextBigger(AppContext& ctx, EditorForm& window);
void makeTextSmaller(AppContext& ctx, EditorForm& window);

// The font button of an editor: the font dialog for the window's current text box.
void fontButtonReleased(AppContext& ctx, EditorForm& window);

// The largest whole size from 7 to 97 at which the box's whole text (line
// breaks counted, no wrapping) is lower than the box; 6 when even 7 is too tall.
int largestFittingSize(const QTextEdit& box);

}  // namespace quilla

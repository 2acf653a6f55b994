// Keeping texts inside their boxes.
#pragma once

class QKeyEvent;
class QTextEdit;

namespace quilla {

struct PageContext;
class PageItems;
class TextItem;
class RichTextItem;

// When the box's text does not fit, gives its font the first of 1, 2, 3 ...
// points smaller that fits, never below kSmallestFittedSize (which it takes
// when nothing larger fits); never larger. The size is found by halving
// the run of sizes, a few layouts of the text however large the font.
void adjustTextBoxFontSize(TextItem& box);
inline constexpr double kSmallestFittedSize = 4;

// After a change of a rich-text box: refuses a change whose rich text is far
// too large for its characters (a pasted picture), and shrinks an over-full
// text one point at a time, at most 20 steps.
void fitRichTextToBox(PageContext& ctx, PageItems& window, RichTextItem& box);
// True when the box's text is taller than the box.
bool richTextOverflows(const RichTextItem& box);
// Every character one point smaller, not below 4 (halves to even), in one change.
void shrinkRichTextOnePoint(RichTextItem& box);
// Scrolls a box that was scrolled down back to its top.
void scrollRichTextToTop(RichTextItem& box);
// Clears the selection of every rich-text box of the window but the one at keep.
void deselectOtherRichTextBoxes(int keep, PageItems& window);

// The placeholder a new text item holds until the child writes in it.
inline constexpr const char16_t* kTextPlaceholder = u"Abc";
// Empties a box whose text is exactly the placeholder, so what is typed next
// stands alone: a text box keeps its paragraph's alignment, a rich-text box
// its paragraph's alignment and the look of the placeholder's letters. Other
// texts are left alone.
void clearPlaceholder(TextItem& box);
void clearPlaceholder(RichTextItem& box);

// Whether key, typed into text, would add a printable character beyond limit
// characters (a key that replaces a selection never does).
bool keyWouldOverfill(const QTextEdit& text, const QKeyEvent& key, int limit);

inline constexpr int kMaxShrinkSteps = 20;
inline constexpr double kMaxRtfPerCharacter = 1000;

}  // namespace quilla

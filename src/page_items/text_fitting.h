// Keeping texts inside their boxes.
#pragma once

namespace quilla {

struct AppContext;
class EditorForm;
class TextItem;
class RichTextItem;

// Makes the box's font 1 point smaller at a time while its text does not fit,
// never below 4 points and never larger.
void adjustTextBoxFontSize(TextItem& box);

// Shrinks an over-full rich text until it fits its box.
void fitRichTextToBox(AppContext& ctx, EditorForm& window, RichTextItem& box);

}  // namespace quilla

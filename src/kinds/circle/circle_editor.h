// The round page of rotating segments.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class CircleEditor : public EditorWindow {
    Q_OBJECT
public:
    // The undo steps it puts back: its segments' pictures.
    explicit CircleEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Circle, {}, {UndoKind::Picture}) {}

    // Asks how many segments the new circle has (2 to 12) and builds it
    // again with them. The question comes with the circle's segments; the
    // set-up calls it already.
    void askSegmentCount() {}

    // "All" gives the font to every segment's text.
    FontButtonRules fontButtonRules() const override
    {
        FontButtonRules rules;
        rules.offersAllBoxes = true;
        return rules;
    }
    // Each segment's picture is drawn again from its text, then the whole
    // circle once. (The segments' drawing comes with the circle.)
    void giveFontToAllTextBoxes(const QFont& font, const QColor& colour) override
    {
        EditorWindow::giveFontToAllTextBoxes(font, colour);
    }
};

}  // namespace quilla

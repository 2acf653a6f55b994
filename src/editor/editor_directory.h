// The editor windows by type, for code that works on whichever editor is
// open. The program's top layer, which knows every kind's window, gives it.
#pragma once

#include "shell/document_kind.h"

namespace quilla {

class EditorWindow;

class EditorDirectory {
public:
    virtual ~EditorDirectory() = default;
    // The window when it is loaded, else nullptr.
    virtual EditorWindow* find(EditorType type) = 0;
    // The window, loaded (translated and laid out) on first use.
    virtual EditorWindow& load(EditorType type) = 0;
    // Loads the window if needed and shows it, not modally.
    virtual EditorWindow& show(EditorType type) = 0;
    // The loaded editor window of the current document kind, else nullptr.
    virtual EditorWindow* current() = 0;
};

}  // namespace quilla

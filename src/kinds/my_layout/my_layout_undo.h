// The undo steps of the child's own layout and how each is put back: where a
// box stood and how large it was, a box just added, a box thrown away.
#pragma once

#include "editor/editor_window.h"

#include <vector>

namespace quilla {

// The window that shows the child's own layout puts these back beside the
// shared steps.
std::vector<EditorWindow::UndoPutBack> myLayoutUndoSteps();

}  // namespace quilla

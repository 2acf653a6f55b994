// Whiteboard aids and presentation mode switches of the general editor.
#pragma once

namespace quilla {

struct EditorState {
    bool usePullDownString = false;  // the pull-down string is shown
    bool useOnScreenKeyboard = false;   // the on-screen keyboard is used
    bool presentationModeAllowed = false;      // presentation mode may be started
    bool presentationModeArmed = false;     // presentation mode armed
};

}  // namespace quilla

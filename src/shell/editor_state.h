// Whiteboard aids and presentation mode switches of the general editor.
#pragma once

namespace quilla {

struct EditorState {
    bool useIWBstring = false;  // the pull-down string is shown
    bool useIWBkeyBd = false;   // the on-screen keyboard is used
    bool presMode = false;      // presentation mode may be started
    bool presArmed = false;     // presentation mode armed
};

}  // namespace quilla

// Settings of the editor windows: the whiteboard aids, presentation mode,
// the webcam button and the leaflet's page turn.
#pragma once

#include <QString>

namespace quilla {

struct EditorState {
    bool usePullDownString = false;        // the pull-down string is shown
    bool useOnScreenKeyboard = false;      // the on-screen keyboard is used
    bool presentationModeAllowed = false;  // presentation mode may be started
    bool presentationModeArmed = false;    // presentation mode armed
    bool useWebCam = true;                 // editors show their webcam button
    QString webcamName;                    // capture device chosen last
    qint16 pageTurnStep = 15;              // degrees a leaflet's page turns per animation tick
};

}  // namespace quilla

// The program-wide state that every part of the program reads and writes.
#pragma once

#include <QString>
#include <cstdint>

namespace quilla {

struct ProgramState {
    qint16 documentKind = 0;            // the current DocumentKind
    qint16 currentTool = 0;        // the current painting tool
    qint16 toolSize = 0;           // pen size in pixels
    qint16 screenWidthPx = 0;
    qint16 screenHeightPx = 0;
    float drawScale = 0.0f;        // units per page millimetre of the page being drawn or printed
    QString dataFolder;            // holds the "layouts" tree
    QString layoutPath;            // the template last loaded
    qint16 dragStartX = 0, dragStartY = 0;   // where the current mouse drag began
    QString workFolder;            // the user's work folder
    QString runName;               // eight random capitals naming this run
    QString chosenLayoutPath;      // template picked on the start screen
    qint16 layoutChoiceIndex = 0;  // index of that template in the start screen's list
    bool dontOfferToSave = false;
    std::int32_t changeCount = 0;
    std::int32_t lastSavedCount = 0;
    qint16 lastPictureIndex = 0;
    qint16 lastTextIndex = 0;
    bool ignoreMouseUntilDown = false;
    qint16 chosenKindIndex = 0;

    // One change: a key release in a text item or a press that starts painting.
    void countChange() { ++changeCount; }
    // A save copies the counter.
    void markSaved() { lastSavedCount = changeCount; }
    bool workIsUnsaved() const { return changeCount > 0 && changeCount > lastSavedCount; }
};

}  // namespace quilla

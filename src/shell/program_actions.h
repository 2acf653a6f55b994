// What the windows of the lower layers ask of the program as a whole: starting
// a document, the start screen, the offer to save, the way out, and the title
// bar's commands. The program's top layer gives the implementation.
#pragma once

#include "shell/dialog_answer.h"

#include <QColor>
#include <QString>

namespace quilla {

class ProgramActions {
public:
    virtual ~ProgramActions() = default;

    // Starts a new document of kind (0 to 18), the old one cleared first.
    virtual void startDocument(int kind) = 0;
    // True when one of the editor windows is shown.
    virtual bool editorShowing() = 0;
    // Shows the start screen modally and returns when it has closed.
    virtual void showStartScreen() = 0;
    // Offers to save unsaved work: Yes (and the save was made), No, Cancelled
    // (the child stays), or Error (the save failed or was not made).
    virtual DialogAnswer offerToSave() = 0;
    // Asks "Exit?" and ends the program unless the child stays.
    virtual void confirmExit() = 0;

    // Opens the document file at path in its own kind, the document in hand
    // discarded only once the file has been read and checked whole and its
    // unsaved work offered for saving; false when it could not be opened
    // (with the program's message shown) or the child kept the work.
    virtual bool openDocumentFile(const QString& path) = 0;

    virtual void saveDocument() = 0;
    virtual void openDocument() = 0;
    virtual void printDocument() = 0;
    virtual void showOptions() = 0;
    // The options window changed the settings; the editor on show follows
    // them (frames drawn in oldFrameColour take the new colour).
    virtual void settingsApplied(const QColor& oldFrameColour) = 0;
};

}  // namespace quilla

// State of the document file in hand.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

namespace quilla {

struct FileState {
    QString currentFilePath;   // empty until the document is saved
    // The file the document in hand was last opened from or saved to; empty
    // for a new document. Saving onto it again asks nothing.
    QString documentFilePath;
    QString lastFolder;        // initial folder of the Save Work and Open Work dialogs
    bool isLoadingFile = false;
    // The document chosen in the own file browser, as its place in the
    // browser's list (0 = first); kept from one use of the browser to the next,
    // even when the window itself was discarded.
    qint16 selectedFileSlot = 0;
    std::int32_t stepCount = 0;
    // The private folder of an opened document's own files (its layout file
    // and masks, which the page reads again); gone with the document.
    std::shared_ptr<QTemporaryDir> documentFolder;
};

}  // namespace quilla

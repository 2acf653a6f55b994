// State of the document file in hand.
#pragma once

#include <QString>
#include <cstdint>

namespace quilla {

struct FileState {
    QString currentFilePath;   // empty until the document is saved
    QString lastFolder;        // initial folder of the Save Work and Open Work dialogs
    bool isLoadingFile = false;
    std::int32_t stepCount = 0;
};

}  // namespace quilla

// Printing state fed by the settings file and read by the print routines.
#pragma once

#include <QString>
#include <functional>

namespace quilla {

struct PrintState {
    QString printerName;            // the printer to print on
    bool printerResolved = true;    // false until resolvePrinter has checked printerName
    bool showCopyCountChoice = false;
    qint16 printTextScalePercent = 96;    // text scale when printing, percent, 85..100
    qint16 printPageScalePercent = 100;     // page scale when printing, percent, 85..100
    float multiCopyResolutionFactor = 2.0f;  // resolution factor of the several-copies print
    bool warnIfNotA4 = true;
    qint16 twipsPerPixelX = 15;
    qint16 twipsPerPixelY = 15;
    qint16 copyNumber = 1;  // the copy being drawn on a several-copies sheet; "^" prints it
    qint16 numCopies = 1;   // copies to print, as the print dialog was last answered
    qint16 sheetNumber = 1; // the sheet being printed within a job, from 1; the copies loop runs on it
    float printScale = 1.0f;       // printer units per screen pixel of the paper picture; set by a job
    float printTextScale = 1.0f;   // twips per page millimetre on screen; set by a job
    float printUnitsPerMm = 1.0f;  // printer units per page millimetre; set by the routines that place by millimetres
    // True once the printer has moved past the sheet being printed; set by a print job.
    std::function<bool()> printerPastLimit;

    float pageZoom() const { return printPageScalePercent / 100.0f; }
};

}  // namespace quilla

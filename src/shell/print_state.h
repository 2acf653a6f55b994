// Printing settings, fed by the settings file and the print dialog and read
// by the print routines. What belongs to one job lives in its PrintJob.
#pragma once

#include <QString>
#include <QStringList>

namespace quilla {

struct PrintState {
    QString printerName;            // the printer to print on
    bool printerResolved = true;    // false until resolvePrinter has checked printerName
    QStringList knownPrinters;      // the installed printers, as last asked
    bool printersKnown = false;     // knownPrinters holds an answer
    bool showCopyCountChoice = false;
    qint16 printTextScalePercent = 96;    // text scale when printing, percent, 85..100
    qint16 printPageScalePercent = 100;     // page scale when printing, percent, 85..100
    float multiCopyResolutionFactor = 2.0f;  // resolution factor of the several-copies print
    bool warnIfNotA4 = true;
    qint16 twipsPerPixelX = 15;
    qint16 twipsPerPixelY = 15;
    qint16 numCopies = 1;   // copies to print, as the print dialog was last answered

    float pageZoom() const { return printPageScalePercent / 100.0f; }
};

}  // namespace quilla

// The print dialog: the printer to print on and the number of copies, with a
// warning when the printer's paper is not A4-shaped, answered Yes or No. And
// the checks around it: is there a printer at all, and the print button's
// rest after a print.
#pragma once

#include "shell/dialog_frame.h"

#include <QSizeF>

class QComboBox;

namespace quilla {

struct EditorContext;
class EditorWindow;

inline constexpr const char* kNoPrintersMessage = "There are no printers available on this computer.";
inline constexpr int kMostCopies = 20;

// True when paper (in any unit) is not A4-shaped, in either orientation: its
// sides, rounded to whole numbers, are more than 0.05 away from A4's
// proportions. A5 and A3 pass, US letter does not. An empty size passes
// (the printer could not be asked).
bool isPaperNotA4(QSizeF paper);

class PrintDialog : public DialogFrame {
    Q_OBJECT
public:
    // offerCopies: the copies choice shows (when the options let it); a kind
    // that prints one copy only has none.
    PrintDialog(EditorContext& ctx, bool offerCopies);

    static constexpr QSize kClientSize{262, 234};

    PictureImage* printerPicture = nullptr;
    QLabel* headingLabel = nullptr;       // "Print"
    QLabel* printerCaption = nullptr;     // the printer's name; a press opens the printer list
    QComboBox* printerList = nullptr;
    QLabel* copiesCaption = nullptr;      // "1 Page" at first; a press opens the copies list
    QComboBox* copiesList = nullptr;
    QLabel* copyWord = nullptr;           // "Copy" and "Copies", translated with the window
    QLabel* copiesWord = nullptr;
    QLabel* notA4Label = nullptr;         // "Check printer is set to A4"

    // The copies chosen: the whole number the copies caption begins with.
    int copies() const;
    // Opens the printer list over its caption, the copies list hidden.
    void openPrinterList();
    void openCopiesList();
    // The printer at index of the list becomes the program's printer, and
    // the A4 warning follows its paper.
    void choosePrinter(int index);
    void chooseCopies(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkPaper();
    EditorContext& editor_;
};

// True when the computer has a printer.
bool fillPrinterCombo(EditorContext& ctx);
// "There are no printers available on this computer."
void showNoPrinters(EditorContext& ctx);
// Shows a fresh print dialog; Yes leaves the copies to print in
// ctx.print.numCopies, any other answer prints nothing.
DialogAnswer showPrintDialog(EditorContext& ctx, bool offerCopies);
// After a print that worked: the window's print button rests for the
// minutes the options set (0 and -1 leave it as it is).
void afterPrint(EditorContext& ctx, EditorWindow& window);

}  // namespace quilla

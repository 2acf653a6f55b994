// The print dialog: the printer to print on and the number of copies, with a
// warning when the printer's paper is not A4-shaped, answered Yes or No. And
// the checks around it: is there a printer at all, and the print button's
// rest after a print.
#pragma once

#include "shell/dialog_frame.h"
#include "shell/printer_query.h"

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
    // Opens the printer list over its caption, the copies list hidden. Until
    // the printing system has named its printers the list opens when it has.
    void openPrinterList();
    void openCopiesList();
    // The printer at index of the list becomes the program's printer, and
    // the A4 warning follows its paper.
    void choosePrinter(int index);
    void chooseCopies(int index);
    // Yes: the copies chosen go to the print settings and the dialog answers
    // Yes, once the printer is one the printing system has named; until then
    // the button stays down and the dialog waits for the answer.
    void pressYes();

    // Asks the printing system for its printers and the paper of the one
    // the dialog names; when the printers are known already (an earlier
    // print in this run), for the paper only. The answer comes to
    // printersAnswered.
    void askPrinters();
    // The same once the dialog has drawn itself on the screen, so that the
    // printing system's loading, on its thread, does not hold up the
    // drawing; sooner when Yes or the printer caption is pressed.
    void askPrintersOnceDrawn();
    // The printing system's answer: the printer is resolved (as
    // resolvePrinter does) and named, the A4 warning follows its paper, and
    // a list or a Yes waiting for the answer goes on. With no printer at all
    // the dialog closes without an answer (noPrinters()).
    void printersAnswered(const PrinterAnswer& answer);
    // The printer named is one the printing system has named.
    bool printerConfirmed() const { return confirmed_; }
    // The printing system answered that there is no printer.
    bool noPrinters() const { return noPrinters_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPrinterName();
    void askPaper();
    EditorContext& editor_;
    QStringList printers_;        // the printers the list offers, once answered
    bool confirmed_ = false;
    bool noPrinters_ = false;
    bool closed_ = false;
    bool asked_ = false;          // the first question has gone
    bool askWhenDrawn_ = false;
    bool yesWaiting_ = false;     // Yes was pressed before the printers were answered
    bool listWaiting_ = false;    // the printer caption was pressed before that
};

// "There are no printers available on this computer."
void showNoPrinters(EditorContext& ctx);
// Shows a fresh print dialog at once and asks the printing system for the
// printers meanwhile; Yes leaves the copies to print in ctx.print.numCopies
// and ctx.print.printerName confirmed, any other answer prints nothing. When
// the answer is that there is no printer, the dialog closes, the message
// shows and the answer is Cancelled.
DialogAnswer showPrintDialog(EditorContext& ctx, bool offerCopies);
// After a print that worked: the window's print button rests for the
// minutes the options set (0 and -1 leave it as it is).
void afterPrint(EditorContext& ctx, EditorWindow& window);

}  // namespace quilla

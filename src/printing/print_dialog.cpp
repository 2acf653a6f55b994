/*
 * Runs the print dialog around a question that the printing system may answer later.
 * showPrintDialog builds a fresh dialog, has it ask for the printers and runs it modally. The
 * reply comes to printersAnswered, which settles the printer, sets the paper warning and resumes a
 * press that came too early. The private flags decide what each step may still do: confirmed_ lets
 * Yes and the list go ahead, and closed_ shuts out late replies. The chosen printer is held in
 * editor_.print, not in the dialog, while the number of copies is read back from its caption.
 */
#include "printing/print_dialog.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "shell/document_kind.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "shell/settings.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace quilla {

namespace {

void setTextColour(QLabel& label, const QColor& colour)
{
    // The palette is changed on a copy and set back, since palette() gives read-only access; the
    // label's other colours stay.
    QPalette p = label.palette();
    p.setColor(QPalette::WindowText, colour);
    label.setPalette(p);
}

QComboBox* makeList(QWidget* parent, const QString& name, const QRect& place)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    list->setFont(font);
    list->setGeometry(place);
    // Hidden over its caption until a press on the caption shows it; the parent owns the list, so
    // nothing here deletes it.
    list->hide();
    return list;
}

}  // namespace

bool isPaperNotA4(QSizeF paper)
{
    const double w = roundHalfEven(paper.width()), h = roundHalfEven(paper.height());
    // A default QSizeF is -1 by -1, so an unset size leaves here too, before the division.
    if (w <= 0 || h <= 0)
        return false;
    // Letter in millimetres, 216 by 279, gives 0.774 against 0.707 and is 0.067 off, so it is not
    // A4; A5, 148 by 210, gives 0.705 and passes.
    const double expected = w > h ? 297.0 / 210.0 : 210.0 / 297.0;
    return std::fabs(w / h - expected) > 0.05;
}

PrintDialog::PrintDialog(EditorContext& ctx, bool offerCopies) : DialogFrame(ctx, QStringLiteral("frmPrint"), kClientSize), editor_(ctx)
{
    printerPicture = new PictureImage(this);
    printerPicture->setObjectName(QStringLiteral("printerPic"));
    printerPicture->setStretch(true);
    printerPicture->setPicture(ctx.art.picture(QStringLiteral("button_print"), QSize(48, 48)));
    printerPicture->setGeometry(22, 52, 48, 48);

    headingLabel = makeDialogLabel(this, QStringLiteral("Label2"), QStringLiteral("Print"), QRect(88, 56, 149, 29), 18, true);
    const QColor grey(128, 128, 128);
    printerCaption = makeDialogLabel(this, QStringLiteral("prCaption"), QStringLiteral("[ ... ]"), QRect(88, 84, 152, 21), 12, true);
    setTextColour(*printerCaption, grey);
    printerList = makeList(this, QStringLiteral("prCombo"), QRect(88, 84, 153, 24));
    copiesCaption = makeDialogLabel(this, QStringLiteral("numPagesCap"), QStringLiteral("1 Page"), QRect(88, 108, 152, 21), 12, true);
    setTextColour(*copiesCaption, grey);
    copiesList = makeList(this, QStringLiteral("numPgCombo"), QRect(88, 108, 153, 24));
    copyWord = makeDialogLabel(this, QStringLiteral("dumPageSing"), QStringLiteral("Copy"), QRect(), 9, false);
    copiesWord = makeDialogLabel(this, QStringLiteral("dumPagePlural"), QStringLiteral("Copies"), QRect(), 9, false);
    copyWord->hide();
    copiesWord->hide();
    notA4Label = makeDialogLabel(this, QStringLiteral("paperNotA4Label"), QStringLiteral("Check printer is set to A4"),
                           QRect(20, 210, 221, 21), 14.25, false);
    notA4Label->setAlignment(Qt::AlignCenter);
    setTextColour(*notA4Label, QColor(192, 0, 0));
    notA4Label->hide();
    // A QLabel has no clicked signal, so presses on the captions are caught in eventFilter.
    for (QLabel* caption : {printerCaption, copiesCaption}) {
        caption->setCursor(Qt::PointingHandCursor);
        caption->installEventFilter(this);
    }

    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("Yes"), QRect(20, 140, 97, 73));
    addAnswerButton(QStringLiteral("cancel_but"), QStringLiteral("No"), QRect(144, 140, 97, 73));
    connect(okButton, &QToolButton::clicked, this, &PrintDialog::pressYes);
    // An answer that comes after the dialog has closed is no longer its.
    connect(this, &QDialog::finished, this, [this] { closed_ = true; });
    connect(cancelButton, &QToolButton::clicked, this, [this] { answer(DialogAnswer::No); });
    // The activated signal comes only from a person's choice, so filling the list and setting its
    // index in openPrinterList does not choose a printer.
    connect(printerList, &QComboBox::activated, this, &PrintDialog::choosePrinter);
    connect(copiesList, &QComboBox::activated, this, &PrintDialog::chooseCopies);

    // Must come before the copies list is filled, because its entries take their words from
    // copyWord and copiesWord.
    localise();
    // The printer as the program knows it now (at the first print of a run
    // the one saved in the settings), until the printing system answers.
    if (ctx.print.printersKnown && !ctx.print.knownPrinters.isEmpty()) {
        printers_ = ctx.print.knownPrinters;
        // Starting confirmed lets Yes and the printer list work at once, without waiting for a
        // reply.
        confirmed_ = true;
    }
    showPrinterName();
    copiesList->addItem(QStringLiteral("1 ") + copyWord->text());
    for (int n = 2; n <= kMostCopies; ++n)
        copiesList->addItem(QString::number(n) + u' ' + copiesWord->text());
    // Set even when the caption stays hidden, because copies() reads it: with no choice offered it
    // gives 1.
    copiesCaption->setText(copiesList->itemText(0));
    copiesCaption->setVisible(offerCopies && ctx.print.showCopyCountChoice);
}

int PrintDialog::copies() const
{
    const QString text = copiesCaption->text();
    int digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    // "12 Copies" gives 12 whatever the language of the word. Without leading digits, or with a
    // number too big for an int, toInt gives 0, which is raised to 1.
    return std::clamp(text.left(digits).toInt(), 1, kMostCopies);
}

void PrintDialog::openPrinterList()
{
    // The press is remembered and the question sent now; printersAnswered comes back here once
    // confirmed_ is set.
    if (!confirmed_) {
        listWaiting_ = true;
        askPrinters();
        return;
    }
    listWaiting_ = false;
    printerList->clear();
    printerList->addItems(printers_);
    // A printer name missing from the list gives index -1, which leaves nothing selected.
    printerList->setCurrentIndex(printerList->findText(editor_.print.printerName, Qt::MatchExactly));
    copiesList->hide();
    printerList->show();
    printerList->raise();
}

void PrintDialog::openCopiesList()
{
    // Forgets a waiting printer list, which would otherwise open with the reply and hide this one.
    listWaiting_ = false;
    printerList->hide();
    copiesList->show();
    copiesList->raise();
}

void PrintDialog::choosePrinter(int index)
{
    if (index < 0 || index >= printerList->count())
        return;
    // The choice takes hold at once, and the dialog does not put the old printer back when
    // answered No.
    editor_.print.printerName = printerList->itemText(index);
    showPrinterName();
    // The warning is the new printer's, when its paper is answered.
    notA4Label->hide();
    askPaper();
}

void PrintDialog::chooseCopies(int index)
{
    if (index >= 0 && index < copiesList->count())
        copiesCaption->setText(copiesList->itemText(index));
}

void PrintDialog::pressYes()
{
    if (yesWaiting_)
        return;
    // Stored before any wait, so the count is in place when printersAnswered later gives the Yes.
    editor_.print.numCopies = static_cast<qint16>(copies());
    if (confirmed_) {
        answer(DialogAnswer::Yes);
        return;
    }
    // Held down until the printing system has named the printer.
    yesWaiting_ = true;
    okButton->setEnabled(false);
    // Disabling a pressed button releases it, so it is set down afterwards.
    okButton->setDown(true);
    askPrinters();
}

void PrintDialog::showPrinterName()
{
    printerCaption->setText(editor_.print.printerName);
    printerCaption->setToolTip(editor_.print.printerName);
}

void PrintDialog::askPrinters()
{
    // The question goes once per dialog, though the timer, a press on Yes and a press on the
    // caption can all lead here.
    if (asked_)
        return;
    asked_ = true;
    askWhenDrawn_ = false;
    if (confirmed_) {
        askPaper();
        return;
    }
    editor_.sys.askPrinters(PrinterQuestion{true, editor_.print.printerName}, this,
                            [this](const PrinterAnswer& answer) { printersAnswered(answer); });
}

void PrintDialog::askPrintersOnceDrawn()
{
    if (!asked_)
        askWhenDrawn_ = true;
}

void PrintDialog::paintEvent(QPaintEvent* event)
{
    DialogFrame::paintEvent(event);
    if (askWhenDrawn_) {
        // Cleared at the first paint, so repaints start no further timers.
        askWhenDrawn_ = false;
        // After this drawing has reached the screen.
        QTimer::singleShot(0, this, &PrintDialog::askPrinters);
    }
}

void PrintDialog::askPaper()
{
    // Only the warning uses the paper, so without it nothing is asked. Unlike askPrinters, this
    // may ask again, once for each printer chosen.
    if (!editor_.print.warnIfNotA4)
        return;
    editor_.sys.askPrinters(PrinterQuestion{false, editor_.print.printerName}, this,
                            [this](const PrinterAnswer& answer) { printersAnswered(answer); });
}

void PrintDialog::printersAnswered(const PrinterAnswer& reply)
{
    // A late reply must not change a dialog that has already been answered or has found no
    // printers.
    if (closed_ || noPrinters_)
        return;
    // Names are taken from the first reply that has them; later ones only update the paper
    // warning.
    if (reply.withNames && !confirmed_) {
        if (reply.names.isEmpty()) {
            // The constructor does not take an empty list as known printers, so the next dialog
            // asks again.
            editor_.print.knownPrinters.clear();
            editor_.print.printersKnown = true;
            // Set before the answer, so that showPrintDialog can tell this from an ordinary
            // cancel.
            noPrinters_ = true;
            answer(DialogAnswer::Cancelled);
            return;
        }
        // A printer already resolved keeps its name; otherwise settlePrinter gets the names and
        // the default to work from.
        if (editor_.print.printerResolved) {
            editor_.print.knownPrinters = reply.names;
            editor_.print.printersKnown = true;
        } else {
            settlePrinter(editor_, reply.names, reply.defaultName);
        }
        printers_ = reply.names;
        confirmed_ = true;
        showPrinterName();
        // A waiting Yes finishes here, before the list and the paper warning, which no longer
        // matter once the dialog is answered.
        if (yesWaiting_) {
            answer(DialogAnswer::Yes);
            return;
        }
        if (listWaiting_)
            openPrinterList();
    }
    // The paper of a printer no longer chosen is no answer for this one.
    if (editor_.print.warnIfNotA4 && reply.printer == editor_.print.printerName)
        notA4Label->setVisible(isPaperNotA4(reply.paper));
}

bool PrintDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The release of any mouse button counts, since the button is not looked at.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == printerCaption) {
            openPrinterList();
            return true;
        }
        if (watched == copiesCaption) {
            openCopiesList();
            return true;
        }
    }
    return DialogFrame::eventFilter(watched, event);
}

void showNoPrinters(EditorContext& ctx)
{
    showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kNoPrintersMessage)));
}

DialogAnswer showPrintDialog(EditorContext& ctx, bool offerCopies)
{
    // An earlier dialog goes first, so that flags such as asked_ and closed_ start afresh.
    ctx.forms.unload<PrintDialog>();
    PrintDialog& dialog = ctx.forms.get<PrintDialog>([&ctx, offerCopies] { return new PrintDialog(ctx, offerCopies); });
    // Becomes null if the dialog is destroyed while it runs, so the check after runModal never
    // reads a dead object.
    QPointer<PrintDialog> shown(&dialog);
    // Waiting for the first paint is only for a dialog that a person sees; otherwise the question
    // goes at once.
    if (ctx.dialogs.showsToPerson(dialog.objectName()))
        dialog.askPrintersOnceDrawn();
    else
        dialog.askPrinters();
    // An answer may be there already (the printers known, or a printing
    // system that answers at once).
    DialogAnswer answer = dialog.noPrinters() ? DialogAnswer::Cancelled : ctx.dialogs.runModal(dialog);
    // Read before the unload below, which does away with the dialog.
    const bool noPrinters = shown && shown->noPrinters();
    ctx.forms.unload<PrintDialog>();
    if (noPrinters) {
        showNoPrinters(ctx);
        answer = DialogAnswer::Cancelled;
    }
    return answer;
}

void afterPrint(EditorContext& ctx, EditorWindow& window)
{
    const int minutes = ctx.settings.printButtonHiding;
    if (minutes > 0)
        window.hidePrintButtonFor(minutes);
}

}  // namespace quilla

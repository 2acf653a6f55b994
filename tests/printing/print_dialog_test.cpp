// The print dialog and the checks round it: no printer, the A4 check, the
// printer and copies lists, the answers, and the print button's rest after a
// print.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/entry_points.h"
#include "editor/editor_window.h"
#include "printing/print_dialog.h"
#include "shell/document_kind.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Two installed printers for the dialog to choose between. "Office Letter" is given US letter
// paper (215.9 / 279.4 = 0.7726, against 0.7071 for A4), while "Classroom" keeps the fake system's
// own paper, on which the tests expect no warning.
class PrintDialogTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        desk.system.printers = {QStringLiteral("Classroom"), QStringLiteral("Office Letter")};
        desk.system.paperSizes[QStringLiteral("Office Letter")] = QSizeF(215.9, 279.4);
        ctx.print.printerName = QStringLiteral("Classroom");
    }
    // Runs the dialog, letting the child do what child does; returns the answer.
    DialogAnswer run(std::function<void(PrintDialog&)> child, bool offerCopies = true)
    {
        // The script must be in place before showPrintDialog opens the dialog, since the child
        // plays its part while that call is still running. The cast relies on the dialog named
        // frmPrint being a PrintDialog.
        ctx.dialogs.scriptAction(QStringLiteral("frmPrint"), [child](QDialog& d) { child(static_cast<PrintDialog&>(d)); });
        return showPrintDialog(ctx, offerCopies);
    }
};

}  // namespace

TEST(PaperCheck, OnlyThePaperShapeCounts)
{
    struct Case {
        QSizeF paper;
        bool notA4;
    };
    // Each ratio is the short side over the long one, so turning the paper changes nothing: 210 /
    // 297 = 0.7071 both ways. The 133 and 132 rows stand close on either side of the limit, which
    // therefore lies between 0.0448 and 0.0505.
    const Case cases[] = {
        {{210, 297}, false}, {{297, 210}, false},  // A4 either way
        {{148, 210}, false}, {{420, 297}, false},  // A5 and A3 have its shape
        {{215.9, 279.4}, true}, {{279.4, 215.9}, true},  // US letter
        {{100, 133}, false},  // 0.7519 is 0.0448 from A4
        {{100, 132}, true},   // 0.7576 is 0.0505 from A4
        {{}, false},          // a printer that cannot be asked warns of nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPaperNotA4(c.paper), c.notA4) << c.paper.width() << " x " << c.paper.height();
}

TEST_F(PrintDialogTest, TheDialogNamesThePrinterAndWarnsForPaperThatIsNotA4)
{
    run([](PrintDialog& d) {
        EXPECT_EQ(d.size(), QSize(262, 234));
        EXPECT_EQ(d.printerCaption->text(), QStringLiteral("Classroom"));
        EXPECT_TRUE(d.notA4Label->isHidden());
        EXPECT_TRUE(d.printerList->isHidden());
        EXPECT_TRUE(d.copiesCaption->isHidden()) << "the copies choice is off by default";
        // Another printer: the warning follows its paper at once.
        QTest::mouseClick(d.printerCaption, Qt::LeftButton);
        EXPECT_FALSE(d.printerList->isHidden());
        ASSERT_EQ(d.printerList->count(), 2);
        EXPECT_EQ(d.printerList->currentText(), QStringLiteral("Classroom"));
        // QComboBox sends activated when a user picks an entry, not when code sets the index, so
        // the test emits it itself to play the choice of the second printer.
        d.printerList->activated(1);
        EXPECT_EQ(d.printerCaption->text(), QStringLiteral("Office Letter"));
        EXPECT_FALSE(d.notA4Label->isHidden());
        screenshot(d, QStringLiteral("print_dialog"));
        d.cancelButton->click();
    });
    EXPECT_EQ(ctx.print.printerName, QStringLiteral("Office Letter")) << "kept after No";

    // "Office Letter" is still the chosen printer here, so the label is hidden because of the
    // switch and not because of the paper.
    ctx.print.warnIfNotA4 = false;
    run([](PrintDialog& d) {
        EXPECT_TRUE(d.notA4Label->isHidden()) << "never warns with the warning switched off";
        d.cancelButton->click();
    });
}

TEST_F(PrintDialogTest, YesLeavesTheCopiesChosen)
{
    // The choice is off by default, so it has to be switched on before the dialog is built, or the
    // copies caption stays hidden.
    ctx.print.showCopyCountChoice = true;
    ctx.program.documentKind = kindSimple;
    EXPECT_EQ(run([](PrintDialog& d) {
                  EXPECT_FALSE(d.copiesCaption->isHidden());
                  EXPECT_EQ(d.copiesCaption->text(), QStringLiteral("1 Copy"));
                  QTest::mouseClick(d.copiesCaption, Qt::LeftButton);
                  // Entry i stands for i + 1 copies: index 1 reads "2 Copies", and activating
                  // index 19, the last of the 20, leaves numCopies at 20.
                  ASSERT_EQ(d.copiesList->count(), 20);
                  EXPECT_EQ(d.copiesList->itemText(1), QStringLiteral("2 Copies"));
                  d.copiesList->activated(19);
                  d.okButton->click();
              }),
              DialogAnswer::Yes);
    EXPECT_EQ(ctx.print.numCopies, 20);

    // A kind that prints once (the banner): no copies choice.
    run(
        [](PrintDialog& d) {
            // showCopyCountChoice is still on, so it is the false passed to run that hides the
            // caption.
            EXPECT_TRUE(d.copiesCaption->isHidden());
            d.okButton->click();
        },
        false);
    // The 20 from the first dialog must not carry over to a kind that prints once, so the count is
    // back at 1.
    EXPECT_EQ(ctx.print.numCopies, 1);
}

TEST_F(PrintDialogTest, NoPrinterMeansTheMessageAndNoDialog)
{
    // A printing system that answers at once: the dialog never shows.
    desk.system.printers.clear();
    // No script is set for frmPrint because the dialog must not open. The result is Cancelled,
    // which is distinct from the No that the cancel button gives.
    EXPECT_EQ(showPrintDialog(ctx, true), DialogAnswer::Cancelled);
    EXPECT_EQ(desk.infos, QStringList{QStringLiteral("There are no printers available on this computer.")});
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(QStringLiteral("frmPrint")), 0);
}

namespace {

// The printing system answers only when the test says so; the printer saved
// in the settings is no longer installed, and the first print of the run has
// not resolved it yet.
class PrintDialogAnswerLaterTest : public PrintDialogTest {
protected:
    // The base SetUp supplies the printers, and this one then makes their answers wait for
    // answerPrinters(). The setting and the current name are both "Gone", which is not among the
    // installed printers, and printerResolved is false, so the dialog has to settle on a printer
    // from the answer. The default is the one with US letter paper, so a warning that appears
    // shows that the answer arrived.
    void SetUp() override
    {
        PrintDialogTest::SetUp();
        desk.system.printerTiming = FakeSystem::PrinterTiming::Later;
        desk.system.defaultPrinter = QStringLiteral("Office Letter");
        ctx.settings.printerNameSetting = QStringLiteral("Gone");
        ctx.print.printerName = QStringLiteral("Gone");
        ctx.print.printerResolved = false;
    }
    const QString problem = QStringLiteral("There seems to be some problem with your Printer.");
    const QString noPrinters = QStringLiteral("There are no printers available on this computer.");
};

}  // namespace

TEST_F(PrintDialogAnswerLaterTest, TheDialogIsUpBeforeTheAnswerAndFollowsIt)
{
    run([this](PrintDialog& d) {
        // printersAsked holds the questions still waiting: answerPrinters() takes them out, which
        // is why later checks can expect a size of 1 again.
        EXPECT_EQ(desk.system.printersAsked.size(), 1u) << "the dialog is up while the question is out";
        EXPECT_FALSE(d.printerConfirmed());
        EXPECT_EQ(d.printerCaption->text(), QStringLiteral("Gone")) << "the saved printer until the answer";
        EXPECT_TRUE(d.notA4Label->isHidden());
        const QImage before = screenshot(d, QStringLiteral("print_dialog_before_answer"));
        // The list waits for the answer.
        QTest::mouseClick(d.printerCaption, Qt::LeftButton);
        // The click is not lost: the list opens further down when the answer comes, with no second
        // click.
        EXPECT_TRUE(d.printerList->isHidden());

        EXPECT_EQ(desk.system.answerPrinters(), 1);
        EXPECT_TRUE(d.printerConfirmed());
        EXPECT_EQ(d.printerCaption->text(), QStringLiteral("Office Letter")) << "the default, as the saved one is gone";
        EXPECT_EQ(d.printerCaption->toolTip(), QStringLiteral("Office Letter"));
        EXPECT_FALSE(d.notA4Label->isHidden()) << "the answered printer's paper is US letter";
        EXPECT_FALSE(d.printerList->isHidden()) << "the list asked for opens with the answer";
        ASSERT_EQ(d.printerList->count(), 2);
        EXPECT_EQ(d.printerList->currentText(), QStringLiteral("Office Letter"));
        // The list is closed before the second picture, so that the two pictures do not differ
        // merely because it is open.
        d.printerList->hide();
        const QImage after = screenshot(d, QStringLiteral("print_dialog_after_answer"));
        EXPECT_NE(before, after);

        // Another printer: its paper is asked, and the warning follows it.
        d.printerList->activated(0);
        // The caption changes at once, but the paper of the new printer is a question of its own,
        // and the warning is settled by the next answerPrinters().
        EXPECT_EQ(d.printerCaption->text(), QStringLiteral("Classroom"));
        EXPECT_EQ(desk.system.answerPrinters(), 1);
        EXPECT_TRUE(d.notA4Label->isHidden()) << "Classroom prints on A4";
        d.cancelButton->click();
    });
    EXPECT_TRUE(ctx.print.printerResolved);
    // Resolving replaces the saved name with the default, whereas picking "Classroom" in the
    // dialog changes ctx.print.printerName and leaves the setting alone.
    EXPECT_EQ(ctx.settings.printerNameSetting, QStringLiteral("Office Letter")) << "the resolved printer is the setting";
    EXPECT_EQ(ctx.print.printerName, QStringLiteral("Classroom")) << "the one chosen, kept after No";

    // A later print of the run knows the printers at once; only the paper is asked.
    ctx.print.printerName = QStringLiteral("Office Letter");
    // printerResolved is still true and the names are still known from the first dialog, so this
    // one is confirmed from the start.
    run([this](PrintDialog& d) {
        EXPECT_TRUE(d.printerConfirmed());
        EXPECT_EQ(d.printerCaption->text(), QStringLiteral("Office Letter"));
        QTest::mouseClick(d.printerCaption, Qt::LeftButton);
        EXPECT_EQ(d.printerList->count(), 2) << "the known printers";
        ASSERT_EQ(desk.system.printersAsked.size(), 1u);
        // With the names known, the question leaves them out and is about the paper. Until it is
        // answered no warning shows, even though "Office Letter" does not have A4 paper.
        EXPECT_FALSE(desk.system.printersAsked[0].question.withNames);
        EXPECT_TRUE(d.notA4Label->isHidden());
        desk.system.answerPrinters();
        EXPECT_FALSE(d.notA4Label->isHidden());
        d.cancelButton->click();
    });
}

TEST_F(PrintDialogAnswerLaterTest, TheAnswerResolvesThePrinterAsTheSettingsDo)
{
    struct Case {
        const char* saved;
        const char* defaultPrinter;
        const char* resolved;
        bool notA4;
    };
    // The order is the saved printer, then the default, then the first in the list. A name that is
    // not installed is passed over at its step: with "Gone" saved and "Also gone" as default, the
    // choice falls through to "Classroom".
    const Case cases[] = {
        {"Classroom", "Office Letter", "Classroom", false},  // the saved one, installed
        {"Gone", "Office Letter", "Office Letter", true},    // else the default
        {"Gone", "", "Classroom", false},                    // else the first
        {"Gone", "Also gone", "Classroom", false},
    };
    for (const Case& c : cases) {
        ctx.settings.printerNameSetting = ctx.print.printerName = QString::fromUtf8(c.saved);
        ctx.print.printerResolved = false;
        // Both flags are cleared in each round. Otherwise the printer resolved in the round before
        // would stand, and its names would not be asked for again.
        ctx.print.printersKnown = false;
        desk.system.defaultPrinter = QString::fromUtf8(c.defaultPrinter);
        run([&](PrintDialog& d) {
            desk.system.answerPrinters();
            EXPECT_EQ(d.printerCaption->text(), QString::fromUtf8(c.resolved)) << c.saved << " " << c.defaultPrinter;
            EXPECT_EQ(d.notA4Label->isHidden(), !c.notA4) << c.resolved;
            d.cancelButton->click();
        });
        // The setting takes the resolved name even though the dialog was closed with the cancel
        // button.
        EXPECT_EQ(ctx.settings.printerNameSetting, QString::fromUtf8(c.resolved));
    }
}

TEST_F(PrintDialogAnswerLaterTest, YesBeforeTheAnswerWaitsForItAndPrintsOnlyOnAConfirmedPrinter)
{
    startNewDocument(ctx, kindSimple);
    struct Case {
        QStringList printers;
        QString printedOn;     // "" for nothing printed
        QStringList messages;
    };
    const Case cases[] = {
        // The print goes to the resolved printer (the fake's printers cannot
        // print, so a print that was tried shows the printer problem).
        {{QStringLiteral("Classroom"), QStringLiteral("Office Letter")}, QStringLiteral("Office Letter"), {problem}},
        {{}, QString(), {noPrinters}},
    };
    for (const Case& c : cases) {
        // The messages are compared as a whole list below, so those of the round before have to go
        // first.
        desk.infos.clear();
        desk.system.printers = c.printers;
        ctx.settings.printerNameSetting = ctx.print.printerName = QStringLiteral("Gone");
        ctx.print.printerResolved = false;
        ctx.print.printersKnown = false;
        // Starts as true so that the check after printDocument fails if the script never ran.
        bool answeredBeforeTheAnswer = true;
        // Scripted directly rather than through run, because here printDocument opens the dialog
        // and goes on to print after a Yes.
        ctx.dialogs.scriptAction(QStringLiteral("frmPrint"), [&](QDialog& dialog) {
            auto& d = static_cast<PrintDialog&>(dialog);
            d.okButton->click();
            // While the dialog is still open its result reads as Cancelled, so any other value
            // would mean that the press of Yes had gone through before the answer.
            answeredBeforeTheAnswer = d.result() != static_cast<int>(DialogAnswer::Cancelled);
            EXPECT_FALSE(d.okButton->isEnabled()) << "Yes is held while the printer is not known";
            EXPECT_TRUE(d.okButton->isDown());
            if (!c.printers.isEmpty())
                screenshot(d, QStringLiteral("print_dialog_yes_waiting"));
            EXPECT_TRUE(desk.infos.isEmpty()) << "nothing printed before the answer";
            d.okButton->click();  // a second press does nothing more
            // The answer completes the Yes that was held. With printers the dialog closes and the
            // print is tried on the resolved one; with an empty list the message about no printers
            // comes instead.
            desk.system.answerPrinters();
        });
        printDocument(ctx);
        EXPECT_FALSE(answeredBeforeTheAnswer);
        // Exactly one message is expected, so the two presses of Yes must not lead to two prints.
        EXPECT_EQ(desk.infos, c.messages) << c.printedOn.toStdString();
        if (!c.printedOn.isEmpty()) {
            EXPECT_EQ(ctx.print.printerName, c.printedOn);
        }
    }
}

TEST_F(PrintDialogAnswerLaterTest, AnAnswerOfNoPrintersClosesTheDialogWithTheMessage)
{
    startNewDocument(ctx, kindSimple);
    desk.system.printers.clear();
    ctx.dialogs.scriptAction(QStringLiteral("frmPrint"), [this](QDialog& d) {
        EXPECT_TRUE(desk.infos.isEmpty());
        desk.system.answerPrinters();
        // No button was pressed: the empty answer itself closes the dialog, and it does so before
        // answerPrinters() returns.
        EXPECT_EQ(d.result(), static_cast<int>(DialogAnswer::Cancelled));
    });
    printDocument(ctx);
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(QStringLiteral("frmPrint")), 1) << "the dialog was up first";
    EXPECT_EQ(desk.infos, QStringList{noPrinters}) << "the message only: nothing printed";
    EXPECT_EQ(ctx.print.printerName, QStringLiteral("Gone")) << "with no printer the saved name is kept";
}

TEST_F(PrintDialogAnswerLaterTest, ADialogClosedBeforeTheAnswerIsNotTouchedByIt)
{
    // QPointer turns null when its object is deleted, which lets the test tell a dialog that is
    // closed but still exists from one that is gone.
    QPointer<PrintDialog> closed;
    EXPECT_EQ(run([&closed](PrintDialog& d) {
                  closed = &d;
                  d.cancelButton->click();
              }),
              DialogAnswer::No);
    // Answered while the closed dialog still waits to be deleted, and after.
    EXPECT_EQ(desk.system.answerPrinters(), closed ? 1 : 0);
    if (closed) {
        EXPECT_EQ(closed->printerCaption->text(), QStringLiteral("Gone"));
    }
    EXPECT_FALSE(ctx.print.printerResolved);
    EXPECT_EQ(ctx.print.printerName, QStringLiteral("Gone"));
    // A second dialog leaves a question of its own open, which is then used to check the case of a
    // dialog that has surely been deleted.
    run([](PrintDialog& d) { d.cancelButton->click(); });
    // Deferred deletes normally wait for the event loop, so they are sent here by hand to make the
    // deletion certain before the next answer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(desk.system.answerPrinters(), 0) << "no answer goes to a deleted dialog";
    EXPECT_FALSE(ctx.print.printerResolved);
}

TEST_F(PrintDialogTest, ThePrintButtonRestsForTheSetMinutesAfterAPrint)
{
    startNewDocument(ctx, kindSimple);
    EditorWindow& window = *findEditor(ctx, EditorType::General);
    // Zero and a negative setting both mean no rest, so the button stays visible. It is shown
    // again in each round to start from the same state.
    for (const int setting : {0, -1}) {
        ctx.settings.printButtonHiding = static_cast<qint16>(setting);
        window.printButton->show();
        afterPrint(ctx, window);
        EXPECT_FALSE(window.printButton->isHidden()) << setting;
    }
    ctx.settings.printButtonHiding = 2;
    afterPrint(ctx, window);
    EXPECT_TRUE(window.printButton->isHidden());
    // The test calls the tick itself, one call standing for one minute, so nothing waits in real
    // time. With a setting of 2 the first tick leaves the button hidden and the second brings it
    // back.
    window.printButtonTimerTick();
    EXPECT_TRUE(window.printButton->isHidden()) << "after one minute";
    window.printButtonTimerTick();
    EXPECT_FALSE(window.printButton->isHidden()) << "after two";
}

TEST_F(PrintDialogAnswerLaterTest, ADialogOnTheScreenAsksOnceDrawnOrWhenYesIsPressed)
{
    // Shown to a person only when nothing plays the dialog.
    const QString name = QStringLiteral("frmPrint");
    // Three states are checked: not interactive, interactive with nothing scripted, and
    // interactive with an answer scripted. The middle one alone shows the dialog to a person.
    EXPECT_FALSE(ctx.dialogs.showsToPerson(name)) << "tests show no dialog";
    ctx.dialogs.setInteractive(true);
    EXPECT_TRUE(ctx.dialogs.showsToPerson(name));
    ctx.dialogs.scriptAnswer(name, DialogAnswer::No);
    EXPECT_FALSE(ctx.dialogs.showsToPerson(name));
    // Switched back before the dialogs below, which are built directly rather than through
    // showPrintDialog, so the scripted No plays no part in them.
    ctx.dialogs.setInteractive(false);

    {
        PrintDialog d(ctx, true);
        // This call just prepares the question. It goes out after the dialog has been shown and
        // the event loop has run, which the wait below allows up to 5000 ms for.
        d.askPrintersOnceDrawn();
        EXPECT_TRUE(desk.system.printersAsked.empty()) << "the drawing goes first";
        d.show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !desk.system.printersAsked.empty(); }, 5000));
        // A further 20 ms of events gives a repeated question the chance to turn up before the
        // count is checked.
        QTest::qWait(20);
        EXPECT_EQ(desk.system.printersAsked.size(), 1u) << "asked once";
        desk.system.answerPrinters();
        EXPECT_EQ(d.printerCaption->text(), QStringLiteral("Office Letter"));
        d.hide();
    }
    // The first dialog resolved the printer and learned the names. Without this reset the second
    // would start out confirmed, and Yes would have nothing to wait for.
    ctx.print.printerResolved = false;
    ctx.print.printersKnown = false;
    {
        PrintDialog d(ctx, true);
        d.askPrintersOnceDrawn();
        // This dialog is never shown, so no drawing can set off the question: the press of Yes
        // sends it.
        d.okButton->click();
        EXPECT_EQ(desk.system.printersAsked.size(), 1u) << "Yes does not wait for the drawing";
        desk.system.answerPrinters();
        // The press is remembered while the question is out, so the answer alone ends the dialog
        // with Yes.
        EXPECT_EQ(d.result(), static_cast<int>(DialogAnswer::Yes));
    }
}

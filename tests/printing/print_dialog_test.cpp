// The print dialog and the checks round it: no printer, the A4 check, the
// printer and copies lists, the answers, and the print button's rest after a
// print.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/editor_window.h"
#include "printing/print_dialog.h"
#include "shell/document_kind.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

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
        d.printerList->activated(1);
        EXPECT_EQ(d.printerCaption->text(), QStringLiteral("Office Letter"));
        EXPECT_FALSE(d.notA4Label->isHidden());
        screenshot(d, QStringLiteral("print_dialog"));
        d.cancelButton->click();
    });
    EXPECT_EQ(ctx.print.printerName, QStringLiteral("Office Letter")) << "kept after No";

    ctx.print.warnIfNotA4 = false;
    run([](PrintDialog& d) {
        EXPECT_TRUE(d.notA4Label->isHidden()) << "never warns with the warning switched off";
        d.cancelButton->click();
    });
}

TEST_F(PrintDialogTest, YesLeavesTheCopiesChosen)
{
    ctx.print.showCopyCountChoice = true;
    ctx.program.documentKind = kindSimple;
    EXPECT_EQ(run([](PrintDialog& d) {
                  EXPECT_FALSE(d.copiesCaption->isHidden());
                  EXPECT_EQ(d.copiesCaption->text(), QStringLiteral("1 Copy"));
                  QTest::mouseClick(d.copiesCaption, Qt::LeftButton);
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
            EXPECT_TRUE(d.copiesCaption->isHidden());
            d.okButton->click();
        },
        false);
    EXPECT_EQ(ctx.print.numCopies, 1);
}

TEST_F(PrintDialogTest, NoPrinterMeansTheMessageAndNoDialog)
{
    desk.system.printers.clear();
    EXPECT_FALSE(fillPrinterCombo(ctx));
    showNoPrinters(ctx);
    EXPECT_EQ(desk.infos, QStringList{QStringLiteral("There are no printers available on this computer.")});
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(QStringLiteral("frmPrint")), 0);
}

TEST_F(PrintDialogTest, ThePrintButtonRestsForTheSetMinutesAfterAPrint)
{
    startNewDocument(ctx, kindSimple);
    EditorWindow& window = *findEditor(ctx, EditorType::General);
    for (const int setting : {0, -1}) {
        ctx.settings.printButtonHiding = static_cast<qint16>(setting);
        window.printButton->show();
        afterPrint(ctx, window);
        EXPECT_FALSE(window.printButton->isHidden()) << setting;
    }
    ctx.settings.printButtonHiding = 2;
    afterPrint(ctx, window);
    EXPECT_TRUE(window.printButton->isHidden());
    window.printButtonTimerTick();
    EXPECT_TRUE(window.printButton->isHidden()) << "after one minute";
    window.printButtonTimerTick();
    EXPECT_FALSE(window.printButton->isHidden()) << "after two";
}

/*
 * Runs the options window as a user would, with scripts in place of a person, and checks what
 * reaches the settings held in ctx. A test sets ctx, queues a script for the next showing, then
 * opens the window by Ctrl+Shift+O in an editor or by runOptionsDialog. The script reads and
 * presses the controls and ends with OK or Cancel, or goes on to the work folder window; the
 * checks on ctx follow once the call returns. Scripts must be queued before the opening, in the
 * order in which the windows will appear.
 */
#include "shell/options_window.h"

#include "page_items/page_widgets.h"
#include "app/dispatch.h"
#include "editor/editor_window.h"
#include "app/editors.h"
#include "shell/picture_image.h"
#include "shell/settings.h"
#include "shell/work_folder_window.h"
#include "shell_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace quilla;
using namespace quilla::test;

namespace {

// The point is near the left edge, where a check box or option button has its mark. With no point
// given QTest presses the centre, which on a wide control can lie beyond the text and miss.
void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4)); }

// A choice in a drop-down list as a person makes it.
void choose(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    // findText gives -1 for a text not in the list. The assertion then leaves this function only,
    // and the calling script goes on.
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so the signal
    // is sent by hand to reach whatever listens for a real choice.
    emit list->activated(index);
}

// Tabs count from 0: General, Printing, Fonts. The click goes to the caption on the tab.
void clickTab(optForm& form, int tab) { click(form.tabLab[tab]); }

// Adds to the shell fixture an open editor, scripts for the two windows under test and a look at
// the written settings file.
class OptionsDialogTest : public ShellFixture {
protected:
    // Sets the layout path before opening a document of kindSimple, then returns the editor found
    // in ctx. The reference belongs to ctx, not to the caller.
    EditorForm& openEditor()
    {
        ctx.program.chosenLayoutPath = path("layouts/simple/simple.xml");
        openDocKind(ctx, kindSimple);
        EditorForm* editor = findEditor(ctx, EditorWindow::Form1);
        EXPECT_NE(editor, nullptr);
        return *editor;
    }

    // The next showing of the options window plays act instead of a person.
    void nextOptions(std::function<void(optForm&)> act)
    {
        // The cast is unchecked, so the name given here must be that of a window of type optForm.
        // The script is copied, but locals it captures by reference must live until the window has
        // been shown.
        ctx.dialogs.scriptAction(QStringLiteral("optForm"), [act](QDialog& d) { act(static_cast<optForm&>(d)); });
    }
    // Works like nextOptions for the window opened from the "..." button; queue it between the
    // scripts for the two showings of the options window.
    void nextWorkFolder(std::function<void(FileStoreForm&)> act)
    {
        ctx.dialogs.scriptAction(QStringLiteral("FileStoreForm"),
                                 [act](QDialog& d) { act(static_cast<FileStoreForm&>(d)); });
    }

    // Sends the shortcut straight to the editor. The tests check results on the next line, so they
    // count on the scripted windows having closed by then.
    void pressCtrlShiftO(EditorForm& editor)
    {
        QTest::keyClick(&editor, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // Writes the settings, then returns the first line of the file that starts with the key and an
    // equals sign, or a null string if there is none. The equals sign keeps a longer key with the
    // same beginning from matching, and trimming removes a carriage return left by the split.
    QString settingsLine(const QString& key)
    {
        EXPECT_TRUE(writeSettings(ctx));
        for (const QByteArray& line : readFile(ctx.settings.settingsWritePath).split('\n'))
            if (line.startsWith(key.toLatin1() + '='))
                return QString::fromLatin1(line.trimmed());
        return QString();
    }
};

}  // namespace

// ---- Printing page ----------------------------------------------------------

TEST_F(OptionsDialogTest, CtrlShiftOThenPrintButtonHidingTakesEffectAtOnce)
{
    // The stored number holds both the choice and the time: 0 shows the button all the time
    // (option 0), a positive number is minutes until it hides (option 1), and -1 is no print
    // button (option 2). With 0 or -1 stored the list shows 2. In the third row only the time is
    // chosen, and that alone moves the setting from 0 to 10.
    struct Case {
        const char* name;
        qint16 stored;
        int option;          // hide_printer option clicked, -1 none
        const char* minutes; // hide_time chosen, nullptr none
        int shownOption;     // what opening selects
        const char* shownMinutes;
        qint16 expected;
        bool printShown;
    } cases[] = {
        {"no printing", 0, 2, nullptr, 0, "2", -1, false},
        {"shown all the time", -1, 0, nullptr, 2, "2", 0, true},
        {"minutes chosen", 0, -1, "10", 0, "2", 10, true},
        {"unlisted time is kept", 7, -1, nullptr, 1, "7", 7, true},
    };
    EditorForm& editor = openEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.settings.hidePrinterTime = c.stored;
        // The setting is written directly here, so the button has to be brought into line with it
        // by hand.
        editor.printBut->setVisible(c.stored != -1);
        // A hiding countdown is running.
        editor.printBut->setProperty("tag", 3);
        editor.hide_printer_but->start();

        // Stays -1 if no option is ticked or the script never ran, so either shows as a failure.
        int shownOption = -1;
        QString shownMinutes;
        nextOptions([&](optForm& f) {
            // Each opening starts on the General page, so the Printing page has to come forward
            // before its controls are clicked.
            clickTab(f, 1);
            for (int i = 0; i < 3; ++i)
                if (f.hide_printer[i]->isChecked())
                    shownOption = i;
            // Read before anything is clicked, so this is what the window showed on opening.
            shownMinutes = f.hide_time->currentText();
            if (c.option >= 0)
                click(f.hide_printer[c.option]);
            if (c.minutes)
                choose(f.hide_time, QString::fromLatin1(c.minutes));
            click(f.ok_but);
        });
        pressCtrlShiftO(editor);

        EXPECT_EQ(shownOption, c.shownOption);
        EXPECT_EQ(shownMinutes, QString::fromLatin1(c.shownMinutes));
        EXPECT_EQ(ctx.settings.hidePrinterTime, c.expected);
        // isHidden tells whether the button itself was hidden, whereas isVisible would also depend
        // on the windows round it.
        EXPECT_EQ(!editor.printBut->isHidden(), c.printShown);
        // An invalid value means the property is gone altogether, not set to 0.
        EXPECT_FALSE(editor.printBut->property("tag").isValid()) << "the countdown is cleared";
        EXPECT_FALSE(editor.hide_printer_but->isActive());
    }
    EXPECT_EQ(shownCount(QStringLiteral("optForm")), 4);
    // Each opening is a fresh window, on the General page.
    EXPECT_FALSE(ctx.forms.isLoaded<optForm>());
}

TEST_F(OptionsDialogTest, ScalesStopAt85And100)
{
    // Each click moves a scale by one. From 96, twenty clicks down would reach 76 but stop at 85,
    // and twenty up would reach 116 but stop at 100; from 90, two down give 88.
    struct Case {
        bool pageScale;
        qint16 start;
        int delta;
        int clicks;
        qint16 expected;
    } cases[] = {
        {false, 96, -1, 20, 85}, {false, 96, +1, 20, 100}, {false, 85, +1, 1, 86},
        {true, 100, +1, 3, 100}, {true, 100, -1, 20, 85},  {true, 90, -1, 2, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.pageScale ? "page " : "text ") << c.start << " " << c.delta);
        // Both scales start at the same number, so the one not clicked can be compared with
        // c.start.
        ctx.print.fontSFatPrintPC = ctx.print.printZoomSFPC = c.start;
        QString shown;
        nextOptions([&](optForm& f) {
            clickTab(f, 1);
            PictureImage* button = c.pageScale ? (c.delta > 0 ? f.pageSFcapUpBut : f.pageSFcapDownBut)
                                               : (c.delta > 0 ? f.tfsfUpBut : f.tfsfDownBut);
            for (int i = 0; i < c.clicks; ++i)
                click(button);
            // Taken before OK, so the number on the page is checked as well as the stored one.
            shown = (c.pageScale ? f.pageSFcap : f.textSFcap)->text();
            click(f.ok_but);
        });
        runOptionsDialog(ctx);
        EXPECT_EQ(shown, QString::number(c.expected));
        EXPECT_EQ(c.pageScale ? ctx.print.printZoomSFPC : ctx.print.fontSFatPrintPC, c.expected);
        EXPECT_EQ(c.pageScale ? ctx.print.fontSFatPrintPC : ctx.print.printZoomSFPC, c.start) << "the other scale stays";
        // The zoom follows the page scale, 85 giving 0.85, and is not touched by the text scale.
        // The comparison allows for float rounding.
        EXPECT_FLOAT_EQ(ctx.print.pageZoom(), ctx.print.printZoomSFPC / 100.0f);
    }
}

TEST_F(OptionsDialogTest, PrinterListComesFromTheSystemAndAChoiceHoldsEvenOnCancel)
{
    // A printer that is no longer in the list gives way to the default one, and opening alone
    // stores that: "Gone" becomes "PDF" although the script only cancels. With no printers there
    // is nothing to fall back on, so "Old" stays stored while the list shows no selection.
    struct Case {
        const char* name;
        QStringList printers;
        QString defaultPrinter;
        QString current;
        QString selected;  // shown in the list; "" for no selection
        QString chosenAfter;
    } cases[] = {
        {"current printer", {"Laser", "PDF"}, "PDF", "Laser", "Laser", "Laser"},
        {"current printer gone", {"Laser", "PDF"}, "PDF", "Gone", "PDF", "PDF"},
        {"no printer at all", {}, "", "Old", "", "Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desk.system.printers = c.printers;
        desk.system.defaultPrinter = c.defaultPrinter;
        // The name is kept in two places, the print state and the settings, and both must change
        // together.
        ctx.print.printerName = ctx.settings.iniPrinterName = c.current;
        QStringList listed;
        QString selected;
        nextOptions([&](optForm& f) {
            for (int i = 0; i < f.PrinterCombo->count(); ++i)
                listed << f.PrinterCombo->itemText(i);
            selected = f.PrinterCombo->currentText();
            click(f.cancel_but);
        });
        runOptionsDialog(ctx);
        EXPECT_EQ(listed, c.printers);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(ctx.settings.iniPrinterName, c.chosenAfter);
        EXPECT_EQ(ctx.print.printerName, c.chosenAfter);
    }

    // Choosing takes effect at once: Cancel keeps the new printer.
    desk.system.printers = {QStringLiteral("Laser"), QStringLiteral("PDF")};
    ctx.print.printerName = ctx.settings.iniPrinterName = QStringLiteral("Laser");
    nextOptions([&](optForm& f) {
        // The choice goes through the activated signal, and it is this that stores the printer
        // without waiting for OK.
        choose(f.PrinterCombo, QStringLiteral("PDF"));
        click(f.cancel_but);
    });
    runOptionsDialog(ctx);
    EXPECT_EQ(ctx.settings.iniPrinterName, QStringLiteral("PDF"));
    EXPECT_EQ(ctx.print.printerName, QStringLiteral("PDF"));
}

// ---- General and Fonts pages ---------------------------------------------------

TEST_F(OptionsDialogTest, OpeningShowsTheSettingsOkAppliesThemAndCancelDoesNot)
{
    EditorForm& editor = openEditor();
    BorderFrame* frame = editor.frameAt(editor.picBorder, 0);
    ASSERT_NE(frame, nullptr);
    // Starts the frame from the colour in the settings, for comparison with the darker grey once
    // OK has been pressed.
    frame->setColour(ctx.settings.frameColour());

    // The values are mixed on purpose, so boxes that all opened ticked or all unticked would fail.
    ctx.editor.useIWBstring = true;
    ctx.editor.useIWBkeyBd = false;
    ctx.settings.useDarkerFrameColour = false;
    ctx.paint.useWebCam = true;
    ctx.print.showNumCopiesCombo = false;
    ctx.leaflet.pageTurnStep = 20;  // not the quick step: shown unticked, OK makes it 15
    ctx.settings.workingDirSetting = QStringLiteral("MYDOCS");
    ctx.fonts.fontList = {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Comic Sans MS"),
                          QStringLiteral("No Such Font"), QStringLiteral("Times New Roman")};

    // Cancel first: the controls show the settings, and changing them changes nothing.
    std::vector<bool> ticks;
    QString folderText;
    QStringList fontsShown, previews;
    nextOptions([&](optForm& f) {
        EXPECT_EQ(f.currentTab(), 0);
        // The order of the boxes is that of the expected ticks below.
        for (QCheckBox* box : {f.StringCheck, f.keybdCheck, f.darkerFrameCheck, f.webCamCheck, f.showNumCopiesCheck,
                               f.leafQuickTurn})
            ticks.push_back(box->isChecked());
        folderText = f.FileStoreText->text();
        for (int i = 0; i < 5; ++i) {
            fontsShown << f.fontNameDrop[i]->currentText();
            previews << f.fontPrevCap[i]->text();
        }
        // Changes the box without OK; the setting checked after Cancel must still be true.
        f.StringCheck->setChecked(false);
        click(f.cancel_but);
    });
    pressCtrlShiftO(editor);
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(folderText, QStringLiteral("MYDOCS"));
    EXPECT_EQ(fontsShown, (QStringList{"Arial", "Courier New", "Comic Sans MS", "", "Times New Roman"}));
    // The slot with the missing font has no selection in its list, but its preview still carries
    // the stored name.
    EXPECT_EQ(previews, (QStringList{"Arial", "Courier New", "Comic Sans MS", "No Such Font", "Times New Roman"}));
    EXPECT_TRUE(ctx.editor.useIWBstring);

    // OK with every box changed but the page turn, and a font chosen.
    QString preview;
    nextOptions([&](optForm& f) {
        // Each click reverses a box, so the five settings must end as the opposite of what was set
        // above.
        for (QCheckBox* box : {f.StringCheck, f.keybdCheck, f.darkerFrameCheck, f.webCamCheck, f.showNumCopiesCheck})
            click(box);
        clickTab(f, 2);
        choose(f.fontNameDrop[1], QStringLiteral("DejaVu Sans Mono"));
        // Read while the window is still open: the preview follows the choice at once, ahead of
        // OK.
        preview = f.fontPrevCap[1]->text();
        // QFontInfo gives the font really used for drawing, not the one asked for, so this needs
        // DejaVu Sans Mono on the machine running the test.
        EXPECT_EQ(QFontInfo(f.fontPrevCap[1]->font()).family(), QStringLiteral("DejaVu Sans Mono"));
        click(f.ok_but);
    });
    pressCtrlShiftO(editor);
    EXPECT_EQ(preview, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_FALSE(ctx.editor.useIWBstring);
    EXPECT_TRUE(ctx.editor.useIWBkeyBd);
    EXPECT_TRUE(ctx.settings.useDarkerFrameColour);
    EXPECT_FALSE(ctx.paint.useWebCam);
    EXPECT_TRUE(ctx.print.showNumCopiesCombo);
    // The page turn box was not touched, yet OK rewrites the step from the box: 20 opened as
    // unticked and is stored as 15. Ticked, it stores 45.
    EXPECT_EQ(ctx.leaflet.pageTurnStep, 15);
    EXPECT_EQ(ctx.settings.frameColour(), QColor(128, 128, 128));
    EXPECT_EQ(frame->colour(), QColor(128, 128, 128)) << "frames on the page take the darker colour at once";
    // A slot naming a font that is not installed keeps its name.
    EXPECT_EQ(ctx.fonts.fontList[1], QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(ctx.fonts.fontList[3], QStringLiteral("No Such Font"));
    EXPECT_EQ(ctx.fonts.fontList[0], QStringLiteral("Arial"));

    // The quick page turn.
    nextOptions([&](optForm& f) {
        click(f.leafQuickTurn);
        click(f.ok_but);
    });
    pressCtrlShiftO(editor);
    EXPECT_EQ(ctx.leaflet.pageTurnStep, 45);
}

TEST_F(OptionsDialogTest, TabsBringTheirPageForwardJoinedToTheTab)
{
    desk.system.printers = {QStringLiteral("Laser")};
    ctx.print.printerName = QStringLiteral("Laser");
    ctx.settings.hidePrinterTime = 5;
    optForm form(ctx);
    // The form is made directly, not through the dialog runner, so it has to be filled before it
    // is shown. That leaves it open for pictures between the presses.
    fillOptionsDialog(ctx, form);
    form.show();
    // The pixel positions below hold only for this size, so the test stops if it differs.
    ASSERT_EQ(form.size(), QSize(699, 447));
    // Centred on a screen of 1024 by 768. Integer division drops the halves, which gives 162 and
    // 160.
    EXPECT_EQ(form.pos(), QPoint((1024 - 699) / 2, (768 - 447) / 2));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillora"));

    // The page's top edge (y 48) is open under the tab in front and drawn under the others.
    auto edgeUnder = [](const QImage& shot, int tab) { return shot.pixelColor(8 + tab * 128 + 64, 48); };
    const char* const shots[3] = {"options_general", "options_printing", "options_fonts"};
    // Begins with the tab already in front, then goes to the last and back to the middle one.
    for (int tab : {0, 2, 1}) {
        SCOPED_TRACE(tab);
        // Pressed, the tab sinks 2 pixels; released off the tab, it still switches.
        const QPoint top = form.tabBut[tab]->pos();
        QTest::mousePress(form.tabBut[tab], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_EQ(form.tabBut[tab]->pos(), top + QPoint(0, 2));
        // The point counts from the tab's own corner, so 300 across and 200 down is well outside
        // it.
        QTest::mouseRelease(form.tabBut[tab], Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        EXPECT_EQ(form.tabBut[tab]->pos(), top);
        EXPECT_EQ(form.currentTab(), tab);

        const QImage shot = screenshot(form, QString::fromLatin1(shots[tab]));
        // The samples fall in the middle of each tab, at x 72, 200 and 328. The page colour there
        // means an open edge, the outline colour a drawn one.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(edgeUnder(shot, other), other == tab ? optForm::kPage : optForm::kOutline) << "tab " << other;
        // Only the page in front shows: a point of each page belongs to it.
        const QWidget* own[3] = {form.StringCheck, form.PrinterCombo, form.fontNameDrop[0]};
        for (int page = 0; page < 3; ++page) {
            // Finds where a control of each page sits in the window. childAt passes over hidden
            // widgets, so at all three points it must find something on the page in front.
            const QPoint at = own[page]->mapTo(&form, own[page]->rect().center());
            EXPECT_EQ(form.FrameTab[tab]->isAncestorOf(form.childAt(at)), true) << "page " << page;
        }
    }
}

// ---- The work folder, through the "..." button --------------------------------------

TEST_F(OptionsDialogTest, ChosenFolderIsWrittenAtExitAndMyDocsStaysAToken)
{
    const QString stories = desk.path(QStringLiteral("work/stories"));
    // The folder has to exist on disk, because the script later opens it in the folder list.
    ASSERT_TRUE(QDir().mkpath(stories));
    const QString documents = desk.system.documents;
    ctx.settings.workingDirSetting = QStringLiteral("MYDOCS");
    ctx.program.workingDir = documents;
    ctx.files.lastFolder = documents;
    EditorForm& editor = openEditor();

    // For a folder of our own the setting and the folder in use are the same path. For the
    // documents folder the setting is the word MYDOCS, and only the folder in use is the real
    // path.
    struct Round {
        const char* name;
        bool myDocs;
        QString setting;
        QString folder;
    } rounds[] = {
        {"a folder of our own", false, stories, stories},
        {"the documents folder", true, QStringLiteral("MYDOCS"), documents},
    };
    // The second round starts from what the first one stored, so it checks the way back from a
    // plain path to MYDOCS.
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.name);
        QString reopenedText;
        // This script presses neither OK nor Cancel: the button itself has to close the options
        // window so that the folder window can follow.
        nextOptions([](optForm& f) { click(f.Command2); });
        nextWorkFolder([&](FileStoreForm& w) {
            if (r.myDocs) {
                click(w.UseMyDocs);
            } else {
                click(w.UseOtherFolder);
                ASSERT_TRUE(w.Dir1->openFolder(stories, QStringLiteral("/")));
            }
            click(w.Okbut);
        });
        // The options window comes back with the new setting; Cancel there keeps it.
        nextOptions([&](optForm& f) {
            reopenedText = f.FileStoreText->text();
            click(f.cancel_but);
        });
        // Earlier rounds stay in the list of shown windows, so the count taken here marks where
        // this round begins.
        const int before = ctx.dialogs.shownDialogs().size();
        pressCtrlShiftO(editor);

        EXPECT_EQ(ctx.dialogs.shownDialogs().mid(before),
                  (QStringList{"optForm", "FileStoreForm", "optForm"}));
        EXPECT_EQ(reopenedText, r.setting);
        EXPECT_EQ(ctx.program.pickerAnswer, QStringLiteral("OK"));
        EXPECT_EQ(ctx.settings.workingDirSetting, r.setting);
        EXPECT_EQ(ctx.program.workingDir, r.folder);
        EXPECT_EQ(ctx.files.lastFolder, documents) << "the Save and Open dialogs keep their last folder";
        // The file must hold the setting as chosen, so the second round finds the word MYDOCS in
        // it and not the path it stands for.
        EXPECT_EQ(settingsLine(QStringLiteral("WorkingDir")), QStringLiteral("WorkingDir=") + r.setting);
    }
    // Every window that came up must have had its script waiting.
    EXPECT_TRUE(ctx.dialogs.unscripted().isEmpty()) << ctx.dialogs.unscripted().join(u',').toStdString();
}

/*
 * Tests the options window from outside, by what its controls show on opening and what ctx holds
 * after OK or Cancel. Scripts queued with nextOptions and nextWorkFolder stand in for the person;
 * pressing Ctrl+Shift+O in an editor, or calling runOptionsDialog, then shows the windows and uses
 * the scripts up in turn. What a script reads is kept in locals of the test, since the window is
 * no longer there when the checks run. The test of the tabs is different: it makes and fills an
 * OptionsWindow itself, to look at its pixels between mouse presses.
 */
#include "shell/options_window.h"

#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/editor_window.h"
#include "page_items/page_widgets.h"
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

// Presses near the left edge, on the mark of a check box or option button. QTest would otherwise
// press the centre, which may be empty space on a wide control and change nothing.
void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4)); }

// A choice in a drop-down list as a person makes it.
void choose(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    // A text missing from the list has index -1. The assertion ends only this function, so the
    // rest of the script still runs and closes the window.
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    // setCurrentIndex changes the selection without the activated signal, which Qt keeps for
    // choices made by a user. Without this line code that listens for activated would not hear of
    // the choice.
    emit list->activated(index);
}

// The caption is clicked, not the tab picture behind it. Tab 0 is General, 1 Printing and 2 Fonts.
void clickTab(OptionsWindow& form, int tab) { click(form.tabCaptions[tab]); }

// Holds the steps the tests share: opening an editor, queueing scripts for the windows and reading
// back one line of the settings file.
class OptionsDialogTest : public ShellFixture {
protected:
    // The layout path is set first, then a document of kindSimple is started and its editor looked
    // up in ctx, which keeps hold of it.
    EditorWindow& openEditor()
    {
        ctx.program.chosenLayoutPath = path("layouts/simple/simple.xml");
        startNewDocument(ctx, kindSimple);
        EditorWindow* editor = findEditor(ctx, EditorType::General);
        EXPECT_NE(editor, nullptr);
        return *editor;
    }

    // The next showing of the options window plays act instead of a person.
    void nextOptions(std::function<void(OptionsWindow&)> act)
    {
        // Windows are matched by the name "optForm", not by their type, and the cast is not
        // checked, so name and type must be changed together. Locals that a script captures by
        // reference must outlive the showing.
        ctx.dialogs.scriptAction(QStringLiteral("optForm"), [act](QDialog& d) { act(static_cast<OptionsWindow&>(d)); });
    }
    // The same arrangement for the work folder window, which goes by the name "FileStoreForm".
    void nextWorkFolder(std::function<void(WorkFolderWindow&)> act)
    {
        ctx.dialogs.scriptAction(QStringLiteral("FileStoreForm"),
                                 [act](QDialog& d) { act(static_cast<WorkFolderWindow&>(d)); });
    }

    // The key goes directly to the editor widget. Callers check the outcome straight afterwards,
    // so the windows it opens must have run and closed before this returns.
    void pressCtrlShiftO(EditorWindow& editor)
    {
        QTest::keyClick(&editor, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // Looks at the file, not at ctx, to see what a later start would read. The first line
    // beginning with the key and "=" is returned without its line ending; a key that was not
    // written gives a null string, which fails a comparison with any real line.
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
    // In stored and expected, 0 means the button is shown all the time, -1 that there is none, and
    // a positive number the minutes before it hides. The options on the page run in another order:
    // 0 is all the time, 1 after some minutes, 2 no printing. So the first row clicks option 2 and
    // expects -1, and the last opens on option 1 with 7 in the list.
    struct Case {
        const char* name;
        qint16 stored;
        int option;          // printButtonHidingOptions option clicked, -1 none
        const char* minutes; // hidingMinutesList chosen, nullptr none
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
    EditorWindow& editor = openEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.settings.printButtonHiding = c.stored;
        // Writing the setting directly does not move the button, so its visibility is set to
        // match.
        editor.printButton->setVisible(c.stored != -1);
        // A hiding countdown is running.
        editor.hidePrintButtonFor(3);
        // Set once more after the countdown is started, so that the case begins with the
        // visibility its stored value calls for.
        editor.printButton->setVisible(c.stored != -1);

        // If the script never ran or found no option ticked, this stays -1 and the check below
        // fails.
        int shownOption = -1;
        QString shownMinutes;
        nextOptions([&](OptionsWindow& f) {
            clickTab(f, 1);
            for (int i = 0; i < 3; ++i)
                if (f.printButtonHidingOptions[i]->isChecked())
                    shownOption = i;
            // Taken before the clicks, together with the option, to record the state on opening.
            shownMinutes = f.hidingMinutesList->currentText();
            if (c.option >= 0)
                click(f.printButtonHidingOptions[c.option]);
            // In the third row no option is clicked: choosing 10 while the button is set to show
            // all the time must be enough to store 10.
            if (c.minutes)
                choose(f.hidingMinutesList, QString::fromLatin1(c.minutes));
            click(f.okButton);
        });
        pressCtrlShiftO(editor);

        EXPECT_EQ(shownOption, c.shownOption);
        EXPECT_EQ(shownMinutes, QString::fromLatin1(c.shownMinutes));
        EXPECT_EQ(ctx.settings.printButtonHiding, c.expected);
        // isHidden looks at the button's own state alone; isVisible would be false too whenever a
        // parent is not showing.
        EXPECT_EQ(!editor.printButton->isHidden(), c.printShown);
        EXPECT_EQ(editor.printButtonMinutesLeft, 0) << "the countdown is cleared";
        // Clearing the minutes is not enough: a timer still running could hide the button after
        // the user had asked for it.
        EXPECT_FALSE(editor.printButtonHidingTimer->isActive());
    }
    EXPECT_EQ(shownCount(QStringLiteral("optForm")), 4);
    // Each opening is a fresh window, on the General page.
    EXPECT_FALSE(ctx.forms.isLoaded<OptionsWindow>());
}

TEST_F(OptionsDialogTest, ScalesStopAt85And100)
{
    // One click is one percent. Twenty clicks from 96 would give 76 or 116, and twenty down from
    // 100 would give 80, but the scale stops at 85 or 100. The rows with 86 and 88 show that it
    // moves freely in between.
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
        // Starting both scales from one number makes a click that reaches the wrong one show up in
        // the check on the other.
        ctx.print.printTextScalePercent = ctx.print.printPageScalePercent = c.start;
        QString shown;
        nextOptions([&](OptionsWindow& f) {
            clickTab(f, 1);
            PictureImage* button = c.pageScale ? (c.delta > 0 ? f.pageScaleUpButton : f.pageScaleDownButton)
                                               : (c.delta > 0 ? f.textScaleUpButton : f.textScaleDownButton);
            for (int i = 0; i < c.clicks; ++i)
                click(button);
            // Reads the number on the page before OK, to check that it keeps up with the clicks.
            shown = (c.pageScale ? f.pageScaleValue : f.textScaleValue)->text();
            click(f.okButton);
        });
        runOptionsDialog(ctx);
        EXPECT_EQ(shown, QString::number(c.expected));
        EXPECT_EQ(c.pageScale ? ctx.print.printPageScalePercent : ctx.print.printTextScalePercent, c.expected);
        EXPECT_EQ(c.pageScale ? ctx.print.printTextScalePercent : ctx.print.printPageScalePercent, c.start) << "the other scale stays";
        // Only the page scale feeds the zoom: 88 percent is a factor of 0.88, whatever the text
        // scale is.
        EXPECT_FLOAT_EQ(ctx.print.pageZoom(), ctx.print.printPageScalePercent / 100.0f);
    }
}

TEST_F(OptionsDialogTest, PrinterListComesFromTheSystemAndAChoiceHoldsEvenOnCancel)
{
    // In the second row the stored printer is not in the list, so the default "PDF" is selected
    // and stored on opening, even though the script cancels. In the last row there is nothing to
    // select, and the stored name "Old" is left as it was.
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
        // The setting and the name used for printing start out equal, and the checks below require
        // them to stay so.
        ctx.print.printerName = ctx.settings.printerNameSetting = c.current;
        QStringList listed;
        QString selected;
        nextOptions([&](OptionsWindow& f) {
            for (int i = 0; i < f.printerList->count(); ++i)
                listed << f.printerList->itemText(i);
            selected = f.printerList->currentText();
            click(f.cancelButton);
        });
        runOptionsDialog(ctx);
        EXPECT_EQ(listed, c.printers);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(ctx.settings.printerNameSetting, c.chosenAfter);
        EXPECT_EQ(ctx.print.printerName, c.chosenAfter);
    }

    // Choosing takes effect at once: Cancel keeps the new printer.
    desk.system.printers = {QStringLiteral("Laser"), QStringLiteral("PDF")};
    ctx.print.printerName = ctx.settings.printerNameSetting = QStringLiteral("Laser");
    nextOptions([&](OptionsWindow& f) {
        // choose sends the signal of a real choice, which the window acts on at once; Cancel
        // afterwards does not take it back.
        choose(f.printerList, QStringLiteral("PDF"));
        click(f.cancelButton);
    });
    runOptionsDialog(ctx);
    EXPECT_EQ(ctx.settings.printerNameSetting, QStringLiteral("PDF"));
    EXPECT_EQ(ctx.print.printerName, QStringLiteral("PDF"));
}

// ---- General and Fonts pages ---------------------------------------------------

TEST_F(OptionsDialogTest, OpeningShowsTheSettingsOkAppliesThemAndCancelDoesNot)
{
    EditorWindow& editor = openEditor();
    BorderFrame* frame = editor.frameAt(editor.pictureFrames, 0);
    ASSERT_NE(frame, nullptr);
    // Puts the frame in the colour of the current settings, so the change to grey after OK can be
    // seen on it.
    frame->setColour(ctx.settings.frameColour());

    // True and false are mixed, so that a box tied to the wrong setting or left at its default is
    // likely to show.
    ctx.editor.usePullDownString = true;
    ctx.editor.useOnScreenKeyboard = false;
    ctx.settings.useDarkerFrameColour = false;
    ctx.editor.useWebCam = true;
    ctx.print.showCopyCountChoice = false;
    ctx.editor.pageTurnStep = 20;  // not the quick step: shown unticked, OK makes it 15
    ctx.settings.workFolderSetting = QStringLiteral("MYDOCS");
    ctx.fonts.fontList = {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Comic Sans MS"),
                          QStringLiteral("No Such Font"), QStringLiteral("Times New Roman")};

    // Cancel first: the controls show the settings, and changing them changes nothing.
    std::vector<bool> ticks;
    QString folderText;
    QStringList fontsShown, previews;
    nextOptions([&](OptionsWindow& f) {
        EXPECT_EQ(f.currentTab(), 0);
        // These six go into ticks in this order, which the expected list below must follow.
        for (QCheckBox* box : {f.pullStringCheck, f.keyboardCheck, f.darkerFrameCheck, f.webCamCheck, f.multipleCopiesCheck,
                               f.quickPageTurnCheck})
            ticks.push_back(box->isChecked());
        folderText = f.workFolderText->text();
        for (int i = 0; i < 5; ++i) {
            fontsShown << f.fontLists[i]->currentText();
            previews << f.fontPreviews[i]->text();
        }
        // An edit that is then thrown away: after Cancel usePullDownString must still be true.
        f.pullStringCheck->setChecked(false);
        click(f.cancelButton);
    });
    pressCtrlShiftO(editor);
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(folderText, QStringLiteral("MYDOCS"));
    // The fourth slot names a font that is not installed, so its list has nothing selected, while
    // the preview keeps the name.
    EXPECT_EQ(fontsShown, (QStringList{"Arial", "Courier New", "Comic Sans MS", "", "Times New Roman"}));
    EXPECT_EQ(previews, (QStringList{"Arial", "Courier New", "Comic Sans MS", "No Such Font", "Times New Roman"}));
    EXPECT_TRUE(ctx.editor.usePullDownString);

    // OK with every box changed but the page turn, and a font chosen.
    QString preview;
    nextOptions([&](OptionsWindow& f) {
        // Clicking reverses each box, so the checks below expect the opposite of the five values
        // set at the start.
        for (QCheckBox* box : {f.pullStringCheck, f.keyboardCheck, f.darkerFrameCheck, f.webCamCheck, f.multipleCopiesCheck})
            click(box);
        clickTab(f, 2);
        choose(f.fontLists[1], QStringLiteral("DejaVu Sans Mono"));
        // The preview is read before OK, because it has to change as soon as the font is chosen.
        preview = f.fontPreviews[1]->text();
        // QFont only repeats the family asked for, while QFontInfo tells which one was found. The
        // check therefore needs DejaVu Sans Mono to be installed.
        EXPECT_EQ(QFontInfo(f.fontPreviews[1]->font()).family(), QStringLiteral("DejaVu Sans Mono"));
        click(f.okButton);
    });
    pressCtrlShiftO(editor);
    EXPECT_EQ(preview, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_FALSE(ctx.editor.usePullDownString);
    EXPECT_TRUE(ctx.editor.useOnScreenKeyboard);
    EXPECT_TRUE(ctx.settings.useDarkerFrameColour);
    EXPECT_FALSE(ctx.editor.useWebCam);
    EXPECT_TRUE(ctx.print.showCopyCountChoice);
    // OK stores one of two steps from the box, 15 when unticked and 45 when ticked, so the earlier
    // 20 is lost although nobody clicked the box.
    EXPECT_EQ(ctx.editor.pageTurnStep, 15);
    EXPECT_EQ(ctx.settings.frameColour(), QColor(128, 128, 128));
    EXPECT_EQ(frame->colour(), QColor(128, 128, 128)) << "frames on the page take the darker colour at once";
    // A slot naming a font that is not installed keeps its name.
    EXPECT_EQ(ctx.fonts.fontList[1], QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(ctx.fonts.fontList[3], QStringLiteral("No Such Font"));
    EXPECT_EQ(ctx.fonts.fontList[0], QStringLiteral("Arial"));

    // The quick page turn.
    nextOptions([&](OptionsWindow& f) {
        click(f.quickPageTurnCheck);
        click(f.okButton);
    });
    pressCtrlShiftO(editor);
    EXPECT_EQ(ctx.editor.pageTurnStep, 45);
}

TEST_F(OptionsDialogTest, TabsBringTheirPageForwardJoinedToTheTab)
{
    desk.system.printers = {QStringLiteral("Laser")};
    ctx.print.printerName = QStringLiteral("Laser");
    ctx.settings.printButtonHiding = 5;
    OptionsWindow form(ctx);
    // With the window made by hand nothing else loads the settings into it, so this comes before
    // show.
    fillOptionsDialog(ctx, form);
    form.show();
    // Stops the test on another size, as the sample points below are fixed pixels.
    ASSERT_EQ(form.size(), QSize(699, 447));
    // The middle of a 1024 by 768 screen, with halves dropped: 162 across and 160 down.
    EXPECT_EQ(form.pos(), QPoint((1024 - 699) / 2, (768 - 447) / 2));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillora"));

    // The page's top edge (y 48) is open under the tab in front and drawn under the others.
    auto edgeUnder = [](const QImage& shot, int tab) { return shot.pixelColor(8 + tab * 128 + 64, 48); };
    const char* const shots[3] = {"options_general", "options_printing", "options_fonts"};
    // The order covers a press on the tab already in front, a jump to the last one and a step
    // back.
    for (int tab : {0, 2, 1}) {
        SCOPED_TRACE(tab);
        // Pressed, the tab sinks 2 pixels; released off the tab, it still switches.
        const QPoint top = form.tabs[tab]->pos();
        QTest::mousePress(form.tabs[tab], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_EQ(form.tabs[tab]->pos(), top + QPoint(0, 2));
        // The position is relative to the tab and far outside it. The release still reaches the
        // tab, as Qt sends mouse events to the widget that was pressed.
        QTest::mouseRelease(form.tabs[tab], Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        EXPECT_EQ(form.tabs[tab]->pos(), top);
        EXPECT_EQ(form.currentTab(), tab);

        const QImage shot = screenshot(form, QString::fromLatin1(shots[tab]));
        // Each sample is taken at the middle of a tab, 72, 200 or 328 across. Just one of the
        // three may have the page colour.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(edgeUnder(shot, other), other == tab ? OptionsWindow::kPage : OptionsWindow::kOutline) << "tab " << other;
        // Only the page in front shows: a point of each page belongs to it.
        const QWidget* own[3] = {form.pullStringCheck, form.printerList, form.fontLists[0]};
        for (int page = 0; page < 3; ++page) {
            const QPoint at = own[page]->mapTo(&form, own[page]->rect().center());
            // The pages share one area, and childAt finds only visible widgets. If a second page
            // were left showing, one of its controls could be found here instead.
            EXPECT_EQ(form.pages[tab]->isAncestorOf(form.childAt(at)), true) << "page " << page;
        }
    }
}

// ---- The work folder, through the "..." button --------------------------------------

TEST_F(OptionsDialogTest, ChosenFolderIsWrittenAtExitAndMyDocsStaysAToken)
{
    const QString stories = desk.path(QStringLiteral("work/stories"));
    // Made on disk first, since the folder window can open only a folder that exists.
    ASSERT_TRUE(QDir().mkpath(stories));
    const QString documents = desk.system.documents;
    ctx.settings.workFolderSetting = QStringLiteral("MYDOCS");
    ctx.program.workFolder = documents;
    ctx.files.lastFolder = documents;
    EditorWindow& editor = openEditor();

    // setting is what gets stored and shown, folder the path in use. They differ only for the
    // documents folder, stored as MYDOCS so that the path itself is not fixed in the file.
    struct Round {
        const char* name;
        bool myDocs;
        QString setting;
        QString folder;
    } rounds[] = {
        {"a folder of our own", false, stories, stories},
        {"the documents folder", true, QStringLiteral("MYDOCS"), documents},
    };
    // The rounds are linked: the second finds the stories folder stored by the first and has to
    // replace it with MYDOCS.
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.name);
        QString reopenedText;
        // Three scripts are queued for one key press. The first only clicks the button and leaves
        // it to the window to close and make way for the folder window.
        nextOptions([](OptionsWindow& f) { click(f.chooseWorkFolderButton); });
        nextWorkFolder([&](WorkFolderWindow& w) {
            if (r.myDocs) {
                click(w.documentsFolderOption);
            } else {
                click(w.otherFolderOption);
                // On failure the assertion leaves the script before OK is clicked.
                ASSERT_TRUE(w.folderList->openFolder(stories, QStringLiteral("/")));
            }
            click(w.okButton);
        });
        // The options window comes back with the new setting; Cancel there keeps it.
        nextOptions([&](OptionsWindow& f) {
            reopenedText = f.workFolderText->text();
            click(f.cancelButton);
        });
        // The list of shown windows grows over the rounds, so only the part after this count
        // belongs to the present one.
        const int before = ctx.dialogs.shownDialogs().size();
        pressCtrlShiftO(editor);

        EXPECT_EQ(ctx.dialogs.shownDialogs().mid(before),
                  (QStringList{"optForm", "FileStoreForm", "optForm"}));
        EXPECT_EQ(reopenedText, r.setting);
        EXPECT_EQ(ctx.settings.workFolderSetting, r.setting);
        EXPECT_EQ(ctx.program.workFolder, r.folder);
        // The first round is the one that proves this, as there the chosen folder differs from the
        // documents folder.
        EXPECT_EQ(ctx.files.lastFolder, documents) << "the Save and Open dialogs keep their last folder";
        // Compares the written line as a whole: after the second round it reads WorkingDir=MYDOCS.
        EXPECT_EQ(settingsLine(QStringLiteral("WorkingDir")), QStringLiteral("WorkingDir=") + r.setting);
    }
    // A window that came up with no script queued would be listed here by name.
    EXPECT_TRUE(ctx.dialogs.unscripted().isEmpty()) << ctx.dialogs.unscripted().join(u',').toStdString();
}

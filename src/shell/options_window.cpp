/*
 * Builds the options window with three pages behind hand-drawn tabs, fills it from the settings
 * and writes it back. runOptionsDialog drives the order: the constructor makes the controls and
 * loads the lists, fillOptionsDialog sets the current values, the user edits, and the OK button
 * calls applyOptionsDialog. Until then the edits live in the controls, apart from the printer,
 * which is stored as soon as it is chosen. The "..." button ends the showing with a flag set, and
 * the loop in runOptionsDialog opens the work-folder dialog and then shows the same window again.
 */
#include "shell/options_window.h"

#include "common/fonts.h"
#include "common/misc.h"
#include "common/numbers.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "shell/program_actions.h"
#include "shell/shell_context.h"
#include "shell/work_folder_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

namespace quilla {

const QColor OptionsWindow::kBody(192, 192, 192);
const QColor OptionsWindow::kPage(255, 250, 222);
const QColor OptionsWindow::kOutline(0, 0, 128);

namespace {

constexpr int kTabWidth = 129;
constexpr int kTabHeight = 53;
constexpr int kTabTop = 8;
// Tabs are 129 wide but stand 128 apart, so neighbours share one column of outline: the first
// covers 8 to 136 and the second starts at 136.
constexpr int kTabLeft[3] = {8, 136, 264};
constexpr QRect kPageRect(8, 48, 677, 337);
constexpr int kTabJoinerTop = 45;
constexpr int kScaleLow = 85;
constexpr int kScaleHigh = 100;

// A tab or a page: filled in the page colour with a one-pixel outline.
class OutlinedPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), OptionsWindow::kPage);
        p.setPen(OptionsWindow::kOutline);
        // The rectangle is one less in each direction because a one-pixel pen draws on the far
        // edge too: a 129-wide tab is outlined in columns 0 and 128, where the full rectangle
        // would put its right side at 129, outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};


// For a fixed caption, text is the source that Localisation looks up letter for letter, so
// changing it also needs a change in the language table.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                 const QFont& font = arialFont(9))
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QCheckBox* addCheck(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(name);
    check->setFont(arialFont(11, true));
    check->setGeometry(geometry);
    return check;
}

QComboBox* addList(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);  // a value is chosen, never typed
    list->setFont(arialFont(10));
    list->setGeometry(geometry);
    return list;
}

// The hiding times offered, and any other stored time in its numeric place so
// that it is shown and kept.
void offerHidingTime(QComboBox& list, int minutes)
{
    const QString text = QString::number(minutes);
    if (list.findText(text) >= 0)
        return;
    // Counts past the entries smaller than minutes. With 1, 2, 3, 4, 5 and 10 in the list, 7
    // passes five entries and goes in before 10; 15 passes all six and is added at the end.
    int at = 0;
    while (at < list.count() && leadingNumber(list.itemText(at)) < minutes)
        ++at;
    list.insertItem(at, text);
}

}  // namespace

OptionsWindow::OptionsWindow(ShellContext& ctx)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ctx_(ctx)
{
    setObjectName(QStringLiteral("optForm"));
    setWindowTitle(QStringLiteral("Quillora"));
    setFixedSize(kClientSize);
    setFont(arialFont(10));
    fillBackground(*this, kBody);

    // The pages' controls have to exist before the loading below, which translates them and fills
    // their lists; showTab comes after the pages and the joiner are made because it changes their
    // stacking.
    buildTabs();
    buildGeneralPage(*pages[0]);
    buildPrintingPage(*pages[1]);
    buildFontsPage(*pages[2]);
    buildFoot();
    showTab(0);

    move((ctx_.program.screenWidthPx - width()) / 2, (ctx_.program.screenHeightPx - height()) / 2);

    // Loading: the texts, the hiding times, the printers and the fonts.
    ctx_.lang.localiseWindow(*this);
    for (const char* minutes : {"1", "2", "3", "4", "5", "10"})
        hidingMinutesList->addItem(QString::fromLatin1(minutes));
    fillOptionsPrinterCombo(ctx_, *this);
    const QStringList fonts = optionsFontNames();
    for (QComboBox* list : fontLists) {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(fonts);
        // Adding items to an empty list selects the first one; clearing the selection keeps a slot
        // from looking chosen before fillOptionsDialog has found its font.
        list->setCurrentIndex(-1);
    }
}

void OptionsWindow::buildTabs()
{
    static const char* const captions[3] = {"General", "Printing", "Fonts"};
    for (int i = 0; i < 3; ++i) {
        auto* tab = new OutlinedPanel(this);
        tab->setObjectName(QStringLiteral("tabBut%1").arg(i));
        tab->setGeometry(kTabLeft[i], kTabTop, kTabWidth, kTabHeight);
        // Tab and caption both carry the tab's number and both send their events to eventFilter,
        // so a press on the caption's text works like one on the tab around it.
        tab->setProperty("tabIndex", i);
        tab->setCursor(Qt::PointingHandCursor);
        tab->installEventFilter(this);
        tabs[i] = tab;

        auto* label = new QLabel(QString::fromLatin1(captions[i]), tab);
        label->setObjectName(QStringLiteral("tabLab%1").arg(i));
        label->setFont(arialFont(12, true));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(2, 4, kTabWidth - 4, 30);
        label->setProperty("tabIndex", i);
        label->installEventFilter(this);
        tabCaptions[i] = label;
    }
    // Made after the tabs, so the pages lie above them. The three fill the same rectangle, and
    // raising one in showTab is what makes it the visible page.
    for (int i = 0; i < 3; ++i) {
        auto* page = new OutlinedPanel(this);
        page->setObjectName(QStringLiteral("FrameTab%1").arg(i));
        page->setGeometry(kPageRect);
        pages[i] = page;
    }
    tabJoiner = new QWidget(this);
    tabJoiner->setObjectName(QStringLiteral("tabBodger"));
    fillBackground(*tabJoiner, kPage);
    // Two pixels narrower than a tab, so that the tab's side outlines stay visible left and right
    // of it.
    tabJoiner->resize(kTabWidth - 2, 9);
}

void OptionsWindow::buildGeneralPage(QWidget& page)
{
    // Left column: whiteboard aids and frames.
    pullStringPicture = addArtPicture(ctx_.art, &page, QStringLiteral("Image2"), QStringLiteral("tugline"), QRect(16, 12, 11, 49));
    pullStringCheck = addCheck(&page, QStringLiteral("StringCheck"), QStringLiteral("Show Tugline"), QRect(36, 10, 290, 24));
    pullStringDescription = addLabel(&page, QStringLiteral("StringDesc"),
                          QStringLiteral("This allows children to virtually 'pull down' the screen to reach the top of "
                                         "an Interactive Whiteboard!"),
                          QRect(56, 36, 270, 44));
    keyboardCheck = addCheck(&page, QStringLiteral("keybdCheck"), QStringLiteral("Show on screen keyboard"),
                          QRect(36, 96, 290, 24));
    keyboardPicture = addArtPicture(ctx_.art, &page, QStringLiteral("miniKey1"), QStringLiteral("mini_keyboard"), QRect(56, 124, 132, 44));
    darkerFrameCheck = addCheck(&page, QStringLiteral("darkerFrameCheck"), QStringLiteral("Use darker frame colours"),
                                QRect(36, 196, 290, 24));
    darkerFrameDescription = addLabel(&page, QStringLiteral("Label1"),
                      QStringLiteral("These will show up better on an interactive Whiteboard."), QRect(56, 222, 270, 36));

    // Right column: leaflets, webcam and the work folder.
    quickPageTurnCheck = addCheck(&page, QStringLiteral("leafQuickTurn"), QStringLiteral("Turn pages in leaflets quickly"),
                             QRect(356, 10, 300, 24));
    quickPageTurnDescription = addLabel(&page, QStringLiteral("Label6"),
                      QStringLiteral("Choose this option if you are using a slower or older computer!"),
                      QRect(376, 36, 280, 36));
    webCamCheck = addCheck(&page, QStringLiteral("webCamCheck"), QStringLiteral("Show Webcam button"),
                           QRect(356, 96, 300, 24));
    workFolderCaption = addLabel(&page, QStringLiteral("fileStoreCap"), QStringLiteral("Store Files in:"),
                            QRect(356, 196, 300, 20), arialFont(11, true));
    workFolderText = new QLineEdit(&page);
    workFolderText->setObjectName(QStringLiteral("FileStoreText"));
    workFolderText->setReadOnly(true);  // shown only; "..." changes it
    workFolderText->setGeometry(356, 222, 264, 26);
    chooseWorkFolderButton = new QPushButton(QStringLiteral("..."), &page);
    chooseWorkFolderButton->setObjectName(QStringLiteral("Command2"));
    chooseWorkFolderButton->setGeometry(626, 222, 34, 26);
    connect(chooseWorkFolderButton, &QPushButton::clicked, this, [this] {
        // Set before hide() so that runOptionsDialog finds it when the showing ends, and can tell
        // this from OK or Cancel.
        folderAsked_ = true;
        hide();  // ends this showing; the work-folder dialog comes next
    });
}

void OptionsWindow::buildPrintingPage(QWidget& page)
{
    printerPicture = addArtPicture(ctx_.art, &page, QStringLiteral("printer_but"), QStringLiteral("button_print"), QRect(16, 10, 48, 48));
    printerList = addList(&page, QStringLiteral("PrinterCombo"), QRect(76, 20, 300, 28));
    connect(printerList, &QComboBox::currentTextChanged, this, &OptionsWindow::choosePrinter);

    static const char* const hiding[3] = {"Show printer button all the time", "Hide printer button after printing for",
                                          "Don't allow any printing"};
    const int hidingTop[3] = {76, 108, 216};
    for (int i = 0; i < 3; ++i) {
        // Qt makes radio buttons with the same parent exclusive, so checking one of the three
        // unchecks the others without a button group.
        auto* option = new QRadioButton(QString::fromLatin1(hiding[i]), &page);
        option->setObjectName(QStringLiteral("hide_printer%1").arg(i));
        option->setFont(arialFont(11, true));
        // The middle option ends at 315 to leave room for the minutes list, which starts at 318 in
        // the same row.
        option->setGeometry(16, hidingTop[i], i == 1 ? 300 : 380, 24);
        printButtonHidingOptions[i] = option;
    }
    hidingMinutesList = addList(&page, QStringLiteral("hide_time"), QRect(318, 106, 52, 28));
    // activated comes from the user's choice and not from setCurrentIndex. fillOptionsDialog can
    // therefore preset 2 minutes while another option stays checked, but picking a time switches
    // to the hiding option.
    connect(hidingMinutesList, &QComboBox::activated, this, [this] { printButtonHidingOptions[1]->setChecked(true); });
    minutesLabel = addLabel(&page, QStringLiteral("minsLabel"), QStringLiteral("minutes"), QRect(376, 111, 70, 20),
                         arialFont(11, true));
    hidingDescription = addLabel(&page, QStringLiteral("hideDesc"),
                        QStringLiteral("Sometimes young children will keep pressing the printer button, wasting ink, "
                                       "paper and sometimes causing a print jam. Use this feature to temporarily hide "
                                       "the button."),
                        QRect(36, 138, 380, 64));
    multipleCopiesCheck = addCheck(&page, QStringLiteral("showNumCopiesCheck"),
                                  QStringLiteral("Allow multiple copies to be printed"), QRect(16, 262, 380, 24));

    // The two print scales, each a number with an up and a down arrow.
    auto scaleRow = [this, &page](QLabel*& caption, QLabel*& number, PictureImage*& up, PictureImage*& down,
                                  const QString& names, const QString& text, int top) {
        const QStringList n = names.split(u' ');
        caption = addLabel(&page, n[0], text, QRect(452, top + 2, 140, 20), arialFont(11, true));
        number = addLabel(&page, n[1], QString(), QRect(596, top + 2, 36, 20), arialFont(11, true));
        number->setAlignment(Qt::AlignRight | Qt::AlignTop);
        up = addArtPicture(ctx_.art, &page, n[2], QStringLiteral("scale_up"), QRect(638, top, 17, 11));
        down = addArtPicture(ctx_.art, &page, n[3], QStringLiteral("scale_down"), QRect(638, top + 12, 17, 11));
        // The handlers run long after scaleRow has returned, so they capture the label's pointer
        // by value.
        QLabel* shown = number;
        connect(up, &PictureImage::clicked, this, [this, shown] { stepScale(*shown, +1); });
        connect(down, &PictureImage::clicked, this, [this, shown] { stepScale(*shown, -1); });
    };
    scaleRow(textScaleCaption, textScaleValue, textScaleUpButton, textScaleDownButton, QStringLiteral("Label2 textSFcap tfsfUpBut tfsfDownBut"),
             QStringLiteral("Text Scale Factor:"), 76);
    scaleRow(pageScaleCaption, pageScaleValue, pageScaleUpButton, pageScaleDownButton,
             QStringLiteral("Label3 pageSFcap pageSFcapUpBut pageSFcapDownBut"), QStringLiteral("Page Scale Factor:"), 112);
    scaleDescription = addLabel(&page, QStringLiteral("Label4"),
                      QStringLiteral("Some printers may not print out exactly what is on screen. Use these values to "
                                     "adjust the size of text and what is printed. It is only necessary to adjust "
                                     "these values if some text is missing or an extra page is sometimes printed by "
                                     "mistake."),
                      QRect(452, 150, 208, 140));
}

void OptionsWindow::buildFontsPage(QWidget& page)
{
    fontsCaption = addLabel(&page, QStringLiteral("Label5"), QStringLiteral("Allow choices from these fonts:"),
                      QRect(16, 12, 400, 22), arialFont(11, true));
    for (int i = 0; i < 5; ++i) {
        // Rows are 56 apart from 46, so the fifth starts at 270 and its 44-pixel preview ends at
        // 314, inside the page's height of 337.
        const int top = 46 + i * 56;
        fontLists[i] = addList(&page, QStringLiteral("fontNameDrop%1").arg(i), QRect(16, top + 8, 260, 28));
        fontPreviews[i] = addLabel(&page, QStringLiteral("fontPrevCap%1").arg(i), QString(), QRect(296, top, 370, 44),
                                  arialFont(16));
        fontPreviews[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        fontPreviews[i]->setWordWrap(false);
        connect(fontLists[i], &QComboBox::activated, this,
                [this, i] { chooseFont(i, fontLists[i]->currentText()); });
    }
}

void OptionsWindow::buildFoot()
{
    logoPicture = addArtPicture(ctx_.art, this, QStringLiteral("Image4"), QStringLiteral("logo"), QRect(8, 396, 104, 40));
    programNameLabel = addLabel(this, QStringLiteral("Label9"), QStringLiteral("Quillora"), QRect(122, 393, 200, 26),
                      arialFont(14, true));
    taglineLabel = addLabel(this, QStringLiteral("Label3FIXLANG"),
                             QStringLiteral("Pages, pictures and stories for young makers"), QRect(122, 420, 340, 20));

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("ok_but"));
    okButton->setFont(arialFont(12, true));
    okButton->setGeometry(507, 398, 88, 36);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancel_but"));
    cancelButton->setFont(arialFont(12, true));
    cancelButton->setGeometry(601, 398, 88, 36);
    connect(okButton, &QPushButton::clicked, this, [this] {
        // The values are read out while the window still stands; Cancel ends the dialog without
        // this step.
        applyOptionsDialog(ctx_, *this);
        done(QDialog::Accepted);
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void OptionsWindow::showTab(int tab)
{
    if (tab < 0 || tab > 2)
        return;
    currentTab_ = tab;
    pages[tab]->raise();
    // The strip lies from 45 to 53, across the page's top outline at 48, and begins one pixel
    // inside the tab; for tab 1 that is 137. It wipes out the line between tab and page, so it has
    // to be raised after the page.
    tabJoiner->move(kTabLeft[tab] + 1, kTabJoinerTop);
    tabJoiner->raise();
}

void OptionsWindow::stepScale(QLabel& caption, int delta)
{
    int value = nearestInt(parseDecimal(caption.text()));
    // A step stops at the limits, so 100 stays 100 going up and 85 stays 85 going down. A stored
    // value outside them can still be stepped back: 110 goes down to 109, and applyOptionsDialog
    // clamps what is left.
    if (delta < 0 && value > kScaleLow)
        --value;
    else if (delta > 0 && value < kScaleHigh)
        ++value;
    caption.setText(QString::number(value));
}

void OptionsWindow::choosePrinter(const QString& name)
{
    // Clearing the selection reports an empty name, and that must not replace the stored printer.
    if (name.isEmpty() || !ctx_.sys.printerNames().contains(name))
        return;
    // The setting and the print state change together and at once; applyOptionsDialog does not
    // touch them.
    ctx_.settings.printerNameSetting = name;
    ctx_.print.printerName = name;
}

void OptionsWindow::chooseFont(int slot, const QString& name)
{
    // Changes the preview and leaves the stored slot alone, which applyOptionsDialog writes.
    // Starting from the label's own font keeps its size.
    QLabel* preview = fontPreviews[slot];
    QFont font = preview->font();
    font.setFamily(name);
    preview->setFont(font);
    preview->setText(preview->font().family());
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant index = watched->property("tabIndex");
    if (index.isValid() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const int tab = index.toInt();
        if (event->type() == QEvent::MouseButtonPress) {
            // The tab sinks a little while it is held.
            pressedTab_ = tab;
            // The resting place is remembered so that the release puts the tab back exactly: 8
            // becomes 10 while held, then 8 again.
            pressedTop_ = tabs[tab]->y();
            tabs[tab]->move(tabs[tab]->x(), pressedTop_ + 2);
        } else if (pressedTab_ == tab) {
            // Released wherever the pointer is: the tab's page comes forward.
            tabs[tab]->move(tabs[tab]->x(), pressedTop_);
            pressedTab_ = -1;
            showTab(tab);
        }
        // Using up the event matters for the caption: passed on, a press there could go from the
        // label to its tab and come through this filter twice, recording 10 as the resting place
        // instead of 8.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The result holds the scalable families plus those default names that isTrueTypeFont accepts.
// That test looks at the font Qt picks for the name, so Arial is offered even where a scalable
// substitute stands in for it. Names already present in another letter case are not added twice.
QStringList optionsFontNames()
{
    QStringList names;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isBitmapScalable(family))
            names << family;
    // The font names documents and settings use stand for installed fonts.
    for (const QString& name : defaultFontList())
        if (!names.contains(name, Qt::CaseInsensitive) && isTrueTypeFont(name))
            names << name;
    // Sorted last, so the added default names fall into place; ignoring case keeps families in
    // small letters from gathering at the end.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

void fillOptionsPrinterCombo(ShellContext& ctx, OptionsWindow& form)
{
    resolvePrinter(ctx);
    QComboBox& list = *form.printerList;
    {
        // Filling an empty list selects its first entry. Unblocked, that would reach choosePrinter
        // and overwrite ctx.print.printerName with the first printer before it is looked up below.
        const QSignalBlocker quiet(&list);
        list.clear();
        list.addItems(ctx.sys.printerNames());
        list.setCurrentIndex(-1);
    }
    // The current printer: the chosen one, else the system's default.
    int current = list.findText(ctx.print.printerName, Qt::MatchExactly);
    if (current < 0)
        current = list.findText(ctx.sys.defaultPrinterName(), Qt::MatchExactly);
    // With neither printer in the list nothing is selected and the stored names stay as they are.
    if (current >= 0) {
        list.setCurrentIndex(current);
        // Selecting records the name, also when the list already showed it.
        ctx.settings.printerNameSetting = ctx.print.printerName = list.itemText(current);
    }
}

void fillOptionsDialog(ShellContext& ctx, OptionsWindow& form)
{
    // 1. Print-button hiding.
    const int hiding = ctx.settings.printButtonHiding;
    // printButtonHiding holds 0 for a button shown all the time, -1 for no printing, and otherwise
    // the number of minutes the button is hidden.
    if (hiding == -1 || hiding == 0) {
        form.printButtonHidingOptions[hiding == 0 ? 0 : 2]->setChecked(true);
        form.hidingMinutesList->setCurrentIndex(form.hidingMinutesList->findText(QStringLiteral("2")));
    } else {
        form.printButtonHidingOptions[1]->setChecked(true);
        // Has to come before the lookup, or a stored time such as 7 would not be found and the
        // list would show nothing selected.
        offerHidingTime(*form.hidingMinutesList, hiding);
        form.hidingMinutesList->setCurrentIndex(form.hidingMinutesList->findText(QString::number(hiding)));
    }

    // 2. The work folder as stored.
    form.workFolderText->setText(ctx.settings.workFolderSetting);

    // 3. The check boxes.
    form.pullStringCheck->setChecked(ctx.editor.usePullDownString);
    form.darkerFrameCheck->setChecked(ctx.settings.useDarkerFrameColour);
    form.keyboardCheck->setChecked(ctx.editor.useOnScreenKeyboard);
    // The step doubles as the setting: 45 shows as checked, and other values, such as the default
    // 15, as unchecked.
    form.quickPageTurnCheck->setChecked(ctx.editor.pageTurnStep == 45);
    form.multipleCopiesCheck->setChecked(ctx.print.showCopyCountChoice);
    form.webCamCheck->setChecked(ctx.editor.useWebCam);

    // 4. The print scales.
    form.pageScaleValue->setText(QString::number(ctx.print.printPageScalePercent));
    form.textScaleValue->setText(QString::number(ctx.print.printTextScalePercent));

    // 5. The font slots; a font the lists do not hold leaves its list without a selection.
    for (int i = 0; i < 5; ++i) {
        const QString& name = ctx.fonts.fontList[i];
        // MatchFixedString ignores case, so a stored "arial" still finds Arial. findText gives -1
        // for a missing font, which clears the selection; applyOptionsDialog takes that as a sign
        // to keep the stored name.
        form.fontLists[i]->setCurrentIndex(form.fontLists[i]->findText(name, Qt::MatchFixedString));
        QFont font = form.fontPreviews[i]->font();
        font.setFamily(name);
        form.fontPreviews[i]->setFont(font);
        form.fontPreviews[i]->setText(name);
    }
}

void applyOptionsDialog(ShellContext& ctx, OptionsWindow& form)
{
    // Print-button hiding; any countdown running starts again from nothing.
    if (form.printButtonHidingOptions[0]->isChecked())
        ctx.settings.printButtonHiding = 0;
    else if (form.printButtonHidingOptions[2]->isChecked())
        ctx.settings.printButtonHiding = -1;
    else
        ctx.settings.printButtonHiding = toInt16(leadingNumber(form.hidingMinutesList->currentText())).value_or(0);

    // The truth values.
    const QColor oldFrames = ctx.settings.frameColour();
    ctx.editor.usePullDownString = form.pullStringCheck->isChecked();
    // oldFrames is read before this line so that settingsApplied receives the colour from before
    // the change.
    ctx.settings.useDarkerFrameColour = form.darkerFrameCheck->isChecked();
    ctx.editor.useOnScreenKeyboard = form.keyboardCheck->isChecked();
    ctx.editor.useWebCam = form.webCamCheck->isChecked();
    ctx.print.showCopyCountChoice = form.multipleCopiesCheck->isChecked();

    // The print scales (the page zoom follows the page scale).
    ctx.print.printPageScalePercent = static_cast<qint16>(
        clampRange(nearestInt(parseDecimal(form.pageScaleValue->text())), kScaleLow, kScaleHigh));
    // The text is rounded and then held between 85 and 100, so a value of 110 loaded from the
    // settings is stored as 100.
    ctx.print.printTextScalePercent = static_cast<qint16>(
        clampRange(nearestInt(parseDecimal(form.textScaleValue->text())), kScaleLow, kScaleHigh));

    // A half turn of 180 degrees takes 4 ticks at 45 and 12 at 15.
    ctx.editor.pageTurnStep = form.quickPageTurnCheck->isChecked() ? 45 : 15;

    // A slot whose font is not installed (its list shows no choice) keeps its stored name.
    for (int i = 0; i < 5; ++i)
        if (form.fontLists[i]->currentIndex() >= 0)
            ctx.fonts.fontList[i] = form.fontLists[i]->currentText();

    // The editor on show follows: its print button, frames, whiteboard aids and webcam button.
    if (ctx.actions)
        ctx.actions->settingsApplied(oldFrames);
}

void runOptionsDialog(ShellContext& ctx)
{
    // get() would hand back a window still registered, with its old contents; unloading first
    // makes it build a new one.
    ctx.forms.unload<OptionsWindow>();
    OptionsWindow& form = ctx.forms.get<OptionsWindow>([&ctx] { return new OptionsWindow(ctx); });
    // Turns null if the window is destroyed during a modal run, and form must then not be touched.
    QPointer<OptionsWindow> alive(&form);
    // Done once, outside the loop, so edits not yet confirmed survive a visit to the work-folder
    // dialog.
    fillOptionsDialog(ctx, form);
    for (;;) {
        // Without the reset, a flag from an earlier showing would make OK or Cancel look like
        // another press of "...".
        form.clearFolderAsked();
        ctx.dialogs.runModal(form);
        if (!alive || !form.folderAsked())
            break;
        // "...": the work-folder dialog, then this window again as it was left.
        showDialogOnce<WorkFolderWindow>(ctx);
        if (!alive)
            break;
    }
    ctx.forms.unload<OptionsWindow>();
}

}  // namespace quilla

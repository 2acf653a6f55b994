// The options window (Ctrl+Shift+O in every editor): three pages behind
// three tabs, General, Printing and Fonts, filled from the settings each time
// it opens and copied back by OK. The settings file itself is written at exit.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quilla {

struct ShellContext;
class PictureImage;

class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit OptionsWindow(ShellContext& ctx);

    static constexpr QSize kClientSize{699, 447};
    static const QColor kBody;      // the window around the pages
    static const QColor kPage;      // the pages and the tabs
    static const QColor kOutline;   // the edges of the pages and tabs

    // Tabs and pages.
    std::array<QWidget*, 3> tabs{};
    std::array<QLabel*, 3> tabCaptions{};
    std::array<QWidget*, 3> pages{};
    QWidget* tabJoiner = nullptr;

    // General.
    QCheckBox* pullStringCheck = nullptr;
    QLabel* pullStringDescription = nullptr;
    PictureImage* pullStringPicture = nullptr;
    QCheckBox* keyboardCheck = nullptr;
    PictureImage* keyboardPicture = nullptr;
    QCheckBox* darkerFrameCheck = nullptr;
    QLabel* darkerFrameDescription = nullptr;
    QCheckBox* quickPageTurnCheck = nullptr;
    QLabel* quickPageTurnDescription = nullptr;
    QCheckBox* webCamCheck = nullptr;
    QLabel* workFolderCaption = nullptr;
    QLineEdit* workFolderText = nullptr;
    QPushButton* chooseWorkFolderButton = nullptr;

    // Printing.
    PictureImage* printerPicture = nullptr;
    QComboBox* printerList = nullptr;
    std::array<QRadioButton*, 3> printButtonHidingOptions{};
    QComboBox* hidingMinutesList = nullptr;
    QLabel* minutesLabel = nullptr;
    QLabel* hidingDescription = nullptr;
    QCheckBox* multipleCopiesCheck = nullptr;
    QLabel* textScaleCaption = nullptr;
    QLabel* textScaleValue = nullptr;
    PictureImage* textScaleUpButton = nullptr;
    PictureImage* textScaleDownButton = nullptr;
    QLabel* pageScaleCaption = nullptr;
    QLabel* pageScaleValue = nullptr;
    PictureImage* pageScaleUpButton = nullptr;
    PictureImage* pageScaleDownButton = nullptr;
    QLabel* scaleDescription = nullptr;

    // Fonts.
    QLabel* fontsCaption = nullptr;
    std::array<QComboBox*, 5> fontLists{};
    std::array<QLabel*, 5> fontPreviews{};

    // Below the pages.
    PictureImage* logoPicture = nullptr;
    QLabel* programNameLabel = nullptr;
    QLabel* taglineLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // The page in front, 0 to 2.
    int currentTab() const { return currentTab_; }
    // What releasing a tab does: its page to the front, joined to the tab.
    void showTab(int tab);

    // One step of a scale label, kept within 85..100.
    void stepScale(QLabel& caption, int delta);

    // The "..." button was pressed: the window closed for the work-folder
    // dialog and wants to be shown again afterwards.
    bool folderAsked() const { return folderAsked_; }
    void clearFolderAsked() { folderAsked_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShellContext& ctx_;
    int currentTab_ = 0;
    int pressedTab_ = -1;
    int pressedTop_ = 0;
    bool folderAsked_ = false;

    void buildTabs();
    void buildGeneralPage(QWidget& page);
    void buildPrintingPage(QWidget& page);
    void buildFontsPage(QWidget& page);
    void buildFoot();
    void choosePrinter(const QString& name);
    void chooseFont(int slot, const QString& name);
};

// The fonts the font lists offer: the installed scalable fonts and the
// program's standard font names that stand for one, in alphabetical order.
QStringList optionsFontNames();

// Fills the printer list from the installed printers and selects the current
// one, which then is the chosen printer. No printer leaves the list empty.
void fillOptionsPrinterCombo(ShellContext& ctx, OptionsWindow& form);
// Puts the settings into the window's controls.
void fillOptionsDialog(ShellContext& ctx, OptionsWindow& form);
// Copies the window's controls into the settings and updates the editor on show.
void applyOptionsDialog(ShellContext& ctx, OptionsWindow& form);
// Loads the window afresh, fills it and shows it modally; the "..." button
// shows the work-folder dialog and then this window again as the user left it.
void runOptionsDialog(ShellContext& ctx);

}  // namespace quilla

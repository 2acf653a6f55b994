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

struct AppContext;
class PictureImage;

class optForm : public QDialog {
    Q_OBJECT
public:
    explicit optForm(AppContext& ctx);

    static constexpr QSize kClientSize{699, 447};
    static const QColor kBody;      // the window around the pages
    static const QColor kPage;      // the pages and the tabs
    static const QColor kOutline;   // the edges of the pages and tabs

    // Tabs and pages.
    std::array<QWidget*, 3> tabBut{};
    std::array<QLabel*, 3> tabLab{};
    std::array<QWidget*, 3> FrameTab{};
    QWidget* tabBodger = nullptr;

    // General.
    QCheckBox* StringCheck = nullptr;
    QLabel* StringDesc = nullptr;
    PictureImage* Image2 = nullptr;
    QCheckBox* keybdCheck = nullptr;
    PictureImage* miniKey1 = nullptr;
    QCheckBox* darkerFrameCheck = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* leafQuickTurn = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* webCamCheck = nullptr;
    QLabel* fileStoreCap = nullptr;
    QLineEdit* FileStoreText = nullptr;
    QPushButton* Command2 = nullptr;

    // Printing.
    PictureImage* printer_but = nullptr;
    QComboBox* PrinterCombo = nullptr;
    std::array<QRadioButton*, 3> hide_printer{};
    QComboBox* hide_time = nullptr;
    QLabel* minsLabel = nullptr;
    QLabel* hideDesc = nullptr;
    QCheckBox* showNumCopiesCheck = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* textSFcap = nullptr;
    PictureImage* tfsfUpBut = nullptr;
    PictureImage* tfsfDownBut = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* pageSFcap = nullptr;
    PictureImage* pageSFcapUpBut = nullptr;
    PictureImage* pageSFcapDownBut = nullptr;
    QLabel* Label4 = nullptr;

    // Fonts.
    QLabel* Label5 = nullptr;
    std::array<QComboBox*, 5> fontNameDrop{};
    std::array<QLabel*, 5> fontPrevCap{};

    // Below the pages.
    PictureImage* Image4 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label3FIXLANG = nullptr;
    QPushButton* ok_but = nullptr;
    QPushButton* cancel_but = nullptr;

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
    AppContext& ctx_;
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
void fillOptionsPrinterCombo(AppContext& ctx, optForm& form);
// Puts the settings into the window's controls.
void fillOptionsDialog(AppContext& ctx, optForm& form);
// Copies the window's controls into the settings and updates the editor on show.
void applyOptionsDialog(AppContext& ctx, optForm& form);
// Loads the window afresh, fills it and shows it modally; the "..." button
// shows the work-folder dialog and then this window again as the user left it.
void runOptionsDialog(AppContext& ctx);

}  // namespace quilla

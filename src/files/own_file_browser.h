// The program's own file browser: a large framed window that lists the
// documents of a folder four at a time, each with a preview picture and its
// name, pages through them with a scroll bar, takes a name in a box that keeps
// only plain characters, and answers Yes or No. Its More button hands over to
// the standard Save Work or Open Work window, and Ctrl+Shift keys work the
// whole window from the keyboard.
//
// The window is made on first use and kept between uses: Yes and No only hide
// it, so its name box, page and selection are still there next time. More
// discards it. A use goes:
//
//   OwnFileBrowser& browser = ownFileBrowser(ctx);
//   browser.prepare(OwnFileBrowser::Mode::Open, ctx.program.workFolder, OwnFileBrowser::NameBox::Keep);
//   browser.refreshFilePage();
//   browser.startWithName(QString());
//   switch (showOwnFileBrowser(ctx)) {
//   case BrowserAnswer::Yes: ... browser.chosenPath() ...   // the name may be empty
//   case BrowserAnswer::No: ...
//   case BrowserAnswer::More: ... the standard window of the mode ...
//   }
#pragma once

#include "shell/dialog_frame.h"

#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace quilla {

struct PageContext;
class KindFilesDirectory;
class PictureImage;
class SelectionOutline;

// How the browser was left: Yes or No (the window is hidden and kept), or
// More (the window is discarded and the standard window should run instead).
enum class BrowserAnswer { Yes, No, More };

class OwnFileBrowser : public DialogFrame {
    Q_OBJECT
public:
    enum class Mode { Save, Open };
    enum class NameBox { Keep, Clear };

    explicit OwnFileBrowser(ShellContext& ctx);

    static constexpr QSize kClientSize{446, 466};
    static constexpr int kSlots = 4;
    // Where the panel, the slots and the selection frame stand.
    static constexpr QRect kPanelRect{16, 128, 301, 265};
    static constexpr int kSlotTops[kSlots] = {3, 68, 132, 196};
    static constexpr QSize kPreviewSize{80, 60};
    // The selection frame's colour: the deep blue of an active title bar.
    static const QColor kSelectionColour;

    // Readies the window for a showing in mode: the selection frame hidden,
    // the list pointed at folder (read at the next refreshFilePage()), the
    // mode's picture and word shown, the timer started, and the name box
    // emptied or kept. The page itself is left to refreshFilePage().
    void prepare(Mode mode, const QString& folder, NameBox nameBox);

    // The name the window starts a showing with (the document's own, or
    // none), no document framed. When the window shows, the whole name is
    // selected, so typing replaces it.
    void startWithName(const QString& name);

    // Reads the list afresh and draws the page the scroll bar is at; a
    // selection off the new page moves to the page's nearest slot.
    void refreshFilePage();
    // Selects the document in slot (0 to 3) when there is one, putting its
    // name into the name box; in every case the name box takes the focus
    // with the caret at the end.
    void selectFileSlot(int slot);
    // The previews of the kinds that draw their own (the round page, the
    // table, the folded sheets, the banner) are drawn by them, on ctx's screen.
    void setKindPreviews(const PageContext& ctx, const KindFilesDirectory& kinds)
    {
        previewContext_ = &ctx;
        previewKinds_ = &kinds;
    }
    // Tries the preview of the first filled slot not yet tried since the last
    // refresh: the document's page drawn from its package, fitted into
    // 80 x 60. A file that gives no picture leaves the slot empty.
    void loadNextPreview();
    // One step of the timer: the answer buttons' next frame, and on frame 7
    // the next preview, so previews come at most one every 800 ms.
    void tick();

    // The selection moves down or up one document, scrolling as needed
    // (Ctrl+Shift+D and Ctrl+Shift+U).
    void selectNextDocument();
    void selectPreviousDocument();

    // The listed file names (not paths) in list order, as of the last refresh.
    const QStringList& documentFiles() const { return files_; }
    int documentCount() const { return static_cast<int>(files_.size()); }
    // A file name shown without its last four characters ("Tree.qwp" -> "Tree").
    static QString displayedName(const QString& fileName);
    // The list place of the selected document, kept across uses.
    int selectedFileSlot() const;
    // Whether the preview of slot has been tried since the last refresh.
    bool previewTried(int slot) const { return slots_[slot].tried; }

    QString nameText() const;
    void setNameText(const QString& text);
    // The file a name stands for: the listed file whose shown name is name
    // (so "Tree" finds "Tree.QWP"); else the selected document when the name
    // box holds the plain form of its name; else a listed file whose shown
    // name matches in any case; else folder/name.qwp.
    QString pathFor(const QString& name) const;
    // pathFor(nameText()).
    QString chosenPath() const;

    // How the window was last left.
    BrowserAnswer answerGiven() const { return answer_; }

    QLabel* folderCaption = nullptr;
    PictureImage* saveIcon = nullptr;
    PictureImage* openIcon = nullptr;
    QLabel* modeLabel = nullptr;
    QWidget* panel = nullptr;
    std::array<QLabel*, kSlots> previews{};
    std::array<QLabel*, kSlots> names{};
    SelectionOutline* selectionFrame = nullptr;
    QScrollBar* scrollBar = nullptr;
    QLineEdit* nameBox = nullptr;
    QToolButton* moreButton = nullptr;

    void setVisible(bool visible) override;

protected:
    // Enter answers Yes, unless the No or More button has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's own keys, seen before any control: true when used up.
    bool browserKeyDown(const QKeyEvent& event);
    void answerWith(BrowserAnswer answer);
    void handOver();
    void keepPlainCharacters();
    int slotOf(const QObject* control) const;
    void setSelectedFileSlot(int place);
    void focusNameBox();

    struct Slot {
        bool tried = false;  // a preview load has been tried since the last refresh
    };
    std::array<Slot, kSlots> slots_{};
    Mode mode_ = Mode::Open;
    QString folder_;
    QStringList files_;
    BrowserAnswer answer_ = BrowserAnswer::No;
    bool filtering_ = false;
    bool selectNameOnShow_ = false;
    const PageContext* previewContext_ = nullptr;
    const KindFilesDirectory* previewKinds_ = nullptr;
};

// The browser window, made the first time it is asked for and kept.
OwnFileBrowser& ownFileBrowser(ShellContext& ctx);

// Shows the browser (already prepared) modally, or plays its script, and
// gives how it was left. After More the window is gone; the next
// ownFileBrowser() makes it afresh.
BrowserAnswer showOwnFileBrowser(ShellContext& ctx);

}  // namespace quilla

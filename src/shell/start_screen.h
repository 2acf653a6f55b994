// The start screen: the kinds of document as picture tiles, the layout
// templates of a kind as thumbnails, and the way into a new document.
#pragma once

#include "shell/dialog_frame.h"
#include "shell/selection_outline.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <array>

class QLabel;
class QTimer;
class QToolButton;

namespace quilla {

struct ShellContext;
class PictureImage;


class StartScreen : public QDialog {
    Q_OBJECT
public:
    explicit StartScreen(ShellContext& ctx);

    static constexpr int kTiles = 19;
    static constexpr int kLayoutSlots = 10;

    PictureImage* titleBarPicture = nullptr;
    QLabel* programNameLabel = nullptr;
    PictureImage* exitButton = nullptr;
    QWidget* kindPanel = nullptr;
    std::array<PictureImage*, kTiles> kindTiles{};
    std::array<QLabel*, kTiles> kindCaptions{};
    SelectionOutline* kindOutline = nullptr;
    QWidget* layoutPanel = nullptr;
    PictureImage* chosenKindPicture = nullptr;
    QLabel* chosenKindCaption = nullptr;
    std::array<PictureImage*, kLayoutSlots> layoutThumbnails{};
    std::array<QLabel*, kLayoutSlots> layoutCaptions{};
    SelectionOutline* layoutOutline = nullptr;
    PictureImage* backArrow = nullptr;
    AnswerButton* okButton = nullptr;
    AnswerButton* cancelButton = nullptr;
    QToolButton* videosButton = nullptr;
    QLabel* versionLabel = nullptr;
    PictureImage* logoPicture = nullptr;
    QLabel* taglineLabel = nullptr;
    QLabel* websiteLabel = nullptr;
    QTimer* animationTimer = nullptr;

    // The templates listed by the last showKindLayouts, in their order, and their folder.
    const QStringList& layoutFiles() const { return files_; }
    const QString& layoutFolder() const { return folder_; }
    int animationFrame() const { return faces_.frame(); }

    void selectKindChoice(int i);
    // Fills and shows the layout panel for kind k; false (with the message) when it cannot.
    bool showKindLayouts(int k);
    void selectLayoutChoice(int k);
    void animateButtons();
    // Closes the start screen and starts a document of kind, after the offer to save.
    void startDocument(int kind);
    // Leaves the start screen: back to the open document, or the exit question.
    void leave();

    // The version line: "version " and the version's numbers.
    static QString versionText(const QString& version);
    // The viewer program beside Quilla.
    static QString viewerPath(const QString& programFolder);

signals:
    // The window has just been shown.
    void shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A close request from the desktop leaves as the window's own close button does.
    void closeEvent(QCloseEvent* event) override;
    // The faces move while the window is shown, and rest while it is hidden.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override {}

private:
    void buildTiles();
    void buildLayoutPanel();
    void unloadSelf();

    ShellContext& ctx_;
    QStringList files_;
    QString folder_;
    AnswerFaces faces_;
};

}  // namespace quilla

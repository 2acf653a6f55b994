// The comic strip: picture panels from a template to paint in, and speech,
// thought and caption bubbles the child drags from the strip at the right
// edge onto a panel, types in, aims and sizes with their two handles, drags
// into another panel or into the bin. Bubbles are made when first needed and
// never destroyed: one dropped in the bin waits, hidden, for the next.
#pragma once

#include "editor/editor_window.h"
#include "kinds/comic_strip/comic_document.h"
#include "printing/page_texts.h"

#include <QVector>
#include <array>

namespace quilla {

class BubbleWidget;
class HiddenForPicture;

class ComicStripEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit ComicStripEditor(EditorContext& ctx);

    // The strip at the right edge with the bubble icons and the bin.
    static constexpr int kMenuWidth = 88;
    static constexpr int kIconSize = 72;
    // What a dragged bubble icon carries: its bubble type.
    static constexpr const char* kBubbleDropMimeType = "application/x-quilla-bubble";

    // Builds the page from the layout file at path: its size and its panels.
    // A file that cannot be read gives the layout message and the start
    // screen, and false.
    bool startFromLayout(const QString& path);
    // The same from a layout file's bytes (a saved strip's own layout).
    bool startFromLayoutBytes(const QByteArray& layout);

    int panelCount() const { return static_cast<int>(pictureBoxes.size()); }

    // A new bubble of type centred at (x, y) on panel, in a hidden slot if
    // one waits (the highest), else in a new one; it becomes current and
    // takes the keyboard. -1 when there is no such panel, or (with a beep)
    // when the strip already shows as many bubbles as a strip may hold.
    int addBubble(int panel, QPoint centre, BubbleType type);
    // A bubble icon of type dropped at pos on panel.
    void bubbleIconDropped(int panel, QPoint pos, BubbleType type);
    // The current bubble dropped after a drag: into the panel under its
    // centre, into the bin, or back where the drag began.
    void dropBubble();
    void deleteBubble();
    void showBubbleHandles(int slot);
    void hideBubbleHandles();
    void redrawBubble(int slot);

    int currentBubble() const { return currentBubble_; }
    int bubbleSlotCount() const { return static_cast<int>(bubbles_.size()); }
    BubbleWidget* bubble(int slot) const;
    QWidget* pointerHandle(int slot) const;
    QWidget* sizeHandle(int slot) const;
    bool binOpen() const { return binOpen_; }
    QWidget* bin() const;

    // The strip as plain data: the page, the panels with their pictures and
    // the bubbles that show.
    ComicDocument document() const;
    // Bubbles put back from a document, in its order, each into its panel.
    void addBubblesFrom(const ComicDocument& comic);

    // The page as the screen shows it, without the bubble handles, the
    // selection frame and the caret.
    QImage pagePicture();
    // The page for paper: the same, drawn one pixel a paper pixel whatever
    // the screen's pixel ratio, with the bubbles' texts kept apart as
    // drawing, so that a print writes them at its own resolution.
    PictureWithTexts printPicture();

    // Its panels are framed as they load.
    bool framesItemsAsLoaded(ObjectKind kind) const override { return kind == ObjectKind::PictureBox; }

    FontButtonRules fontButtonRules() const override;
    // The font window works on the current bubble through the scratch box:
    // its font copied in, and on Yes back into the bubble, which is sized again.
    bool runOwnFontCommand() override;
    void stepOwnTextSize(ObjectKind kind, int delta) override;
    // A photo into the last panel painted, with a step before it.
    void webcamCommand() override;
    // A felt pen hides the bubble handles.
    void feltColourChanged() override;
    ToolbarTidyUp toolbarTidyUp(ToolbarButton button) const override;
    bool refocusOwnText() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hides the bubble handles and the selection frame until aids goes, and
    // takes the caret off the bubbles.
    void hideEditingAids(HiddenForPicture& aids);
    // addBubble without the drawing and the keyboard.
    int placeBubble(int panel, QPoint centre, BubbleType type);
    void makeMenu();
    void startIconDrag(int type);
    void panelPress(int panel, QMouseEvent* event);
    void panelMove(int panel, QMouseEvent* event);
    void panelRelease(int panel, QMouseEvent* event);
    bool panelDragEvent(int panel, QEvent* event);
    void bubblePressed(int slot, QMouseEvent* event);
    void bubbleMoved(int slot, QMouseEvent* event);
    void pointerHandleEvent(int slot, QEvent* event);
    void sizeHandleEvent(int slot, QEvent* event);
    void updateBinDuringDrag();
    void setBinOpen(bool open);
    void placeSizeHandle(int slot);
    void moveBubbleBy(int slot, QPoint by);
    int slotOf(const QObject* watched, int* part) const;
    QPoint releasePointOnWindow(int slot) const;

    QWidget* menu_ = nullptr;
    std::array<PictureImage*, 3> icons_{};
    PictureImage* bin_ = nullptr;
    QPixmap binOpenPicture_;
    QPixmap binShutPicture_;
    bool binOpen_ = false;
    TextItem* scratchText_ = nullptr;  // carries a bubble's font through the font window

    // Slot 0 of each is never a bubble.
    QVector<BubbleWidget*> bubbles_;
    QVector<QWidget*> pointerHandles_;
    QVector<QWidget*> sizeHandles_;
    int currentBubble_ = 0;
    int lastPainted_ = 0;       // the panel a photo goes into
    QPoint dragFrom_;           // the press point inside the bubble or handle
    QPoint bubbleStart_;        // where a dragged bubble began, panel pixels
    QPoint sizingCentre_;       // the bubble's centre as its size handle was pressed
    bool pressOnlySelected_ = false;
};

}  // namespace quilla

// The general page editor: the ten page-like kinds of document.
#pragma once

#include "editor/editor_window.h"
#include "kinds/my_layout/my_layout_page.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QCheckBox;
class QDropEvent;
class QMouseEvent;
class QScrollBar;
class QTimer;

namespace quilla {

class PresentationTyping;
class SelectionFrame;

class GeneralEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit GeneralEditor(EditorContext& ctx);

    // The layout options menu down the right edge: one picture and caption per
    // template of a layouts folder.
    QWidget* layoutOptionsMenu = nullptr;
    QVector<PictureImage*> optionButtons;
    QVector<QLabel*> optionCaptions;
    QString optionsFolder;  // the folder the menu lists
    QStringList optionFiles;

    static constexpr int kLayoutOptionsMenuWidth = 88;
    // The logo corner moves left of the options menu, clear of it.
    void placeLogoBesideOptionsMenu();

    // The page of the child's own layout: the tools column at the right edge
    // with the two pictures dragged on to the page and the bin, the selection
    // frame, the size readout in the title bar and the sliding hint.
    QWidget* placementToolsPanel = nullptr;
    QVector<PictureImage*> dragToolPictures;  // 0 a picture box, 1 a rich-text box
    PictureImage* borderButton = nullptr;     // opens and closes the border's editor
    PictureImage* binPicture = nullptr;
    PictureImage* logoOnGrey = nullptr;
    QLabel* programNameLabelOnGrey = nullptr;
    QPixmap toolDragPixmap;               // what a tool picture looks like while dragged
    SelectionFrame* selectionFrame = nullptr;
    QLabel* dimensionsLabel = nullptr;
    // The readout takes the size of its text and stands left of the minimise
    // button, centred on the title bar's height.
    void placeDimensionsLabel();
    QWidget* dragHintBox = nullptr;
    PictureImage* dragHintArrow = nullptr;
    QLabel* dragHintLabel = nullptr;
    QTimer* dragHintTimer = nullptr;
    int dragHintTicks = 0;

    QPointer<QWidget> selectedObject;  // the object the frame was last placed round
    float selectionFrameAngle = 0.0f;         // direction of the frame's diagonal when it was placed
    bool selectionFrameDragChanged = false;   // the drag of the frame under way has moved or resized its object
    bool clickOnlySelects = false;     // the last press on an item only made it current
    // A stroke begun on the mask's covered part: it reaches the picture box
    // below once it crosses a see-through pixel, and stays with it until release.
    bool strokeFromMask = false;
    QPointer<PictureBox> maskStrokeBox;

    static constexpr int kToolsMenuWidth = 88;
    static constexpr int kDragHintSlideTicks = 25;  // ticks, one pixel each

    // A tool picture dropped at the page point pos.
    void paperDrop(int toolIndex, QPointF pos);
    // One tick of the hint's timer: the hint moves a pixel left, and goes at the last.
    void dragHintTick();

    // The sheet of several copies: the panel at the right edge with the
    // preview sheet and its shadow, and under it the fewer and more buttons,
    // the scroll bar of copies a side and the "Auto" tick box.
    QWidget* copiesPanel = nullptr;
    PictureImage* copiesSheet = nullptr;
    QWidget* copiesSheetShadow = nullptr;
    QWidget* copiesControls = nullptr;
    PictureImage* fewestCopiesButton = nullptr;
    QScrollBar* copiesPerSideScroll = nullptr;
    PictureImage* mostCopiesButton = nullptr;
    QCheckBox* autoRefreshCheck = nullptr;
    QImage copiesPreview;  // what the preview sheet shows

    static constexpr int kCopiesPanelWidth = 320;

    // Places the panel and shows it; the border editor and the logo move beside it.
    void placeSeveralCopiesPanel();
    // Draws the preview of the sheet again and shows the size of one copy in
    // the title bar.
    void updateCopiesGrid();
    // The preview drawn again after an edit, when "Auto" is ticked on the sheet of several copies.
    void refreshCopiesAfterEdit();
    // The panel of several copies placed and its grid drawn, twice as the page settles.
    void showSeveralCopies()
    {
        placeSeveralCopiesPanel();
        updateCopiesGrid();
        updateCopiesGrid();
    }

    // Steps the handlers take for the painting tools, the right-click menu,
    // the rich-text row and the on-screen keyboard.
    // On the bare page of the child's own layout, Paste and Import make a
    // new picture box where the menu stands.
    void pictureMenuItemChosen(int item) override;
    // A webcam photo into the border tile while it shows (always on the
    // Shapes page), else into the current picture box, or the last one the
    // child worked on; on the child's own bare layout into a new picture box.
    void webcamCommand() override;
    void showRichTextToolbar();
    void hideRichTextToolbar();
    void syncRichTextToolbar();
    void paintMouseDown(int index, QMouseEvent* event);
    void paintMouseMove(int index, QMouseEvent* event);
    void paintMouseUp(int index, QMouseEvent* event);

    void prepareForUndoWalk() override;
    // The selected text box, or else the one last edited; the picture menu closes after.
    FontButtonRules fontButtonRules() const override
    {
        return {FontButtonTarget::SelectedOrLastEdited, true, false, false, true};
    }
    // On the child's own layout the box is selected with its frame, a
    // letterboxed picture stands in its box's corner, and the text controls
    // are always the rich-text row.
    void selectRichTextForTyping(int index) override;
    bool centresLetterboxedPictures() const override { return !onMyLayout(); }
    bool alwaysHasRichTextRow() const override { return onMyLayout(); }
    // The room the document's kind leaves beside and above the page.
    PageRoom pageRoom() const override;
    // Its boxes are framed as they load.
    bool framesItemsAsLoaded(ObjectKind) const override { return true; }
    UndoWalk undoWalk() const override;
    // A felt pen chosen while part of a text box's text is selected colours
    // the whole box.
    void feltColourChanged() override;

    // Presentation typing: a double click on the logo arms it (with a beep)
    // while presentation mode is allowed, or stops it while it types; the
    // next click on a text box starts it, a character a tick.
    QTimer* presentationTimer = nullptr;
    PresentationTyping* presentationTyping = nullptr;
    void logoDoubleClicked();
    PictureBox* previewContainer(PictureBox* painted) override;
    PictureBox* particleSurface(int owner) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void borderTilePress(QMouseEvent* event) override;

private:
    void handlePress(int index, int y);
    void handleMove(int index, int y, bool buttonDown);
    void handleRelease(int index, int y);

    void buildMyLayoutTools();
    void buildCopiesPanel();
    void copiesPerSideChanged(int value);
    void watchItem(QObject* item);
    bool paperEvent(QEvent* event);
    bool maskOverlayEvent(MaskOverlay& overlay, QEvent* event);
    void paperPress(QMouseEvent* event);
    void paperHover(QMouseEvent* event);
    void pictureBoxPress(int index, QMouseEvent* event);
    // Picture box index becomes the current object as a press on it makes
    // it: the undo store starts afresh for it with what it shows as step 1,
    // and it is framed (selected on the child's own layout).
    void makePictureBoxCurrent(int index);
    void pictureBoxMove(int index, QMouseEvent* event);
    void pictureBoxRelease(int index, QMouseEvent* event);
    void itemCreated(QWidget* item) override { watchItem(item); }
    void richTextBoxPress(int index);
    void richTextKeyReleased(int index);
    void textPress(int index);
    void textKeyReleased(int index);
    void startToolDrag(int index);
    bool onMyLayout() const;
    bool lastPressOnlySelected() const;
    // The border tile is showing and is the current object.
    bool borderTileSelected() const;
};

// Undo and Redo on the general editor, when it is loaded.
void undoGeneralEditor(EditorContext& ctx);
void redoGeneralEditor(EditorContext& ctx);

}  // namespace quilla

// The Anywhere page: one A4 page, landscape or portrait, whose area
// inside a 10 mm margin is a single painting box. The child paints on it and
// puts free text boxes anywhere on it: in typing mode a press on the painting
// box, or a key pressed while painting, makes a box at that point. Up to 79
// boxes can exist at once; each is a pair of an editor and a label (see
// free_text_boxes.h), and only boxes whose label shows belong to the page.
// The painting is undoable; the text boxes are not.
#pragma once

#include "editor/editor_window.h"
#include "kinds/anywhere/free_text_boxes.h"

#include <QPoint>
#include <QVector>

class QLabel;

namespace quilla {

class FloatingTextMenu;

class AnywhereEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit AnywhereEditor(EditorContext& ctx);

    // The painting box (pictureBoxes[0]) and its outline one pixel outside it.
    PictureBox* paintingBox = nullptr;
    BorderFrame* paintingBoxOutline = nullptr;
    // The title bar's button that starts typing mode.
    PictureImage* typingButton = nullptr;

    // The free text boxes: element i of both arrays is box i, 1 to 79.
    // Element 0 is the pattern new boxes copy; it is never placed.
    QVector<FreeTextEdit*> textEditors;
    QVector<FreeTextLabel*> textLabels;
    static constexpr int kMaxTextBoxes = 79;
    // The highest box made so far, 0 to 79; it only grows while the window lives.
    int numTextBoxes() const { return static_cast<int>(textEditors.size()) - 1; }
    // The box last made or selected.
    int currentTextBox() const { return currentTextBox_; }
    // Box i belongs to the page: its label shows. Saving and printing read
    // the box's editor for every such box.
    bool textBoxOnPage(int i) const;

    // The selection frame round the box being edited, its resize handle and
    // font button, and the menu that button opens.
    DottedOutline* selectionOutline = nullptr;
    TextResizeHandle* resizeHandle = nullptr;
    PictureImage* fontMenuButton = nullptr;
    FloatingTextMenu* floatingMenu = nullptr;

    // Where the mouse last was over the painting box, its pixels.
    QPoint lastMousePoint;

    // The A4 page fitted to the screen, and on it the painting box 10 mm in
    // from every edge with its outline.
    void layOutPage(bool portrait);

    // Typing mode: presses on the painting box make text boxes, no felt pen
    // shows as chosen, and the painting box shows the text pointer.
    void startTypingMode();
    bool typingMode() const;
    // In typing mode the text being written takes the keyboard's keys; in
    // painting mode they start nothing.
    bool refocusOwnText() override;
    // Back to painting with the brush.
    void backToPainting();

    // Makes a box at (x, y) of the painting box, vertically centred on the
    // point, holding the placeholder "Abc" all selected, and focused unless
    // noFocus. A free pair is reused first, the highest one; with 79 boxes in
    // use it beeps and makes nothing. Returns the box's index, or -1.
    int addTextBoxAt(int x, int y, bool noFocus);
    // A box read from a document: made at (x, y) of the painting with its
    // text and look, as wide as its text and kept on the page. Returns the
    // box's index, or -1 when every box is in use.
    int addStoredTextBox(int x, int y, const QString& text, const FreeTextLook& look);
    // The box keeps its place on the page even when it holds exactly the
    // placeholder: a box read from a document is the child's, not a new one.
    void keepTextBox(int i);
    // Every box still holding its untouched placeholder is freed.
    void hideUnusedNewTextBoxes();
    // The label of box i takes its editor's place, text and look.
    void copyTextBoxToLabel(int i);
    // Every box being edited but i is shown as its label; -1 shows them all.
    void showLabelsExcept(int i);
    // No box selected: the frame and the menu go, untouched placeholders are
    // freed and every box is shown as its label.
    void deselectItems();
    // Frames box i for moving, resizing and the font menu.
    void selectTextBox(int i);
    // The largest size (7 to 143) at which box i's text fits inside the frame.
    int largestFittingFontSize(int i) const;
    // Opens the font and colour menu beside the font button.
    void placeFloatingMenu();

    // The felt pens' colour: back to painting with the brush, nothing selected.
    void feltColourChanged() override;
    // A tool, swatch or pen size chosen while typing goes back to painting.
    void paintToolsPressed() override;
    // A plain key while painting starts a text box where the mouse last was.
    bool keyStartsTyping(const QKeyEvent& event) override;

    // The painting keeps steps of the page's own kind.
    void recordPictureStep(PictureBox& box) override;
    void bringPictureStepUpToDate(PictureBox& box) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A pair copying the pattern's look and height, hidden.
    void loadTextBoxPair();
    void paintingBoxPress(QMouseEvent* event);
    void paintingBoxMove(QMouseEvent* event);
    void paintingBoxRelease(QMouseEvent* event);
    bool textEditorEvent(int i, QEvent* event);
    // Box i is the one being written again: typing mode, its frame, in front.
    void editAgain(int i);
    bool textLabelEvent(int i, QEvent* event);
    void textChanged(int i);
    // The box's width follows its text.
    void fitWidthToText(int i);
    void bringEditedBoxToFront(int i);
    void hideTextEditor(int i);
    void resizeHandlePressed(float x, float y);
    void resizeHandleMoved(Qt::MouseButtons buttons, float x, float y);
    void resizeHandleReleased();
    void fontChosen(int index);
    void colourChosen(const QColor& colour);
    // While a box is being edited its text is the current object, so copy
    // and paste keys act on its words; otherwise on the painting.
    void followEditedBox();

    int currentTextBox_ = 0;
    QPoint grabPoint_;
};

// Shows the Anywhere window for a new or opened document of its kind:
// the page in the orientation the layout choice asks for (the first choice
// landscape, any other portrait), painting with the brush, and the blank
// painting as the first undo step.
void setUpAnywherePage(EditorContext& ctx);

}  // namespace quilla

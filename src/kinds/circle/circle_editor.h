// The round page's editor: a circle of 2 to 12 segments on a landscape
// page. Only the segment at the top is live: its picture and its text box
// lie there, and an overlay shows the other segments, rotated into their
// places, around a see-through hole over the live wedge. The rotate buttons
// beside the circle, or a press on another segment, turn the circle in an
// accelerating animation that ends with another segment live. Segments are
// made when first needed and never dropped: a smaller circle hides the rest,
// which are neither saved nor printed.
#pragma once

#include "editor/editor_window.h"
#include "kinds/circle/circle_document.h"
#include "kinds/circle/circle_print.h"
#include "kinds/circle/circle_turn.h"

#include <QCursor>

class QTimer;

namespace quilla {

class CircleEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit CircleEditor(EditorContext& ctx);

    // The rotation's tick, ms.
    static constexpr int kTurnInterval = 25;
    // A segment's text takes at most this many typed characters.
    static constexpr int kMaxTypedCharacters = kMaxSegmentTextCharacters;

    // The segments a new circle starts with: the last circle's count, 4 at
    // first; an answer of the size-choice window becomes the next one.
    static int& lastSegmentCount();

    // Builds the circle for segments (kept within 2 to 12) on the page
    // fitted to the window: the segments sized and cleared, segment 0 live.
    void newCircle(int segments);
    // Asks how many segments the new circle has and builds it again with them.
    void askSegmentCount();

    int segmentCount() const { return segments_; }
    int liveSegment() const { return live_; }
    const CircleGeometry& geometry() const { return geometry_; }
    PictureBox* segmentPicture(int segment) const;
    TextItem* segmentText(int segment) const;

    // Makes segment live: it alone shows, the undo store is emptied for its
    // picture and its picture as it is becomes the first step.
    void showSegment(int segment);
    // The live segment's text drawn into its picture, and its picture
    // trimmed to its wedge (as a turn, a save and a print do first).
    void bakeAndTrimLiveSegment();
    // A segment's text drawn into its picture in the text's font.
    void bakeText(int segment);
    // Every segment's text box and where it lies on its picture, for paper.
    QVector<CircleSegmentText> printTexts() const;
    // The overlay drawn again from every segment but the live one.
    void redrawWholeCircle();

    // Turns: the rotate buttons, a press on the overlay at (x, y) in its own
    // pixels, and one tick of the running turn (the timer calls it).
    void turnByButton(bool clockwise);
    void pressOnCircle(int x, int y);
    void turnTick();
    bool turning() const { return turn_.running(); }
    // The frame the page shows while the circle turns.
    const QImage& turnFrame() const;

    // The circle as plain data: the live text baked and its picture trimmed
    // first, every segment's picture, text and style (the whole circle is
    // laid together by whatever needs it: printing does).
    CircleDocument document();
    // A circle put back at its count: pictures, texts and styles, segment 0
    // live and drawn again.
    void applyDocument(const CircleDocument& circle);

    // The page as the screen shows it, without the rotate buttons and the caret.
    QImage pagePicture();

    // "All" gives the font to every segment's text; the picture menu closes after it.
    FontButtonRules fontButtonRules() const override;
    // The font button on the live segment's text: a step of every segment's
    // font before the font window and, on Yes, another after the font (and
    // with "All" every segment's) was given, so Undo and Redo put the fonts
    // back (the texts stay as they are).
    bool runOwnFontCommand() override;
    // Every segment's text takes its font from a step of the font button;
    // the segments whose font changed are baked again and the circle drawn again.
    void putFontsBack(const UndoStep& step);
    // Each segment's text box takes the font, its text is baked again into
    // its picture, then the circle is drawn again.
    void giveFontToAllTextBoxes(const QFont& font, const QColor& colour) override;
    // A photo into the live segment; with nothing to undo yet, the picture
    // before it is kept first.
    void webcamCommand() override;
    // A felt pen chosen while some of the live text is selected colours the whole text.
    void feltColourChanged() override;
    ToolbarTidyUp toolbarTidyUp(ToolbarButton button) const override;
    bool refocusOwnText() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSegments();
    void placeRotateButtons();
    void segmentPress(int segment, QMouseEvent* event);
    void segmentMove(int segment, QMouseEvent* event);
    void segmentRelease(int segment, QMouseEvent* event);
    void textClicked(int segment);
    void overlayMoved(int x);
    void startTurn(CircleTurnStart start);
    void showTurnFrame(int degrees);
    void endTurn(int segmentsOn);
    // After a failure the turn stops and the circle rests, overlay shown.
    void restAfterFailure();
    QVector<QImage> segmentPictures() const;
    int segmentOf(const QObject* watched, bool* text) const;
    void recordFontStep();
    void makeSegment(int segment);

    int segments_ = kFirstSegmentCount;
    int live_ = 0;
    CircleGeometry geometry_;
    CircleTurn turn_;
    QTimer* turnTimer_ = nullptr;
    QImage composite_;        // the whole circle with its lines, as a turn starts
    PictureBox* turnView_ = nullptr;  // shows the turning frames
    PictureImage* rotateAnticlockwise_ = nullptr;
    PictureImage* rotateClockwise_ = nullptr;
    QCursor bigPen_;
    QCursor turnClockwise_;
    QCursor turnAnticlockwise_;
};

}  // namespace quilla

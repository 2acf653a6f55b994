// Booklets, cards and leaflets: a folded sheet shown one view at a time. The
// page holder (the window's page) holds the slots that show the pages, their
// frames, the default boxes and drag handles of every page (placed over the
// slot of their page, hidden while their page is out of view) and the page
// buttons that move between the views.
#pragma once

#include "editor/editor_window.h"
#include "kinds/leaflet/leaflet_geometry.h"
#include "kinds/leaflet/leaflet_page_store.h"
#include "kinds/leaflet/leaflet_print.h"
#include "kinds/leaflet/leaflet_state.h"
#include "kinds/leaflet/leaflet_turn.h"

#include <QImage>
#include <QTimer>
#include <QVector>
#include <optional>

namespace quilla {

class LeafletEditor : public EditorWindow {
    Q_OBJECT
public:
    // The undo steps it puts back: its pictures, border tile, texts, rich texts and handles.
    explicit LeafletEditor(EditorContext& ctx);

    // The fold of the sheet in hand.
    LeafletState state;

    // The holder stands this far down the window when it is fitted to the
    // screen's height (fitted to the width it is centred below the title bar).
    static constexpr double kHolderTop = 60;
    // The page buttons, pixels.
    static constexpr int kPageButtonWidth = 40;
    static constexpr int kPageButtonHeight = 32;

    // Starts a sheet of the fold state.leafletStyle names: the holder fitted
    // to the screen, its slots and their frames, the fold's default boxes,
    // frames and handles, the page buttons, and the front view. False, with
    // nothing made, for a style code that names no fold.
    bool setUpLeaflet();

    // Shows view 0 (front), 1 (opened), 3 (back) or 4 (flap open): the slots
    // of the view with their frames, the boxes and handles of its pages and
    // nothing else, and the view's buttons; the selection moves to a visible
    // picture box when its item has gone out of view. Any other number only
    // brings the frames and the selection up to date.
    void showLeafletPage(int view);
    // Hides every box, handle and frame and the edit target's frame (the
    // keyboard goes to the holder first, so no other box takes it and
    // becomes current).
    void hideLeafletObjects();
    // Hides the line of every handle (an opened document's loader shows them).
    void hideHandleLines();
    // The view on screen.
    int currentView() const { return currentView_; }

    // The page buttons: forward from the front to the opened spread and on to
    // the back, back the same way, and the flap of a six-page leaflet opened
    // from the spread and closed again. Each starts its motion: the undo
    // store emptied, the buttons, slots and boxes hidden, the page pictures
    // brought up to date, the pages that stay still drawn on the holder and
    // the first frame over them; the timer's ticks move the page on and the
    // last one shows the new view.
    void turnPageForward();
    void turnPageBack();
    void openFlap();
    void closeFlap();
    // The ticks of the two 25 ms timers.
    void pageTurnTimerTick();
    void flapTimerTick();
    static constexpr int kMotionInterval = 25;
    // Whether a page or the flap is moving, and the frame last drawn.
    bool moving() const { return motion_.has_value(); }
    const std::optional<LeafletTurnFrame>& lastFrame() const { return lastFrame_; }
    // What the holder shows behind the slots: its grey, or a motion's frame.
    const QImage& holderPicture() const;

    // The fold in hand; nothing before a set-up that worked.
    std::optional<LeafletStyle> style() const { return style_; }
    // The holder's fit to the screen (holder pixels for the slots and frames).
    const LeafletHolderFit& holderFit() const { return fit_; }
    // The slots, left to right, and the frame of each.
    QVector<PictureBox*> pageSlots;
    QVector<BorderFrame*> slotFrames;
    PictureImage* previousButton = nullptr;
    PictureImage* nextButton = nullptr;
    PictureImage* flapOpenButton = nullptr;
    PictureImage* flapCloseButton = nullptr;

    // The page store: one picture per page, the size of a slot, that the page
    // turns and the print read. Every change of a box marks its page; the
    // marked pages are drawn from their boxes only when they are about to be
    // read, by refreshChangedPages(). Empty before a set-up that worked.
    void refreshChangedPages();
    // Page page's picture as last drawn; a null picture for a page the fold lacks.
    QImage pagePicture(int page) const { return pagePictures_.value(page); }
    int pageCount() const { return static_cast<int>(pagePictures_.size()); }
    // Which pages are out of date; nothing before a set-up that worked.
    const std::optional<LeafletPageMarks>& pageMarks() const { return pageMarks_; }

    // What the print draws from: the page pictures brought up to date (the
    // large leaflet's panels from their boxes) and the card's tile.
    LeafletPrintSource printSource();

    // A picture put in by code (a paste, an import, a photo) marks its page.
    void recordPictureStep(PictureBox& box) override;
    // Undo and redo may put back any box: every page is drawn again.
    void prepareForUndoWalk() override { markAllPages(); }

    // Makes sure a visible picture box is current (the last one in view when
    // the current item is not one), as a photo needs.
    void pickLeafletPictureBox();
    // A photo into the current picture box of the view, or into the card's tile while it is current.
    void webcamCommand() override;
    PictureBox* particleSurface(int owner) override;
    ToolbarTidyUp toolbarTidyUp(ToolbarButton button) const override;

    // The leaflet fits its box whatever the font window's answer.
    FontButtonRules fontButtonRules() const override
    {
        FontButtonRules rules;
        rules.fitsWhateverTheAnswer = true;
        return rules;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A press on the window round the page closes the picture menu and the rich-text row.
    void mousePressEvent(QMouseEvent* event) override;
    void borderTilePress(QMouseEvent* event) override;

private:
    // A border editor left of the screen's middle, whose frame makes the tile current.
    static EditorParts parts()
    {
        EditorParts parts;
        parts.borderEditor = true;
        parts.border.place = BorderEditorRules::Place::LeftOfMiddle;
        parts.border.pressMakesTileCurrent = true;
        parts.colourForEmptyRichText = true;
        return parts;
    }

    PictureImage* makePageButton(const char* name, const char* art, void (LeafletEditor::*command)());
    void buildLeafletPages(const LeafletStyleLayout& fold);
    void placeLeafletBoxes(const LeafletStyleLayout& fold);
    void placeLeafletHandles(const LeafletStyleLayout& fold);
    void updateObjectBorders();
    void reselectAfterPageChange();
    LeafletItemsShown itemsShown() const;
    void selectPictureBox(int index);
    // The card's border stamped round its cover's slot from the tile.
    void drawCoverBorder();
    void richTextPress(int i);
    void richTextKeyReleased(int i);

    void pictureBoxPress(int i, QMouseEvent* event);
    void pictureBoxMove(int i, QMouseEvent* event);
    void pictureBoxRelease(int i, QMouseEvent* event);
    void recordTextStep(int i);
    void handlePress(int index, int y);
    void handleMove(int index, int y, bool buttonDown);
    void handleRelease(int index, int y);
    void markPageOf(ObjectKind kind, int index);
    void markAllPages();
    void drawPage(int page);
    // What page is drawn from, as the boxes stand now.
    LeafletPageParts pageParts(int page);
    void makePageStore();

    std::optional<LeafletStyle> style_;
    LeafletHolderFit fit_;
    int currentView_ = kLeafletFrontView;
    bool pressOnlySelected_ = false;
    std::optional<LeafletPageMarks> pageMarks_;
    QVector<QImage> pagePictures_;

    void startMotion(LeafletMotion motion, QTimer* timer);
    void motionTick(QTimer* timer);
    void drawMotionFrame(const LeafletTurnFrame& frame);
    QImage holderBackground_;  // the holder's own grey
    QImage motionBackground_;  // the grey with the pages that lie still
    QTimer* pageTurnTimer_ = nullptr;
    QTimer* flapTimer_ = nullptr;
    QTimer* motionTimer_ = nullptr;  // the timer of the motion running
    std::optional<LeafletTurn> motion_;
    std::optional<LeafletTurnFrame> lastFrame_;
};

}  // namespace quilla

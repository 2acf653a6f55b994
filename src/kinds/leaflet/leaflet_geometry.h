// The folded sheet's shape, with no windows: the four folds and their default
// boxes and handles in page millimetres, the page holder fitted to the screen,
// the slots that show the pages, the views, which boxes a page has, and the
// choice of picture box the selection moves to when its item is out of view.
//
// Coordinates: the holder's rectangle is in window pixels; the slots, the
// boxes, the handles and every point tested against a slot are in holder
// pixels (the boxes lie in the holder beside the slots, not inside them).
// Millimetres are measured on a page from its top left corner.
//
// What is here:
//   LeafletStyle                  the fold, stored as its code "6s", "6b", "4p" or "4c"
//   LeafletStyleLayout              a fold's pages, slots, holder rules, default boxes (in the
//                                 order they are placed) and handles; its counts of picture,
//                                 text and rich-text boxes and of handles come from those lists
//   LeafletHolderFit              the page scale, the holder, the slots and their frames
//   leafletBoxRect,
//   leafletHandleRect             the default places of boxes and handles on the holder
//   leafletSlotOfPage             the slot that always shows a page
//   leafletPageOfItem             the page an item belongs to, which its changes mark
//   leafletItemsOfPage            the boxes and handles shown with a page
//   LeafletView                   what a view shows: slots, pages and buttons
//   leafletSlotAt,
//   leafletSlotOfItem             the slot (not the page) an item lies over
//   pictureBoxToPick              the picture box a webcam photo goes into
//   pictureBoxToReselect          the picture box the selection moves to after a view change
#pragma once

#include "page_items/page_item_model.h"

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <QVector>
#include <array>
#include <optional>

namespace quilla {

// The booklet and the card show two slots, the six-page leaflets three.
inline constexpr int kLeafletSlotCount = 3;
// The views: the front cover, the opened spread, the back, and the three
// inner panels of a six-page leaflet with its flap open. There is no view 2.
inline constexpr int kLeafletFrontView = 0;
inline constexpr int kLeafletOpenedView = 1;
inline constexpr int kLeafletBackView = 3;
inline constexpr int kLeafletFlapOpenView = 4;
// The side of a drag handle in the editor, pixels.
inline constexpr int kLeafletHandleSide = 16;

enum class LeafletStyle {
    SmallLeaflet,  // "6s": six small panels, a picture over a text box
    LargeLeaflet,  // "6b": six large panels, a picture between two rich-text boxes
    Booklet,       // "4p": four pages, a picture between two text boxes
    Card,          // "4c": four pages, a centred text box over a picture
};

// Exactly "6s", "6b", "4p" or "4c"; any other text is no fold.
std::optional<LeafletStyle> leafletStyleFromCode(QStringView code);
QString leafletStyleCode(LeafletStyle style);

// A default box of a page.
struct LeafletBox {
    ObjectKind kind = ObjectKind::None;  // PictureBox, TextBox or RichTextBox
    int index = 0;                       // its index among the boxes of its kind
    int page = 0;
    QRectF rectMm;                       // on its page
    Qt::Alignment alignment;             // plain text boxes only: left or centred
};

// A drag handle between two stacked boxes of a page.
struct LeafletHandle {
    int index = 0;
    int page = 0;
    int pictureBox = 0;    // the picture box it is centred on, left to right
    double centreYMm = 0;  // its centre's height on the page
    int minYmm = 0;        // how high and how low its centre may be dragged
    int maxYmm = 0;
    QString boxesAbove;    // "p00": the kind letter and the index in two digits
    QString boxesBelow;
};

struct LeafletStyleLayout {
    LeafletStyle style = LeafletStyle::Booklet;
    int pageCount = 0;     // pages, one page picture each
    int slotCount = 0;     // slots used, from the leftmost
    QSizeF pageSizeMm;     // one page, the size of a slot
    QSizeF pageAreaMm;     // what the holder must show: the slots side by side with room below
    int screenWidthLeftOut = 0;  // the screen's width less this is what the holder may take
    int holderWidthAdded = 0;    // pixels added to the holder's width for the slots' frames
    std::optional<double> holderLeft;  // a fixed left; otherwise centred right of the first 72 pixels
    QVector<LeafletBox> boxes;         // in the order they are placed (each comes to the front)
    QVector<LeafletHandle> handles;    // in index order

    int pictureBoxCount() const;
    int textBoxCount() const;
    int richTextBoxCount() const;
    int handleCount() const { return static_cast<int>(handles.size()); }
    // The default box of that kind and index, or null when the fold has none.
    const LeafletBox* box(ObjectKind kind, int index) const;
};

const LeafletStyleLayout& leafletStyleLayout(LeafletStyle style);

// The slot that always shows a page: page 0 on slot 1, 1 on 0, 2 on 1, 3 on
// 0, 4 on 1, 5 on 2; -1 for any other page.
int leafletSlotOfPage(int page);

// The page an item of the fold belongs to (the page marked as changed when the
// child works on it): picture boxes by their index, text boxes, rich-text
// boxes and handles by the fold's rule. Nothing for other kinds or a negative
// index.
std::optional<int> leafletPageOfItem(LeafletStyle style, ObjectKind kind, int index);

// An item by kind and index.
struct LeafletItemRef {
    ObjectKind kind = ObjectKind::None;
    int index = 0;
    friend bool operator==(const LeafletItemRef&, const LeafletItemRef&) = default;
};

// The boxes and handles made visible to show page n, in the order they are
// shown.
QVector<LeafletItemRef> leafletItemsOfPage(LeafletStyle style, int page);

// The page holder and its slots on a screen.
struct LeafletHolderFit {
    float pageScale = 0;   // screen pixels per page millimetre
    QRectF holder;         // window pixels; left and top keep their fractions
    QVector<QRect> pageSlots;  // holder pixels, left to right, all at top 1
    QVector<QRect> slotFrames;  // the frame of each slot, 1 pixel outside it
};

// Fits the page holder of a fold to a screen: scaled to the height left over
// when the screen is relatively wider than the page area (the holder then
// keeps the top it had, currentHolderTop), otherwise to the width, and then
// placed below the middle of what is left over.
LeafletHolderFit fitLeafletHolder(LeafletStyle style, QSize screen, double currentHolderTop);

// Where a default box lies on the holder, whole pixels.
QRect leafletBoxRect(const LeafletBox& box, const LeafletHolderFit& fit);
// Where a handle lies on the holder: centred on its picture box's default
// place, its centre at its height without the slots' top, a handleSide square.
QRect leafletHandleRect(const LeafletStyleLayout& fold, const LeafletHandle& handle, const LeafletHolderFit& fit,
                        int handleSide = kLeafletHandleSide);

// A view of the folded sheet.
struct LeafletView {
    std::array<bool, kLeafletSlotCount> slotsShown{};
    QVector<int> pages;  // the pages in view, in the order their boxes are shown
    bool previousButton = false;  // the buttons it makes visible
    bool nextButton = false;
    bool flapOpenButton = false;
    bool flapCloseButton = false;
};

// The view 0, 1, 3 or 4 of a fold with pageCount pages; nothing for any other
// number, which leaves the screen as it was.
std::optional<LeafletView> leafletView(int view, int pageCount);

// The index of the last shown slot whose rectangle (edges included) holds the
// point; 0 when none does.
int leafletSlotAt(QPoint point, const QVector<QRect>& pageSlots, const std::array<bool, kLeafletSlotCount>& shown);
// The slot an item lies over: the one holding its centre, rounded to whole
// pixels.
int leafletSlotOfItem(const QRect& item, const QVector<QRect>& pageSlots,
                      const std::array<bool, kLeafletSlotCount>& shown);

// Which of the fold's boxes and handles are visible, by index; an index past
// the end of its list is an item that does not exist, so not visible.
struct LeafletItemsShown {
    QVector<bool> pictureBoxes;
    QVector<bool> textBoxes;
    QVector<bool> richTextBoxes;
    QVector<bool> handles;

    bool isShown(ObjectKind kind, int index) const;
};

// What is visible once a view is shown on a sheet whose items were all hidden:
// the boxes and handles of the view's pages, nothing else.
LeafletItemsShown leafletItemsShownInView(LeafletStyle style, int view);

// The current item of the editor.
struct LeafletSelection {
    ObjectKind kind = ObjectKind::None;
    int index = 0;
};

// Before a webcam photo: when the current item is not a visible picture box,
// the picture box to select instead: the visible one with the highest index,
// or the current index when no picture box is visible. Nothing when the
// selection stays.
std::optional<int> pictureBoxToPick(const LeafletSelection& current, const LeafletItemsShown& shown);
// After the view has changed: when the current picture box, text box,
// rich-text box or handle has gone out of view, the picture box to select
// (chosen as above). Nothing when it is still in view, or when the current
// object is the border tile or nothing.
std::optional<int> pictureBoxToReselect(const LeafletSelection& current, const LeafletItemsShown& shown);

}  // namespace quilla

// The folded sheet's page store, with no windows: one picture per page that
// the page-turn animations and the print read, the marks that say which
// pictures are out of date, and the drawing of one page from its boxes.
//
// What is here:
//   LeafletPageMarks     one mark per page: every page starts marked, a change of
//                        any item marks its page, a refresh redraws the marked pages
//                        and clears every mark
//   LeafletPageParts     what a page is drawn from: its picture box, its texts and,
//                        for the card, the cover's slot and the border's sizes
//   drawLeafletPage      one page drawn into its picture
#pragma once

#include "kinds/leaflet/leaflet_geometry.h"
#include "page_items/page_item_model.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QVector>
#include <functional>

class QPainter;
class QTextEdit;

namespace quilla {

// Which page pictures are out of date. A page picture is only redrawn when it
// is about to be read (before an animation, before printing), so a change
// only marks its page. Every page starts marked: a new sheet and an opened one
// have pictures that show none of their boxes yet.
class LeafletPageMarks {
public:
    explicit LeafletPageMarks(LeafletStyle style);

    LeafletStyle style() const { return style_; }
    int pageCount() const { return static_cast<int>(marks_.size()); }

    // Marks the page an item belongs to. Every change of a box marks it, however
    // it comes: painting, typing, a handle's drag, a picture put in by code,
    // undo, redo, an open. False when the item belongs to no page of the fold.
    bool markItem(ObjectKind kind, int index);
    // Marks one page; a page the fold does not have is left alone.
    void markPage(int page);
    void markAll();
    bool isMarked(int page) const;
    bool anyMarked() const;

    // Draws every marked page, lowest first, then clears every mark. Gives how
    // many pages were drawn.
    int refresh(const std::function<void(int page)>& drawPage);

private:
    LeafletStyle style_;
    QVector<bool> marks_;
};

// A text box of a page and where it lies on the page holder.
struct LeafletPageText {
    const QTextEdit* box = nullptr;  // a TextItem, or a RichTextItem on the large leaflet
    QRect rect;                      // holder pixels
};

// What a page is drawn from. Rectangles are in holder pixels, where the slots'
// tops are 1, so a box's top there is 1 pixel below its place on the page.
struct LeafletPageParts {
    QImage picture;    // the picture box's drawing surface
    QRect pictureRect;  // the picture box; its top and height are used
    // The page's texts, the upper one first: one on the small leaflet and the
    // card, two on the booklet and the large leaflet (the lower one drawn at its
    // own top, wrapped to the upper one's width). A missing box is skipped.
    LeafletPageText upperText;
    LeafletPageText lowerText;

    // The card only. When the cover (page 0) is drawn while the front view is
    // on screen, the slot showing it with its border is copied in first, less
    // its outer edge.
    bool coverOnScreen = false;
    QImage coverSlot;
    QSize borderEdge;  // the outer edge of the border, left/right and top/bottom
    QSize borderTile;  // the border's tile
};

// Draws page `page` into its picture `store` (the size of a page slot) at
// pageScale pixels per millimetre. The small and large leaflets and the
// booklet clear the picture first; the card keeps the band of its border and
// blanks what lies inside it. Then the picture box is copied in 10 mm from the
// left (25 mm on the card), the texts are written, and every page gets its
// black outline from (0, 0) to (W - 2, H - 2). With texts, the texts are
// written there instead, in the picture's pixels, and the picture is left
// without them (a print writes them apart at its own resolution).
void drawLeafletPage(QImage& store, LeafletStyle style, int page, const LeafletPageParts& parts, double pageScale,
                     QPainter* texts = nullptr);

}  // namespace quilla

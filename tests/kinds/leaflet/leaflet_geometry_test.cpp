// The folded sheet's shape, its views and the selection's move, with no windows.
#include "kinds/leaflet/leaflet_geometry.h"

#include <gtest/gtest.h>

using namespace quilla;

namespace {

constexpr auto picture = ObjectKind::PictureBox;
constexpr auto text = ObjectKind::TextBox;
constexpr auto richText = ObjectKind::RichTextBox;
constexpr auto handle = ObjectKind::Handle;

// The checks that must hold for every fold loop over this hand-written list, so a new style takes
// part in them only once it is added here.
constexpr LeafletStyle allStyles[] = {LeafletStyle::SmallLeaflet, LeafletStyle::LargeLeaflet, LeafletStyle::Booklet,
                                      LeafletStyle::Card};

// GoogleTest prints a std::string as readable text, so traces and failure messages can name the
// fold by its code.
std::string codeOf(LeafletStyle style) { return leafletStyleCode(style).toStdString(); }

}  // namespace

// Goes from code to style and back, then holds the style's layout against the row. The rows keep
// some sums a new fold can be checked by: the area is slotCount pages wide (3 x 99 = 297, 2 x 105
// = 210), there is one picture box per page, and there are as many handles as text and rich text
// boxes together.
TEST(LeafletGeometry, EachFoldHasItsPagesBoxesAndHandles)
{
    struct Case {
        const char* code;
        int pages, slotCount;
        QSizeF pageMm, areaMm;
        int pictures, texts, richTexts, handles;
    };
    const Case cases[] = {
        {"6s", 6, 3, {99, 105}, {297, 126}, 6, 6, 0, 6},
        {"6b", 6, 3, {99, 210}, {297, 252}, 6, 0, 12, 12},
        {"4p", 4, 2, {105, 148.5}, {210, 178}, 4, 8, 0, 8},
        {"4c", 4, 2, {105, 148.5}, {210, 178}, 4, 4, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::optional<LeafletStyle> style = leafletStyleFromCode(QString::fromLatin1(c.code));
        // A failed ASSERT leaves the whole test, not just this row, so the optional is never
        // dereferenced empty. The EXPECTs below let the other rows run on after a mismatch.
        ASSERT_TRUE(style);
        EXPECT_EQ(leafletStyleCode(*style), QString::fromLatin1(c.code));
        const LeafletStyleLayout& fold = leafletStyleLayout(*style);
        EXPECT_EQ(fold.pageCount, c.pages);
        EXPECT_EQ(fold.slotCount, c.slotCount);
        EXPECT_EQ(fold.pageSizeMm, c.pageMm);
        EXPECT_EQ(fold.pageAreaMm, c.areaMm);
        EXPECT_EQ(fold.pictureBoxCount(), c.pictures);
        EXPECT_EQ(fold.textBoxCount(), c.texts);
        EXPECT_EQ(fold.richTextBoxCount(), c.richTexts);
        EXPECT_EQ(fold.handleCount(), c.handles);
        // Every page's picture is the picture box of its own number.
        for (int p = 0; p < c.pages; ++p) {
            const LeafletBox* box = fold.box(picture, p);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->page, p);
        }
    }
    // Only the exact code counts: another case, a trailing space or a cut-off code gives an empty
    // optional, not the nearest fold.
    for (const char* notAFold : {"", "6S", "4x", "6s ", "4"})
        EXPECT_FALSE(leafletStyleFromCode(QString::fromLatin1(notAFold))) << '"' << notAFold << '"';
}

// Boxes are measured in millimetres from their own page's corner, so page 5's picture starts at
// 10, 10 just as a first page's box does. Down a booklet page: text from 10 to 40, a gap of 5,
// picture from 45 to 93.5, a gap of 5, text from 98.5 to 138.5, which leaves 10 of the 148.5.
TEST(LeafletGeometry, DefaultBoxesLieWhereTheirPagesSayInPlacingOrder)
{
    struct Case {
        const char* code;
        ObjectKind kind;
        int index, page;
        QRectF mm;
        Qt::Alignment alignment;
    };
    // Where a page has two texts, the indices run through all pages once for the upper boxes and
    // again for the lower ones. So the booklet's text 4 is back on page 0, and the large leaflet's
    // rich text 11 is on page 11 - 6 = 5.
    const Case cases[] = {
        {"6s", picture, 5, 5, {10, 10, 79, 55}, {}},
        {"6s", text, 2, 2, {10, 70, 79, 25}, Qt::AlignLeft},
        {"6b", richText, 0, 0, {10, 10, 79, 50}, {}},
        {"6b", picture, 3, 3, {10, 65, 79, 80}, {}},
        {"6b", richText, 11, 5, {10, 150, 79, 50}, {}},
        {"4p", text, 3, 3, {10, 10, 85, 30}, Qt::AlignLeft},
        {"4p", picture, 0, 0, {10, 45, 85, 48.5}, {}},
        {"4p", text, 4, 0, {10, 98.5, 85, 40}, Qt::AlignLeft},
        {"4c", text, 1, 1, {25, 25, 55, 46.5}, Qt::AlignHCenter},
        {"4c", picture, 2, 2, {25, 76.5, 55, 46.5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << int(c.kind) << " " << c.index);
        const LeafletStyle style = *leafletStyleFromCode(QString::fromLatin1(c.code));
        const LeafletBox* box = leafletStyleLayout(style).box(c.kind, c.index);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->page, c.page);
        EXPECT_EQ(box->rectMm, c.mm);
        EXPECT_EQ(box->alignment, c.alignment);
    }

    // The small leaflet places each page's picture and then its text; the
    // others all pictures first, then the texts in index order.
    auto order = [](LeafletStyle style) {
        // Takes the boxes as the layout stores them, since that sequence is itself the placing
        // order. Sorting or regrouping the stored list would break the checks below.
        QVector<LeafletItemRef> refs;
        for (const LeafletBox& b : leafletStyleLayout(style).boxes)
            refs << LeafletItemRef{b.kind, b.index};
        return refs;
    };
    const QVector<LeafletItemRef> small = order(LeafletStyle::SmallLeaflet);
    ASSERT_EQ(small.size(), 12);
    EXPECT_EQ(small.mid(0, 4), (QVector<LeafletItemRef>{{picture, 0}, {text, 0}, {picture, 1}, {text, 1}}));
    // Six pictures take places 0 to 5, so rich text n stands at 6 + n and the last one, 11, at 17.
    const QVector<LeafletItemRef> large = order(LeafletStyle::LargeLeaflet);
    ASSERT_EQ(large.size(), 18);
    EXPECT_EQ(large[5], (LeafletItemRef{picture, 5}));
    EXPECT_EQ(large[6], (LeafletItemRef{richText, 0}));
    EXPECT_EQ(large[17], (LeafletItemRef{richText, 11}));
    // With four pictures in front, text 7 stands at 4 + 7 = 11.
    const QVector<LeafletItemRef> bookletOrder = order(LeafletStyle::Booklet);
    EXPECT_EQ(bookletOrder[3], (LeafletItemRef{picture, 3}));
    EXPECT_EQ(bookletOrder[11], (LeafletItemRef{text, 7}));
}

// One scale serves both directions, taken from whichever side of the screen is tighter. For the
// booklet on 1024 x 768 it is 664 / 178 = 3.7303; a slot is then 105 x 3.7303 = 391.7 by 148.5 x
// 3.7303 = 553.95, both cut down to whole pixels: 391 x 553.
TEST(LeafletGeometry, TheHolderFitsTheScreenAndTheSlotsFitTheHolder)
{
    constexpr double keptTop = 50;  // the holder's top before the fit
    struct Case {
        const char* code;
        QSize screen;
        float pageScale;
        QRectF holder;
        QSize slot;
        QVector<int> slotLefts;
    };
    const Case cases[] = {
        // 210 / 178 is below 924 / 664: the holder takes the height and keeps its top.
        {"4p", {1024, 768}, 3.7303371f, {155.5, keptTop, 785, 664}, {391, 553}, {1, 393}},
        {"4c", {1024, 768}, 3.7303371f, {155.5, keptTop, 785, 664}, {391, 553}, {1, 393}},
        // 297 / 126 is above 662 / 496: the holder takes the width, below the middle.
        {"6s", {800, 600}, 2.2289562f, {120, 167, 666, 282}, {220, 234}, {1, 222, 443}},
        {"6b", {1280, 1024}, 3.6507936f, {132, keptTop, 1088, 920}, {361, 766}, {1, 363, 725}},
        // A very wide screen: the small leaflet takes the height and keeps its fixed left.
        {"6s", {2000, 600}, static_cast<float>(496.0 / 126), {120, keptTop, 1173, 496}, {389, 413}, {1, 391, 781}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " on " << c.screen.width() << " x " << c.screen.height());
        const LeafletStyle style = *leafletStyleFromCode(QString::fromLatin1(c.code));
        const LeafletHolderFit fit = fitLeafletHolder(style, c.screen, keptTop);
        // This compares without a tolerance, so the scale has to come out as the very same float,
        // here for instance 662 / 297 for the small leaflet on 800 x 600.
        EXPECT_EQ(fit.pageScale, c.pageScale);
        EXPECT_EQ(fit.holder, c.holder);
        ASSERT_EQ(fit.pageSlots.size(), c.slotLefts.size());
        ASSERT_EQ(fit.slotFrames.size(), c.slotLefts.size());
        for (int i = 0; i < fit.pageSlots.size(); ++i) {
            // The first slot starts at 1 and each next one leaves a single pixel free: 1 + 391 + 1
            // = 393.
            EXPECT_EQ(fit.pageSlots[i], QRect(QPoint(c.slotLefts[i], 1), c.slot)) << "slot " << i;
            // A frame is its slot grown by one pixel on every side, so neighbouring frames share a
            // column. Beside a slot 391 wide, frame 0 covers x 0 to 392 and frame 1 starts at 392.
            EXPECT_EQ(fit.slotFrames[i], QRect(c.slotLefts[i] - 1, 0, c.slot.width() + 2, c.slot.height() + 2))
                << "frame " << i;
        }
    }
}

// Pixels are cut, not rounded. The booklet's picture 0 has its left at 393 + 10 x 3.7303 = 430.3,
// its top at 1 + 45 x 3.7303 = 168.9 and a size of 317.1 x 180.9, which gives 430, 168, 317 x 180.
// Rounding would move the top to 169 and the height to 181.
TEST(LeafletGeometry, BoxesAndHandlesArePlacedOverTheirPagesSlotsOnTheHolder)
{
    // Holder pixels: the left of a box includes its slot's, its top the slots' top of 1.
    const LeafletHolderFit booklet = fitLeafletHolder(LeafletStyle::Booklet, {1024, 768}, 0);
    const LeafletHolderFit large = fitLeafletHolder(LeafletStyle::LargeLeaflet, {1280, 1024}, 0);
    struct Case {
        LeafletStyle style;
        // The rows refer to the two fits above without copying them, so those must outlive the
        // table.
        const LeafletHolderFit& fit;
        ObjectKind kind;
        int index;
        QRect place;
    };
    // The card is placed with the booklet's fit because both folds have the same page and area
    // sizes. Its text 1 starts at 1 + 25 x 3.7303 = 94.3, cut to 94, both across and down.
    const Case cases[] = {
        {LeafletStyle::Booklet, booklet, picture, 0, {430, 168, 317, 180}},  // page 0 on slot 1
        {LeafletStyle::Booklet, booklet, text, 4, {430, 368, 317, 149}},     // page 0's lower text
        {LeafletStyle::Booklet, booklet, picture, 1, {38, 168, 317, 180}},   // page 1 on slot 0
        {LeafletStyle::Card, booklet, text, 1, {94, 94, 205, 173}},
        {LeafletStyle::LargeLeaflet, large, richText, 11, {761, 548, 288, 182}},  // page 5 on slot 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << codeOf(c.style) << " " << int(c.kind) << " " << c.index);
        const LeafletBox* box = leafletStyleLayout(c.style).box(c.kind, c.index);
        ASSERT_TRUE(box);
        EXPECT_EQ(leafletBoxRect(*box, c.fit), c.place);
    }

    // Handles of a booklet: tops without the slots' top, centred on the
    // picture's centre 430 + 158.5, which goes to the even 588.
    const LeafletStyleLayout& fold = leafletStyleLayout(LeafletStyle::Booklet);
    // The handle's centre of 42.5 mm lies at 158.5 pixels; less half its height of 16 that is
    // 150.5, cut to 150.
    EXPECT_EQ(leafletHandleRect(fold, fold.handles[0], booklet), QRect(580, 150, 16, 16));
    // 96.5 x 3.7303 is 359.98, and 8 less is 351.98. Cutting gives 351 where rounding would give
    // 352.
    EXPECT_EQ(leafletHandleRect(fold, fold.handles[4], booklet), QRect(580, 351, 16, 16));
    // Page 1's lower handle, over slot 0: 38 + 158.5 goes to 196.
    EXPECT_EQ(leafletHandleRect(fold, fold.handles[5], booklet), QRect(188, 351, 16, 16));
}

TEST(LeafletGeometry, HandlesKnowTheirLimitsAndTheBoxesTheyMove)
{
    struct Case {
        LeafletStyle style;
        int index, page;
        double centreMm;
        int minMm, maxMm;
        const char* above;
        const char* below;
    };
    // Where a page has two handles, their ranges stay apart: on the large leaflet's page 1 handle
    // 1 may go from 25 to 100 and handle 7 from 110 to 185, on the booklet's page 0 the ranges are
    // 30 to 65 and 80 to 120. Within these limits one handle cannot pass the other.
    const Case cases[] = {
        {LeafletStyle::SmallLeaflet, 3, 3, 67.5, 15, 80, "p03", "t03"},
        {LeafletStyle::LargeLeaflet, 1, 1, 63, 25, 100, "r01", "p01"},
        {LeafletStyle::LargeLeaflet, 7, 1, 148, 110, 185, "p01", "r07"},
        {LeafletStyle::LargeLeaflet, 11, 5, 148, 110, 185, "p05", "r11"},
        {LeafletStyle::Booklet, 0, 0, 42.5, 30, 65, "t00", "p00"},
        {LeafletStyle::Booklet, 4, 0, 96.5, 80, 120, "p00", "t04"},
        {LeafletStyle::Card, 2, 2, 74, 42, 115, "t02", "p02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << codeOf(c.style) << " handle " << c.index);
        const LeafletStyleLayout& fold = leafletStyleLayout(c.style);
        ASSERT_LT(c.index, fold.handles.size());
        const LeafletHandle& h = fold.handles[c.index];
        EXPECT_EQ(h.index, c.index);
        EXPECT_EQ(h.page, c.page);
        EXPECT_EQ(h.pictureBox, c.page);
        EXPECT_EQ(h.centreYMm, c.centreMm);
        EXPECT_EQ(h.minYmm, c.minMm);
        EXPECT_EQ(h.maxYmm, c.maxMm);
        EXPECT_EQ(h.boxesAbove, QString::fromLatin1(c.above));
        EXPECT_EQ(h.boxesBelow, QString::fromLatin1(c.below));
    }
    // Each handle sits in the 5 mm gap between the boxes it moves.
    for (LeafletStyle style : allStyles) {
        const LeafletStyleLayout& fold = leafletStyleLayout(style);
        for (const LeafletHandle& h : fold.handles) {
            SCOPED_TRACE(testing::Message() << codeOf(style) << " handle " << h.index);
            auto boxOf = [&fold](const QString& code) {
                // A box code is a kind letter and a two-digit index, so "r07" is rich text box 7.
                // Any letter but p and t is taken as rich text, and toInt reads the leading zero
                // as decimal.
                const ObjectKind kind = code[0] == u'p' ? picture : code[0] == u't' ? text : richText;
                return fold.box(kind, code.mid(1).toInt());
            };
            const LeafletBox* above = boxOf(h.boxesAbove);
            const LeafletBox* below = boxOf(h.boxesBelow);
            ASSERT_TRUE(above && below);
            EXPECT_EQ(above->page, h.page);
            EXPECT_EQ(below->page, h.page);
            // QRectF's bottom is top plus height, without the one pixel less that QRect has. The
            // boxes end on whole or half millimetres, which a double holds exactly, so 98.5 - 93.5
            // can be compared with 5 directly.
            EXPECT_EQ(below->rectMm.top() - above->rectMm.bottom(), 5);
            // The centre need only lie strictly inside the gap, not in its middle: the booklet's
            // handle 4 is at 96.5 between 93.5 and 98.5.
            EXPECT_GT(h.centreYMm, above->rectMm.bottom());
            EXPECT_LT(h.centreYMm, below->rectMm.top());
        }
    }
}

TEST(LeafletGeometry, EveryItemBelongsToOnePageShownOnItsSlot)
{
    struct Case {
        LeafletStyle style;
        ObjectKind kind;
        int index;
        std::optional<int> page;
    };
    // In these rows the page is the index modulo the page count: 5 mod 4 = 1 for the booklet's
    // text, 6 mod 6 = 0 for the large leaflet's handle. A kind that lies on no page and a negative
    // index give no page at all.
    const Case cases[] = {
        {LeafletStyle::Booklet, text, 5, 1},         // typing into a booklet's text box 5 marks page 1
        {LeafletStyle::LargeLeaflet, handle, 6, 0},  // dragging a large leaflet's handle 6 marks page 0
        {LeafletStyle::LargeLeaflet, richText, 7, 1},
        {LeafletStyle::Booklet, handle, 7, 3},
        {LeafletStyle::Card, text, 3, 3},
        {LeafletStyle::SmallLeaflet, picture, 4, 4},
        {LeafletStyle::Card, ObjectKind::BorderTile, 0, std::nullopt},
        {LeafletStyle::Booklet, text, -1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leafletPageOfItem(c.style, c.kind, c.index), c.page)
            << codeOf(c.style) << " " << int(c.kind) << " " << c.index;

    // Pages share slots: 0, 2 and 4 use slot 1, 1 and 3 use slot 0, and only page 5 uses slot 2. A
    // slot alone therefore does not tell the page; the view is needed too.
    EXPECT_EQ((QVector<int>{leafletSlotOfPage(0), leafletSlotOfPage(1), leafletSlotOfPage(2), leafletSlotOfPage(3),
                            leafletSlotOfPage(4), leafletSlotOfPage(5)}),
              (QVector<int>{1, 0, 1, 0, 1, 2}));
    EXPECT_EQ(leafletSlotOfPage(6), -1);

    // The three ways of knowing a page's items agree: the default boxes and
    // handles, the page each item marks, and the items shown for a page.
    for (LeafletStyle style : allStyles) {
        const LeafletStyleLayout& fold = leafletStyleLayout(style);
        for (int page = 0; page < fold.pageCount; ++page) {
            SCOPED_TRACE(testing::Message() << codeOf(style) << " page " << page);
            QVector<LeafletItemRef> expected;
            for (const LeafletBox& b : fold.boxes)
                if (b.page == page)
                    expected << LeafletItemRef{b.kind, b.index};
            for (const LeafletHandle& h : fold.handles)
                if (h.page == page)
                    expected << LeafletItemRef{handle, h.index};
            // Apart from the picture coming first, the sequence of these items is left open, so
            // they are looked up in the expected list instead of compared place by place.
            const QVector<LeafletItemRef> shown = leafletItemsOfPage(style, page);
            EXPECT_EQ(shown.size(), expected.size());
            for (const LeafletItemRef& item : shown) {
                EXPECT_TRUE(expected.contains(item)) << int(item.kind) << " " << item.index;
                EXPECT_EQ(leafletPageOfItem(style, item.kind, item.index), page) << int(item.kind) << " " << item.index;
            }
            EXPECT_EQ(shown.first(), (LeafletItemRef{picture, page}));
        }
    }
}

TEST(LeafletGeometry, ViewsShowTheirSlotsPagesAndButtons)
{
    struct Case {
        int view, pageCount;
        std::array<bool, 3> shownSlots;
        QVector<int> pages;
        bool previous, next, flapOpen, flapClose;
    };
    // The view numbers have a hole: 2 is no view. The same view 1 offers the flap button only with
    // six pages, and the open flap, view 4, has neither previous nor next, so closing the flap is
    // the one button it shows.
    const Case cases[] = {
        {0, 4, {false, true, false}, {0}, false, true, false, false},
        {1, 4, {true, true, false}, {1, 2}, true, true, false, false},
        {1, 6, {true, true, false}, {1, 2}, true, true, true, false},
        {3, 6, {true, false, false}, {3}, true, false, false, false},
        {4, 6, {true, true, true}, {1, 4, 5}, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " of " << c.pageCount << " pages");
        const std::optional<LeafletView> v = leafletView(c.view, c.pageCount);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->slotsShown, c.shownSlots);
        EXPECT_EQ(v->pages, c.pages);
        EXPECT_EQ(v->previousButton, c.previous);
        EXPECT_EQ(v->nextButton, c.next);
        EXPECT_EQ(v->flapOpenButton, c.flapOpen);
        EXPECT_EQ(v->flapCloseButton, c.flapClose);
        // Ties the view's two lists together: a page listed for a view must have its slot shown,
        // or its items would lie over a hidden slot.
        for (int page : v->pages)
            EXPECT_TRUE(v->slotsShown[static_cast<size_t>(leafletSlotOfPage(page))]) << "page " << page;
    }
    for (int noView : {-1, 2, 5})
        EXPECT_FALSE(leafletView(noView, 6)) << noView;
}

// The item's centre decides, not its area. Slot 0 is also the answer when no shown slot holds the
// centre, so a result of 0 does not prove that the item is over slot 0.
TEST(LeafletGeometry, AnItemLiesOverTheLastShownSlotHoldingItsCentre)
{
    // 220 x 234 at 1, 222 and 443.
    const QVector<QRect> pageSlots = fitLeafletHolder(LeafletStyle::SmallLeaflet, {800, 600}, 0).pageSlots;
    const std::array<bool, 3> all{true, true, true};
    struct Case {
        QRect item;
        std::array<bool, 3> shown;
        int slot;
    };
    // Right and bottom edges count as inside, one pixel further than QRect::contains goes: slot 1
    // reaches x 222 + 220 = 442 and y 1 + 234 = 235. The free pixel between two slots thus belongs
    // to the left one, and slot 2 begins at 443.
    const Case cases[] = {
        {{230, 10, 20, 20}, all, 1},                  // centre (240, 20)
        {{432, 225, 20, 20}, all, 1},                 // centre (442, 235): slot 1's right and bottom edges
        {{432, 226, 20, 20}, all, 0},                 // centre (442, 236): a pixel below it
        {{212, 10, 20, 20}, all, 1},                  // centre (222, 20): slot 1's left edge
        {{433, 10, 20, 20}, all, 2},                  // centre (443, 20): slot 2's left edge
        {{433, 10, 20, 20}, {true, true, false}, 0},  // over a hidden slot
        {{700, 10, 20, 20}, all, 0},                  // over no slot
        {{0, 300, 20, 20}, all, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leafletSlotOfItem(c.item, pageSlots, c.shown), c.slot) << c.item.x() << ", " << c.item.y();
    // The centre is rounded half to even: 221.5 goes to 222, over slot 1's edge.
    EXPECT_EQ(leafletSlotOfItem(QRect(220, 20, 3, 3), pageSlots, {false, true, false}), 1);
    EXPECT_EQ(leafletSlotAt(QPoint(221, 20), pageSlots, {false, true, false}), 0);
    // Where shown slots overlap, the last one holding the point wins.
    EXPECT_EQ(leafletSlotAt(QPoint(7, 5), {QRect(0, 0, 10, 10), QRect(5, 0, 10, 10)}, all), 1);
}

TEST(LeafletGeometry, AViewShowsExactlyTheItemsOfItsPages)
{
    // Page 0 of a booklet owns picture 0 and, with four pages, texts and handles 0 and 0 + 4.
    const LeafletItemsShown front = leafletItemsShownInView(LeafletStyle::Booklet, 0);
    EXPECT_EQ(front.pictureBoxes, (QVector<bool>{true, false, false, false}));
    EXPECT_EQ(front.textBoxes, (QVector<bool>{true, false, false, false, true, false, false, false}));
    EXPECT_EQ(front.handles, (QVector<bool>{true, false, false, false, true, false, false, false}));
    EXPECT_TRUE(front.richTextBoxes.isEmpty());

    // The open flap shows pages 1, 4 and 5. Rich text 10 is on page 10 - 6 = 4 and handle 7 on
    // page 1, while rich text 8 is on page 2, which is hidden.
    const LeafletItemsShown flap = leafletItemsShownInView(LeafletStyle::LargeLeaflet, 4);
    EXPECT_EQ(flap.pictureBoxes, (QVector<bool>{false, true, false, false, true, true}));
    EXPECT_TRUE(flap.isShown(richText, 10));
    EXPECT_FALSE(flap.isShown(richText, 8));
    EXPECT_TRUE(flap.isShown(handle, 7));
    EXPECT_FALSE(flap.isShown(handle, 12));  // no such handle

    // A view the sheet does not have leaves everything hidden.
    const LeafletItemsShown none = leafletItemsShownInView(LeafletStyle::Card, 2);
    EXPECT_EQ(none.pictureBoxes, (QVector<bool>{false, false, false, false}));
    EXPECT_EQ(none.textBoxes, (QVector<bool>{false, false, false, false}));
}

// Two questions are asked of the same selection. Reselecting answers only when the selected item
// has gone out of view; picking for a photo answers unless a visible picture box is already
// selected. An empty optional means the selection stays as it is.
TEST(LeafletGeometry, TheSelectionMovesToTheLastVisiblePictureBoxWhenItsItemGoesOutOfView)
{
    struct Case {
        const char* what;
        LeafletStyle style;
        int view;
        LeafletSelection current;
        std::optional<int> reselected;
        std::optional<int> picked;  // before a webcam photo
    };
    // The answers differ for a text still in view, the border tile and no selection: nothing is
    // reselected, yet a photo still needs a picture box and gets the last visible one. An item the
    // fold does not have counts as out of view. With no picture visible at all, the old index is
    // carried over to the picture boxes, so text 3 becomes picture 3.
    const Case cases[] = {
        {"text box 3 into the front view", LeafletStyle::Booklet, 0, {text, 3}, 0, 0},
        {"card's text box 3 into the front view", LeafletStyle::Card, 0, {text, 3}, 0, 0},
        {"small leaflet's text box 3 into the front view", LeafletStyle::SmallLeaflet, 0, {text, 3}, 0, 0},
        {"rich text of page 3 into the opened view", LeafletStyle::LargeLeaflet, 1, {richText, 9}, 2, 2},
        {"a handle of page 0 into the back", LeafletStyle::Booklet, 3, {handle, 4}, 3, 3},
        {"text of page 0 into the open flap", LeafletStyle::SmallLeaflet, 4, {text, 0}, 5, 5},
        {"picture 0 into the open flap", LeafletStyle::SmallLeaflet, 4, {picture, 0}, 5, 5},
        {"a picture still in view", LeafletStyle::Booklet, 1, {picture, 1}, std::nullopt, std::nullopt},
        {"a text still in view", LeafletStyle::Booklet, 1, {text, 6}, std::nullopt, 2},
        // A photo goes into a picture box even when picture box 1 is visible.
        {"a text in view beside picture 1", LeafletStyle::Booklet, 1, {text, 1}, std::nullopt, 2},
        {"the border tile", LeafletStyle::Card, 3, {ObjectKind::BorderTile, 0}, std::nullopt, 3},
        {"nothing", LeafletStyle::Card, 1, {ObjectKind::None, 0}, std::nullopt, 2},
        {"a text box the card has not", LeafletStyle::Card, 1, {text, 9}, 2, 2},
        {"no picture in view keeps the index", LeafletStyle::Booklet, 2, {text, 3}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LeafletItemsShown shown = leafletItemsShownInView(c.style, c.view);
        EXPECT_EQ(pictureBoxToReselect(c.current, shown), c.reselected);
        EXPECT_EQ(pictureBoxToPick(c.current, shown), c.picked);
    }
}

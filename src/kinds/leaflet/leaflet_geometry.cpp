/*
 * Keeps the four folds as fixed tables in page millimetres and works out from them what goes where
 * on the screen and what is visible. A style picks its table, fitLeafletHolder turns the table and
 * the screen size into a scale and slots, and the rectangle functions use that fit to place boxes
 * and handles. Separately, a view number gives pages, the pages give items, and the resulting
 * visibility lists decide which picture box the selection moves to. Apart from the tables, which
 * are built once, nothing is remembered between calls.
 */
#include "kinds/leaflet/leaflet_geometry.h"

#include "common/misc.h"
#include "common/numbers.h"

#include <cmath>

namespace quilla {

namespace {

// The whole number at or below.
int floorInt(double v) { return static_cast<int>(std::floor(v)); }

// Only the three box kinds have a letter; any other kind gives '?', which marks a code that names
// no box.
QChar kindLetter(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::PictureBox:
        return QLatin1Char('p');
    case ObjectKind::TextBox:
        return QLatin1Char('t');
    case ObjectKind::RichTextBox:
        return QLatin1Char('r');
    default:
        return QLatin1Char('?');
    }
}

// "p00", "t04", "r11".
QString boxCode(ObjectKind kind, int index) { return kindLetter(kind) + zeroPaddedNumber(index, 2); }

// Picture boxes and rich-text boxes leave the alignment empty; the tables set it for plain text
// boxes alone.
LeafletBox box(ObjectKind kind, int index, int page, QRectF rectMm, Qt::Alignment alignment = {})
{
    return LeafletBox{kind, index, page, rectMm, alignment};
}

// The page is passed on twice, as the page and as the picture box index. This holds because every
// fold has exactly one picture box a page, with the page's own number; a fold with two would need
// a separate argument.
LeafletHandle handle(int index, int page, double centreYMm, int minYmm, int maxYmm, ObjectKind aboveKind,
                     int aboveIndex, ObjectKind belowKind, int belowIndex)
{
    // Every handle sits on the page of the picture box it is centred on.
    return LeafletHandle{index,       page, page, centreYMm, minYmm, maxYmm, boxCode(aboveKind, aboveIndex),
                         boxCode(belowKind, belowIndex)};
}

constexpr auto picture = ObjectKind::PictureBox;
constexpr auto text = ObjectKind::TextBox;
constexpr auto richText = ObjectKind::RichTextBox;

// On each page the picture runs from 10 to 65 mm and the text from 70 to 95 mm, so the handle's
// centre at 67.5 is the middle of the 5 mm gap.
LeafletStyleLayout smallLeaflet()
{
    LeafletStyleLayout s;
    s.style = LeafletStyle::SmallLeaflet;
    s.pageCount = 6;
    s.slotCount = 3;
    s.pageSizeMm = QSizeF(99, 105);
    s.pageAreaMm = QSizeF(297, 126);
    s.screenWidthLeftOut = 138;
    s.holderWidthAdded = 4;
    // A fixed left edge, so fitLeafletHolder does not centre this fold; the other three leave it
    // unset.
    s.holderLeft = 120;
    // Each page's picture, then its text, page by page.
    for (int i = 0; i < 6; ++i) {
        s.boxes << box(picture, i, i, QRectF(10, 10, 79, 55));
        s.boxes << box(text, i, i, QRectF(10, 70, 79, 25), Qt::AlignLeft);
    }
    for (int i = 0; i < 6; ++i)
        s.handles << handle(i, i, 67.5, 15, 80, picture, i, text, i);
    return s;
}

// Rich-text boxes 0 to 5 are the upper ones and 6 to 11 the lower ones, so box 8 is the lower box
// of page 2. The handles are numbered the same way: handle 2 lies between rich text 2 and picture
// 2, handle 8 between picture 2 and rich text 8. leafletPageOfItem and leafletItemsOfPage rely on
// this offset of six.
LeafletStyleLayout largeLeaflet()
{
    LeafletStyleLayout s;
    s.style = LeafletStyle::LargeLeaflet;
    s.pageCount = 6;
    s.slotCount = 3;
    s.pageSizeMm = QSizeF(99, 210);
    s.pageAreaMm = QSizeF(297, 252);
    s.screenWidthLeftOut = 100;
    s.holderWidthAdded = 4;
    for (int i = 0; i < 6; ++i)
        s.boxes << box(picture, i, i, QRectF(10, 65, 79, 80));
    for (int i = 0; i < 6; ++i)
        s.boxes << box(richText, i, i, QRectF(10, 10, 79, 50));
    for (int i = 6; i < 12; ++i)
        s.boxes << box(richText, i, i - 6, QRectF(10, 150, 79, 50));
    for (int i = 0; i < 6; ++i)
        s.handles << handle(i, i, 63, 25, 100, richText, i, picture, i);
    for (int i = 6; i < 12; ++i)
        s.handles << handle(i, i - 6, 148, 110, 185, picture, i - 6, richText, i);
    return s;
}

// The same scheme as the large leaflet with an offset of four: text boxes 0 to 3 lie above the
// pictures and 4 to 7 below. Down a page the text takes 10 to 40 mm, the picture 45 to 93.5 and
// the lower text 98.5 to 138.5.
LeafletStyleLayout booklet()
{
    LeafletStyleLayout s;
    s.style = LeafletStyle::Booklet;
    s.pageCount = 4;
    s.slotCount = 2;
    s.pageSizeMm = QSizeF(105, 148.5);
    s.pageAreaMm = QSizeF(210, 178);  // 178.2 to the nearest millimetre
    s.screenWidthLeftOut = 100;
    s.holderWidthAdded = 2;
    for (int i = 0; i < 4; ++i)
        s.boxes << box(picture, i, i, QRectF(10, 45, 85, 48.5));
    for (int i = 0; i < 4; ++i)
        s.boxes << box(text, i, i, QRectF(10, 10, 85, 30), Qt::AlignLeft);
    for (int i = 4; i < 8; ++i)
        s.boxes << box(text, i, i - 4, QRectF(10, 98.5, 85, 40), Qt::AlignLeft);
    for (int i = 0; i < 4; ++i)
        s.handles << handle(i, i, 42.5, 30, 65, text, i, picture, i);
    for (int i = 4; i < 8; ++i)
        s.handles << handle(i, i - 4, 96.5, 80, 120, picture, i - 4, text, i);
    return s;
}

// The boxes are 55 mm wide with 25 mm left free on both sides of the 105 mm page. The text ends at
// 71.5 mm and the picture starts at 76.5, which puts the handle's centre at 74.
LeafletStyleLayout card()
{
    LeafletStyleLayout s;
    s.style = LeafletStyle::Card;
    s.pageCount = 4;
    s.slotCount = 2;
    s.pageSizeMm = QSizeF(105, 148.5);
    s.pageAreaMm = QSizeF(210, 178);
    s.screenWidthLeftOut = 100;
    s.holderWidthAdded = 2;
    for (int i = 0; i < 4; ++i)
        s.boxes << box(picture, i, i, QRectF(25, 76.5, 55, 46.5));
    for (int i = 0; i < 4; ++i)
        s.boxes << box(text, i, i, QRectF(25, 25, 55, 46.5), Qt::AlignHCenter);
    for (int i = 0; i < 4; ++i)
        s.handles << handle(i, i, 74, 42, 115, text, i, picture, i);
    return s;
}

int countOf(const QVector<LeafletBox>& boxes, ObjectKind kind)
{
    int n = 0;
    for (const LeafletBox& b : boxes)
        n += b.kind == kind ? 1 : 0;
    return n;
}

}  // namespace

// The comparison is exact, case included. The codes must stay in step with leafletStyleCode, which
// writes the ones read here.
std::optional<LeafletStyle> leafletStyleFromCode(QStringView code)
{
    if (code == u"6s")
        return LeafletStyle::SmallLeaflet;
    if (code == u"6b")
        return LeafletStyle::LargeLeaflet;
    if (code == u"4p")
        return LeafletStyle::Booklet;
    if (code == u"4c")
        return LeafletStyle::Card;
    return std::nullopt;
}

// The card's code is returned after the switch, so every path returns a code; a style added
// without its own case would also come out as "4c".
QString leafletStyleCode(LeafletStyle style)
{
    switch (style) {
    case LeafletStyle::SmallLeaflet:
        return QStringLiteral("6s");
    case LeafletStyle::LargeLeaflet:
        return QStringLiteral("6b");
    case LeafletStyle::Booklet:
        return QStringLiteral("4p");
    case LeafletStyle::Card:
        break;
    }
    return QStringLiteral("4c");
}

// The counts are taken from the list on each call, so they follow the tables: the booklet gives 4
// picture boxes, 8 text boxes and no rich-text boxes.
int LeafletStyleLayout::pictureBoxCount() const { return countOf(boxes, ObjectKind::PictureBox); }
int LeafletStyleLayout::textBoxCount() const { return countOf(boxes, ObjectKind::TextBox); }
int LeafletStyleLayout::richTextBoxCount() const { return countOf(boxes, ObjectKind::RichTextBox); }

// The pointer leads into this layout's own list, so it lasts only as long as the layout does and
// the list is unchanged.
const LeafletBox* LeafletStyleLayout::box(ObjectKind kind, int index) const
{
    for (const LeafletBox& b : boxes)
        if (b.kind == kind && b.index == index)
            return &b;
    return nullptr;
}

const LeafletStyleLayout& leafletStyleLayout(LeafletStyle style)
{
    // The style's number is the index here, so the array must keep the order in which LeafletStyle
    // declares its values. The tables are built on the first call and live until the program ends,
    // so the returned reference can be kept.
    static const std::array<LeafletStyleLayout, 4> layouts{smallLeaflet(), largeLeaflet(), booklet(), card()};
    return layouts[static_cast<size_t>(style)];
}

int leafletSlotOfPage(int page)
{
    // Pages 0, 2 and 4 share slot 1, and pages 1 and 3 share slot 0. The page lists in leafletView
    // therefore never put two pages of one slot in the same view.
    static constexpr int slotOfPage[] = {1, 0, 1, 0, 1, 2};
    return page >= 0 && page < 6 ? slotOfPage[page] : -1;
}

// The remainder undoes the numbering of the tables: booklet text box 6 gives 6 % 4, page 2, and
// rich-text box 9 gives 9 % 6, page 3. Only negative indexes are refused; the upper end is not
// compared with the fold's counts.
std::optional<int> leafletPageOfItem(LeafletStyle style, ObjectKind kind, int index)
{
    if (index < 0)
        return std::nullopt;
    const bool sixPages = style == LeafletStyle::SmallLeaflet || style == LeafletStyle::LargeLeaflet;
    switch (kind) {
    case ObjectKind::PictureBox:
        return index;
    case ObjectKind::TextBox:
        if (style == LeafletStyle::LargeLeaflet)
            return index % 6;
        if (style == LeafletStyle::Booklet)
            return index % 4;
        return index;
    case ObjectKind::RichTextBox:
        return index % 6;
    case ObjectKind::Handle:
        return sixPages ? index % 6 : index % 4;
    default:
        return std::nullopt;
    }
}

// The folds with boxes above and below the picture add their page count to reach the second set:
// booklet page 2 gives picture 2, text 2, handle 2, text 6 and handle 6. The page is used as
// given, without a range check.
QVector<LeafletItemRef> leafletItemsOfPage(LeafletStyle style, int page)
{
    const int n = page;
    switch (style) {
    case LeafletStyle::Booklet:
        return {{picture, n}, {text, n}, {ObjectKind::Handle, n}, {text, n + 4}, {ObjectKind::Handle, n + 4}};
    case LeafletStyle::LargeLeaflet:
        return {{picture, n}, {richText, n}, {ObjectKind::Handle, n}, {richText, n + 6}, {ObjectKind::Handle, n + 6}};
    case LeafletStyle::Card:
    case LeafletStyle::SmallLeaflet:
        break;
    }
    return {{picture, n}, {text, n}, {ObjectKind::Handle, n}};
}

// Example for a booklet on a 1920 by 1080 screen: 1820 by 976 pixels are left over, and 210/178 is
// narrower than that, so the height decides. The holder is 976 high and 1151 + 2 = 1153 wide, its
// left is 419.5, and the scale is about 5.48 pixels a millimetre.
LeafletHolderFit fitLeafletHolder(LeafletStyle style, QSize screen, double currentHolderTop)
{
    const LeafletStyleLayout& fold = leafletStyleLayout(style);
    const double availWidth = screen.width() - fold.screenWidthLeftOut;
    const double availHeight = screen.height() - 104;
    const double areaWidth = fold.pageAreaMm.width();
    const double areaHeight = fold.pageAreaMm.height();

    LeafletHolderFit fit;
    double width = 0;
    double height = 0;
    double top = currentHolderTop;
    if (areaWidth / areaHeight < availWidth / availHeight) {
        // The screen is relatively wider: the holder takes the height.
        height = availHeight;
        width = floorInt(areaWidth / areaHeight * height) + fold.holderWidthAdded;
        fit.pageScale = static_cast<float>(availHeight / areaHeight);
    } else {
        // The width decides. A booklet on a 1024 by 1280 screen has 924 by 1176 left over, so the
        // scale is 4.4 and the width 926. The height is taken from that widened width, giving 784,
        // and the top becomes 588 + 60 - 392 = 256.
        fit.pageScale = static_cast<float>(availWidth / areaWidth);
        width = availWidth + fold.holderWidthAdded;
        height = floorInt(areaHeight / areaWidth * width);
        top = availHeight / 2 + 60 - height / 2;
    }
    const double left = fold.holderLeft ? *fold.holderLeft : (screen.width() - 72 - width) / 2 + 72;
    fit.holder = QRectF(left, top, width, height);

    // The scale is read back from the stored float, so the slots here and the boxes in
    // leafletBoxRect are rounded from the same value.
    const double scale = fit.pageScale;
    for (int i = 0; i < fold.slotCount; ++i) {
        const int slotWidth = floorInt(scale * fold.pageSizeMm.width());
        const int slotHeight = floorInt(scale * fold.pageSizeMm.height());
        // One pixel is left between slots for the frames. With slots 575 wide the lefts are 1 and
        // 577; the first frame covers columns 0 to 576 and the second starts at 576, so neighbours
        // share one line.
        const QRect slot((slotWidth + 1) * i + 1, 1, slotWidth, slotHeight);
        fit.pageSlots << slot;
        fit.slotFrames << QRect(slot.left() - 1, 0, slot.width() + 2, slot.height() + 2);
    }
    return fit;
}

QRect leafletBoxRect(const LeafletBox& box, const LeafletHolderFit& fit)
{
    // The slot is -1 for an unknown page, and can be past the list when a two-slot fold is asked
    // for page 5. The test also keeps the reads of pageSlots below within the list.
    const int slot = leafletSlotOfPage(box.page);
    if (slot < 0 || slot >= fit.pageSlots.size())
        return {};
    const double scale = fit.pageScale;
    const QRectF& mm = box.rectMm;
    // The slot's offset is added before rounding down. In the 1920 by 1080 booklet example,
    // picture 0 lies on slot 1 and 10 mm becomes 54.83 + 577, so left is 631. Slot 0 can supply
    // the top for every slot, since all have the same one.
    return QRect(floorInt(scale * mm.left() + fit.pageSlots[slot].left()),
                 floorInt(scale * mm.top() + fit.pageSlots[0].top()), floorInt(scale * mm.width()),
                 floorInt(scale * mm.height()));
}

QRect leafletHandleRect(const LeafletStyleLayout& fold, const LeafletHandle& handle, const LeafletHolderFit& fit,
                        int handleSide)
{
    // The centre comes from the picture box's default place in the table, not from where the box
    // may have been moved since. An unknown picture box gives an empty rectangle.
    const LeafletBox* picture = fold.box(ObjectKind::PictureBox, handle.pictureBox);
    if (!picture)
        return {};
    const int halfSize = nearestInt(handleSide / 2.0);
    const int left = centreX(leafletBoxRect(*picture, fit)) - halfSize;
    // For booklet handle 0 at a scale of 5.483, 42.5 mm rounds down to 233, and half of a 16 pixel
    // handle is taken off, so the top is 225.
    const int top = floorInt(static_cast<double>(fit.pageScale) * handle.centreYMm) - halfSize;
    return QRect(left, top, handleSide, handleSide);
}

// slotsShown must agree with leafletSlotOfPage for the pages listed: pages 1, 4 and 5 need slots
// 0, 1 and 2. The order of the pages is also the order in which leafletItemsShownInView goes
// through them.
std::optional<LeafletView> leafletView(int view, int pageCount)
{
    LeafletView v;
    switch (view) {
    case kLeafletFrontView:
        v.slotsShown = {false, true, false};
        v.pages = {0};
        v.nextButton = true;
        return v;
    case kLeafletOpenedView:
        v.slotsShown = {true, true, false};
        v.pages = {1, 2};
        v.nextButton = true;
        v.previousButton = true;
        // Of all the views this one alone offers the flap, and only when the fold has six pages;
        // the flap-open view in turn has just the button that closes it.
        v.flapOpenButton = pageCount >= 6;
        return v;
    case kLeafletBackView:
        v.slotsShown = {true, false, false};
        v.pages = {3};
        v.previousButton = true;
        return v;
    case kLeafletFlapOpenView:
        v.slotsShown = {true, true, true};
        v.pages = {1, 4, 5};
        v.flapCloseButton = true;
        return v;
    default:
        return std::nullopt;
    }
}

// The search does not stop at the first hit, so a later slot wins where two hold the point. A
// result of 0 can mean slot 0 or no slot at all, and callers cannot tell which.
int leafletSlotAt(QPoint point, const QVector<QRect>& pageSlots, const std::array<bool, kLeafletSlotCount>& shown)
{
    int found = 0;
    // The smaller count keeps both arrays within bounds, as a four-page fold has two slots but
    // shown always has three entries.
    const int count = std::min(static_cast<int>(pageSlots.size()), kLeafletSlotCount);
    for (int i = 0; i < count; ++i)
        if (shown[static_cast<size_t>(i)] && pointInControl(point.x(), point.y(), pageSlots[i]))
            found = i;
    return found;
}

int leafletSlotOfItem(const QRect& item, const QVector<QRect>& pageSlots,
                      const std::array<bool, kLeafletSlotCount>& shown)
{
    return leafletSlotAt(QPoint(centreX(item), centreY(item)), pageSlots, shown);
}

bool LeafletItemsShown::isShown(ObjectKind kind, int index) const
{
    const QVector<bool>* list = nullptr;
    switch (kind) {
    case ObjectKind::PictureBox:
        list = &pictureBoxes;
        break;
    case ObjectKind::TextBox:
        list = &textBoxes;
        break;
    case ObjectKind::RichTextBox:
        list = &richTextBoxes;
        break;
    case ObjectKind::Handle:
        list = &handles;
        break;
    default:
        return false;
    }
    // The range is tested before the element is read, so an index the fold does not have is simply
    // not visible.
    return index >= 0 && index < list->size() && (*list)[index];
}

LeafletItemsShown leafletItemsShownInView(LeafletStyle style, int view)
{
    const LeafletStyleLayout& fold = leafletStyleLayout(style);
    LeafletItemsShown shown;
    // The lists get the fold's full lengths first, so an unknown view still returns lists of the
    // right size with nothing visible.
    shown.pictureBoxes.fill(false, fold.pictureBoxCount());
    shown.textBoxes.fill(false, fold.textBoxCount());
    shown.richTextBoxes.fill(false, fold.richTextBoxCount());
    shown.handles.fill(false, fold.handleCount());
    const std::optional<LeafletView> v = leafletView(view, fold.pageCount);
    if (!v)
        return shown;
    // The opened view of a booklet has pages 1 and 2, which marks pictures 1 and 2, and texts and
    // handles 1, 2, 5 and 6.
    for (int page : v->pages) {
        for (const LeafletItemRef& item : leafletItemsOfPage(style, page)) {
            QVector<bool>* list = item.kind == ObjectKind::PictureBox    ? &shown.pictureBoxes
                                  : item.kind == ObjectKind::TextBox     ? &shown.textBoxes
                                  : item.kind == ObjectKind::RichTextBox ? &shown.richTextBoxes
                                                                         : &shown.handles;
            // A page past the fold's last (the flap's pages on a four-page
            // fold) has no items to show.
            if (item.index < list->size())
                (*list)[item.index] = true;
        }
    }
    return shown;
}

namespace {

// The visible picture box with the highest index, or the current index when
// none is visible.
int lastShownPictureBox(const LeafletSelection& current, const LeafletItemsShown& shown)
{
    int choice = current.index;
    for (int i = 0; i < shown.pictureBoxes.size(); ++i)
        if (shown.pictureBoxes[i])
            choice = i;
    return choice;
}

}  // namespace

// Stricter than pictureBoxToReselect, since a visible text box does not keep the selection. With
// booklet text box 5 selected in the opened view this returns 2, while pictureBoxToReselect
// returns nothing.
std::optional<int> pictureBoxToPick(const LeafletSelection& current, const LeafletItemsShown& shown)
{
    if (current.kind == ObjectKind::PictureBox && shown.isShown(ObjectKind::PictureBox, current.index))
        return std::nullopt;
    return lastShownPictureBox(current, shown);
}

std::optional<int> pictureBoxToReselect(const LeafletSelection& current, const LeafletItemsShown& shown)
{
    switch (current.kind) {
    case ObjectKind::PictureBox:
    case ObjectKind::TextBox:
    case ObjectKind::RichTextBox:
    case ObjectKind::Handle:
        break;
    default:
        return std::nullopt;  // the border tile, or nothing
    }
    // Any kind of item keeps the selection while it is visible. Going from the opened view to the
    // front hides booklet text box 5, so the selection moves to picture box 0, the only one shown
    // there.
    if (shown.isShown(current.kind, current.index))
        return std::nullopt;
    return lastShownPictureBox(current, shown);
}

}  // namespace quilla

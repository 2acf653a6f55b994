/*
 * Moves the seam between stacked boxes: a handle is read from a line of layout XML, placed in page
 * pixels and dragged up or down within its limits, while the boxes above grow and the boxes below
 * give way. Loading fills the handle's record in the page context, and later calls parse the
 * record's box lists afresh whenever they need them. A drag runs begin, then any number of moves,
 * then end, which relies on the bottom edge that begin stored in the page context. One half size
 * in that context serves the placing of all handles and lines.
 */
#include "page_items/drag_handles.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "page_items/layout_loader.h"
#include "page_items/line_xml.h"
#include "page_items/text_fitting.h"
#include "page_items/page_context.h"
#include "page_items/page_items.h"

namespace quilla {

namespace {

// Makes no bounds check of its own, so the index must already be one the record table holds.
HandleRecord& record(PageContext& ctx, int index) { return ctx.page.handles[static_cast<size_t>(index)]; }

// Tests against both the record table and the handles the window has, since callers go on to index
// the two.
bool validHandle(const PageItems& window, int index)
{
    return index >= 0 && index < kMaxHandles && index < window.handles.size();
}

void placeLine(PageContext& ctx, PageItems& window, int index)
{
    HandleLine* line = window.handleLineAt(index);
    if (!line)
        return;
    const DragHandle* handle = window.handles[index];
    const int half = ctx.page.handleHalfSize;
    const double x = centreX(*handle);
    // The line sticks out equally above and below the handle: with half 8 and a handle from 100 to
    // 116 it runs from 68 to 148, 32 pixels beyond each end.
    line->setLine(QLineF(x, handle->y() - 4 * half, x, handle->y() + 6 * half));
}

BorderFrame* frameAt(const QVector<BorderFrame*>& frames, int n) { return itemAt(frames, n); }

// The current height of the box a code names, or nothing.
std::optional<int> boxHeight(const PageItems& window, const BoxCode& code)
{
    // Stays null for an unknown letter too, which then counts like a missing box: no height, and
    // so no limit in moveHandle.
    const QWidget* box = nullptr;
    if (code.letter == u'p')
        box = itemAt(window.pictureBoxes, code.index);
    else if (code.letter == u't')
        box = itemAt(window.textBoxes, code.index);
    else if (code.letter == u'r')
        box = itemAt(window.richTextBoxes, code.index);
    if (!box)
        return std::nullopt;
    return box->height();
}

void growBy(QWidget* w, int delta)
{
    // Accepts null, so resizeBoxesAtHandle can pass on the result of a lookup unchecked.
    if (w)
        w->resize(w->width(), w->height() + delta);
}

void moveDownShrinking(QWidget* w, int delta)
{
    // Top and height change by opposite amounts, which holds the bottom edge still: y 200 and
    // height 100 with delta 15 become 215 and 85, ending at 300 both times.
    if (w)
        w->setGeometry(w->x(), w->y() + delta, w->width(), w->height() - delta);
}

}  // namespace

QList<BoxCode> boxCodes(const QString& list)
{
    QList<BoxCode> codes;
    // Entries lie three characters apart with no separator, a letter and then two characters of
    // number: "p10t12" gives p 10 and t 12.
    for (qsizetype at = 0; at < list.size(); at += 3) {
        BoxCode code;
        // Lower case here lets the comparisons elsewhere test one form of each letter.
        code.letter = list[at].toLower();
        code.index = nearestInt(leadingNumber(QStringView(list).mid(at + 1, 2)));
        codes << code;
    }
    return codes;
}

bool handleBoxesExist(const PageContext& ctx, const PageItems& window, int index)
{
    const HandleRecord& h = ctx.page.handles[static_cast<size_t>(index)];
    // Other letters are passed over, and empty lists give true.
    for (const QString& list : {h.boxesAbove, h.boxesBelow})
        for (const BoxCode& code : boxCodes(list))
            if ((code.letter == u'p' || code.letter == u't' || code.letter == u'r') && !boxHeight(window, code))
                return false;
    return true;
}

void loadHandle(PageContext& ctx, PageItems& window, int index, const QString& line)
{
    DragHandle* handle = window.handleAt(index);
    // Both widgets are used below, so a null from either ends the load before the record is
    // written.
    if (!handle || !window.handleLineAt(index))
        throw LayoutError("handle index out of order or beyond 20");
    const float scale = ctx.page.pageScale;
    const qint16 size = getXmlAttrInt(line, u"size");
    // A size of 0 means 16 pixels at whatever scale; otherwise size 4 at scale 3.5 gives a side of
    // 14.
    const int side = size != 0 ? wholePart(size * scale) : 16;
    // Tested after scaling, so a size that comes to 0 pixels on a small page is refused as well.
    if (side < 1 || side > 400)
        throw LayoutError("a handle's size is out of range");
    handle->resize(side, side);
    ctx.page.handleHalfSize = static_cast<qint16>(nearestInt(side / 2.0));
    const int half = ctx.page.handleHalfSize;

    HandleRecord& h = record(ctx, index);
    h.centreXMm = getXmlAttrInt(line, u"iXmm");
    h.centreYMm = getXmlAttrInt(line, u"iYmm");
    // The record keeps the unscaled centre, while the widget is placed by its corner: centre 50 at
    // scale 4 with half 8 puts the corner at 192.
    handle->move(nearestInt(h.centreXMm * scale - half), nearestInt(h.centreYMm * scale - half));
    handle->show();
    handle->raise();
    // The limits stay unscaled too; moveHandle multiplies them by the page scale of the moment.
    h.maxYmm = getXmlAttrInt(line, u"maxYmm");
    h.minYmm = getXmlAttrInt(line, u"minYmm");
    h.boxesAbove = getXmlAttr(line, u"boxesAbove");
    h.boxesBelow = getXmlAttr(line, u"boxesBelow");

    // Must follow the move, as the line takes its place from the handle's position.
    placeLine(ctx, window, index);
    window.handleLines[index]->show();
    window.handleLines[index]->raise();
}

void placeHandleLines(PageContext& ctx, PageItems& window)
{
    for (int i = 0; i < window.handles.size(); ++i) {
        placeLine(ctx, window, i);
        if (i < window.handleLines.size()) {
            // isHidden is the handle's own flag, whereas isVisible would also be false while a
            // parent is not shown.
            window.handleLines[i]->setVisible(!window.handles[i]->isHidden());
            window.handleLines[i]->raise();
        }
    }
}

void beginHandleDrag(PageContext& ctx, PageItems& window, int index)
{
    if (!validHandle(window, index))
        return;
    // Only a text box that comes first in the list has its bottom remembered; endHandleDrag makes
    // the same test before it reads the value.
    const auto below = boxCodes(record(ctx, index).boxesBelow);
    if (below.isEmpty() || below.front().letter != u't')
        return;
    if (const TextItem* box = itemAt(window.textBoxes, below.front().index))
        ctx.page.textBoxBelowBottom = static_cast<qint16>(box->y() + box->height());
}

void moveHandle(PageContext& ctx, PageItems& window, int index, int dy)
{
    if (!validHandle(window, index))
        return;
    DragHandle* handle = window.handles[index];
    const HandleRecord& h = record(ctx, index);
    const float scale = ctx.page.pageScale;
    const int half = ctx.page.handleHalfSize;
    const int oldTop = handle->y();
    int newTop = oldTop + dy;
    // The limits apply to the centre but newTop is a top edge, hence the half taken off: limit 100
    // at scale 4 with half 8 stops the top at 392.
    const int centre = centreY(*handle) + dy;
    if (h.maxYmm * scale < centre)
        newTop = wholePart(h.maxYmm * scale - half);
    if (h.minYmm * scale > centre)
        newTop = wholePart(h.minYmm * scale - half);

    // Every box above and below keeps at least one pixel of height.
    int delta = newTop - oldTop;
    // Boxes above lose height when delta is negative, so one 30 high lets delta fall no lower than
    // -29.
    for (const BoxCode& code : boxCodes(h.boxesAbove))
        if (auto height = boxHeight(window, code))
            delta = std::max(delta, 1 - *height);
    // Boxes below lose height when delta is positive, so one 30 high caps it at 29.
    for (const BoxCode& code : boxCodes(h.boxesBelow))
        if (auto height = boxHeight(window, code))
            delta = std::min(delta, *height - 1);
    if (delta == 0)
        return;
    handle->move(handle->x(), oldTop + delta);
    if (index < window.handleLines.size()) {
        HandleLine* line = window.handleLines[index];
        const double x = line->line().x1();
        line->setLine(QLineF(x, handle->y() - 4 * half, x, handle->y() + 6 * half));
    }
    // Passes the limited delta, not dy, so the box edges stay with the handle.
    resizeBoxesAtHandle(ctx, window, index, delta);
}

void resizeBoxesAtHandle(PageContext& ctx, PageItems& window, int index, int delta)
{
    // Checks the record table alone, because the handle widget itself is not touched here.
    if (index < 0 || index >= kMaxHandles)
        return;
    const HandleRecord& h = record(ctx, index);
    // The boxes above grow by delta, the boxes below move down by it and
    // shrink; their frames follow and texts are fitted again.
    auto resize = [&](const QString& codes, void (*change)(QWidget*, int)) {
        for (const BoxCode& code : boxCodes(codes)) {
            const int n = code.index;
            if (code.letter == u'p') {
                change(itemAt(window.pictureBoxes, n), delta);
                change(frameAt(window.pictureFrames, n), delta);
            } else if (code.letter == u't') {
                // Fitting the font dereferences the box, so it needs its own null test; the frame
                // is looked up separately.
                if (TextItem* box = itemAt(window.textBoxes, n)) {
                    change(box, delta);
                    adjustTextBoxFontSize(*box);
                }
                change(frameAt(window.textFrames, n), delta);
            } else if (code.letter == u'r') {
                RichTextItem* box = itemAt(window.richTextBoxes, n);
                change(box, delta);
                change(frameAt(window.richTextFrames, n), delta);
                if (box)
                    fitRichTextToBox(ctx, window, *box);
            }
        }
    };
    resize(h.boxesAbove, growBy);
    resize(h.boxesBelow, moveDownShrinking);
}

void endHandleDrag(PageContext& ctx, PageItems& window, int index)
{
    if (!validHandle(window, index))
        return;
    const auto below = boxCodes(record(ctx, index).boxesBelow);
    if (below.isEmpty() || below.front().letter != u't')
        return;
    TextItem* box = itemAt(window.textBoxes, below.front().index);
    if (!box)
        return;
    const int startBottom = ctx.page.textBoxBelowBottom;
    if (box->y() + box->height() <= startBottom)
        return;
    // Raises the seam by the overshoot before the height is cut: a box from 400 to 520 that began
    // with its bottom at 500 moves up to 380, and the height set below is then 120.
    moveHandle(ctx, window, index, startBottom - (box->y() + box->height()));
    // The text box below keeps its bottom edge where it was when the drag began.
    const int height = std::max(1, startBottom - box->y());
    box->resize(box->width(), height);
    if (BorderFrame* frame = frameAt(window.textFrames, below.front().index))
        frame->resize(frame->width(), height + 2);
}

void hideHandles(PageContext& ctx, PageItems& window)
{
    for (int i = 0; i < window.handles.size() && i < kMaxHandles; ++i) {
        // Stored before hiding, for restoreHandles. Calls must pair up: a second hide before the
        // restore would store false for each handle.
        record(ctx, i).wasVisible = !window.handles[i]->isHidden();
        window.handles[i]->hide();
    }
}

void restoreHandles(PageContext& ctx, PageItems& window)
{
    // Handles that were hidden beforehand stay so, and the lines are left to placeHandleLines.
    for (int i = 0; i < window.handles.size() && i < kMaxHandles; ++i)
        if (record(ctx, i).wasVisible)
            window.handles[i]->show();
}

}  // namespace quilla

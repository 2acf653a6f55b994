/*
 * Makes the widgets of a page on demand, keeps them in arrays indexed from 0, and deletes the
 * surplus when a page needs fewer. Boxes and handles must be asked for in order, while frames and
 * picture masks may be asked for at any index within their limit. New widgets start hidden as
 * children of the paper, which therefore has to exist first; boxes, handles and picture masks are
 * also announced through itemMade.
 */
#include "page_items/page_items.h"

#include "common/numbers.h"

#include <QWidget>

namespace quilla {

namespace {

// Element i of an item array on parent: made (named name<i>, hidden, then
// handed to made) when i is the next index; nullptr when i would leave a gap
// or reaches limit.
template <typename Item, typename Made>
Item* makeItemAt(QVector<Item*>& items, int i, int limit, QWidget* parent, const QString& name, Made made)
{
    // With three items present, index 3 makes the fourth, while index 4 gives nullptr.
    if (i < 0 || i > items.size() || i >= limit)
        return nullptr;
    if (i == items.size()) {
        auto* item = new Item(parent);
        item->setObjectName(name + QString::number(i));
        item->hide();
        items.push_back(item);
        // Runs last, so an itemMade override already finds the element in its array.
        made(item);
    }
    return items[i];
}

// Deletes from the back, so the remaining items keep their indexes. A negative n empties the
// array, one beyond the size changes nothing, and the empty entries of pictureMasks are harmless
// to delete.
template <typename Item>
void keepFirst(QVector<Item*>& items, int n)
{
    n = std::max(n, 0);
    while (items.size() > n) {
        delete items.back();
        items.pop_back();
    }
}

}  // namespace

PictureBox* PageItems::pictureBoxAt(int i)
{
    return makeItemAt(pictureBoxes, i, kMaxPictureBoxes, paper, QStringLiteral("PicBox"),
                  [this, i](PictureBox* box) { itemMade(box, i); });
}

TextItem* PageItems::textBoxAt(int i)
{
    return makeItemAt(textBoxes, i, kMaxTextItems, paper, QStringLiteral("TextBox"), [this, i](TextItem* box) { itemMade(box, i); });
}

RichTextItem* PageItems::richTextBoxAt(int i)
{
    return makeItemAt(richTextBoxes, i, kMaxTextItems, paper, QStringLiteral("RTB"),
                  [this, i](RichTextItem* box) { itemMade(box, i); });
}

// Handle and line of the same index may be made in either order: whichever comes second makes the
// link, here or in handleLineAt.
DragHandle* PageItems::handleAt(int i)
{
    return makeItemAt(handles, i, kMaxHandles, paper, QStringLiteral("Handle"), [this, i](DragHandle* handle) {
        // A handle and its line are one: the line shows and hides with it.
        if (i < handleLines.size())
            handle->setLine(handleLines[i]);
        itemMade(handle, i);
    });
}

HandleLine* PageItems::handleLineAt(int i)
{
    return makeItemAt(handleLines, i, kMaxHandles, paper, QStringLiteral("handleLine"), [this, i](HandleLine* line) {
        if (i < handles.size())
            handles[i]->setLine(line);
    });
}

// One bound of 181 serves all the frame arrays, whichever kind of box they belong to. Asking an
// empty array for frame 3 makes frames 0 to 3.
BorderFrame* PageItems::frameAt(QVector<BorderFrame*>& frames, int i)
{
    if (i < 0 || i >= kMaxPictureBoxes + kMaxTextItems)
        return nullptr;
    // A frame may be asked for before the ones below it; those are made too, hidden.
    while (i >= frames.size()) {
        auto* frame = new BorderFrame(paper, itemFrameColour());
        frame->hide();
        frames.push_back(frame);
    }
    return frames[i];
}

MaskOverlay& PageItems::ensureMaskOverlay()
{
    if (!maskOverlay) {
        maskOverlay = new MaskOverlay(paper);
        maskOverlay->setObjectName(QStringLiteral("maskCtrl"));
        maskOverlay->hide();
    }
    return *maskOverlay;
}

MaskOverlay* PageItems::pictureMaskAt(int i)
{
    if (i < 0 || i >= kMaxPictureBoxes)
        return nullptr;
    // Pads with empty entries so that a mask's index equals its box's: with only mask 5 made,
    // entries 0 to 4 are nullptr.
    while (i >= pictureMasks.size())
        pictureMasks.push_back(nullptr);
    if (!pictureMasks[i]) {
        auto* mask = new MaskOverlay(paper);
        mask->setObjectName(QStringLiteral("maskCtrl%1").arg(i));
        mask->hide();
        pictureMasks[i] = mask;
        itemMade(mask, i);
    }
    return pictureMasks[i];
}

void PageItems::trimItems(int pictureBoxCount, int textBoxCount, int richTextBoxCount, int handleCount,
                          int printLineCount, int printBoxCount)
{
    keepFirst(pictureBoxes, pictureBoxCount);
    keepFirst(pictureFrames, pictureBoxCount);
    keepFirst(pictureMasks, pictureBoxCount);
    keepFirst(textBoxes, textBoxCount);
    keepFirst(textFrames, textBoxCount);
    keepFirst(richTextBoxes, richTextBoxCount);
    keepFirst(richTextFrames, richTextBoxCount);
    // Handles go before their lines, so none is left pointing at a deleted line.
    keepFirst(handles, handleCount);
    keepFirst(handleLines, handleCount);
    // The upper bound keeps resize from adding blank entries: a count of 5 with three lines
    // present leaves three.
    printLines.resize(std::clamp(printLineCount, 0, static_cast<int>(printLines.size())));
    printBoxes.resize(std::clamp(printBoxCount, 0, static_cast<int>(printBoxes.size())));
}

void PageItems::setPaperRect(const QRectF& rect)
{
    // The exact rectangle is kept beside the rounded widget geometry, so a left edge of 646.5 is
    // not lost to readers of paperRect.
    paperRect_ = rect;
    paper->setGeometry(nearestInt(rect.left()), nearestInt(rect.top()), nearestInt(rect.width()), nearestInt(rect.height()));
}

void PageItems::setShadowRect(const QRectF& rect)
{
    shadowRect_ = rect;
    paperShadow->setGeometry(nearestInt(rect.left()), nearestInt(rect.top()), nearestInt(rect.width()),
                             nearestInt(rect.height()));
}

}  // namespace quilla

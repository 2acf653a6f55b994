/*
 * Keeps track of which page pictures are stale and composes a page's picture from its parts.
 * Changes set marks, and a refresh hands the marked pages to the caller's callback, which does the
 * drawing. A page is built in layers, background, picture, texts and outline, so a later layer
 * covers an earlier one; the measures that differ between folds come from one small table.
 */
#include "kinds/leaflet/leaflet_page_store.h"

#include "common/numbers.h"
#include "page_items/text_drawing.h"

#include <QPainter>
#include <QTextEdit>
#include <algorithm>

namespace quilla {

LeafletPageMarks::LeafletPageMarks(LeafletStyle style)
    : style_(style), marks_(leafletStyleLayout(style).pageCount, true)
{
}

bool LeafletPageMarks::markItem(ObjectKind kind, int index)
{
    const std::optional<int> page = leafletPageOfItem(style_, kind, index);
    // The page is checked against the count before it indexes the marks; false leaves every mark
    // as it was.
    if (!page || *page >= pageCount())
        return false;
    marks_[*page] = true;
    return true;
}

void LeafletPageMarks::markPage(int page)
{
    if (page >= 0 && page < pageCount())
        marks_[page] = true;
}

void LeafletPageMarks::markAll() { marks_.fill(true); }

bool LeafletPageMarks::isMarked(int page) const { return page >= 0 && page < pageCount() && marks_[page]; }

bool LeafletPageMarks::anyMarked() const { return std::find(marks_.begin(), marks_.end(), true) != marks_.end(); }

int LeafletPageMarks::refresh(const std::function<void(int page)>& drawPage)
{
    int drawn = 0;
    for (int page = 0; page < pageCount(); ++page) {
        if (marks_[page]) {
            drawPage(page);
            ++drawn;
        }
    }
    // Clearing waits until the loop is done, so an exception from drawPage leaves all marks set. A
    // mark that drawPage sets on a page already passed is lost here.
    marks_.fill(false);
    return drawn;
}

namespace {

// How a fold lays its boxes onto its page picture.
struct PageDrawing {
    bool clearFirst = true;
    int leftMm = 10;          // the picture's and the texts' left
    int pictureWidthMm = 0;
    bool richTexts = false;
    bool upperTextAtOwnTop = false;  // otherwise at upperTextTopMm
    int upperTextTopMm = 10;
};

PageDrawing pageDrawing(LeafletStyle style)
{
    switch (style) {
    case LeafletStyle::SmallLeaflet:
        // The values follow the field order of PageDrawing; the last one, 0, goes unread because
        // the upper text uses its box's own top.
        return {true, 10, 79, false, true, 0};
    case LeafletStyle::LargeLeaflet:
        return {true, 10, 79, true, false, 10};
    case LeafletStyle::Booklet:
        return {true, 10, 85, false, false, 10};
    case LeafletStyle::Card:
        break;
    }
    return {false, 25, 55, false, false, 25};
}

void writeText(const LeafletPageText& text, bool rich, QPainter& painter, int left, int top, int width)
{
    if (!text.box)
        return;
    if (rich)
        writeRichText(CopyMark::Kept, nullptr, *text.box, painter, left, top, 1.0f, width, 1.0f);
    else
        writeTextBox(CopyMark::Kept, nullptr, *text.box, painter, left, top, 1.0f, width, 1.0f);
}

}  // namespace

void drawLeafletPage(QImage& store, LeafletStyle style, int page, const LeafletPageParts& parts, double pageScale,
                     QPainter* texts)
{
    if (store.isNull())
        return;
    const PageDrawing how = pageDrawing(style);
    // Each length is rounded by itself: at 3.3 pixels per millimetre, 10 mm gives 33 and 79 mm
    // gives 261.
    const auto mm = [pageScale](double length) { return nearestInt(pageScale * length); };
    const int w = store.width();
    const int h = store.height();

    if (how.clearFirst)
        store.fill(Qt::white);
    QPainter painter(&store);
    // Outside the blanked area the card keeps whatever store already holds, so the caller must
    // pass a picture with defined pixels.
    if (!how.clearFirst) {
        // The card: the cover's border as the front view shows it, less the
        // border's outer edge, then everything inside the band blanked.
        const int edgeW = parts.borderEdge.width();
        const int edgeH = parts.borderEdge.height();
        if (page == 0 && parts.coverOnScreen && !parts.coverSlot.isNull()) {
            const QRect band(edgeW, edgeH, parts.coverSlot.width() - 2 * edgeW, parts.coverSlot.height() - 2 * edgeH);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(band.topLeft(), parts.coverSlot, band & parts.coverSlot.rect());
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        const int insideW = edgeW + parts.borderTile.width();
        const int insideH = edgeH + parts.borderTile.height();
        // Both corners are inclusive: with w = 300 and insideW = 40, columns 40 to 260 turn white.
        painter.fillRect(QRect(QPoint(insideW, insideH), QPoint(w - insideW, h - insideH)), Qt::white);
    }

    // The picture box's surface from its top left corner, at the box's own top.
    const int left = mm(how.leftMm);
    const QRect wanted(0, 0, mm(how.pictureWidthMm), parts.pictureRect.height());
    // Clipping to the picture means a smaller one is copied at its own size, not stretched.
    const QRect copied = wanted & parts.picture.rect();
    if (!copied.isEmpty()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(left, parts.pictureRect.top()), parts.picture, copied);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    // Both texts wrap to this width, so upperText.rect matters to the lower text too.
    const int wrap = parts.upperText.rect.width();
    const int upperTop = how.upperTextAtOwnTop ? parts.upperText.rect.top() : mm(how.upperTextTopMm);
    // The painter on store is still active here, so texts must paint on another device.
    QPainter& writer = texts ? *texts : painter;
    writeText(parts.upperText, how.richTexts, writer, left, upperTop, wrap);
    if (style == LeafletStyle::Booklet || style == LeafletStyle::LargeLeaflet)
        writeText(parts.lowerText, how.richTexts, writer, left, parts.lowerText.rect.top(), wrap);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen puts the far edges at x = w - 2 and y = h - 2: for w = 300 that is column
    // 298, and column 299 stays as it was.
    painter.drawRect(QRect(0, 0, w - 2, h - 2));
}

}  // namespace quilla

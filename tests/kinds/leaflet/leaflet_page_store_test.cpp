// The folded sheet's page store: which pages are out of date, and one page
// drawn from its boxes.
#include "kinds/leaflet/leaflet_page_store.h"

#include "common/numbers.h"
#include "page_items/page_widgets.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

using namespace quilla;

namespace {

constexpr auto picture = ObjectKind::PictureBox;
constexpr auto text = ObjectKind::TextBox;
constexpr auto richText = ObjectKind::RichTextBox;
constexpr auto handle = ObjectKind::Handle;

const QColor pictureColour(40, 90, 200);
const QColor pictureTopRow(220, 30, 30);
const QColor earlier(120, 200, 120);  // what the page picture held before
const QColor coverColour(250, 160, 40);

QVector<int> marked(const LeafletPageMarks& marks)
{
    QVector<int> pages;
    for (int p = 0; p < marks.pageCount(); ++p)
        if (marks.isMarked(p))
            pages << p;
    return pages;
}

QVector<int> refreshed(LeafletPageMarks& marks)
{
    QVector<int> drawn;
    const int count = marks.refresh([&drawn](int page) { drawn << page; });
    EXPECT_EQ(count, drawn.size());
    return drawn;
}

bool isDark(QRgb c) { return qGray(c) < 100; }

// Dark pixels inside a rectangle of the page picture.
int darkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += isDark(image.pixel(x, y));
    return n;
}

// A page of a fold laid out on a 1024 x 768 screen, with its boxes where the
// fold puts them: a painted picture (its top row in a colour of its own) and
// texts written in a large black font.
struct Page {
    LeafletStyle style;
    int page;
    LeafletHolderFit fit;
    QImage store;
    LeafletPageParts parts;
    std::unique_ptr<QTextEdit> upper, lower;

    Page(LeafletStyle s, int p) : style(s), page(p), fit(fitLeafletHolder(s, QSize(1024, 768), 0))
    {
        const LeafletStyleLayout& fold = leafletStyleLayout(style);
        store = QImage(fit.pageSlots[leafletSlotOfPage(page)].size(), QImage::Format_RGB32);
        store.fill(earlier);
        parts.pictureRect = leafletBoxRect(*fold.box(picture, page), fit);
        parts.picture = QImage(parts.pictureRect.size(), QImage::Format_RGB32);
        parts.picture.fill(pictureColour);
        QPainter(&parts.picture).fillRect(QRect(0, 0, parts.picture.width(), 1), pictureTopRow);

        const bool rich = style == LeafletStyle::LargeLeaflet;
        const ObjectKind kind = rich ? richText : text;
        const int lowerIndex = style == LeafletStyle::LargeLeaflet ? page + 6 : page + 4;
        upper = textBox(rich, fold.box(kind, page), QStringLiteral("Upper"));
        parts.upperText = {upper.get(), leafletBoxRect(*fold.box(kind, page), fit)};
        if (style == LeafletStyle::Booklet || style == LeafletStyle::LargeLeaflet) {
            lower = textBox(rich, fold.box(kind, lowerIndex), QStringLiteral("Lower"));
            parts.lowerText = {lower.get(), leafletBoxRect(*fold.box(kind, lowerIndex), fit)};
        }
    }

    std::unique_ptr<QTextEdit> textBox(bool rich, const LeafletBox* box, const QString& words)
    {
        std::unique_ptr<QTextEdit> item;
        if (rich)
            item = std::make_unique<RichTextItem>();
        else
            item = std::make_unique<TextItem>();
        item->setGeometry(leafletBoxRect(*box, fit));
        item->setFont(QFont(QStringLiteral("Arial"), 28, QFont::Bold));
        item->setTextColor(Qt::black);
        if (rich)
            item->setHtml(QStringLiteral("<p><b><span style=\"font-size:28pt\">%1</span></b></p>").arg(words));
        else
            item->setPlainText(words);
        return item;
    }

    int mm(double length) const { return nearestInt(fit.pageScale * length); }
    void draw() { drawLeafletPage(store, style, page, parts, fit.pageScale); }
    QColor at(int x, int y) const { return store.pixelColor(x, y); }
};

void saveScreenshot(const QImage& image, const char* name)
{
    QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    EXPECT_TRUE(image.save(QStringLiteral(QUILLA_SCREENSHOTS "/%1.png").arg(QLatin1String(name))));
}

}  // namespace

// A new sheet and an opened one have page pictures that show none of their
// boxes yet, so the first refresh must draw every page.
TEST(LeafletPageMarks, EveryPageStartsMarkedAndARefreshClearsAllMarks)
{
    struct Case {
        LeafletStyle style;
        QVector<int> pages;
    };
    const Case cases[] = {
        {LeafletStyle::SmallLeaflet, {0, 1, 2, 3, 4, 5}},
        {LeafletStyle::LargeLeaflet, {0, 1, 2, 3, 4, 5}},
        {LeafletStyle::Booklet, {0, 1, 2, 3}},
        {LeafletStyle::Card, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(leafletStyleCode(c.style).toStdString());
        LeafletPageMarks marks(c.style);
        EXPECT_EQ(marked(marks), c.pages);
        EXPECT_EQ(refreshed(marks), c.pages);
        // Nothing marked: nothing drawn, no marks left.
        EXPECT_FALSE(marks.anyMarked());
        EXPECT_EQ(refreshed(marks), QVector<int>());
        EXPECT_FALSE(marks.anyMarked());
        marks.markAll();
        EXPECT_EQ(refreshed(marks), c.pages);
    }
}

TEST(LeafletPageMarks, AChangeMarksOnlyThePageItsItemBelongsTo)
{
    struct Case {
        LeafletStyle style;
        ObjectKind kind;
        int index;
        int page;  // -1: the item belongs to no page, nothing is marked
    };
    const Case cases[] = {
        {LeafletStyle::Booklet, text, 5, 1},          // typing into TextBox(5)
        {LeafletStyle::Booklet, picture, 2, 2},
        {LeafletStyle::Booklet, handle, 6, 2},
        {LeafletStyle::LargeLeaflet, richText, 9, 3},
        {LeafletStyle::LargeLeaflet, handle, 6, 0},   // dragging Handle(6)
        {LeafletStyle::SmallLeaflet, text, 4, 4},
        {LeafletStyle::Card, handle, 3, 3},
        {LeafletStyle::SmallLeaflet, text, 6, -1},    // past the last page
        {LeafletStyle::Card, picture, 4, -1},
        {LeafletStyle::Booklet, text, -1, -1},
        {LeafletStyle::Booklet, ObjectKind::BorderTile, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(leafletStyleCode(c.style).toStdString() + " item " + std::to_string(c.index));
        LeafletPageMarks marks(c.style);
        refreshed(marks);
        EXPECT_EQ(marks.markItem(c.kind, c.index), c.page >= 0);
        EXPECT_EQ(marked(marks), c.page >= 0 ? QVector<int>{c.page} : QVector<int>());
        EXPECT_EQ(refreshed(marks), c.page >= 0 ? QVector<int>{c.page} : QVector<int>());
        EXPECT_FALSE(marks.anyMarked());
    }
}

// The booklet's page 2: cleared, its picture 10 mm from the left at the box's
// own top (1 pixel below its place on the page, since the boxes lie 1 pixel
// below the slots' top), its texts at 10 mm and at the lower box's top, then
// the outline.
TEST(LeafletPageStore, ABookletPageIsClearedAndDrawnFromItsBoxes)
{
    Page p(LeafletStyle::Booklet, 2);
    p.draw();
    saveScreenshot(p.store, "leaflet_booklet_page_2");
    const int w = p.store.width();
    const int h = p.store.height();
    const int left = p.mm(10);
    const int top = static_cast<int>(std::floor(p.fit.pageScale * 45.0)) + 1;
    const int pictureWidth = std::min(p.mm(85), p.parts.picture.width());
    const int pictureHeight = p.parts.pictureRect.height();
    ASSERT_EQ(p.parts.pictureRect.top(), top);

    struct Spot {
        const char* what;
        int x, y;
        QColor colour;
    };
    const Spot spots[] = {
        {"cleared right of the outline", w - 1, h / 2, Qt::white},
        {"cleared below the outline", w / 2, h - 1, Qt::white},
        {"outline left", 0, h / 2, Qt::black},
        {"outline top", w / 2, 0, Qt::black},
        {"outline right", w - 2, h / 2, Qt::black},
        {"outline bottom", w / 2, h - 2, Qt::black},
        {"picture's first row", left, top, pictureTopRow},
        {"above the picture", left, top - 1, Qt::white},
        {"left of the picture", left - 1, top + 5, Qt::white},
        {"picture's last column", left + pictureWidth - 1, top + 5, pictureColour},
        {"right of the picture", left + pictureWidth, top + 5, Qt::white},
        {"picture's last row", left + 5, top + pictureHeight - 1, pictureColour},
        {"below the picture", left + 5, top + pictureHeight, Qt::white},
    };
    for (const Spot& s : spots)
        EXPECT_EQ(p.at(s.x, s.y), s.colour) << s.what << " at " << s.x << ", " << s.y;

    // The upper text at (10 mm, 10 mm), the lower at (10 mm, its own top),
    // both within the upper box's width.
    const QRect upperArea(left, p.mm(10), p.parts.upperText.rect.width(), p.parts.upperText.rect.height());
    const QRect lowerArea(left, p.parts.lowerText.rect.top(), p.parts.upperText.rect.width(),
                          p.parts.lowerText.rect.height());
    EXPECT_GT(darkPixels(p.store, upperArea), 100);
    EXPECT_GT(darkPixels(p.store, lowerArea), 100);
    // Nothing dark between the texts but the picture's place and the outline.
    EXPECT_EQ(darkPixels(p.store, QRect(1, upperArea.bottom() + 1, w - 3, top - upperArea.bottom() - 1)), 0);
    EXPECT_EQ(darkPixels(p.store, QRect(1, top + pictureHeight, w - 3, lowerArea.top() - top - pictureHeight)), 0);
}

// The card keeps the band of its border: the cover copies it from its slot
// while the front view shows it, any other time the band it had stays; inside
// the band the page is blanked before the picture and the text.
TEST(LeafletPageStore, TheCardKeepsItsBorderBandAndBlanksInsideIt)
{
    struct Case {
        const char* what;
        int page;
        bool coverOnScreen;
        QColor band;
    };
    const Case cases[] = {
        {"the cover while the front view shows", 0, true, coverColour},
        {"the cover while view 1 shows", 0, false, earlier},
        {"an inner page", 1, true, earlier},
    };
    const QSize edge(6, 5);
    const QSize tile(30, 28);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page p(LeafletStyle::Card, c.page);
        p.parts.coverOnScreen = c.coverOnScreen;
        p.parts.coverSlot = QImage(p.store.size(), QImage::Format_RGB32);
        p.parts.coverSlot.fill(coverColour);
        p.parts.borderEdge = edge;
        p.parts.borderTile = tile;
        p.draw();
        if (c.page == 0 && c.coverOnScreen)
            saveScreenshot(p.store, "leaflet_card_cover");
        const int w = p.store.width();
        const int h = p.store.height();
        const int insideW = edge.width() + tile.width();
        const int insideH = edge.height() + tile.height();

        EXPECT_EQ(p.at(2, 2), earlier) << "the outer edge is never copied";
        EXPECT_EQ(p.at(w - 3, h / 2), earlier);
        EXPECT_EQ(p.at(edge.width(), edge.height()), c.band);
        EXPECT_EQ(p.at(insideW - 1, h / 2), c.band);
        EXPECT_EQ(p.at(w - insideW + 1, h / 2), c.band);
        EXPECT_EQ(p.at(w / 2, insideH - 1), c.band);
        EXPECT_EQ(p.at(insideW, insideH), Qt::white);
        EXPECT_EQ(p.at(w - insideW, h - insideH), Qt::white);
        EXPECT_EQ(p.at(w - 2, h / 2), Qt::black);
        EXPECT_EQ(p.at(w / 2, h - 2), Qt::black);

        // The picture 25 mm from the left at its box's top; the text at (25 mm, 25 mm).
        const int left = p.mm(25);
        const int top = p.parts.pictureRect.top();
        EXPECT_EQ(p.at(left, top), pictureTopRow);
        EXPECT_EQ(p.at(left - 1, top + 5), Qt::white);
        EXPECT_EQ(p.at(left + 5, top - 1), Qt::white);
        EXPECT_GT(darkPixels(p.store, QRect(left, p.mm(25), p.parts.upperText.rect.width(), top - p.mm(25))), 100);
    }
}

// The small and large leaflets clear their page and write their texts as
// their fold says: the small one's text at its own top, the large one's rich
// texts at 10 mm and at the lower box's top.
TEST(LeafletPageStore, TheLeafletsWriteTheirTextsWhereTheirFoldSays)
{
    struct Case {
        LeafletStyle style;
        int page;
    };
    for (const Case c : {Case{LeafletStyle::SmallLeaflet, 4}, Case{LeafletStyle::LargeLeaflet, 3}}) {
        SCOPED_TRACE(leafletStyleCode(c.style).toStdString());
        Page p(c.style, c.page);
        p.draw();
        if (c.style == LeafletStyle::LargeLeaflet)
            saveScreenshot(p.store, "leaflet_large_page_3");
        const int left = p.mm(10);
        const int top = p.parts.pictureRect.top();
        EXPECT_EQ(p.at(p.store.width() - 1, 3), Qt::white);
        EXPECT_EQ(p.at(left, top), pictureTopRow);
        EXPECT_EQ(p.at(left + p.mm(79), top + 5), Qt::white);
        const LeafletPageText& upper = p.parts.upperText;
        const int upperTop = c.style == LeafletStyle::SmallLeaflet ? upper.rect.top() : p.mm(10);
        EXPECT_GT(darkPixels(p.store, QRect(left, upperTop, upper.rect.width(), upper.rect.height())), 100);
        if (p.parts.lowerText.box) {
            const QRect lowerArea(left, p.parts.lowerText.rect.top(), upper.rect.width(),
                                  p.parts.lowerText.rect.height());
            EXPECT_GT(darkPixels(p.store, lowerArea), 100);
        }
    }
}

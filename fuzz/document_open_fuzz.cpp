// Opening a document package, past the check: the bytes are checked as the
// open checks a file, and a package the check passes is built into a page on
// a shown offscreen window with the editor's loader, filled with its decoded
// pictures, texts and rich texts (fitted to their boxes), and its border
// stamped on the page and laid out for paper; the other kinds' checked data
// is held to what their check promises (a folded sheet: its fold, its items
// and their places, its pictures within their boxes). Then the document is
// opened as the program opens it, in its kind's own editor after the reset.
// The check promises that the load and the kind's own open succeed and that
// everything stays within the document bounds.
#include "fuzz_support.h"

#include "app/app_context.h"
#include "app/dispatch.h"
#include "files/page_document.h"

#include "files/document_check.h"
#include "files/kind_files.h"
#include "kinds/anywhere/anywhere_package.h"
#include "kinds/banner/banner_package.h"
#include "kinds/circle/circle_package.h"
#include "kinds/comic_strip/comic_package.h"
#include "kinds/document_kind_family.h"
#include "kinds/general_page/general_page_room.h"
#include "kinds/leaflet/leaflet_geometry.h"
#include "kinds/leaflet/leaflet_package.h"
#include "kinds/postcard/postcard_editor.h"
#include "kinds/postcard/postcard_package.h"
#include "kinds/table/table_package.h"
#include "common/numbers.h"
#include "page_items/layout_loader.h"
#include "page_items/line_xml.h"
#include "page_items/page_context.h"
#include "page_items/page_items.h"
#include "page_items/page_widgets.h"
#include "page_items/rtf.h"
#include "painting/page_border.h"
#include "painting/paint_tools_palette.h"
#include "printing/border_print.h"
#include "shell/document_kind.h"

#include <QTextDocument>
#include <QWidget>
#include <cstdint>
#include <cstdlib>

using namespace quilla;

namespace {

// The general editor's tools panel and title bar, as the open fits a page.
constexpr PageChrome kChrome{PaintToolsPalette::kWidth, 44};

class FuzzPage : public PageItems {
public:
    FuzzPage(QWidget& host, PageRoom room) : PageItems(EditorType::General), room_(room)
    {
        paperShadow = new QWidget(&host);
        paper = new PaperSheet(&host);
    }
    int titleBarHeight() const override { return kChrome.titleBarHeight; }
    int leftPanelWidth() const override { return kChrome.leftPanelWidth; }
    PageRoom pageRoom() const override { return room_; }

private:
    PageRoom room_;
};

QString packagePath;

void require(bool promise)
{
    if (!promise)
        std::abort();
}

qint64 pixels(const QImage& image) { return qint64(image.width()) * image.height(); }

// A checked picture is no larger than its place allows.
void requireWithin(const QImage& picture, QSize room)
{
    if (picture.isNull())
        return;
    require(picture.width() <= std::max(1, room.width()) * kPictureSideFactor + kPictureSlackPx);
    require(picture.height() <= std::max(1, room.height()) * kPictureSideFactor + kPictureSlackPx);
}

void buildGeneralPage(PageContext& ctx, const CheckedDocument& document)
{
    QWidget host;
    host.resize(ctx.program.screenWidthPx, ctx.program.screenHeightPx);
    host.show();
    FuzzPage page(host, generalPageRoom(static_cast<DocumentKind>(document.kind)));
    ctx.program.documentKind = static_cast<qint16>(document.kind);
    require(static_cast<bool>(loadLayout(ctx, page, document.layoutPath)));
    require(document.pictures.size() == page.pictureBoxes.size());
    require(document.texts.size() == page.textBoxes.size());
    require(document.richTexts.size() == page.richTextBoxes.size());
    const QSize paper = page.paper->size();
    qint64 boxes = 0, decoded = 0;
    for (int n = 0; n < page.pictureBoxes.size(); ++n) {
        boxes += qint64(page.pictureBoxes[n]->width()) * page.pictureBoxes[n]->height();
        requireWithin(document.pictures[n], page.pictureBoxes[n]->size());
        decoded += 4 * pixels(document.pictures[n]);
    }
    require(boxes <= kMaxPictureBoxPages * std::max<qint64>(1, qint64(paper.width()) * paper.height()));
    requireWithin(document.borderTile, paper);
    decoded += 4 * pixels(document.borderTile);
    require(decoded <= decodedPictureAllowance(paper));
    for (int n = 0; n < page.textBoxes.size(); ++n)
        require(document.texts[n].size() <= kMaxBoxTextCharacters);

    fillPageItems(ctx, page, document);

    const PageItemModel& p = ctx.page;
    QImage tile = document.borderTile.isNull() ? QImage(16, 16, QImage::Format_RGB32) : document.borderTile;
    if (document.borderTile.isNull())
        tile.fill(Qt::red);
    const BorderGeometry border{p.borderEdgeWidth, p.borderEdgeHeight, p.borderTileWidth, p.borderTileHeight};
    const PrintedBorder printed{p.borderEdgeWidth, p.borderEdgeHeight, p.borderTileWidth, p.borderTileHeight};
    if (p.borderMode == 1) {
        stampBorderRing(paper, tile, border);
    } else if (p.borderMode == 2) {
        require(pixels(page.borderShapeMap) <= qint64(paper.width() * kPictureSideFactor + kPictureSlackPx)
                                                   * (paper.height() * kPictureSideFactor + kPictureSlackPx));
        stampMappedBorder(paper, tile, page.borderShapeMap, border);
        // On A4 paper at 600 dpi, as the print routines lay it out.
        require(borderMapTiles(6800, 6.25, 1, printed, page.borderShapeMap).size() <= kMaxBorderMapMarks);
    }
}

// A checked table fits its grid, and each cell's picture its picture part.
void checkTable(const PageContext& ctx, const CheckedTable& checked)
{
    const TableDocument& table = checked.table;
    require(table.rows >= kMinTableSide && table.rows <= kMaxTableSide);
    require(table.columns >= kMinTableSide && table.columns <= kMaxTableSide);
    require(table.cells.size() == table.rows * table.columns);
    const TableGeometry g = tableGeometry(tablePaperOnScreen(ctx.program.screenWidthPx, ctx.program.screenHeightPx),
                                          table.columns, table.rows);
    require(table.title.size() <= kMaxTableTextCharacters);
    for (const TableDocument::Cell& cell : table.cells) {
        requireWithin(cell.picture, QSize(g.cellWidth - 2, g.pictureHeight));
        require(cell.text.size() <= kMaxTableTextCharacters);
    }
}

// A checked circle has 2 to 12 segments, each picture within a segment's
// picture on this screen.
void checkCircle(const CheckedCircle& checked)
{
    const CircleDocument& circle = checked.circle;
    require(circle.segments >= kMinSegments && circle.segments <= kMaxSegments);
    require(circle.parts.size() == circle.segments);
    const CircleGeometry g = circleGeometry(circle.paper, circle.segments);
    require(g.radius > 0);
    for (const CircleDocument::Segment& part : circle.parts) {
        requireWithin(part.picture, g.segmentPicture);
        require(part.style.pointSize > 0);
        require(part.text.size() <= kMaxSegmentTextCharacters);
    }
}

// A checked postcard's paintings and texts lie within its card on this screen.
void checkPostcard(const PageContext& ctx, const CheckedPostcard& checked)
{
    const QSize card =
        PostcardEditor::cardFor(ctx.program.screenWidthPx, ctx.program.screenHeightPx).card.size().toSize();
    requireWithin(checked.stamp, card);
    requireWithin(checked.picture, card);
    require(checked.texts.size() == PostcardEditor::kTextLines);
    for (const QString& text : checked.texts)
        require(text.size() <= kMaxBoxTextCharacters);
}

// A checked comic strip's bubbles lie in its panels with known types, and
// its panels' pictures within their panels.
void checkComic(const CheckedComic& checked)
{
    const ComicDocument& comic = checked.comic;
    require(comic.pictures.size() == comic.panels.size());
    for (int i = 0; i < comic.panels.size(); ++i)
        requireWithin(comic.pictures[i], comic.panels[i].size());
    for (const ComicBubble& bubble : comic.bubbles) {
        require(bubble.panel >= 0 && bubble.panel < comic.panels.size());
        require(bubble.type == BubbleType::Speech || bubble.type == BubbleType::Thought || bubble.type == BubbleType::Caption);
        require(bubble.size.width() >= 12 && bubble.size.height() >= 12);
        require(bubble.text.size() <= kMaxBubbleTextLength);
    }
}

// A checked folded sheet has a known fold, names only items the fold has,
// puts every box within the holder, and keeps every picture within its box
// (the card's tile within its page) and every text within what its box shows.
void checkLeaflet(const PageContext& ctx, const CheckedDocument& document, const CheckedLeaflet& checked)
{
    const std::optional<LeafletStyle> style = leafletStyleFromCode(leafletStyleCode(checked.style));
    require(style.has_value() && *style == checked.style);
    const LeafletStyleLayout& fold = leafletStyleLayout(checked.style);
    require(document.pictures.size() == fold.pictureBoxCount());
    require(document.texts.size() == fold.textBoxCount());
    require(document.richTexts.size() == fold.richTextBoxCount());
    const LeafletHolderFit fit =
        leafletHolderFor(checked.style, QSize(ctx.program.screenWidthPx, ctx.program.screenHeightPx));
    require(fit.pageScale > 0 && !fit.pageSlots.isEmpty());

    // The boxes as the loaders leave them: the fold's own places, then each
    // line's whole millimetres times the scale, kept within the holder.
    const float scale = fit.pageScale;
    const int holderW = std::max(1, wholePart(static_cast<float>(nearestInt(fold.pageAreaMm.width())) * scale));
    const int holderH = std::max(1, wholePart(static_cast<float>(nearestInt(fold.pageAreaMm.height())) * scale));
    QVector<QRect> pictures(fold.pictureBoxCount()), texts(fold.textBoxCount()), richTexts(fold.richTextBoxCount());
    for (const LeafletBox& box : fold.boxes) {
        QVector<QRect>& rects = box.kind == ObjectKind::PictureBox ? pictures
                                : box.kind == ObjectKind::TextBox  ? texts
                                                                   : richTexts;
        rects[box.index] = leafletBoxRect(box, fit);
    }
    const auto px = [scale](qint16 mm) { return wholePart(static_cast<float>(mm) * scale); };
    for (const LeafletLayout::Item& item : checked.items) {
        const QString& tag = item.tag;
        QVector<QRect>* rects = tag == QStringLiteral("picbox")    ? &pictures
                                : tag == QStringLiteral("textbox") ? &texts
                                : tag == QStringLiteral("rtb")     ? &richTexts
                                                                   : nullptr;
        if (!rects) {
            require(tag == QStringLiteral("handle"));
            require(item.index >= 0 && item.index < fold.handleCount());
            continue;
        }
        require(item.index >= 0 && item.index < rects->size());
        const int w = px(getXmlAttrInt(item.line, u"width")), h = px(getXmlAttrInt(item.line, u"height"));
        const int x = px(getXmlAttrInt(item.line, u"x")), y = px(getXmlAttrInt(item.line, u"y"));
        require(w > 0 && h > 0 && w <= holderW && h <= holderH);
        require(x + w > 0 && y + h > 0 && x < holderW && y < holderH);
        (*rects)[item.index] = QRect(x, y, w, h);
    }
    qint64 decoded = 0;
    for (int n = 0; n < pictures.size(); ++n) {
        requireWithin(document.pictures[n], pictures[n].size());
        decoded += 4 * pixels(document.pictures[n]);
    }
    require(document.borderTile.isNull() || checked.style == LeafletStyle::Card);
    requireWithin(document.borderTile, fit.pageSlots[0].size());
    decoded += 4 * pixels(document.borderTile);
    require(decoded <= decodedPictureAllowance(fit.holder.size().toSize() + QSize(1, 1)));
    for (int n = 0; n < texts.size(); ++n)
        require(document.texts[n].size() <= kMaxBoxTextCharacters);
    for (int n = 0; n < richTexts.size(); ++n) {
        if (document.richTexts[n].isEmpty())
            continue;
        QTextDocument rich;
        require(readRtf(document.richTexts[n], rich));
        require(rich.characterCount() - 1 <= kMaxBoxTextCharacters);
    }
}

// A checked banner is bordered or lettering, its letters 1 to 4 thick and
// its text within the text box's 50 characters; a bordered one has its tile,
// within what a tile may be, a lettering one none.
void checkBanner(const CheckedBanner& checked)
{
    const BannerDocument& banner = checked.banner;
    require(banner.mode == BannerDocument::kBordered || banner.mode == BannerDocument::kLettering);
    require(banner.thickness >= BannerDocument::kThinnest && banner.thickness <= BannerDocument::kThickest);
    require(banner.text.size() <= BannerDocument::kMaxTextLength);
    if (banner.mode == BannerDocument::kBordered) {
        require(!banner.tile.isNull());
        requireWithin(banner.tile, QSize(BannerDocument::kTileSide, BannerDocument::kTileSide));
    } else {
        require(banner.tile.isNull());
    }
}

void buildAnywherePage(const PageContext& ctx, const CheckedDocument& document)
{
    const auto* checked = dynamic_cast<const CheckedAnywherePage*>(document.kindData.get());
    require(checked != nullptr);
    const QSize screen(ctx.program.screenWidthPx, ctx.program.screenHeightPx);
    requireWithin(checked->painting, screen);
    // The painting as the page holds it: a box of the page's size.
    QWidget host;
    host.resize(screen);
    host.show();
    PictureBox box(&host);
    box.setGeometry(0, 0, screen.width() - 100, screen.height() - 100);
    box.show();
    loadPictureFit(box, checked->painting);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startQt(true);
    packagePath = fuzz::scratchFolder() + QStringLiteral("/work.qwp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeBytes(packagePath, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    fuzz::FuzzSystem system;
    system.program = fuzz::scratchFolder();
    system.temp = fuzz::scratchFolder();
    AppContext ctx(system);
    ctx.dialogs.setInteractive(false);
    ctx.program.dataFolder = QStringLiteral(QUILLA_FUZZ_DATA_FOLDER);
    ctx.program.screenWidthPx = 1024;
    ctx.program.screenHeightPx = 768;
    ctx.settings.tempFolder = fuzz::scratchFolder();
    const CheckedDocument document = checkDocumentFile(ctx, packagePath);
    if (!document) {
        require(!document.problem.isEmpty());
        return 0;
    }
    if (const auto* table = dynamic_cast<const CheckedTable*>(document.kindData.get()))
        checkTable(ctx, *table);
    else if (const auto* circle = dynamic_cast<const CheckedCircle*>(document.kindData.get()))
        checkCircle(*circle);
    else if (const auto* comic = dynamic_cast<const CheckedComic*>(document.kindData.get()))
        checkComic(*comic);
    else if (const auto* postcard = dynamic_cast<const CheckedPostcard*>(document.kindData.get()))
        checkPostcard(ctx, *postcard);
    else if (const auto* leaflet = dynamic_cast<const CheckedLeaflet*>(document.kindData.get()))
        checkLeaflet(ctx, document, *leaflet);
    else if (const auto* banner = dynamic_cast<const CheckedBanner*>(document.kindData.get()))
        checkBanner(*banner);
    else if (document.kindData)
        buildAnywherePage(ctx, document);
    else
        buildGeneralPage(ctx, document);

    // The kind's own open, after the reset as the program makes it: a
    // document the check passed opens.
    resetDocumentState(ctx);
    ctx.program.documentKind = static_cast<qint16>(document.kind);
    QString problem;
    require(openCheckedDocument(ctx, document, &problem));
    resetDocumentState(ctx);
    return 0;
}

#include "kinds/leaflet/leaflet_package.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "files/package_members.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "kinds/leaflet/leaflet_page_store.h"
#include "page_items/drag_handles.h"
#include "page_items/layout_loader.h"
#include "page_items/line_xml.h"
#include "page_items/page_context.h"
#include "page_items/page_items.h"
#include "page_items/page_widgets.h"
#include "page_items/rtf.h"
#include "painting/page_border.h"

#include <QWidget>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace quilla {

namespace {

QString name(const char* member) { return QString::fromLatin1(member); }

// The sheet that nobody sees, on which the check places the fold's boxes and
// handles and applies the item lines once, with the editor's loaders.
class OffscreenSheet : public PageItems {
public:
    OffscreenSheet() : PageItems(EditorType::Leaflet)
    {
        paperShadow = new QWidget(&host_);
        paper = new PaperSheet(&host_);
    }

private:
    QWidget host_;  // never shown
};

// The holder's size in whole millimetres, as the editor sets the page's
// layout size (the loaders keep every item within it).
QSize holderMm(const LeafletStyleLayout& fold)
{
    return QSize(nearestInt(fold.pageAreaMm.width()), nearestInt(fold.pageAreaMm.height()));
}

// The holder in pixels as the loaders see it: the layout size times the scale.
QSize holderPx(const LeafletStyleLayout& fold, float scale)
{
    const QSize mm = holderMm(fold);
    return QSize(std::max(1, wholePart(static_cast<float>(mm.width()) * scale)),
                 std::max(1, wholePart(static_cast<float>(mm.height()) * scale)));
}

// The fold's default boxes and handles, as the editor's set-up places them.
void placeDefaults(PageContext& scratch, OffscreenSheet& sheet, const LeafletStyleLayout& fold,
                   const LeafletHolderFit& fit)
{
    for (const LeafletBox& box : fold.boxes) {
        QWidget* item = nullptr;
        if (box.kind == ObjectKind::PictureBox)
            item = sheet.pictureBoxAt(box.index);
        else if (box.kind == ObjectKind::TextBox)
            item = sheet.textBoxAt(box.index);
        else if (box.kind == ObjectKind::RichTextBox)
            item = sheet.richTextBoxAt(box.index);
        if (item)
            item->setGeometry(leafletBoxRect(box, fit));
    }
    for (const LeafletHandle& h : fold.handles) {
        DragHandle* handle = sheet.handleAt(h.index);
        sheet.handleLineAt(h.index);
        if (!handle || h.index >= kMaxHandles)
            continue;
        handle->setGeometry(leafletHandleRect(fold, h, fit));
        HandleRecord& record = scratch.page.handles[static_cast<std::size_t>(h.index)];
        record.minYmm = static_cast<qint16>(h.minYmm);
        record.maxYmm = static_cast<qint16>(h.maxYmm);
        record.boxesAbove = h.boxesAbove;
        record.boxesBelow = h.boxesBelow;
    }
}

int itemCount(const LeafletStyleLayout& fold, const QString& tag)
{
    if (tag == QStringLiteral("picbox"))
        return fold.pictureBoxCount();
    if (tag == QStringLiteral("textbox"))
        return fold.textBoxCount();
    if (tag == QStringLiteral("rtb"))
        return fold.richTextBoxCount();
    return fold.handleCount();
}

// A place is absurd when it has no size, is larger than the holder or lies
// wholly outside it.
bool placeWithinHolder(const QRect& place, QSize holder)
{
    return place.width() > 0 && place.height() > 0 && place.width() <= holder.width()
           && place.height() <= holder.height() && place.intersects(QRect(QPoint(0, 0), holder));
}

// Applies one item line to the sheet, as the open applies it.
void applyItem(PageContext& scratch, OffscreenSheet& sheet, const LeafletLayout::Item& item)
{
    if (item.tag == QStringLiteral("textbox"))
        loadLayoutTextBox(scratch, sheet, item.index, item.line);
    else if (item.tag == QStringLiteral("rtb"))
        loadLayoutRichTextBox(scratch, sheet, item.index, item.line);
    else if (item.tag == QStringLiteral("picbox"))
        loadLayoutPictureBox(scratch, sheet, item.index, item.line);
    else
        loadHandle(scratch, sheet, item.index, item.line);
}

// A page context of its own for a sheet no one sees, at the fold's scale on
// this screen, with the fold's default boxes and handles placed.
void startScratchSheet(const PageContext& ctx, PageContext& scratch, OffscreenSheet& sheet,
                       const LeafletStyleLayout& fold, const LeafletHolderFit& fit)
{
    scratch.program = ctx.program;
    scratch.fonts = ctx.fonts;
    scratch.page.pageScale = fit.pageScale;
    scratch.page.layoutWidthMm = static_cast<qint16>(holderMm(fold).width());
    scratch.page.layoutHeightMm = static_cast<qint16>(holderMm(fold).height());
    placeDefaults(scratch, sheet, fold, fit);
}

}  // namespace

PageDocument leafletDocument(const PageContext& ctx, LeafletEditor& window)
{
    if (!window.style())
        throw std::runtime_error("there is no folded sheet to save");
    PageDocument document;
    document.layout = pageLayoutOf(ctx.page, window);
    document.layout.leafletStyle = window.state.leafletStyle;
    // The fold's pictures have no mask pictures, whatever a page before it had.
    for (PageLayout::Picture& picture : document.layout.pictures)
        picture.hasMask = false;
    for (PictureBox* box : window.pictureBoxes)
        document.pictures << box->visiblePart().copy();
    for (const TextItem* box : window.textBoxes)
        document.texts << box->toPlainText();
    for (const RichTextItem* box : window.richTextBoxes)
        document.richTexts << writeRtf(*box->document());
    // Only the card has a tile of its own (its edging); no kind of the fold has a border map.
    document.tileWithoutBorder = true;
    if (*window.style() == LeafletStyle::Card && window.borderTile)
        document.borderTile = window.borderTile->visiblePart().copy();
    return document;
}

LeafletHolderFit leafletHolderFor(LeafletStyle style, QSize screen)
{
    return fitLeafletHolder(style, screen, LeafletEditor::kHolderTop);
}

QRect leafletItemPlace(const QString& line, const LeafletHolderFit& fit)
{
    const float scale = fit.pageScale;
    const auto px = [scale](qint16 mm) { return wholePart(static_cast<float>(mm) * scale); };
    return QRect(px(getXmlAttrInt(line, u"x")), px(getXmlAttrInt(line, u"y")), px(getXmlAttrInt(line, u"width")),
                 px(getXmlAttrInt(line, u"height")));
}

void checkLeafletPackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                         CheckedDocument& document)
{
    auto checked = std::make_shared<CheckedLeaflet>();
    const LeafletLayout read = readLeafletLayout(layout);
    const std::optional<LeafletStyle> style = leafletStyleFromCode(read.style);
    if (!style)
        throw DocumentRefused(QStringLiteral("the leaflet style is unknown"));
    checked->style = *style;
    const LeafletStyleLayout& fold = leafletStyleLayout(*style);
    const LeafletHolderFit fit = leafletHolderFor(*style, QSize(ctx.program.screenWidthPx, ctx.program.screenHeightPx));
    if (!(fit.pageScale > 0) || fit.pageSlots.isEmpty())
        throw DocumentRefused(QStringLiteral("the folded sheet does not fit this screen"));
    const QSize holder = holderPx(fold, fit.pageScale);

    // The sheet built once as the open will build it: the fold's boxes, then
    // every item line through the editor's loaders.
    PageContext scratch(ctx.sys);
    OffscreenSheet sheet;
    startScratchSheet(ctx, scratch, sheet, fold, fit);
    try {
        for (const LeafletLayout::Item& item : read.items) {
            // The program writes only the fold's own items; any other would
            // become a box no page shows.
            if (item.index < 0 || item.index >= itemCount(fold, item.tag))
                throw DocumentRefused(QStringLiteral("the layout names a %1 the fold does not have (%2)")
                                          .arg(item.tag)
                                          .arg(item.index));
            if (item.tag != QStringLiteral("handle")) {
                const QRect place = leafletItemPlace(item.line, fit);
                if (!placeWithinHolder(place, holder))
                    throw DocumentRefused(
                        QStringLiteral("the layout puts a %1 where the sheet has no room (%2)").arg(item.tag).arg(item.index));
            }
            applyItem(scratch, sheet, item);
            if (item.tag == QStringLiteral("picbox") && scratch.page.hasMaskPicture[static_cast<std::size_t>(item.index)])
                throw DocumentRefused(QStringLiteral("the fold's pictures have no mask pictures"));
            if (item.tag == QStringLiteral("handle")) {
                if (!placeWithinHolder(sheet.handles[item.index]->geometry(), holder))
                    throw DocumentRefused(QStringLiteral("the layout puts a handle off the sheet (%1)").arg(item.index));
                if (!handleBoxesExist(scratch, sheet, item.index))
                    throw DocumentRefused(QStringLiteral("a handle names a box the fold does not have"));
            }
        }
    } catch (const DocumentRefused&) {
        throw;
    } catch (const std::exception& e) {
        throw DocumentRefused(QString::fromLocal8Bit(e.what()));
    }
    checked->items = read.items;

    // Every picture's size is known and bounded by its box before any is
    // decoded; the card's tile by its page.
    PictureBudget budget(QSize(static_cast<int>(std::ceil(fit.holder.width())),
                               static_cast<int>(std::ceil(fit.holder.height()))));
    QVector<QSize> sizes;
    for (int n = 0; n < sheet.pictureBoxes.size(); ++n) {
        const QString member = pictureMemberName(n);
        sizes << (reader.contains(member) ? declaredPicture(reader, member, sheet.pictureBoxes[n]->size(), budget)
                                          : QSize());
    }
    const QSize page = fit.pageSlots[0].size();
    const bool withTile = *style == LeafletStyle::Card && reader.contains(name(kBorderMember));
    const QSize tile = withTile ? declaredPicture(reader, name(kBorderMember), page, budget) : QSize();
    for (int n = 0; n < sheet.pictureBoxes.size(); ++n)
        document.pictures << (sizes[n].isValid()
                                  ? decodedPicture(reader, pictureMemberName(n), sizes[n], sheet.pictureBoxes[n]->size())
                                  : QImage());
    if (withTile)
        document.borderTile = decodedPicture(reader, name(kBorderMember), tile, page);
    for (int n = 0; n < sheet.textBoxes.size(); ++n) {
        const QString member = textMemberName(n);
        document.texts << (reader.contains(member) ? readTextMember(reader, member, sheet.textBoxes[n]->characterLimit())
                                                   : QString());
    }
    for (int n = 0; n < sheet.richTextBoxes.size(); ++n) {
        const QString member = richTextMemberName(n);
        document.richTexts << (reader.contains(member)
                                   ? readRichTextMember(reader, member, sheet.richTextBoxes[n]->characterLimit())
                                   : QByteArray());
    }
    document.kindData = std::move(checked);
}

QImage leafletCoverPicture(const PageContext& ctx, const CheckedDocument& document)
{
    const auto* checked = dynamic_cast<const CheckedLeaflet*>(document.kindData.get());
    if (!checked)
        return {};
    const LeafletStyle style = checked->style;
    const LeafletStyleLayout& fold = leafletStyleLayout(style);
    const LeafletHolderFit fit = leafletHolderFor(style, QSize(ctx.program.screenWidthPx, ctx.program.screenHeightPx));
    if (!(fit.pageScale > 0) || fit.pageSlots.isEmpty())
        return {};
    // The sheet built as the open builds it, filled, and its first page drawn
    // as the page store draws it.
    PageContext scratch(ctx.sys);
    OffscreenSheet sheet;
    startScratchSheet(ctx, scratch, sheet, fold, fit);
    try {
        for (const LeafletLayout::Item& item : checked->items)
            applyItem(scratch, sheet, item);
        fillPageItems(scratch, sheet, document);
    } catch (const std::exception&) {
        return {};
    }
    LeafletPageParts parts;
    if (const PictureBox* picture = itemAt(sheet.pictureBoxes, 0)) {
        parts.picture = picture->image();
        parts.pictureRect = picture->geometry();
    }
    auto text = [](const QTextEdit* box) { return box ? LeafletPageText{box, box->geometry()} : LeafletPageText{}; };
    switch (style) {
    case LeafletStyle::SmallLeaflet:
    case LeafletStyle::Card:
        parts.upperText = text(itemAt(sheet.textBoxes, 0));
        break;
    case LeafletStyle::Booklet:
        parts.upperText = text(itemAt(sheet.textBoxes, 0));
        parts.lowerText = text(itemAt(sheet.textBoxes, 4));
        break;
    case LeafletStyle::LargeLeaflet:
        parts.upperText = text(itemAt(sheet.richTextBoxes, 0));
        parts.lowerText = text(itemAt(sheet.richTextBoxes, 6));
        break;
    }
    const QSize slot = fit.pageSlots[0].size();
    QImage cover(slot, QImage::Format_RGB32);
    cover.fill(Qt::white);
    if (style == LeafletStyle::Card) {
        // The cover with its border of tiles, as the front view shows it.
        const float scale = fit.pageScale;
        BorderGeometry border;
        border.edgeWidth = wholePart(scale * 7.5f);
        border.edgeHeight = wholePart(scale * 6.5f);
        border.tileWidth = std::max(1, wholePart(scale * 15.0f));
        border.tileHeight = std::max(1, wholePart(scale * 15.0f));
        parts.borderEdge = QSize(border.edgeWidth, border.edgeHeight);
        parts.borderTile = QSize(border.tileWidth, border.tileHeight);
        if (!document.borderTile.isNull()) {
            parts.coverOnScreen = true;
            parts.coverSlot = stampBorderRing(slot, document.borderTile, border);
        }
    }
    drawLeafletPage(cover, style, 0, parts, fit.pageScale);
    return cover;
}

}  // namespace quilla

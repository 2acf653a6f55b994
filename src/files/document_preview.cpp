#include "files/document_preview.h"

#include "common/numbers.h"
#include "editor/editor_window.h"
#include "files/document_check.h"
#include "files/kind_files.h"
#include "files/package_archive.h"
#include "files/package_members.h"
#include "page_items/layout_loader.h"
#include "page_items/line_xml.h"
#include "page_items/page_item_model.h"
#include "page_items/page_widgets.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace quilla {

namespace {

// A picture member's bytes at most for its stated pixels (a 32-bit bitmap is
// 4 a pixel, a PNG of noise a little over its raw pixels), as the open
// bounds them, and the bytes its header is looked for in.
constexpr qint64 kPreviewBytesPerPixel = 5;
constexpr qint64 kPreviewMemberSlackBytes = qint64(64) << 10;
constexpr qint64 kPreviewHeadBytes = qint64(256) << 10;

// What the pictures of one preview may still cost, in pixels.
class PixelBudget {
public:
    // The picture the reader holds, or null when its stated size is unknown,
    // beyond the side limit or beyond what is left of the budget, or when it
    // cannot be read as stated.
    QImage read(QImageReader& reader)
    {
        const QSize stated = reader.size();
        if (!take(stated))
            return {};
        const QImage picture = reader.read();
        if (picture.isNull() || picture.width() > stated.width() || picture.height() > stated.height())
            return {};
        return picture;
    }

    QImage read(const QByteArray& bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return read(reader);
    }

    // The picture member of the package: its header is read first, and the
    // member is unpacked whole only when the size it states is within the
    // limits and its bytes within what that size takes; null otherwise.
    QImage read(PackageReader& package, const QString& member)
    {
        const qint64 bytes = package.sizes().value(member, -1);
        if (bytes < 0)
            return {};
        const std::optional<QByteArray> head = package.readStart(member, kPreviewHeadBytes);
        if (!head)
            return {};
        QBuffer buffer;
        buffer.setData(*head);
        buffer.open(QIODevice::ReadOnly);
        const QSize stated = QImageReader(&buffer).size();
        if (!stated.isValid() || stated.isEmpty()
            || bytes > qint64(stated.width()) * stated.height() * kPreviewBytesPerPixel + kPreviewMemberSlackBytes
            || !within(stated))
            return {};
        const std::optional<QByteArray> whole = package.read(member);
        return whole ? read(*whole) : QImage();
    }

private:
    bool within(QSize stated) const
    {
        return stated.isValid() && !stated.isEmpty() && stated.width() <= kPreviewPictureMaxSide
               && stated.height() <= kPreviewPictureMaxSide && qint64(stated.width()) * stated.height() <= left_;
    }
    bool take(QSize stated)
    {
        if (!within(stated))
            return false;
        left_ -= qint64(stated.width()) * stated.height();
        return true;
    }

    qint64 left_ = kPreviewPixelBudget;
};

// A page's size and where its pictures go, as its layout file gives them,
// in millimetres.
struct PageOutline {
    int widthMm = 0, heightMm = 0;
    struct Place {
        QRect mm;
        QString picture;  // the picture member drawn there
        QString mask;     // the mask member over it, or ""
    };
    std::vector<Place> places;
};

// The edge drawn round a page, so a blank page shows on a white panel.
const QColor kSheetEdge(160, 160, 160);

// The Anywhere page paints inside a margin of this many millimetres.
constexpr int kFreePageMarginMm = 10;

// Nothing when the file has no usable "layout" line first. A page without
// picture boxes that has the Anywhere page's picture shows it inside
// that page's margin.
std::optional<PageOutline> readPageOutline(const QByteArray& file, const PackageReader& members)
{
    PageOutline page;
    bool hasLayout = false;
    try {
        for (const QString& line : lineXmlLines(file)) {
            const QString tag = getXmlTag(line);
            if (tag == u"layout" && !hasLayout) {
                hasLayout = true;
                page.widthMm = getXmlAttrInt(line, u"width");
                page.heightMm = getXmlAttrInt(line, u"height");
            } else if (tag == u"picbox" && hasLayout) {
                const int index = itemIndexOf(line);
                if (index < 0 || index >= kMaxPictureBoxes)
                    continue;
                const QRect mm(getXmlAttrInt(line, u"x"), getXmlAttrInt(line, u"y"), getXmlAttrInt(line, u"width"),
                               getXmlAttrInt(line, u"height"));
                const bool masked = getXmlAttr(line, u"hasmaskpic") == u"t";
                if (mm.width() > 0 && mm.height() > 0)
                    page.places.push_back({mm, pictureMemberName(index), masked ? maskCopyMemberName(index) : QString()});
            }
        }
    } catch (const LineXmlError&) {
        return std::nullopt;
    }
    if (!hasLayout || page.widthMm < kMinPageSideMm || page.widthMm > kMaxPageSideMm
        || page.heightMm < kMinPageSideMm || page.heightMm > kMaxPageSideMm)
        return std::nullopt;
    const QString freePicture = QString::fromLatin1(kFreePagePictureMember);
    if (page.places.empty() && members.contains(freePicture)) {
        const QRect inside(0, 0, page.widthMm, page.heightMm);
        const int m = kFreePageMarginMm;
        page.places.push_back({inside.adjusted(m, m, -m, -m), freePicture, QString()});
    }
    return page;
}

// The mask's see-through pixels made clear, so what is below shows.
QImage maskLayer(const QImage& mask)
{
    QImage layer = mask.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = MaskOverlay::kSeeThrough.rgb();
    for (int y = 0; y < layer.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x)
            if ((row[x] | 0xFF000000u) == key)
                row[x] = 0;
    }
    return layer;
}

// The page's sheet fitted into box: as wide as the box when the page is
// wider than the box's proportions, otherwise as high, the other side in
// proportion.
QSize sheetSize(const PageOutline& page, QSize box)
{
    if (double(page.widthMm) / page.heightMm > double(box.width()) / box.height())
        return {box.width(), std::max(1, nearestInt(double(page.heightMm) * box.width() / page.widthMm))};
    return {std::max(1, nearestInt(double(page.widthMm) * box.height() / page.heightMm)), box.height()};
}

// The page fitted into box: white, a grey edge, the pictures in their places.
QImage drawPage(const PageOutline& page, PackageReader& members, QSize box)
{
    const QSize size = sheetSize(page, box);
    const double sx = double(size.width()) / page.widthMm, sy = double(size.height()) / page.heightMm;
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    PixelBudget budget;
    for (const PageOutline::Place& place : page.places) {
        const QRect where(QPoint(nearestInt(place.mm.left() * sx), nearestInt(place.mm.top() * sy)),
                          QPoint(nearestInt((place.mm.left() + place.mm.width()) * sx) - 1,
                                 nearestInt((place.mm.top() + place.mm.height()) * sy) - 1));
        if (where.isEmpty())
            continue;
        // Each picture is brought down to its place first, smoothly.
        const auto fitted = [&where](const QImage& image) {
            return image.scaled(where.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        if (members.contains(place.picture)) {
            const QImage image = budget.read(members, place.picture);
            if (!image.isNull())
                painter.drawImage(where.topLeft(), fitted(image));
        }
        if (!place.mask.isEmpty() && members.contains(place.mask)) {
            // Nearest pixels, so the see-through colour stays exact.
            const QImage image = budget.read(members, place.mask);
            if (!image.isNull())
                painter.drawImage(where.topLeft(), maskLayer(image.scaled(where.size())));
        }
    }
    painter.setPen(kSheetEdge);
    painter.drawRect(sheet.rect().adjusted(0, 0, -1, -1));
    return sheet;
}

// The order in which a picture member stands for a document without a page
// layout file: the page's pictures by number, the free page's picture, then
// the cells' pictures by row and column.
std::optional<std::tuple<int, int, int>> pictureRank(const QString& lowerName)
{
    static const QRegularExpression numbered(QStringLiteral("^pic(\\d{1,4})\\.bmp$"));
    static const QRegularExpression cell(QStringLiteral("^picr(\\d{1,4})c(\\d{1,4})\\.bmp$"));
    if (const auto m = numbered.match(lowerName); m.hasMatch())
        return std::tuple{0, m.captured(1).toInt(), 0};
    if (lowerName == QLatin1String(kFreePagePictureMember))
        return std::tuple{1, 0, 0};
    if (const auto m = cell.match(lowerName); m.hasMatch())
        return std::tuple{2, m.captured(1).toInt(), m.captured(2).toInt()};
    return std::nullopt;
}

QImage firstPicture(PackageReader& members)
{
    std::optional<std::tuple<int, int, int>> best;
    QString bestName;
    for (auto it = members.sizes().begin(); it != members.sizes().end(); ++it) {
        const auto rank = pictureRank(it.key());
        if (rank && (!best || *rank < *best)) {
            best = rank;
            bestName = it.key();
        }
    }
    return best ? PixelBudget().read(members, bestName) : QImage();
}

}  // namespace

QImage documentPreviewPicture(const QString& path, QSize box)
{
    PackageReader package;
    if (!package.open(path)) {
        // Not a package: the file may be a picture itself.
        QImageReader reader(path);
        return PixelBudget().read(reader);
    }
    // Only the layout and the pictures the preview draws are unpacked, each
    // within the open's limits: the layout by its declared size, a picture
    // by the size its header states, before anything of it is decoded.
    const QString layout = QString::fromLatin1(kLayoutMember);
    if (package.contains(layout) && package.sizes().value(layout) <= kMaxLayoutMemberBytes)
        if (const std::optional<QByteArray> bytes = package.read(layout))
            if (const auto page = readPageOutline(*bytes, package))
                return drawPage(*page, package, box);
    return firstPicture(package);
}

QImage documentPreviewPicture(const QString& path, QSize box, const PageContext& ctx, const KindFilesDirectory& kinds)
{
    // The kind is read first, so only a kind with its own picture pays for the check.
    std::optional<int> kind;
    try {
        PackageReader package;
        const QString info = QString::fromLatin1(kFileInfoMember);
        if (package.open(path) && package.contains(info))
            kind = fileInfoKind(readMember(package, info, kMaxFileInfoBytes));
    } catch (const std::exception&) {
        kind.reset();
    }
    if (kind && isDocumentKind(*kind) && kinds.filesOf(static_cast<DocumentKind>(*kind)).drawsOwnPreview(static_cast<DocumentKind>(*kind))) {
        const CheckedDocument checked = checkDocumentPackage(
            ctx, kinds, path, PageChrome{EditorWindow::kToolsPanelWidth, EditorWindow::kToolbarHeight});
        if (checked && checked.kind == *kind) {
            const QImage own = kinds.filesOf(static_cast<DocumentKind>(*kind)).previewPicture(ctx, checked, box);
            if (!own.isNull())
                return own;
        }
    }
    return documentPreviewPicture(path, box);
}

}  // namespace quilla

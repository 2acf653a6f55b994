/*
 * Makes the members a banner is saved as and, on opening, reads them back into a CheckedBanner.
 * Both ways the banner's mode decides whether a border tile takes part, so the layout comes first:
 * it is written before the tile is looked at, and read before the tile is asked for.
 */
#include "kinds/banner/banner_package.h"

#include "files/package_members.h"
#include "files/page_document.h"
#include "files/page_layout_file.h"
#include "kinds/banner/banner_layout_file.h"

#include <memory>
#include <stdexcept>

namespace quilla {

namespace {

QString name(const char* member) { return QString::fromLatin1(member); }

const QSize kTile(BannerDocument::kTileSide, BannerDocument::kTileSide);

}  // namespace

QList<PackageMember> bannerDocumentMembers(const BannerDocument& banner)
{
    // Written first: it refuses a banner that cannot be saved.
    const QByteArray layout = writeBannerLayout(banner);
    QList<PackageMember> members;
    if (banner.mode == BannerDocument::kBordered) {
        if (banner.tile.isNull())
            throw std::runtime_error("the bordered banner has no border tile");
        members.push_back({name(kBorderMember), bitmapBytes(banner.tile)});
    }
    members.push_back({name(kLayoutMember), layout});
    return members;
}

void checkBannerPackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                        CheckedDocument& document)
{
    Q_UNUSED(ctx);
    auto checked = std::make_shared<CheckedBanner>();
    try {
        checked->banner = readBannerLayout(layout);
    } catch (const LayoutFileError& e) {
        // The message was made UTF-8 by toStdString, so fromUtf8 gives the same text back. A bad
        // layout thus reaches the caller as the same type of error as a missing tile.
        throw DocumentRefused(QString::fromUtf8(e.what()));
    }
    if (checked->banner.mode == BannerDocument::kBordered) {
        const QString member = name(kBorderMember);
        if (!reader.contains(member))
            throw DocumentRefused(QStringLiteral("the bordered banner has no border tile (\"%1\")").arg(member));
        PictureBudget budget(kTile);
        const QSize declared = declaredPicture(reader, member, kTile, budget);
        checked->banner.tile = decodedPicture(reader, member, declared, kTile);
    }
    // Set last, so a package refused above leaves kindData as it was.
    document.kindData = std::move(checked);
}

}  // namespace quilla

// The display banner's document package: the bordered banner's tile as a
// bitmap member, then the layout file with the mode, the font, the colours
// and the text; and the open's check of such a package.
#pragma once

#include "files/document_check.h"
#include "files/package_archive.h"
#include "kinds/banner/banner_document.h"

#include <QByteArray>
#include <QList>

namespace quilla {

struct PageContext;

// What the check takes from a banner's package: the banner with, when it is
// bordered, its tile (never null then; null for a lettering banner).
struct CheckedBanner : KindPackageData {
    BannerDocument banner;
};

// The members of a banner: "border.bmp" from the tile when it is bordered,
// then "layout.xml". Throws (LayoutFileError for the layout, std::runtime_error
// for a bordered banner without a tile) before any member is made when the
// banner cannot be written.
QList<PackageMember> bannerDocumentMembers(const BannerDocument& banner);

// Reads the layout and, for a bordered banner, its tile "border.bmp" (at
// most kPictureSideFactor times the tile's side and kPictureSlackPx more
// each way) into document as a CheckedBanner; a lettering banner's package
// is not asked for a tile. Throws DocumentRefused to refuse the file: a
// layout the banner's reader refuses, a bordered banner without its tile or
// with one too large or unreadable.
void checkBannerPackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                        CheckedDocument& document);

}  // namespace quilla

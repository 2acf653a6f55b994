/*
 * Finds the object that handles a document kind, and offers the same objects to the save and open
 * flows through a narrower interface. Both ways in end at one table indexed by the kind's number,
 * so they cannot disagree. A separate helper scales previews.
 */
#include "kinds/document_kind_family.h"

#include "kinds/anywhere/anywhere_family.h"
#include "kinds/banner/banner_family.h"
#include "kinds/circle/circle_family.h"
#include "kinds/comic_strip/comic_strip_family.h"
#include "kinds/general_page/general_page_family.h"
#include "kinds/leaflet/leaflet_family.h"
#include "kinds/my_layout/my_layout_family.h"
#include "kinds/postcard/postcard_family.h"
#include "kinds/table/table_family.h"

#include <array>

namespace quilla {

// The objects are built on the first call and stay until the program ends, so callers may keep the
// reference. Several kinds share one object, so the family's methods are passed the kind again.
const DocumentKindFamily& documentKindFamily(DocumentKind kind)
{
    static const GeneralPageFamily generalPage;
    static const CircleFamily circle;
    static const TableFamily table;
    static const PostcardFamily postcard;
    static const FoldedFamily folded;
    static const ComicStripFamily comicStrip;
    static const AnywhereFamily anywhere;
    static const BannerFamily banner;
    static const MyLayoutFamily myLayout;
    // In the order of the kind table.
    static const std::array<const DocumentKindFamily*, kDocumentKindCount> families = {
        &generalPage,  // Simple
        &circle,       // Circle
        &table,        // Table
        &generalPage,  // Shapes
        &postcard,     // Postcard
        &folded,       // Booklet
        &comicStrip,   // Comic strip
        &folded,       // Card
        &generalPage,  // Multi
        &generalPage,  // Layouts
        &generalPage,  // News
        &anywhere,     // Anywhere
        &generalPage,  // Certificate
        &generalPage,  // Sign
        &banner,       // Display
        &folded,       // Leaflet
        &generalPage,  // Borders
        &myLayout,     // My layout
        &generalPage,  // Posters
    };
    // A kind past the end of the table makes at() throw std::out_of_range instead of reading
    // beyond it.
    return *families.at(static_cast<std::size_t>(kind));
}

const KindFilesDirectory& kindFilesDirectory()
{
    class Families : public KindFilesDirectory {
    public:
        const DocumentKindFiles& filesOf(DocumentKind kind) const override { return documentKindFamily(kind); }
    };
    static const Families families;
    return families;
}

// An 800 by 600 picture in a 200 by 200 box becomes 200 by 150. Smaller pictures are enlarged to
// the box, and an empty box returns the picture unscaled.
QImage fittedPreview(const QImage& picture, QSize box)
{
    if (picture.isNull() || box.isEmpty())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace quilla

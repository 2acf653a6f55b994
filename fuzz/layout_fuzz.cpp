// Templates and layout files: the layout loader builds a real page of items
// from the bytes (on an offscreen window), the page's border is stamped as
// the template asks, and the thumbnail drawer draws them. Mask pictures and a
// border map sit beside the file, so the lines that name them are followed too.
#include "fuzz_support.h"

#include "page_items/layout_loader.h"
#include "page_items/page_context.h"
#include "page_items/page_items.h"
#include "page_items/template_thumbnail.h"
#include "painting/page_border.h"
#include "shell/document_kind.h"

#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <memory>

using namespace quilla;

namespace {

class FuzzPage : public PageItems {
public:
    explicit FuzzPage(QWidget& host) : PageItems(EditorType::General)
    {
        paperShadow = new QWidget(&host);
        paper = new PaperSheet(&host);
    }
};

QString templatePath;

void writePictures(const QString& folder)
{
    // A mask: see-through on the left half, white on the right.
    QImage mask(40, 30, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter(&mask).fillRect(0, 0, 20, 30, MaskOverlay::kSeeThrough);
    for (int i = 0; i < 4; ++i)
        mask.save(folder + QStringLiteral("/t%1.png").arg(i));
    // A border map: black dots round the edge.
    QImage map(20, 28, QImage::Format_RGB32);
    map.fill(Qt::white);
    for (int x = 0; x < map.width(); x += 3) {
        map.setPixel(x, 0, 0xFF000000u);
        map.setPixel(x, map.height() - 1, 0xFF000000u);
    }
    map.save(folder + QStringLiteral("/tmap.bmp"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startQt(true);
    writePictures(fuzz::scratchFolder());
    templatePath = fuzz::scratchFolder() + QStringLiteral("/t.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeBytes(templatePath, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    fuzz::FuzzSystem system;
    system.program = fuzz::scratchFolder();
    system.temp = fuzz::scratchFolder();
    PageContext ctx(system);
    ctx.program.documentKind = kindLayouts;
    ctx.program.screenWidthPx = 1024;
    ctx.program.screenHeightPx = 768;
    {
        QWidget host;
        host.resize(1024, 768);
        host.show();
        FuzzPage page(host);
        if (loadLayout(ctx, page, templatePath)) {
            const PageItemModel& p = ctx.page;
            QImage tile(160, 160, QImage::Format_RGB32);
            tile.fill(Qt::red);
            const BorderGeometry border{p.borderEdgeWidth, p.borderEdgeHeight, p.borderTileWidth, p.borderTileHeight};
            if (p.borderMode == 1)
                stampBorderRing(page.paper->size(), tile, border);
            else if (p.borderMode == 2)
                stampMappedBorder(page.paper->size(), tile, page.borderShapeMap, border);
        }
    }
    renderTemplateThumbnail(templatePath);
    return 0;
}

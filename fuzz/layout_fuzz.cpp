// Templates and layout files: the layout loader builds a real page of items
// from the bytes (on an offscreen window), and the thumbnail drawer draws them.
// Mask pictures and a border map sit beside the file, so the lines that name
// them are followed too.
#include "fuzz_support.h"

#include "page_items/layout_loader.h"
#include "page_items/page_context.h"
#include "page_items/page_items.h"
#include "page_items/template_thumbnail.h"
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
        paper = new QWidget(&host);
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
        loadLayout(ctx, page, templatePath);
    }
    renderTemplateThumbnail(templatePath);
    return 0;
}

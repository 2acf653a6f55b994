#include "kinds/comic_strip/comic_package.h"

#include "files/package_members.h"
#include "files/page_document.h"
#include "kinds/comic_strip/comic_layout_file.h"
#include "page_items/layout_loader.h"
#include "page_items/page_context.h"
#include "page_items/page_items.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"

#include <QVector>
#include <QWidget>
#include <memory>

namespace quilla {

namespace {

// The page nobody sees on which the check builds the strip's panels once,
// as the editor's set-up will build them.
class OffscreenStrip : public PageItems {
public:
    OffscreenStrip() : PageItems(EditorType::ComicStrip)
    {
        paperShadow = new QWidget(&host_);
        paper = new PaperSheet(&host_);
    }

private:
    QWidget host_;  // never shown
};

// Whatever makes the set-up's panels fail refuses the file here, before
// anything on screen changes.
void buildPanelsOffscreen(const PageContext& ctx, const QByteArray& layout, QSize pageMm, float pageScale)
{
    PageContext scratch(ctx.sys);
    scratch.program = ctx.program;
    scratch.program.documentKind = static_cast<qint16>(kindComicStrip);
    scratch.page.layoutWidthMm = static_cast<qint16>(pageMm.width());
    scratch.page.layoutHeightMm = static_cast<qint16>(pageMm.height());
    scratch.page.pageScale = pageScale;
    OffscreenStrip strip;
    try {
        loadComicPanels(scratch, strip, layout);
    } catch (const std::exception& e) {
        throw DocumentRefused(QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace

QList<PackageMember> comicMembers(const ComicDocument& comic, QChar decimalPoint)
{
    // Written first: it refuses a strip that cannot be saved.
    const QByteArray layout = writeComicLayout(comic, decimalPoint);
    QList<PackageMember> members;
    for (int n = 0; n < comic.panels.size(); ++n) {
        const QImage picture = comic.pictures.value(n);
        if (!picture.isNull())
            members.push_back({pictureMemberName(n), bitmapBytes(picture)});
    }
    members.push_back({QString::fromLatin1(kLayoutMember), layout});
    return members;
}

PaperFit comicPaperOnScreen(int screenWidthPx, int screenHeightPx, QSize pageMm)
{
    const QRectF screen(0, 0, screenWidthPx, screenHeightPx);
    PaperFit fit = computePaperFit(kindComicStrip, screenWidthPx, screenHeightPx, pageMm.width(), pageMm.height(), screen);
    if (!fit.fitted) {
        fit.paper = screen;
        fit.pageScale = pageMm.width() > 0 ? static_cast<float>(static_cast<double>(screenWidthPx) / pageMm.width()) : 0.0f;
    }
    return fit;
}

void checkComicPackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                       CheckedDocument& document)
{
    const int screenWidth = ctx.program.screenWidthPx;
    const QSize pageMm = comicLayoutPageMm(layout);
    const PaperFit fit = comicPaperOnScreen(screenWidth, ctx.program.screenHeightPx, pageMm);
    auto checked = std::make_shared<CheckedComic>();
    ComicDocument& comic = checked->comic;
    // Panels come at the scale the editor's page takes on this screen;
    // bubbles stay in the pixels they were saved in.
    comic = readComicLayout(layout, fit.pageScale, comicNewBubbleSize(screenWidth));
    checked->layout = layout;
    buildPanelsOffscreen(ctx, layout, pageMm, fit.pageScale);

    for (int i = 0; i < comic.bubbles.size(); ++i)
        if (comic.bubbles[i].text.size() > kMaxBubbleTextLength)
            throw DocumentRefused(QStringLiteral("Bubble %1 holds more than %2 characters").arg(i + 1).arg(kMaxBubbleTextLength));

    // Every picture's size is known and bounded before any is decoded.
    const int panels = static_cast<int>(comic.panels.size());
    PictureBudget budget(fit.paper.size().toSize());
    QVector<QSize> declared(panels);
    for (int n = 0; n < panels; ++n) {
        const QString member = pictureMemberName(n);
        if (reader.contains(member))
            declared[n] = declaredPicture(reader, member, comic.panels[n].size(), budget);
    }
    for (int n = 0; n < panels; ++n)
        if (declared[n].isValid())
            comic.pictures[n] = decodedPicture(reader, pictureMemberName(n), declared[n], comic.panels[n].size());
    document.kindData = std::move(checked);
}

}  // namespace quilla

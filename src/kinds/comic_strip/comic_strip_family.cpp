/*
 * Links the comic strip to the common flows for setting up, printing, saving and opening by
 * finding or showing its editor window and handing the work to that window or to the package
 * helpers. The family keeps no state of its own, as the strip lives in the editor. Opening needs a
 * document whose kindData already holds a CheckedComic, and it builds the page first, then the
 * bubbles, then the pictures.
 */
#include "kinds/comic_strip/comic_strip_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "files/document_check.h"
#include "files/page_layout_file.h"
#include "kinds/comic_strip/comic_package.h"
#include "kinds/comic_strip/comic_print.h"
#include "kinds/comic_strip/comic_strip_editor.h"
#include "page_items/page_widgets.h"

#include <stdexcept>

namespace quilla {

// The cast is not checked at run time, so the window registered under this type must be a
// ComicStripEditor. Null passes through it, which is why the callers test the result.
ComicStripEditor* ComicStripFamily::comicEditor(EditorContext& ctx)
{
    return static_cast<ComicStripEditor*>(ctx.editors->find(EditorType::ComicStrip));
}

void ComicStripFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    static_cast<ComicStripEditor&>(ctx.editors->show(EditorType::ComicStrip)).startFromLayout(ctx.program.chosenLayoutPath);
}

bool ComicStripFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    ComicStripEditor* comic = comicEditor(ctx);
    return comic && printComicPage(ctx, comic->printPicture(), ctx.page.pageScale, surface);
}

QList<PackageMember> ComicStripFamily::documentMembers(EditorContext& ctx, DocumentKind) const
{
    ComicStripEditor* comic = comicEditor(ctx);
    if (!comic)
        throw std::runtime_error("there is no comic strip to save");
    return comicMembers(comic->document(), localDecimalPoint());
}

void ComicStripFamily::checkPackage(const PageContext& ctx, PageChrome, DocumentKind, PackageReader& reader,
                                    const QByteArray& layout, CheckedDocument& document) const
{
    checkComicPackage(ctx, reader, layout, document);
}

void ComicStripFamily::open(EditorContext& ctx, const CheckedDocument& document) const
{
    // Missing kindData, or that of another kind, gives null and throws before the window is shown
    // or changed.
    const auto* checked = dynamic_cast<const CheckedComic*>(document.kindData.get());
    if (!checked)
        throw std::runtime_error("the comic strip was not checked");
    auto& comic = static_cast<ComicStripEditor&>(ctx.editors->show(EditorType::ComicStrip));
    if (!comic.startFromLayoutBytes(checked->layout))
        throw std::runtime_error("the comic strip's layout does not load");
    comic.addBubblesFrom(checked->comic);
    ctx.files.isLoadingFile = true;
    // Pictures and boxes pair up by position, stopping at the shorter list: with four boxes and
    // three pictures, the fourth box is given none.
    for (int i = 0; i < comic.pictureBoxes.size() && i < checked->comic.pictures.size(); ++i)
        loadPictureFit(*comic.pictureBoxes[i], checked->comic.pictures[i]);
    ctx.files.isLoadingFile = false;
}

QImage ComicStripFamily::pagePicture(EditorContext& ctx, DocumentKind) const
{
    ComicStripEditor* comic = comicEditor(ctx);
    return comic ? comic->pagePicture() : QImage();
}

}  // namespace quilla

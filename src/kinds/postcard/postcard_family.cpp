/*
 * Connects the program's set-up, print, save and open requests to the postcard's editor window.
 * Saving gathers the card's layout, both paintings and its texts into package members. Opening
 * takes two steps: checkPackage leaves a CheckedPostcard in the document, then open builds a new
 * card and fills it from that. The check has to come first, since open reads nothing from the
 * package itself.
 */
#include "kinds/postcard/postcard_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "files/page_layout_file.h"
#include "kinds/postcard/postcard_editor.h"
#include "kinds/postcard/postcard_package.h"
#include "kinds/postcard/postcard_print.h"
#include "page_items/page_widgets.h"

#include <stdexcept>

namespace quilla {

PostcardEditor* PostcardFamily::postcardEditor(EditorContext& ctx)
{
    // A null from find stays null through the cast, so callers test the result before using the
    // card.
    return static_cast<PostcardEditor*>(ctx.editors->find(EditorType::Postcard));
}

void PostcardFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    static_cast<PostcardEditor&>(ctx.editors->show(EditorType::Postcard)).newPostcard();
}

bool PostcardFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    PostcardEditor* card = postcardEditor(ctx);
    return card && printPostcard(ctx, card->faces(), surface);
}

QList<PackageMember> PostcardFamily::documentMembers(EditorContext& ctx, DocumentKind) const
{
    PostcardEditor* card = postcardEditor(ctx);
    if (!card || !card->stampBox() || !card->pictureSideBox())
        throw std::runtime_error("there is no postcard to save");
    const PostcardFaces faces = card->faces();
    QVector<QString> texts;
    for (const TextItem* text : card->textBoxes)
        texts.push_back(text->toPlainText());
    return pageDocumentMembers(postcardDocument(pageLayoutOf(ctx.page, *card), faces.stampPicture, faces.picturePicture, texts),
                               localDecimalPoint());
}

void PostcardFamily::checkPackage(const PageContext& ctx, PageChrome, DocumentKind, PackageReader& reader,
                                  const QByteArray& layout, CheckedDocument& document) const
{
    checkPostcardPackage(ctx, reader, layout, document);
}

void PostcardFamily::open(EditorContext& ctx, const CheckedDocument& document) const
{
    // The cast gives null both for absent data and for another kind's data, so either is refused
    // before newPostcard replaces the card on screen.
    const auto* checked = dynamic_cast<const CheckedPostcard*>(document.kindData.get());
    if (!checked)
        throw std::runtime_error("the postcard was not checked");
    auto& card = static_cast<PostcardEditor&>(ctx.editors->show(EditorType::Postcard));
    if (!card.newPostcard())
        throw std::runtime_error("the postcard's template cannot be read");
    ctx.files.isLoadingFile = true;
    loadPictureFit(*card.stampBox(), checked->stamp);
    loadPictureFit(*card.pictureSideBox(), checked->picture);
    // Text i goes to line i, the message first and then the address lines; an index without a line
    // is skipped.
    for (int i = 0; i < checked->texts.size(); ++i)
        if (TextItem* text = card.line(i))
            text->setPlainText(checked->texts[i]);
    card.applyTextStyles(checked->styles);
    ctx.files.isLoadingFile = false;
}

}  // namespace quilla

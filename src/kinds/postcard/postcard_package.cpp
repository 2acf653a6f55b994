#include "kinds/postcard/postcard_package.h"

#include "files/package_members.h"
#include "kinds/kind_set_up.h"
#include "kinds/postcard/postcard_editor.h"
#include "page_items/page_context.h"
#include "page_items/text_limit.h"

#include <QFileInfo>
#include <memory>

namespace quilla {

PageDocument postcardDocument(const PageLayout& layout, const QImage& stamp, const QImage& picture,
                              const QVector<QString>& texts)
{
    PageDocument document;
    document.layout = layout;
    document.pictures = {stamp, picture};
    document.texts = texts;
    // Six text members whatever the card holds.
    document.leastTextMembers = PostcardEditor::kTextLines;
    return document;
}

void checkPostcardPackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                          CheckedDocument& document)
{
    // The card's own files, which its set-up reads after the work in hand
    // is gone: a program without them refuses the file first.
    for (const char* file : {PostcardEditor::kTemplatePath, PostcardEditor::kStampPath})
        if (!QFileInfo(layoutsFolder(ctx, QString::fromLatin1(file))).isReadable())
            throw DocumentRefused(QStringLiteral("the postcard's template cannot be read"));
    auto checked = std::make_shared<CheckedPostcard>();
    checked->styles = readPostcardLayout(layout);
    // Everything on the card lies within it: the card bounds every painting.
    const QSize card = PostcardEditor::cardFor(ctx.program.screenWidthPx, ctx.program.screenHeightPx).card.size().toSize();
    for (int i = 0; i < PostcardEditor::kTextLines; ++i) {
        const QString member = textMemberName(i);
        checked->texts.push_back(reader.contains(member) ? readTextMember(reader, member, kMaxBoxTextCharacters)
                                                         : QString());
    }
    PictureBudget budget(card);
    QSize declared[2];
    for (int i = 0; i < 2; ++i)
        if (reader.contains(pictureMemberName(i)))
            declared[i] = declaredPicture(reader, pictureMemberName(i), card, budget);
    if (declared[0].isValid())
        checked->stamp = decodedPicture(reader, pictureMemberName(0), declared[0], card);
    if (declared[1].isValid())
        checked->picture = decodedPicture(reader, pictureMemberName(1), declared[1], card);
    document.kindData = std::move(checked);
}

}  // namespace quilla

/*
 * Turns a page document into the ordered list of package members, and passes saving, checking and
 * opening on to the files object of the document's kind. Nothing here touches the package on disk
 * while members are gathered; they are only returned as a list. Failures while gathering are
 * thrown, whereas openCheckedDocument turns them into false and a message.
 */
#include "files/page_document.h"

#include "common/text_files.h"
#include "editor/editor_window.h"
#include "files/kind_files.h"
#include "files/package_members.h"
#include "files/page_layout_file.h"
#include "shell/draw_helpers.h"

#include <algorithm>
#include <stdexcept>

namespace quilla {

namespace {

QString name(const char* member) { return QString::fromLatin1(member); }

}  // namespace

QString storedLineBreaks(QString text)
{
    // CR LF must shrink first, or its CR would count as a second break: "a\r\nb\rc" becomes
    // "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

QList<PackageMember> pageDocumentMembers(const PageDocument& document, QChar decimalPoint)
{
    const PageLayout& layout = document.layout;
    // Picture and rich text members are numbered by position, so their counts must equal the
    // layout's; texts are not held to this.
    if (document.pictures.size() != layout.pictures.size() || document.richTexts.size() != layout.richTexts.size())
        throw std::runtime_error("the page's items and its layout differ");
    const QByteArray layoutFile = writePageLayout(layout, decimalPoint);
    QList<PackageMember> members;
    for (int n = 0; n < document.pictures.size(); ++n)
        members.push_back({pictureMemberName(n), bitmapBytes(document.pictures[n])});
    // With leastTextMembers 3 and one text, text0 to text2 are written; value(n) gives an empty
    // string past the end, so the last two hold only CR LF.
    const int texts = std::max(document.leastTextMembers, static_cast<int>(document.texts.size()));
    for (int n = 0; n < texts; ++n)
        members.push_back({textMemberName(n), textMemberBytes(storedLineBreaks(document.texts.value(n)))});
    for (int n = 0; n < document.richTexts.size(); ++n)
        members.push_back({richTextMemberName(n), document.richTexts[n]});
    const bool pageBorder = layout.borderMode == 1 || layout.borderMode == 2;
    // The tile is written for border modes 1 and 2, or in any mode when tileWithoutBorder is set;
    // the map needs mode 2 with that flag off.
    if ((pageBorder || document.tileWithoutBorder) && !document.borderTile.isNull())
        members.push_back({name(kBorderMember), bitmapBytes(document.borderTile)});
    if (layout.borderMode == 2 && !document.tileWithoutBorder)
        members.push_back({name(kLayoutMapMember), bitmapBytes(document.borderMap)});
    // The map's key is the number in the member name, so these numbers may have gaps.
    for (auto it = document.maskFiles.begin(); it != document.maskFiles.end(); ++it)
        members.push_back({maskCopyMemberName(it.key()), it.value()});
    members.push_back({name(kLayoutMember), layoutFile});
    return members;
}

QByteArray bitmapBytes(const QImage& picture)
{
    // RGB32 has no alpha channel, so every picture is stored opaque.
    const QByteArray bytes = bitmapFileBytes(picture.convertToFormat(QImage::Format_RGB32));
    if (bytes.isEmpty())
        throw std::runtime_error("a picture could not be written");
    return bytes;
}

QList<PackageMember> currentDocumentMembers(FilesContext& ctx)
{
    const auto kind = static_cast<DocumentKind>(ctx.program.documentKind);
    QList<PackageMember> members = ctx.filesOf(kind).documentMembers(ctx, kind);
    // The kind written here is the same value that chose the files object above, so the
    // information member agrees with the members it goes with.
    members.push_back({name(kFileInfoMember), fileInfoBytes(kind)});
    return members;
}

CheckedDocument checkDocumentFile(FilesContext& ctx, const QString& path)
{
    return checkDocumentPackage(ctx, *ctx.kindFiles, path,
                                PageChrome{EditorWindow::kToolsPanelWidth, EditorWindow::kToolbarHeight});
}

bool openCheckedDocument(FilesContext& ctx, const CheckedDocument& document, QString* problem)
{
    try {
        ctx.filesOf(static_cast<DocumentKind>(document.kind)).open(ctx, document);
        // Cleared on success and in the handler alike, so a failed open does not leave the program
        // in its loading state.
        ctx.files.isLoadingFile = false;
        return true;
    } catch (const std::exception& e) {
        ctx.files.isLoadingFile = false;
        if (problem)
            *problem = QString::fromLocal8Bit(e.what());
        return false;
    }
}

}  // namespace quilla

#include "files/document_check.h"

#include "files/kind_files.h"

#include "common/text_files.h"
#include "files/package_archive.h"
#include "files/package_members.h"
#include "page_items/layout_loader.h"
#include "page_items/line_xml.h"
#include "page_items/page_context.h"
#include "page_items/page_fit.h"
#include "page_items/page_items.h"
#include "page_items/page_widgets.h"
#include "page_items/rtf.h"
#include "page_items/text_fitting.h"
#include "page_items/text_limit.h"
#include "painting/page_border.h"
#include "shell/document_kind.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <cmath>
#include <stdexcept>

namespace quilla {

namespace {

QString name(const char* member) { return QString::fromLatin1(member); }

// Room for one picture's header, palette and compression beside its pixels.
constexpr qint64 kPictureMemberSlackBytes = qint64(64) << 10;
// A picture member's bytes per pixel at most (a 32-bit bitmap is 4, a PNG
// of noise a little over its raw pixels).
constexpr qint64 kPictureMemberBytesPerPixel = 5;
// A rich-text member's bytes beside kMaxRtfPerCharacter a character: its
// font and colour tables.
constexpr qint64 kRtfSlackBytes = qint64(64) << 10;
// A rich text's paragraphs beside one a character: the writer's last one and
// those of bullets and tables.
constexpr qint64 kRtfSlackParagraphs = 16;
// A picture member's header is read from this many bytes at its start.
constexpr qint64 kPictureHeadBytes = qint64(256) << 10;

qint64 pixelBytes(QSize size) { return qint64(std::max(0, size.width())) * std::max(0, size.height()) * 4; }

// The largest picture that may stand for a place of size room.
QSize allowedPicture(QSize room)
{
    return QSize(std::max(1, room.width()) * kPictureSideFactor + kPictureSlackPx,
                 std::max(1, room.height()) * kPictureSideFactor + kPictureSlackPx);
}

}  // namespace

PictureBudget::PictureBudget(QSize page) : all_(decodedPictureAllowance(page)), left_(all_) {}

void PictureBudget::take(const QString& member, QSize size)
{
    const qint64 bytes = pixelBytes(size);
    if (bytes > left_)
        throw DocumentRefused(QStringLiteral("the pictures of the work are too large together (at \"%1\", more than %2 MB)")
                                  .arg(member)
                                  .arg(all_ >> 20));
    left_ -= bytes;
}

QByteArray readMember(PackageReader& reader, const QString& member, qint64 maxBytes)
{
    const qint64 size = reader.sizes().value(member);
    if (size > maxBytes)
        throw DocumentRefused(QStringLiteral("\"%1\" is larger than its place in the work allows (%2 bytes, at most %3)")
                          .arg(member)
                          .arg(size)
                          .arg(maxBytes));
    std::optional<QByteArray> bytes = reader.read(member);
    if (!bytes)
        throw DocumentRefused(reader.problem());
    return *std::move(bytes);
}

namespace {

// The largest picture that may stand for a place of size room, and the most
// bytes its member may take.
struct PicturePlace {
    QSize allowed;
    qint64 maxBytes = 0;
};
PicturePlace picturePlace(QSize room)
{
    const QSize allowed = allowedPicture(room);
    return {allowed, qint64(allowed.width()) * allowed.height() * kPictureMemberBytesPerPixel + kPictureMemberSlackBytes};
}

}  // namespace

QSize declaredPicture(PackageReader& reader, const QString& member, QSize room, PictureBudget& budget)
{
    const PicturePlace place = picturePlace(room);
    const qint64 size = reader.sizes().value(member);
    if (size > place.maxBytes)
        throw DocumentRefused(QStringLiteral("\"%1\" is larger than its place in the work allows (%2 bytes, at most %3)")
                          .arg(member)
                          .arg(size)
                          .arg(place.maxBytes));
    const std::optional<QByteArray> head = reader.readStart(member, kPictureHeadBytes);
    if (!head)
        throw DocumentRefused(reader.problem());
    QBuffer buffer;
    buffer.setData(*head);
    buffer.open(QIODevice::ReadOnly);
    const QSize declared = QImageReader(&buffer).size();
    if (!declared.isValid() || declared.isEmpty())
        throw DocumentRefused(QStringLiteral("\"%1\" is not a picture that can be read").arg(member));
    if (declared.width() > place.allowed.width() || declared.height() > place.allowed.height())
        throw DocumentRefused(QStringLiteral("\"%1\" is %2 x %3 pixels, more than its place allows (%4 x %5)")
                          .arg(member)
                          .arg(declared.width())
                          .arg(declared.height())
                          .arg(place.allowed.width())
                          .arg(place.allowed.height()));
    budget.take(member, declared);
    return declared;
}

// QImageReader's allocation limit is the whole program's: it is left as it is.
QImage decodedPicture(PackageReader& reader, const QString& member, QSize declared, QSize room)
{
    const PicturePlace place = picturePlace(room);
    const QByteArray bytes = readMember(reader, member, place.maxBytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The decoder takes the same header: what it allocates is the size bounded above.
    const QImage picture = QImageReader(&buffer).read();
    if (picture.isNull() || picture.size() != declared)
        throw DocumentRefused(QStringLiteral("\"%1\" is not a picture that can be read").arg(member));
    return picture.convertToFormat(QImage::Format_RGB32);
}

QString readTextMember(PackageReader& reader, const QString& member, int limit)
{
    QString text = textFromMember(readMember(reader, member, kMaxTextMemberBytes));
    // Stored line breaks are CR LF; a text box breaks its lines with LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return textWithin(text, limit);
}

namespace {

// The most paragraphs rich text can make: one more than the control words
// that end a paragraph, counted on the bytes, so an over-long text is refused
// before it is read.
qint64 rtfParagraphsAtMost(const QByteArray& rtf)
{
    static const QByteArrayList ends = {"par", "cell", "row", "page", "sect"};
    qint64 count = 1;
    for (qsizetype at = 0; at + 1 < rtf.size(); ++at) {
        if (rtf[at] != '\\')
            continue;
        qsizetype end = at + 1;
        while (end < rtf.size() && ((rtf[end] >= 'a' && rtf[end] <= 'z') || (rtf[end] >= 'A' && rtf[end] <= 'Z')))
            ++end;
        if (end == at + 1) {
            ++at;  // an escaped character: "\\", "\{", "\'"...
            continue;
        }
        if (ends.contains(rtf.mid(at + 1, end - at - 1)))
            ++count;
        at = end - 1;
    }
    return count;
}

}  // namespace

QByteArray readRichTextMember(PackageReader& reader, const QString& member, int limit)
{
    const QByteArray rtf =
        readMember(reader, member, qint64(limit) * static_cast<qint64>(kMaxRtfPerCharacter) + kRtfSlackBytes);
    if (rtfParagraphsAtMost(rtf) > limit + kRtfSlackParagraphs)
        throw DocumentRefused(
            QStringLiteral("\"%1\" holds more text than a box takes (at most %2 characters)").arg(member).arg(limit));
    QTextDocument text;
    if (!readRtf(rtf, text))
        throw DocumentRefused(QStringLiteral("\"%1\" is not rich text that can be read").arg(member));
    if (text.characterCount() - 1 <= limit)
        return rtf;
    // Cut to what the box takes, as a paste of it would be.
    int end = limit;
    if (end > 0 && text.characterAt(end).isLowSurrogate())
        --end;
    QTextCursor cut(&text);
    cut.setPosition(end);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    return writeRtf(text);
}

namespace {

// The page that nobody sees, on which the check builds the layout once.
class OffscreenPage : public PageItems {
public:
    OffscreenPage(PageChrome chrome, const LaidOutPage& laidOut)
        : PageItems(laidOut.editor), chrome_(chrome), room_(laidOut.room)
    {
        paperShadow = new QWidget(&host_);
        paper = new PaperSheet(&host_);
    }
    int titleBarHeight() const override { return chrome_.titleBarHeight; }
    int leftPanelWidth() const override { return chrome_.leftPanelWidth; }
    PageRoom pageRoom() const override { return room_; }

private:
    QWidget host_;  // never shown, so its boxes never take pictures of their size
    PageChrome chrome_;
    PageRoom room_;
};

// The page's size on this screen, from the layout line of a layout file that
// passed checkLayoutFile.
QSize pageSizeOnScreen(const PageContext& ctx, PageRoom room, const QByteArray& layout, PageChrome chrome)
{
    for (const QString& line : lineXmlLines(layout)) {
        if (getXmlTag(line) != QStringLiteral("layout"))
            continue;
        const PageFit fit = fitPageToScreen(room, ctx.program.screenWidthPx, ctx.program.screenHeightPx,
                                            getXmlAttrInt(line, u"width"), getXmlAttrInt(line, u"height"),
                                            chrome.leftPanelWidth, chrome.titleBarHeight);
        return QSize(static_cast<int>(std::ceil(fit.paper.width())), static_cast<int>(std::ceil(fit.paper.height())));
    }
    throw DocumentRefused(QStringLiteral("the layout has no layout line"));
}

bool isMaskMember(const QString& member)
{
    return member.startsWith(QStringLiteral("layout")) && member.endsWith(QStringLiteral(".png"));
}

int borderMapMarks(const QImage& map)
{
    int marks = 0;
    for (int y = 0; y < map.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(map.constScanLine(y));
        for (int x = 0; x < map.width(); ++x)
            marks += (line[x] & 0xFFFFFFu) == 0 ? 1 : 0;
    }
    return marks;
}

// The page's own files, which the editor's loader reads from the private
// folder: the masks and the border map (bounded as pictures against the
// page; the loader decodes them), and the layout.
void unpackPageFiles(PackageReader& reader, const QByteArray& layout, QSize page, PictureBudget& budget,
                     CheckedDocument& document)
{
    QTemporaryDir& folder = *document.folder;
    const auto write = [&folder](const QString& member, const QByteArray& bytes) {
        if (!writeWholeFile(folder.filePath(member), bytes))
            throw DocumentRefused(QStringLiteral("the work's files could not be unpacked"));
    };
    for (auto it = reader.sizes().begin(); it != reader.sizes().end(); ++it) {
        const QString& member = it.key();
        if (member != name(kLayoutMapMember) && !isMaskMember(member))
            continue;
        declaredPicture(reader, member, page, budget);
        write(member, readMember(reader, member, picturePlace(page).maxBytes));
    }
    write(name(kLayoutMember), layout);
    document.layoutPath = folder.filePath(name(kLayoutMember));
}

void checkTexts(PackageReader& reader, const OffscreenPage& page, CheckedDocument& document)
{
    for (int n = 0; n < page.textBoxes.size(); ++n) {
        const QString member = textMemberName(n);
        QString text;
        if (reader.contains(member))
            text = readTextMember(reader, member, page.textBoxes[n]->characterLimit());
        document.texts << text;
    }
}

void checkRichTexts(PackageReader& reader, const OffscreenPage& page, CheckedDocument& document)
{
    for (int n = 0; n < page.richTextBoxes.size(); ++n) {
        const QString member = richTextMemberName(n);
        document.richTexts << (reader.contains(member)
                                   ? readRichTextMember(reader, member, page.richTextBoxes[n]->characterLimit())
                                   : QByteArray());
    }
}

qint64 area(QSize size) { return qint64(std::max(0, size.width())) * std::max(0, size.height()); }

}  // namespace

void checkLaidOutPage(const PageContext& ctx, PageChrome chrome, const LaidOutPage& laidOut, PackageReader& reader,
                      const QByteArray& layout, CheckedDocument& document)
{
    if (const LayoutResult checked = checkLayoutFile(layout); !checked)
        throw DocumentRefused(checked.problem);
    const QSize pageSize = pageSizeOnScreen(ctx, laidOut.room, layout, chrome);
    PictureBudget budget(pageSize);
    const QString base = ctx.settings.tempFolder.isEmpty() ? ctx.sys.systemTempFolder() : ctx.settings.tempFolder;
    document.folder = std::make_shared<QTemporaryDir>(base + QStringLiteral("/document-XXXXXX"));
    if (!document.folder->isValid())
        throw DocumentRefused(QStringLiteral("no private folder for the document could be made"));
    unpackPageFiles(reader, layout, pageSize, budget, document);

    // The layout built once on a page of its own, as the editor will build
    // it: whatever makes that load fail is found here, and the boxes' sizes
    // on this screen are known.
    PageContext scratch(ctx.sys);
    scratch.program = ctx.program;
    scratch.program.documentKind = static_cast<qint16>(laidOut.kind);
    scratch.fonts = ctx.fonts;
    OffscreenPage page(chrome, laidOut);
    if (const LayoutResult loaded = loadLayout(scratch, page, document.layoutPath); !loaded)
        throw DocumentRefused(loaded.problem);
    // Each mark of the border map is a tile on the page and on paper. (The
    // budget keeps a map well below kMaxBorderMapPixels.)
    if (borderMapMarks(page.borderShapeMap.convertToFormat(QImage::Format_RGB32)) > kMaxBorderMapMarks)
        throw DocumentRefused(QStringLiteral("the border map has more than %1 marks").arg(kMaxBorderMapMarks));
    const QSize paper = page.paper->size();
    qint64 boxes = 0;
    for (const PictureBox* box : page.pictureBoxes)
        boxes += area(box->size());
    if (boxes > kMaxPictureBoxPages * std::max<qint64>(1, area(paper)))
        throw DocumentRefused(QStringLiteral("the page's picture boxes cover more than %1 pages").arg(kMaxPictureBoxPages));

    // Every picture's size is known and bounded before any is decoded.
    QVector<QSize> sizes;
    for (int n = 0; n < page.pictureBoxes.size(); ++n) {
        const QString member = pictureMemberName(n);
        sizes << (reader.contains(member) ? declaredPicture(reader, member, page.pictureBoxes[n]->size(), budget) : QSize());
    }
    const bool tiledBorder = scratch.page.borderMode == 1 || scratch.page.borderMode == 2;
    const bool withTile = tiledBorder && reader.contains(name(kBorderMember));
    const QSize tile = withTile ? declaredPicture(reader, name(kBorderMember), paper, budget) : QSize();
    for (int n = 0; n < page.pictureBoxes.size(); ++n) {
        document.pictures << (sizes[n].isValid()
                                  ? decodedPicture(reader, pictureMemberName(n), sizes[n], page.pictureBoxes[n]->size())
                                  : QImage());
    }
    if (withTile)
        document.borderTile = decodedPicture(reader, name(kBorderMember), tile, paper);
    checkTexts(reader, page, document);
    checkRichTexts(reader, page, document);
}


qint64 decodedPictureAllowance(QSize page)
{
    return std::max(kMaxDecodedPictureBytes, kDecodedPages * pixelBytes(page));
}

CheckedDocument checkDocumentPackage(const PageContext& ctx, const KindFilesDirectory& kinds, const QString& path,
                                     PageChrome chrome)
{
    CheckedDocument document;
    try {
        PackageReader reader;
        if (!reader.open(path))
            throw DocumentRefused(reader.problem());
        const QString fileInfo = name(kFileInfoMember);
        const std::optional<int> kind =
            reader.contains(fileInfo) ? fileInfoKind(readMember(reader, fileInfo, kMaxFileInfoBytes)) : std::nullopt;
        if (!kind)
            throw DocumentRefused(QStringLiteral("the file does not say what kind of document it is"));
        if (!isDocumentKind(*kind))
            throw DocumentRefused(QStringLiteral("the file names a document kind that does not exist"));
        const DocumentKindFiles& files = kinds.filesOf(static_cast<DocumentKind>(*kind));
        if (!reader.contains(name(kLayoutMember)))
            throw DocumentRefused(QStringLiteral("the file has no layout"));
        const QByteArray layout = readMember(reader, name(kLayoutMember), kMaxLayoutMemberBytes);
        files.checkPackage(ctx, chrome, static_cast<DocumentKind>(*kind), reader, layout, document);
        document.kind = *kind;
        document.ok = true;
        return document;
    } catch (const std::exception& e) {
        CheckedDocument refused;
        refused.problem = QString::fromUtf8(e.what());
        return refused;
    }
}

void fillPageItems(PageContext& ctx, PageItems& page, const CheckedDocument& document)
{
    for (int n = 0; n < page.pictureBoxes.size(); ++n)
        loadPictureFit(*page.pictureBoxes[n], document.pictures.value(n));
    ctx.files.isLoadingFile = true;
    for (int n = 0; n < page.textBoxes.size(); ++n) {
        page.textBoxes[n]->setPlainText(document.texts.value(n));
        adjustTextBoxFontSize(*page.textBoxes[n]);
    }
    ctx.files.isLoadingFile = false;
    for (int n = 0; n < page.richTextBoxes.size(); ++n) {
        RichTextItem& box = *page.richTextBoxes[n];
        const QByteArray rtf = document.richTexts.value(n);
        if (rtf.isEmpty() || !readRtf(rtf, *box.document()))
            continue;
        box.acceptedRtf = writeRtf(*box.document());
        fitRichTextToBox(ctx, page, box);
    }
}

void loadPictureFit(PictureBox& box, const QImage& picture)
{
    if (picture.isNull() || box.width() <= 0 || box.height() <= 0)
        return;
    const int bw = box.width(), bh = box.height();
    if (picture.size() == box.size()) {
        box.setImage(picture);
        return;
    }
    const float across = static_cast<float>(picture.width()) / static_cast<float>(bw);
    const float down = static_cast<float>(picture.height()) / static_cast<float>(bh);
    // A picture of the box's proportions is stretched over it; any other is
    // drawn at its own size from the top left.
    const bool stretch = std::fabs(across - down) < 0.05f;
    box.clearPicture();
    QImage shown = box.visiblePart();
    QPainter painter(&shown);
    if (stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, bw, bh), picture);
    } else {
        painter.drawImage(0, 0, picture);
    }
    painter.end();
    box.update();
}

}  // namespace quilla

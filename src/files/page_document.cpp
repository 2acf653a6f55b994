#include "files/page_document.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "editor/border_editor.h"
#include "editor/editor_window.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/floating_text_menu.h"
#include "editor/free_placement_editor.h"
#include "editor/general_editor.h"
#include "editor/layout_options.h"
#include "editor/my_layout_page.h"
#include "editor/rich_text_toolbar.h"
#include "editor/undo_steps.h"
#include "files/free_placement_layout_file.h"
#include "files/page_layout_file.h"
#include "page_items/item_frames.h"
#include "page_items/layout_loader.h"
#include "page_items/rtf.h"
#include "shell/document_kind.h"
#include "shell/draw_helpers.h"
#include "shell/picture_image.h"

#include <stdexcept>

namespace quilla {

namespace {

bool isGeneralPageKind(int kind) { return editorForKind(kind) == EditorType::General; }

GeneralEditor* generalEditor(EditorContext& ctx)
{
    return static_cast<GeneralEditor*>(ctx.editors->find(EditorType::General));
}

FreePlacementEditor* freePlacementEditor(EditorContext& ctx)
{
    return static_cast<FreePlacementEditor*>(ctx.editors->find(EditorType::FreePlacement));
}

QString name(const char* member) { return QString::fromLatin1(member); }

// ---- saving ------------------------------------------------------------------

// A text box's lines joined by CR LF, as stored texts break them.
QString storedLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

PageDocument generalPageDocument(EditorContext& ctx, GeneralEditor& window, int kind)
{
    PageDocument document;
    document.layout = pageLayoutOf(ctx, window, kind);
    PageLayout& layout = document.layout;
    // Items thrown away on the child's own layout are hidden, not gone: only
    // those on the page are written, numbered afresh, so none comes back.
    const auto kept = [kind](const QWidget& item) { return kind != kindMyLayout || !item.isHidden(); };
    QVector<PageLayout::Picture> keptPictures;
    for (int i = 0; i < window.pictureBoxes.size(); ++i) {
        if (!kept(*window.pictureBoxes[i]))
            continue;
        keptPictures << layout.pictures[i];
        document.pictures << window.pictureBoxes[i]->visiblePart().copy();
        if (!layout.pictures[i].hasMask)
            continue;
        // The mask pictures go with the page: the loader finds them beside its layout file.
        const auto mask = readWholeFile(maskPicturePath(ctx.program.layoutPath, i));
        if (!mask)
            throw std::runtime_error("the mask picture of a picture box is missing");
        document.maskFiles.insert(static_cast<int>(document.pictures.size()) - 1, *mask);
    }
    layout.pictures = keptPictures;
    QVector<PageLayout::RichText> keptRichTexts;
    for (int i = 0; i < window.richTextBoxes.size(); ++i) {
        if (!kept(*window.richTextBoxes[i]))
            continue;
        keptRichTexts << layout.richTexts[i];
        document.richTexts << writeRtf(*window.richTextBoxes[i]->document());
    }
    layout.richTexts = keptRichTexts;
    for (const TextItem* box : window.textBoxes)
        document.texts << box->toPlainText();
    if (window.borderTile)
        document.borderTile = window.borderTile->visiblePart().copy();
    document.borderMap = window.borderShapeMap;
    return document;
}

QList<PackageMember> freePlacementMembers(EditorContext& ctx, FreePlacementEditor& window)
{
    FreePlacementLayout layout;
    layout.widthMm = ctx.page.layoutWidthMm;
    layout.heightMm = ctx.page.layoutHeightMm;
    layout.pageScale = ctx.page.pageScale;
    for (int i = 1; i <= window.numTextBoxes(); ++i) {
        if (!window.textBoxOnPage(i))
            continue;
        const FreeTextEdit* edit = window.textEditors[i];
        const FreeTextLook& look = edit->look();
        layout.texts.push_back(
            {i, edit->pos(), edit->text(), look.fontName, look.fontSize, bgrFromColour(look.colour)});
    }
    QList<PackageMember> members;
    members.push_back({name(kFreePagePictureMember), bitmapBytes(window.paintingBox->visiblePart())});
    members.push_back({name(kLayoutMember), writeFreePlacementLayout(layout, localDecimalPoint())});
    return members;
}

// ---- opening -----------------------------------------------------------------

void openGeneralPage(EditorContext& ctx, const CheckedDocument& document)
{
    const int kind = document.kind;
    ctx.files.documentFolder = document.folder;
    if (kind == kindMyLayout) {
        setUpMyLayoutPage(ctx);
        setUpRichTextToolbar(ctx, ctx.editors->show(EditorType::General));
    }
    // The check built this layout on a page of its own: it loads here too.
    if (const LayoutResult loaded = placeGeneralLayout(ctx, document.layoutPath); !loaded)
        throw std::runtime_error(loaded.problem.toStdString());
    GeneralEditor& window = *generalEditor(ctx);
    fillPageItems(ctx, window, document);
    if ((ctx.page.borderMode == 1 || ctx.page.borderMode == 2) && window.borderTile) {
        if (!document.borderTile.isNull())
            window.borderTile->setImage(document.borderTile);
        window.borderEditor->restamp();
    }
    if (kind == kindMulti)
        window.showSeveralCopies();
    if (kind == kindShapes)
        showShapedBorderOptions(ctx, window);
}

// A font name read in lower case, spelt as the page's font menu spells it.
QString freeTextFontName(const QString& stored)
{
    for (const auto& choice : FloatingTextMenu::fontChoices())
        if (QString(choice.name).compare(stored, Qt::CaseInsensitive) == 0)
            return QString(choice.name);
    return stored;
}

void openFreePlacementPage(EditorContext& ctx, const CheckedDocument& document)
{
    const StoredFreePlacementPage& stored = document.freePlacement.value();
    ctx.program.layoutChoiceIndex = stored.portrait() ? 1 : 0;
    ctx.files.isLoadingFile = true;
    setUpFreePlacementPage(ctx);
    FreePlacementEditor& page = *freePlacementEditor(ctx);
    const float scale = ctx.page.pageScale;
    for (const StoredFreePlacementPage::Text& t : stored.texts) {
        FreeTextLook look;
        look.fontName = freeTextFontName(t.fontName);
        look.fontSize = std::clamp(t.size * static_cast<double>(scale), 1.0, 400.0);
        look.colour = colourFromBgr(t.colour);
        if (page.addStoredTextBox(wholePart(t.xMm * static_cast<double>(scale)),
                                  wholePart(t.yMm * static_cast<double>(scale)), t.text, look) < 0)
            break;
    }
    loadPictureFit(*page.paintingBox, document.freePagePicture);
    ctx.files.isLoadingFile = false;
    page.backToPainting();
    page.showLabelsExcept(-1);
    // The opened page is the first step of its undo store.
    ctx.undo.resetUndo(UndoStore::kDefaultLevels);
    recordUndoStep(ctx, page, UndoKind::FreePlacementPage, page.paintingBox);
}

}  // namespace

QList<PackageMember> pageDocumentMembers(const PageDocument& document, QChar decimalPoint)
{
    const PageLayout& layout = document.layout;
    if (document.pictures.size() != layout.pictures.size() || document.richTexts.size() != layout.richTexts.size())
        throw std::runtime_error("the page's items and its layout differ");
    const QByteArray layoutFile = writePageLayout(layout, decimalPoint);
    QList<PackageMember> members;
    for (int n = 0; n < document.pictures.size(); ++n)
        members.push_back({pictureMemberName(n), bitmapBytes(document.pictures[n])});
    // A postcard keeps its six texts whatever else it holds.
    const int texts = layout.kind == kindPostcard ? 6 : static_cast<int>(document.texts.size());
    for (int n = 0; n < texts; ++n)
        members.push_back({textMemberName(n), textMemberBytes(storedLineBreaks(document.texts.value(n)))});
    for (int n = 0; n < document.richTexts.size(); ++n)
        members.push_back({richTextMemberName(n), document.richTexts[n]});
    const bool pageBorder = layout.kind != kindCard && (layout.borderMode == 1 || layout.borderMode == 2);
    if ((pageBorder || layout.kind == kindCard) && !document.borderTile.isNull())
        members.push_back({name(kBorderMember), bitmapBytes(document.borderTile)});
    if (layout.borderMode == 2 && layout.kind != kindCard)
        members.push_back({name(kLayoutMapMember), bitmapBytes(document.borderMap)});
    for (auto it = document.maskFiles.begin(); it != document.maskFiles.end(); ++it)
        members.push_back({maskCopyMemberName(it.key()), it.value()});
    members.push_back({name(kLayoutMember), layoutFile});
    return members;
}

QByteArray bitmapBytes(const QImage& picture)
{
    const QByteArray bytes = bitmapFileBytes(picture.convertToFormat(QImage::Format_RGB32));
    if (bytes.isEmpty())
        throw std::runtime_error("a picture could not be written");
    return bytes;
}

QList<PackageMember> currentDocumentMembers(EditorContext& ctx)
{
    const int kind = ctx.program.documentKind;
    QList<PackageMember> members;
    if (isGeneralPageKind(kind)) {
        GeneralEditor* window = generalEditor(ctx);
        if (!window)
            throw std::runtime_error("there is no page to save");
        members = pageDocumentMembers(generalPageDocument(ctx, *window, kind), localDecimalPoint());
    } else if (kind == kindAnywhere) {
        FreePlacementEditor* page = freePlacementEditor(ctx);
        if (!page)
            throw std::runtime_error("there is no page to save");
        members = freePlacementMembers(ctx, *page);
    } else {
        throw std::runtime_error("documents of this kind cannot be saved yet");
    }
    members.push_back({name(kFileInfoMember), fileInfoBytes(kind)});
    return members;
}


CheckedDocument checkDocumentFile(EditorContext& ctx, const QString& path)
{
    return checkDocumentPackage(ctx, path, PageChrome{EditorWindow::kToolsPanelWidth, EditorWindow::kToolbarHeight});
}

bool openCheckedDocument(EditorContext& ctx, const CheckedDocument& document, QString* problem)
{
    try {
        if (document.kind == kindAnywhere)
            openFreePlacementPage(ctx, document);
        else
            openGeneralPage(ctx, document);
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

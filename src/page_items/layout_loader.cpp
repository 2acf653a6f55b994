#include "page_items/layout_loader.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "page_items/drag_handles.h"
#include "page_items/item_frames.h"
#include "page_items/line_xml.h"
#include "page_items/page_fit.h"
#include "page_items/rtf.h"
#include "app/app_context.h"
#include "editor/editor_window.h"
#include "app/editors.h"
#include "app/entry_points.h"
#include "shell/modal_dialogs.h"

#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <set>

namespace quilla {

namespace {

constexpr int kPictureReadLimitMb = 256;

bool isTrue(const QString& line, QStringView name) { return getXmlAttr(line, name) == QStringLiteral("t"); }

int px(qint16 mm, float scale) { return wholePart(static_cast<float>(mm) * scale); }

// A font name from a layout comes back in lower case: give it the spelling of
// a font the program knows when it names one.
QString fontNamed(const AppContext& ctx, const QString& lowerName)
{
    for (const QString& known : ctx.fonts.fontList)
        if (known.compare(lowerName, Qt::CaseInsensitive) == 0)
            return known;
    for (const QString& known : defaultFontList())
        if (known.compare(lowerName, Qt::CaseInsensitive) == 0)
            return known;
    return lowerName;
}

void setPointSize(QWidget& w, double points)
{
    QFont f = w.font();
    f.setPointSizeF(std::max(1.0, points));
    w.setFont(f);
}

void checkCount(qint16 count, int limit, const char* what)
{
    if (count < 0 || count > limit)
        throw LayoutError(std::string("the number of ") + what + " is out of range");
}

}  // namespace

QImage readPictureFile(const QString& path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(kPictureReadLimitMb);
    QImage image = reader.read();
    if (image.isNull())
        throw LayoutError("cannot read the picture " + path.toStdString());
    return image;
}

int itemIndexOf(const QString& line)
{
    const QString name = getXmlAttr(line, u"name");
    const auto index = toInt16(leadingNumber(QStringView(name).mid(std::min<qsizetype>(2, name.size()))));
    if (!index)
        throw LayoutError("an item's name gives no usable index");
    return *index;
}

void clearPageItems(AppContext& ctx)
{
    EditorWindow& form = loadEditor(ctx, EditorType::General);
    for (TextItem* box : form.textBoxes) {
        box->hide();
        box->setPlainText(QStringLiteral("Abc"));
    }
    for (RichTextItem* box : form.richTextBoxes) {
        box->hide();
        box->setPlainText(QStringLiteral("Abc"));
    }
    for (PictureBox* box : form.pictureBoxes) {
        box->hide();
        box->clearPicture();
    }
    for (auto* frames : {&form.textFrames, &form.richTextFrames, &form.pictureFrames})
        for (BorderFrame* frame : *frames)
            frame->hide();
    for (DragHandle* handle : form.handles)
        handle->hide();
    if (form.maskOverlay)
        form.maskOverlay->hide();
}

void finishLayoutLoad(AppContext& ctx)
{
    if (EditorWindow* form = findEditor(ctx, EditorType::General))
        form->paper->unsetCursor();
}

void fitPageToScreen(AppContext& ctx, EditorWindow& window)
{
    const PageFit fit = quilla::fitPageToScreen(ctx.program.documentKind, ctx.program.screenWidthPx,
                                                ctx.program.screenHeightPx, ctx.page.layoutWidthMm,
                                                ctx.page.layoutHeightMm, EditorWindow::kToolsPanelWidth,
                                                EditorWindow::kToolbarHeight);
    ctx.page.pageScale = fit.pageScale;
    window.setPaperRect(fit.paper);
    window.setShadowRect(fit.shadow);
}

void loadLayoutTextBox(AppContext& ctx, EditorWindow& window, int i, const QString& line)
{
    TextItem* box = window.textBoxAt(i);
    if (!box)
        throw LayoutError("text box index out of order");
    const float scale = ctx.page.pageScale;
    const QString font = getXmlAttr(line, u"font");
    if (!font.isEmpty()) {
        QFont f = box->font();
        f.setFamily(fontNamed(ctx, font));
        box->setFont(f);
    }
    box->resize(px(getXmlAttrInt(line, u"width"), scale), px(getXmlAttrInt(line, u"height"), scale));
    setPointSize(*box, getXmlAttrInt(line, u"size") * scale);
    QFont f = box->font();
    f.setBold(isTrue(line, u"bold"));
    f.setItalic(isTrue(line, u"italic"));
    f.setUnderline(isTrue(line, u"underline"));
    box->setFont(f);
    const QString colour = getXmlAttr(line, u"colour");
    if (!colour.isEmpty())
        box->setTextColour(colourFromBgrHex(colour));
    box->move(px(getXmlAttrInt(line, u"x"), scale), px(getXmlAttrInt(line, u"y"), scale));
    box->show();
    const QString text = decodeFromStore(getXmlAttr(line, u"text"));
    box->setPlainText(text.isEmpty() ? QStringLiteral("Abc") : text);
    box->setTextAlignment(getXmlAttrInt(line, u"align"));
    box->raise();
    if (window.editorType() == EditorType::General)
        frameTextBox(window, i);
}

void loadLayoutRichTextBox(AppContext& ctx, EditorWindow& window, int i, const QString& line)
{
    RichTextItem* box = window.richTextBoxAt(i);
    if (!box)
        throw LayoutError("rich-text box index out of order");
    const float scale = ctx.page.pageScale;
    box->setGeometry(px(getXmlAttrInt(line, u"x"), scale), px(getXmlAttrInt(line, u"y"), scale),
                     px(getXmlAttrInt(line, u"width"), scale), px(getXmlAttrInt(line, u"height"), scale));
    const QString colour = getXmlAttr(line, u"colour");
    if (colour.isEmpty())
        throw LayoutError("a rich-text box needs its colour");

    QTextCharFormat format;
    format.setFontPointSize(std::max(1.0, static_cast<double>(getXmlAttrInt(line, u"size") * scale)));
    format.setFontWeight(isTrue(line, u"bold") ? QFont::Bold : QFont::Normal);
    format.setFontItalic(isTrue(line, u"italic"));
    format.setFontUnderline(isTrue(line, u"underline"));
    format.setForeground(colourFromBgrHex(colour));
    QTextBlockFormat paragraph;
    const int align = getXmlAttrInt(line, u"align");
    paragraph.setAlignment(alignmentFromCode(align));

    const QString text = decodeFromStore(getXmlAttr(line, u"text"));
    box->clear();
    QTextCursor cursor(box->document());
    cursor.setBlockFormat(paragraph);
    cursor.setCharFormat(format);
    cursor.insertText(text.isEmpty() ? QStringLiteral("Abc") : text);
    cursor.setPosition(0);
    box->setTextCursor(cursor);
    box->setCurrentCharFormat(format);
    box->acceptedRtf = writeRtf(*box->document());  // the text it was filled with is the first accepted one
    box->show();
    box->raise();
    if (window.editorType() == EditorType::General)
        frameRichTextBox(window, i);
}

void loadLayoutPictureBox(AppContext& ctx, EditorWindow& window, int i, const QString& line)
{
    if (i < 0 || i >= kMaxPictureBoxes)
        throw LayoutError("picture box index beyond 80");
    PictureBox* box = window.pictureBoxAt(i);
    if (!box)
        throw LayoutError("picture box index out of order");
    PageItemModel& page = ctx.page;
    const float scale = page.pageScale;
    box->setGeometry(px(getXmlAttrInt(line, u"x"), scale), px(getXmlAttrInt(line, u"y"), scale),
                     px(getXmlAttrInt(line, u"width"), scale), px(getXmlAttrInt(line, u"height"), scale));
    box->importTag.clear();
    page.repeatTypes[i] = getXmlAttrInt(line, u"reptType");
    if (page.repeatTypes[i] == 1) {
        page.repeatOriginsX[i] = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"repOx") * scale));
        page.horizontalRepeatCounts[i] = getXmlAttrInt(line, u"numHreps");
        page.repeatWidths[i] = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"repWidth") * scale));
    } else if (page.repeatTypes[i] == 2) {
        page.repeatOriginsY[i] = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"repOy") * scale));
        page.verticalRepeatCounts[i] = getXmlAttrInt(line, u"numVreps");
        page.repeatHeights[i] = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"repHeight") * scale));
    }
    page.symmetryTypes[i] = getXmlAttrInt(line, u"symmType");
    if (page.symmetryTypes[i] == 3)
        page.rotationCounts[i] = getXmlAttrInt(line, u"numRots");
    if (page.symmetryTypes[i] == 5)
        page.copyTargets[i] = getXmlAttrInt(line, u"copyTo");
    page.hasMaskPicture[i] = isTrue(line, u"hasMaskPic");
    box->show();
    box->raise();
    if (window.editorType() == EditorType::General || window.editorType() == EditorType::ComicStrip)
        framePictureBox(window, i);
}

void loadLayoutPrintLine(AppContext& ctx, EditorWindow& window, int i, const QString& line)
{
    if (i < 0 || i > window.printLines.size() || i >= EditorWindow::kMaxPrintShapes)
        throw LayoutError("line index out of order");
    if (i == window.printLines.size())
        window.printLines.push_back({});
    const float scale = ctx.page.pageScale;
    PrintLine& l = window.printLines[i];
    l.line = QLineF(getXmlAttrInt(line, u"x1") * scale, getXmlAttrInt(line, u"y1") * scale,
                    getXmlAttrInt(line, u"x2") * scale, getXmlAttrInt(line, u"y2") * scale);
    l.thickness = std::max<int>(1, getXmlAttrInt(line, u"thick"));
}

void loadLayoutPrintBox(AppContext& ctx, EditorWindow& window, int i, const QString& line)
{
    if (i < 0 || i > window.printBoxes.size() || i >= EditorWindow::kMaxPrintShapes)
        throw LayoutError("box index out of order");
    if (i == window.printBoxes.size())
        window.printBoxes.push_back({});
    const float scale = ctx.page.pageScale;
    const double left = getXmlAttrInt(line, u"x1") * scale, top = getXmlAttrInt(line, u"y1") * scale;
    window.printBoxes[i] = QRectF(left, top, getXmlAttrInt(line, u"x2") * scale - left, getXmlAttrInt(line, u"y2") * scale - top);
}

void loadLayoutMask(AppContext& ctx, EditorWindow& window, int index, const QString& line, const QString& path)
{
    const float scale = ctx.page.pageScale;
    const QRectF area(getXmlAttrInt(line, u"x") * scale, getXmlAttrInt(line, u"y") * scale,
                      getXmlAttrInt(line, u"width") * scale, getXmlAttrInt(line, u"height") * scale);
    const QRect placed(nearestInt(area.left()), nearestInt(area.top()), std::max(1, nearestInt(area.width())),
                       std::max(1, nearestInt(area.height())));
    const QImage picture = readPictureFile(maskPicturePath(path, index));
    MaskOverlay& mask = window.ensureMaskOverlay();
    mask.setGeometry(placed);
    mask.setPicture(picture.scaled(placed.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    mask.show();
    mask.raise();
}

void loadBorderPattern(AppContext& ctx, const QString& line)
{
    PageItemModel& page = ctx.page;
    const float scale = page.pageScale;
    page.borderMode = 1;
    page.borderEdgeWidth = static_cast<qint16>(nearestInt(getXmlAttrFloat(line, u"edgeW") * scale));
    page.borderEdgeHeight = static_cast<qint16>(nearestInt(getXmlAttrFloat(line, u"edgeH") * scale));
    page.borderTileWidth = static_cast<qint16>(nearestInt(getXmlAttrFloat(line, u"width") * scale));
    page.borderTileHeight = static_cast<qint16>(nearestInt(getXmlAttrFloat(line, u"height") * scale));
}

void loadBorderMap(AppContext& ctx, EditorWindow& window, const QString& line, const QString& path)
{
    PageItemModel& page = ctx.page;
    const float scale = page.pageScale;
    page.borderMode = 2;
    page.borderEdgeWidth = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"edgeW") * scale));
    page.borderEdgeHeight = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"edgeH") * scale));
    page.borderTileWidth = getXmlAttrInt(line, u"wsf");
    page.borderTileHeight = getXmlAttrInt(line, u"hsf");
    window.borderShapeMap = readPictureFile(path.left(path.size() - 4) + QStringLiteral("map.bmp"));
}

bool loadLayout(AppContext& ctx, const QString& path)
{
    EditorWindow& form = loadEditor(ctx, EditorType::General);
    PageItemModel& page = ctx.page;
    try {
        clearPageItems(ctx);
        page.borderMode = 0;
        ctx.program.layoutPath = cleanPath(path);
        if (!form.isVisible())
            showEditor(ctx, EditorType::General);

        const auto bytes = readWholeFile(path);
        if (!bytes)
            throw LayoutError("cannot open the template");
        int remembered = 0;
        std::set<int> handlesLoaded;
        for (const QString& line : lineXmlLines(*bytes)) {
            const QString tag = getXmlTag(line);
            static const QStringList named = {"textbox", "rtb", "picbox", "handle", "line", "box"};
            if (named.contains(tag))
                remembered = itemIndexOf(line);
            if (tag == QStringLiteral("layout")) {
                page.textBoxCount = getXmlAttrInt(line, u"NumTextBoxes");
                page.pictureBoxCount = getXmlAttrInt(line, u"NumPicBoxes");
                page.richTextBoxCount = getXmlAttrInt(line, u"numRTBs");
                page.handleCount = getXmlAttrInt(line, u"numHandles");
                page.printLineCount = getXmlAttrInt(line, u"numLines");
                page.printBoxCount = getXmlAttrInt(line, u"numBoxes");
                checkCount(page.pictureBoxCount, kMaxPictureBoxes, "picture boxes");
                checkCount(page.handleCount, kMaxHandles, "handles");
                checkCount(page.textBoxCount, EditorWindow::kMaxTextItems, "text boxes");
                checkCount(page.richTextBoxCount, EditorWindow::kMaxTextItems, "rich-text boxes");
                checkCount(page.printLineCount, EditorWindow::kMaxPrintShapes, "lines");
                checkCount(page.printBoxCount, EditorWindow::kMaxPrintShapes, "boxes");
                const qint16 width = getXmlAttrInt(line, u"width"), height = getXmlAttrInt(line, u"height");
                if (width <= 0 || height <= 0)
                    throw LayoutError("the page has no size");
                page.layoutWidthMm = width;
                page.layoutHeightMm = height;
                fitPageToScreen(ctx, form);
            } else if (tag == QStringLiteral("textbox")) {
                loadLayoutTextBox(ctx, form, remembered, line);
            } else if (tag == QStringLiteral("rtb")) {
                loadLayoutRichTextBox(ctx, form, remembered, line);
            } else if (tag == QStringLiteral("picbox")) {
                loadLayoutPictureBox(ctx, form, remembered, line);
                if (page.hasMaskPicture[remembered]) {
                    loadPictureBoxMask(ctx, form, remembered, path);
                    form.maskOverlay->raise();
                }
            } else if (tag == QStringLiteral("mask")) {
                loadLayoutMask(ctx, form, remembered, line, path);
            } else if (tag == QStringLiteral("bordermap")) {
                loadBorderMap(ctx, form, line, path);
            } else if (tag == QStringLiteral("borderpattern")) {
                loadBorderPattern(ctx, line);
            } else if (tag == QStringLiteral("handle")) {
                loadHandle(ctx, form, remembered, line);
                handlesLoaded.insert(remembered);
            } else if (tag == QStringLiteral("line")) {
                loadLayoutPrintLine(ctx, form, remembered, line);
            } else if (tag == QStringLiteral("box")) {
                loadLayoutPrintBox(ctx, form, remembered, line);
            } else if (tag == QStringLiteral("multi")) {
                page.sheetCopiesPerSide = static_cast<qint16>(maxInt(getXmlAttrInt(line, u"reps"), 2));
            }
        }
        // What the page says it holds must exist, so nothing later reaches for a missing item.
        if (page.pictureBoxCount > form.pictureBoxes.size() || page.textBoxCount > form.textBoxes.size()
            || page.richTextBoxCount > form.richTextBoxes.size() || page.handleCount > form.handles.size()
            || page.printLineCount > form.printLines.size() || page.printBoxCount > form.printBoxes.size())
            throw LayoutError("the page counts items it does not have");
        for (int h : handlesLoaded)
            if (!handleBoxesExist(ctx, form, h))
                throw LayoutError("a handle names a box the page does not have");
        finishLayoutLoad(ctx);
        return true;
    } catch (const std::exception&) {
        form.paper->unsetCursor();
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kLayoutProblemMessage)));
        showStartScreen(ctx);
        return false;
    }
}

}  // namespace quilla

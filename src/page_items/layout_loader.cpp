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
    EditorForm& form = loadEditor(ctx, EditorWindow::Form1);
    for (TextItem* box : form.TextBox) {
        box->hide();
        box->setPlainText(QStringLiteral("Abc"));
    }
    for (RichTextItem* box : form.RTB) {
        box->hide();
        box->setPlainText(QStringLiteral("Abc"));
    }
    for (PictureBox* box : form.PicBox) {
        box->hide();
        box->clearPicture();
    }
    for (auto* frames : {&form.textBorder, &form.rtbBorder, &form.picBorder})
        for (BorderFrame* frame : *frames)
            frame->hide();
    for (DragHandle* handle : form.Handle)
        handle->hide();
    if (form.maskCtrl)
        form.maskCtrl->hide();
}

void finishLayoutLoad(AppContext& ctx)
{
    if (EditorForm* form = findEditor(ctx, EditorWindow::Form1))
        form->Paper->unsetCursor();
}

void fitPageToScreen(AppContext& ctx, EditorForm& window)
{
    const PageFit fit = quilla::fitPageToScreen(ctx.program.docKind, ctx.program.screenWidthPx,
                                                ctx.program.screenHeightPx, ctx.page.layoutWidthMm,
                                                ctx.page.layoutHeightMm, EditorForm::kToolsPanelWidth,
                                                EditorForm::kToolbarHeight);
    ctx.page.pageScale = fit.pageScale;
    window.setPaperRect(fit.paper);
    window.setShadowRect(fit.shadow);
}

void loadLayoutTextBox(AppContext& ctx, EditorForm& window, int i, const QString& line)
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
    if (window.which() == EditorWindow::Form1)
        frameTextBox(window, i);
}

void loadLayoutRtb(AppContext& ctx, EditorForm& window, int i, const QString& line)
{
    RichTextItem* box = window.rtbAt(i);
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
    box->Tag = writeRtf(*box->document());  // the text it was filled with is the first accepted one
    box->show();
    box->raise();
    if (window.which() == EditorWindow::Form1)
        frameRtb(window, i);
}

void loadLayoutPicBox(AppContext& ctx, EditorForm& window, int i, const QString& line)
{
    if (i < 0 || i >= kMaxPicBoxes)
        throw LayoutError("picture box index beyond 80");
    PictureBox* box = window.picBoxAt(i);
    if (!box)
        throw LayoutError("picture box index out of order");
    PageItemModel& page = ctx.page;
    const float scale = page.pageScale;
    box->setGeometry(px(getXmlAttrInt(line, u"x"), scale), px(getXmlAttrInt(line, u"y"), scale),
                     px(getXmlAttrInt(line, u"width"), scale), px(getXmlAttrInt(line, u"height"), scale));
    box->Tag.clear();
    page.reptType[i] = getXmlAttrInt(line, u"reptType");
    if (page.reptType[i] == 1) {
        page.repOx[i] = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"repOx") * scale));
        page.numHreps[i] = getXmlAttrInt(line, u"numHreps");
        page.repWidth[i] = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"repWidth") * scale));
    } else if (page.reptType[i] == 2) {
        page.repOy[i] = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"repOy") * scale));
        page.numVreps[i] = getXmlAttrInt(line, u"numVreps");
        page.repHeight[i] = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"repHeight") * scale));
    }
    page.symmType[i] = getXmlAttrInt(line, u"symmType");
    if (page.symmType[i] == 3)
        page.numRots[i] = getXmlAttrInt(line, u"numRots");
    if (page.symmType[i] == 5)
        page.copyTo[i] = getXmlAttrInt(line, u"copyTo");
    page.hasMaskPic[i] = isTrue(line, u"hasMaskPic");
    box->show();
    box->raise();
    if (window.which() == EditorWindow::Form1 || window.which() == EditorWindow::cartoonForm)
        framePicBox(window, i);
}

void loadLayoutLine(AppContext& ctx, EditorForm& window, int i, const QString& line)
{
    if (i < 0 || i > window.prLine.size() || i >= EditorForm::kMaxPrintShapes)
        throw LayoutError("line index out of order");
    if (i == window.prLine.size())
        window.prLine.push_back({});
    const float scale = ctx.page.pageScale;
    PrintLine& l = window.prLine[i];
    l.line = QLineF(getXmlAttrInt(line, u"x1") * scale, getXmlAttrInt(line, u"y1") * scale,
                    getXmlAttrInt(line, u"x2") * scale, getXmlAttrInt(line, u"y2") * scale);
    l.thick = std::max<int>(1, getXmlAttrInt(line, u"thick"));
}

void loadLayoutBox(AppContext& ctx, EditorForm& window, int i, const QString& line)
{
    if (i < 0 || i > window.prBox.size() || i >= EditorForm::kMaxPrintShapes)
        throw LayoutError("box index out of order");
    if (i == window.prBox.size())
        window.prBox.push_back({});
    const float scale = ctx.page.pageScale;
    const double left = getXmlAttrInt(line, u"x1") * scale, top = getXmlAttrInt(line, u"y1") * scale;
    window.prBox[i] = QRectF(left, top, getXmlAttrInt(line, u"x2") * scale - left, getXmlAttrInt(line, u"y2") * scale - top);
}

void loadLayoutMask(AppContext& ctx, EditorForm& window, int index, const QString& line, const QString& path)
{
    const float scale = ctx.page.pageScale;
    const QRectF area(getXmlAttrInt(line, u"x") * scale, getXmlAttrInt(line, u"y") * scale,
                      getXmlAttrInt(line, u"width") * scale, getXmlAttrInt(line, u"height") * scale);
    const QRect placed(nearestInt(area.left()), nearestInt(area.top()), std::max(1, nearestInt(area.width())),
                       std::max(1, nearestInt(area.height())));
    const QImage picture = readPictureFile(maskPicturePath(path, index));
    MaskOverlay& mask = window.mask();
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
    page.borderEdgeW = static_cast<qint16>(nearestInt(getXmlAttrSng(line, u"edgeW") * scale));
    page.borderEdgeH = static_cast<qint16>(nearestInt(getXmlAttrSng(line, u"edgeH") * scale));
    page.borderTileW = static_cast<qint16>(nearestInt(getXmlAttrSng(line, u"width") * scale));
    page.borderTileH = static_cast<qint16>(nearestInt(getXmlAttrSng(line, u"height") * scale));
}

void loadBorderMap(AppContext& ctx, EditorForm& window, const QString& line, const QString& path)
{
    PageItemModel& page = ctx.page;
    const float scale = page.pageScale;
    page.borderMode = 2;
    page.borderEdgeW = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"edgeW") * scale));
    page.borderEdgeH = static_cast<qint16>(nearestInt(getXmlAttrInt(line, u"edgeH") * scale));
    page.borderTileW = getXmlAttrInt(line, u"wsf");
    page.borderTileH = getXmlAttrInt(line, u"hsf");
    window.bordMap = readPictureFile(path.left(path.size() - 4) + QStringLiteral("map.bmp"));
}

bool loadLayout(AppContext& ctx, const QString& path)
{
    EditorForm& form = loadEditor(ctx, EditorWindow::Form1);
    PageItemModel& page = ctx.page;
    try {
        clearPageItems(ctx);
        page.borderMode = 0;
        ctx.program.layoutPath = cleanPath(path);
        if (!form.isVisible())
            showEditor(ctx, EditorWindow::Form1);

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
                page.numTextBoxes = getXmlAttrInt(line, u"NumTextBoxes");
                page.numPicBoxes = getXmlAttrInt(line, u"NumPicBoxes");
                page.numRTBs = getXmlAttrInt(line, u"numRTBs");
                page.numHandles = getXmlAttrInt(line, u"numHandles");
                page.numLines = getXmlAttrInt(line, u"numLines");
                page.numBoxes = getXmlAttrInt(line, u"numBoxes");
                checkCount(page.numPicBoxes, kMaxPicBoxes, "picture boxes");
                checkCount(page.numHandles, kMaxHandles, "handles");
                checkCount(page.numTextBoxes, EditorForm::kMaxTextItems, "text boxes");
                checkCount(page.numRTBs, EditorForm::kMaxTextItems, "rich-text boxes");
                checkCount(page.numLines, EditorForm::kMaxPrintShapes, "lines");
                checkCount(page.numBoxes, EditorForm::kMaxPrintShapes, "boxes");
                const qint16 width = getXmlAttrInt(line, u"width"), height = getXmlAttrInt(line, u"height");
                if (width <= 0 || height <= 0)
                    throw LayoutError("the page has no size");
                page.layoutWidthMm = width;
                page.layoutHeightMm = height;
                fitPageToScreen(ctx, form);
            } else if (tag == QStringLiteral("textbox")) {
                loadLayoutTextBox(ctx, form, remembered, line);
            } else if (tag == QStringLiteral("rtb")) {
                loadLayoutRtb(ctx, form, remembered, line);
            } else if (tag == QStringLiteral("picbox")) {
                loadLayoutPicBox(ctx, form, remembered, line);
                if (page.hasMaskPic[remembered]) {
                    loadPicBoxMask(ctx, form, remembered, path);
                    form.maskCtrl->raise();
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
                loadLayoutLine(ctx, form, remembered, line);
            } else if (tag == QStringLiteral("box")) {
                loadLayoutBox(ctx, form, remembered, line);
            } else if (tag == QStringLiteral("multi")) {
                page.multiReps = static_cast<qint16>(maxInt(getXmlAttrInt(line, u"reps"), 2));
            }
        }
        // What the page says it holds must exist, so nothing later reaches for a missing item.
        if (page.numPicBoxes > form.PicBox.size() || page.numTextBoxes > form.TextBox.size()
            || page.numRTBs > form.RTB.size() || page.numHandles > form.Handle.size()
            || page.numLines > form.prLine.size() || page.numBoxes > form.prBox.size())
            throw LayoutError("the page counts items it does not have");
        for (int h : handlesLoaded)
            if (!handleBoxesExist(ctx, form, h))
                throw LayoutError("a handle names a box the page does not have");
        finishLayoutLoad(ctx);
        return true;
    } catch (const std::exception&) {
        form.Paper->unsetCursor();
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kLayoutProblemMessage)));
        showStartScreen(ctx);
        return false;
    }
}

}  // namespace quilla

#include "editor/rich_text_toolbar.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "page_items/page_widgets.h"
#include "page_items/undo_store.h"
#include "app/app_context.h"
#include "editor/editor_window.h"
#include "shell/picture_image.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>

namespace quilla {

namespace {

RichTextItem* currentRichTextBox(AppContext& ctx, EditorForm& window)
{
    const int i = ctx.page.currentItem;
    return i >= 0 && i < window.RTB.size() ? window.RTB[i] : nullptr;
}

template <class T>
void merge(std::optional<T>& common, bool& mixed, const T& value)
{
    if (mixed)
        return;
    if (!common)
        common = value;
    else if (!(*common == value)) {
        common.reset();
        mixed = true;
    }
}

}  // namespace

const QStringList& RichTextToolbar::sizes()
{
    static const QStringList list = {"8", "10", "12", "14", "18", "24", "28", "32", "48", "72"};
    return list;
}

RichTextToolbar::RichTextToolbar(AppContext& ctx, EditorForm& window) : QWidget(&window), ctx_(ctx), window_(window)
{
    setObjectName(QStringLiteral("RTBtoolbar"));
    fillBackground(*this, QColor(192, 192, 192));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(6);

    fontNameDrop = new QComboBox(this);
    fontNameDrop->setObjectName(QStringLiteral("fontNameDrop"));
    fontNameDrop->setMinimumWidth(170);
    fontSizeDrop = new QComboBox(this);
    fontSizeDrop->setObjectName(QStringLiteral("fontSizeDrop"));
    fontSizeDrop->setEditable(true);
    fontSizeDrop->setMinimumWidth(60);
    boldCheck = new QCheckBox(QStringLiteral("Bold"), this);
    boldCheck->setObjectName(QStringLiteral("boldCheck"));
    ItalicCheck = new QCheckBox(QStringLiteral("Italic"), this);
    ItalicCheck->setObjectName(QStringLiteral("ItalicCheck"));
    UnderlineCheck = new QCheckBox(QStringLiteral("Underline"), this);
    UnderlineCheck->setObjectName(QStringLiteral("UnderlineCheck"));
    bulletBut = new QToolButton(this);
    bulletBut->setObjectName(QStringLiteral("bulletBut"));
    bulletBut->setCheckable(true);
    bulletBut->setText(QStringLiteral("\u2022"));
    bulletBut->setToolTip(QStringLiteral("Bullets"));
    row->addWidget(fontNameDrop);
    row->addWidget(fontSizeDrop);
    row->addWidget(boldCheck);
    row->addWidget(ItalicCheck);
    row->addWidget(UnderlineCheck);
    row->addWidget(bulletBut);

    auto* group = new QButtonGroup(this);
    const char* alignText[3] = {"\u2190", "\u2192", "\u2194"};
    const char* alignTips[3] = {"Left", "Right", "Centre"};
    for (int i = 0; i < 3; ++i) {
        AllignOp[i] = new QToolButton(this);
        AllignOp[i]->setObjectName(QStringLiteral("AllignOp%1").arg(i));
        AllignOp[i]->setCheckable(true);
        AllignOp[i]->setText(QString::fromUtf8(alignText[i]));
        AllignOp[i]->setToolTip(QString::fromLatin1(alignTips[i]));
        group->addButton(AllignOp[i], i);
        row->addWidget(AllignOp[i]);
    }
    curPenColBlock = new QLabel(this);
    curPenColBlock->setObjectName(QStringLiteral("curPenColBlock"));
    curPenColBlock->setFixedSize(28, 24);
    curPenColBlock->setAutoFillBackground(true);
    curPenColBlock->setFrameStyle(QFrame::Box);
    curPenColBlock->installEventFilter(this);
    penPDBut = new QToolButton(this);
    penPDBut->setObjectName(QStringLiteral("penPDBut"));
    penPDBut->setArrowType(Qt::DownArrow);
    row->addWidget(curPenColBlock);
    row->addWidget(penPDBut);
    adjustSize();

    // Changes made on the row go to the selection only while the row is not
    // being set from the selection itself.
    connect(fontNameDrop, &QComboBox::textActivated, this, [this](const QString& name) {
        applyToSelection([&name](RichTextItem& box) {
            QTextCharFormat f;
            f.setFontFamilies({name});
            box.mergeCurrentCharFormat(f);
        });
    });
    connect(fontSizeDrop, &QComboBox::textActivated, this, [this](const QString& text) {
        const double size = text.toDouble();
        if (size <= 0 || size > 400)
            return;
        applyToSelection([size](RichTextItem& box) {
            QTextCharFormat f;
            f.setFontPointSize(size);
            box.mergeCurrentCharFormat(f);
        });
    });
    connect(boldCheck, &QCheckBox::clicked, this, [this](bool on) {
        applyToSelection([on](RichTextItem& box) { box.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    });
    connect(ItalicCheck, &QCheckBox::clicked, this,
            [this](bool on) { applyToSelection([on](RichTextItem& box) { box.setFontItalic(on); }); });
    connect(UnderlineCheck, &QCheckBox::clicked, this,
            [this](bool on) { applyToSelection([on](RichTextItem& box) { box.setFontUnderline(on); }); });
    connect(bulletBut, &QToolButton::clicked, this, [this](bool on) {
        applyToSelection([on](RichTextItem& box) {
            QTextCursor cursor = box.textCursor();
            if (on) {
                cursor.createList(QTextListFormat::ListDisc);
            } else if (QTextList* list = cursor.currentList()) {
                QTextBlockFormat plain = cursor.blockFormat();
                plain.setObjectIndex(-1);
                plain.setIndent(0);
                list->remove(cursor.block());
                cursor.setBlockFormat(plain);
            }
        });
    });
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        const Qt::Alignment a = alignmentFromCode(id);
        applyToSelection([a](RichTextItem& box) { box.setAlignment(a); });
    });
    connect(penPDBut, &QToolButton::clicked, this, [this] { toggleColourDrop(ctx_, window_); });
}

void RichTextToolbar::applyToSelection(const std::function<void(RichTextItem&)>& change)
{
    if (!ctx_.page.rtbToolbarActive)
        return;
    RichTextItem* box = currentRichTextBox(ctx_, window_);
    if (!box)
        return;
    change(*box);
    recordUndoStep(ctx_, window_, QStringLiteral("r"), box);
    box->setFocus();
}

const std::array<QColor, 20>& ColourDrop::colours()
{
    static const std::array<QColor, 20> list = {
        QColor(0, 0, 0),       QColor(128, 128, 128), QColor(192, 192, 192), QColor(255, 255, 255),
        QColor(255, 0, 0),     QColor(128, 0, 0),     QColor(255, 128, 0),   QColor(255, 255, 0),
        QColor(128, 128, 0),   QColor(0, 255, 0),     QColor(0, 128, 0),     QColor(0, 255, 255),
        QColor(0, 128, 128),   QColor(0, 0, 255),     QColor(0, 0, 128),     QColor(255, 0, 255),
        QColor(128, 0, 128),   QColor(255, 128, 192), QColor(128, 64, 0),    QColor(255, 192, 128)};
    return list;
}

ColourDrop::ColourDrop(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColPD"));
    fillBackground(*this, QColor(192, 192, 192));
    const int side = 24;
    for (int i = 0; i < 20; ++i) {
        auto* swatch = new QToolButton(this);
        swatch->setObjectName(QStringLiteral("colSwatch%1").arg(i));
        swatch->setGeometry(4 + (i % 4) * (side + 4), 4 + (i / 4) * (side + 0), side, side - 2);
        swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #404040;").arg(colours()[i].name()));
        connect(swatch, &QToolButton::clicked, this, [this, i] { emit chosen(colours()[i]); });
    }
    resize(4 + 4 * (side + 4), 125);
    hide();
}

SelectionFormat selectionFormat(const RichTextItem& box)
{
    SelectionFormat f;
    const QTextCursor cursor = box.textCursor();
    const QTextDocument* doc = box.document();
    const QFont base = doc->defaultFont();
    bool mixedName = false, mixedSize = false, mixedColour = false, mixedBold = false, mixedItalic = false,
         mixedUnderline = false, mixedBullet = false, mixedAlign = false;
    auto takeChar = [&](const QTextCharFormat& c) {
        const QFont font = c.font().resolve(base);
        merge(f.fontName, mixedName, c.fontFamilies().toStringList().value(0, base.family()));
        merge(f.fontSize, mixedSize, c.fontPointSize() > 0 ? c.fontPointSize() : base.pointSizeF());
        merge(f.colour, mixedColour, c.hasProperty(QTextFormat::ForegroundBrush) ? c.foreground().color() : box.palette().color(QPalette::Text));
        merge(f.bold, mixedBold, font.bold());
        merge(f.italic, mixedItalic, font.italic());
        merge(f.underline, mixedUnderline, font.underline());
    };
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    if (start == end) {
        takeChar(cursor.charFormat());
    } else {
        for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (frag.position() + frag.length() <= start || frag.position() >= end)
                    continue;
                takeChar(frag.charFormat());
            }
    }
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        merge(f.bullet, mixedBullet, b.textList() != nullptr);
        merge(f.alignment, mixedAlign, alignmentCode(b.blockFormat().alignment()));
        if (b.position() + b.length() > end)
            break;
    }
    return f;
}

void setUpRtbToolbar(AppContext& ctx, EditorForm& window)
{
    if (window.fontBut)
        window.fontBut->hide();
    if (!window.RTBtoolbar) {
        window.RTBtoolbar = new RichTextToolbar(ctx, window);
        window.rtbBodger = new QWidget(&window);
        window.rtbBodger->setObjectName(QStringLiteral("rtbBodger"));
        fillBackground(*window.rtbBodger, QColor(192, 192, 192));
        window.ColPD = new ColourDrop(&window);
        QObject::connect(window.ColPD, &ColourDrop::chosen, &window, [&ctx, &window](const QColor& colour) {
            if (RichTextItem* box = currentRichTextBox(ctx, window)) {
                box->setTextColor(colour);
                recordUndoStep(ctx, window, QStringLiteral("r"), box);
            }
            window.RTBtoolbar->curPenColBlock->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
            toggleColourDrop(ctx, window);
        });
    }
    RichTextToolbar* row = window.RTBtoolbar;
    const int left = window.which() == EditorWindow::Form1 ? window.Paper->x() - 34 : 120;
    row->move(left, window.MaxToolbar->height());
    window.rtbBodger->setGeometry(left + row->width(), window.MaxToolbar->height(),
                                  std::max(0, ctx.program.screenWidthPx - (left + row->width())), row->height());
    row->raise();
    window.rtbBodger->lower();
    row->fontSizeDrop->clear();
    row->fontSizeDrop->addItems(RichTextToolbar::sizes());
    fillFontList(*row->fontNameDrop);
    row->lower();
    row->hide();
    window.rtbBodger->hide();
}

void showRtbToolbar(EditorForm& window)
{
    if (!window.RTBtoolbar)
        return;
    window.rtbBodger->show();
    window.RTBtoolbar->show();
    window.RTBtoolbar->raise();
}

void hideRtbToolbar(EditorForm& window)
{
    if (window.RTBtoolbar && window.RTBtoolbar->isVisible()) {
        window.rtbBodger->hide();
        window.RTBtoolbar->hide();
    }
}

void syncRtbToolbar(AppContext& ctx, EditorForm& window)
{
    RichTextToolbar* row = window.RTBtoolbar;
    RichTextItem* box = currentRichTextBox(ctx, window);
    if (!row || !box)
        return;
    const SelectionFormat f = selectionFormat(*box);
    ctx.page.rtbToolbarActive = false;
    if (f.fontName && !f.fontName->isEmpty()) {
        const int index = row->fontNameDrop->findText(*f.fontName, Qt::MatchFixedString);
        if (index >= 0)
            row->fontNameDrop->setCurrentIndex(index);
    }
    if (f.fontSize && *f.fontSize != 0)
        row->fontSizeDrop->setEditText(QString::number(wholePart(*f.fontSize)));
    if (f.colour)
        row->curPenColBlock->setStyleSheet(QStringLiteral("background-color: %1;").arg(f.colour->name()));
    if (f.bold)
        row->boldCheck->setChecked(*f.bold);
    if (f.italic)
        row->ItalicCheck->setChecked(*f.italic);
    if (f.underline)
        row->UnderlineCheck->setChecked(*f.underline);
    if (f.bullet)
        row->bulletBut->setChecked(*f.bullet);
    if (f.alignment && *f.alignment >= 0 && *f.alignment <= 2)
        row->AllignOp[static_cast<size_t>(*f.alignment)]->setChecked(true);
    ctx.page.rtbToolbarActive = true;
}

void toggleColourDrop(AppContext& ctx, EditorForm& window)
{
    if (!window.ColPD || !window.RTBtoolbar)
        return;
    if (window.ColPD->isVisible()) {
        window.ColPD->hide();
    } else {
        RichTextToolbar* row = window.RTBtoolbar;
        window.ColPD->setGeometry(row->x() + row->curPenColBlock->x(),
                                  row->y() + row->curPenColBlock->y() + row->curPenColBlock->height(),
                                  window.ColPD->width(), 125);
        window.ColPD->show();
        window.ColPD->raise();
    }
    if (RichTextItem* box = currentRichTextBox(ctx, window))
        box->setFocus();
}

bool isTrueTypeFont(const QString& name)
{
    const QString chosen = QFontInfo(QFont(name)).family();
    return QFontDatabase::isScalable(chosen) && !QFontDatabase::isBitmapScalable(chosen);
}

void fillFontList(QComboBox& list)
{
    list.clear();
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isBitmapScalable(family))
            list.addItem(family);
    const int own = list.findText(list.font().family(), Qt::MatchFixedString);
    if (own >= 0)
        list.setCurrentIndex(own);
}

}  // namespace quilla

/*
 * Runs the row of text controls above a page and the colour panel that drops from it, both working
 * on the current rich-text box. A control's action goes through act(), which finds the box,
 * changes it, records an undo step if asked and may return the focus; a chosen colour takes a
 * similar path in colourChosen(). In the other direction syncRichTextToolbar() reads the selection
 * with selectionFormat() and writes the controls. The page's richTextToolbarActive flag keeps the
 * two directions apart. setUpRichTextToolbar() has to make the row first; until then showing,
 * hiding and syncing do nothing.
 */
#include "editor/rich_text_toolbar.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "editor/undo_steps.h"
#include "page_items/page_items.h"
#include "page_items/page_widgets.h"
#include "shell/picture_image.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>

namespace quilla {

namespace {

// The rich-text box the row works on: the current object, when that is one
// of the window's rich-text boxes.
RichTextItem* currentRichTextBox(EditorContext& ctx, EditorWindow& window)
{
    if (ctx.page.currentKind != ObjectKind::RichTextBox)
        return nullptr;
    return itemAt(window.richTextBoxes, ctx.page.currentIndex);
}

// The box's whole text is empty (a bullet alone counts as empty).
bool isEmptyBox(const RichTextItem& box) { return box.document()->isEmpty(); }

// Closes the panel and gives the focus back to the rich-text box, if one is current, so that
// typing goes on at its caret.
void hideColourDrop(EditorContext& ctx, EditorWindow& window)
{
    if (window.colourDropDown)
        window.colourDropDown->hide();
    if (RichTextItem* box = currentRichTextBox(ctx, window))
        box->setFocus();
}

// Folds one value after another into a common one. The flag tells "nothing seen yet" from "values
// differ", which both leave common empty: sizes 12, 14, 12 set 12, then clear it and raise the
// flag, and the last 12 is ignored instead of counting as a first value.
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

RichTextToolbar::RichTextToolbar(EditorContext& ctx, EditorWindow& window) : QWidget(&window), ctx_(ctx), window_(window)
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
    italicCheck = new QCheckBox(QStringLiteral("Italic"), this);
    italicCheck->setObjectName(QStringLiteral("ItalicCheck"));
    underlineCheck = new QCheckBox(QStringLiteral("Underline"), this);
    underlineCheck->setObjectName(QStringLiteral("UnderlineCheck"));
    bulletButton = new QToolButton(this);
    bulletButton->setObjectName(QStringLiteral("bulletBut"));
    bulletButton->setCheckable(true);
    bulletButton->setText(QStringLiteral("\u2022"));
    bulletButton->setToolTip(QStringLiteral("Bullets"));
    row->addWidget(fontNameDrop);
    row->addWidget(fontSizeDrop);
    row->addWidget(boldCheck);
    row->addWidget(italicCheck);
    row->addWidget(underlineCheck);
    row->addWidget(bulletButton);

    // The group is exclusive, so one alignment button is down at a time. The ids 0, 1 and 2 (left,
    // right, centre) are the alignment codes that alignmentFromCode() takes and that the sync uses
    // as button indexes.
    auto* group = new QButtonGroup(this);
    const char* alignText[3] = {"\u2190", "\u2192", "\u2194"};
    const char* alignTips[3] = {"Left", "Right", "Centre"};
    for (int i = 0; i < 3; ++i) {
        alignButtons[i] = new QToolButton(this);
        alignButtons[i]->setObjectName(QStringLiteral("AllignOp%1").arg(i));
        alignButtons[i]->setCheckable(true);
        alignButtons[i]->setText(QString::fromUtf8(alignText[i]));
        alignButtons[i]->setToolTip(QString::fromLatin1(alignTips[i]));
        group->addButton(alignButtons[i], i);
        row->addWidget(alignButtons[i]);
    }
    penPicture = new PictureImage(this);
    penPicture->setObjectName(QStringLiteral("curPenImg"));
    penPicture->setPicture(ctx_.art.picture(QStringLiteral("felt_pen_black"), QSize(54, 12)));
    penPicture->setFixedSize(penPicture->size());
    penPicture->setCursor(Qt::PointingHandCursor);
    currentColourSwatch = new QLabel(this);
    currentColourSwatch->setObjectName(QStringLiteral("curPenColBlock"));
    currentColourSwatch->setFixedSize(28, 24);
    currentColourSwatch->setAutoFillBackground(true);
    currentColourSwatch->setFrameStyle(QFrame::Box);
    currentColourSwatch->setCursor(Qt::PointingHandCursor);
    // A plain label has no click signal, so its clicks are picked up in eventFilter().
    currentColourSwatch->installEventFilter(this);
    colourDropButton = new QToolButton(this);
    colourDropButton->setObjectName(QStringLiteral("penPDBut"));
    colourDropButton->setArrowType(Qt::DownArrow);
    row->addWidget(penPicture);
    row->addWidget(currentColourSwatch);
    row->addWidget(colourDropButton);
    adjustSize();

    // A size typed into the list is taken on Enter (sizeTyped), as typed:
    // neither completed from the list's entries ("3" stays "3") nor added to
    // them. Choosing an entry of the list takes that entry.
    fontSizeDrop->setInsertPolicy(QComboBox::NoInsert);
    fontSizeDrop->setCompleter(nullptr);
    // Enter may reach the combo box or the line edit inside it, so both are filtered.
    fontSizeDrop->installEventFilter(this);
    fontSizeDrop->lineEdit()->installEventFilter(this);

    // The lists are connected by textActivated and the buttons by clicked, which Qt sends for the
    // user's actions and not when code sets an index or a check mark. Filling the lists or syncing
    // the row therefore does not restyle the text. After a choice from either list the focus is
    // left where it is.
    connect(fontNameDrop, &QComboBox::textActivated, this, [this](const QString& name) {
        QTextCharFormat style;
        style.setFontFamilies({name});
        applyStyle({.undoStep = true, .refocus = false}, style);
    });
    connect(fontSizeDrop, &QComboBox::textActivated, this, [this](const QString& text) {
        const double size = leadingNumber(text);
        // Written as a negation so that NaN is refused together with zero and negative sizes.
        if (!(size > 0))
            return;
        QTextCharFormat style;
        style.setFontPointSize(size);
        applyStyle({.undoStep = true, .refocus = false}, style);
    });
    connect(boldCheck, &QCheckBox::clicked, this, [this](bool on) {
        QTextCharFormat style;
        style.setFontWeight(on ? QFont::Bold : QFont::Normal);
        applyStyle({.undoStep = true, .refocus = true}, style);
    });
    connect(italicCheck, &QCheckBox::clicked, this, [this](bool on) {
        QTextCharFormat style;
        style.setFontItalic(on);
        applyStyle({.undoStep = true, .refocus = true}, style);
    });
    connect(underlineCheck, &QCheckBox::clicked, this, [this](bool on) {
        QTextCharFormat style;
        style.setFontUnderline(on);
        applyStyle({.undoStep = true, .refocus = true}, style);
    });
    // Bullets are changed without an undo step of their own, unlike the other controls of the row.
    connect(bulletButton, &QToolButton::clicked, this, [this](bool on) {
        act({.undoStep = false, .refocus = true}, [on](RichTextItem& box) {
            QTextCursor cursor = box.textCursor();
            if (on) {
                cursor.createList(QTextListFormat::ListDisc);
            } else if (QTextList* list = cursor.currentList()) {
                // The format is taken before the paragraph leaves its list and written back
                // afterwards, because QTextList::remove() adds the list's indent to the paragraph.
                // Object index -1 means membership of no list; with the old index the write would
                // put the paragraph back into it.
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
        act({.undoStep = true, .refocus = true}, [a](RichTextItem& box) { box.setAlignment(a); });
    });
    connect(penPicture, &PictureImage::clicked, this, [this] { toggleColourDrop(ctx_, window_); });
    connect(colourDropButton, &QToolButton::clicked, this, [this] { toggleColourDrop(ctx_, window_); });
}

// Handles clicks on the colour swatch and Enter in the size list; everything else goes on to its
// control.
bool RichTextToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == currentColourSwatch) {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            toggleColourDrop(ctx_, window_);
        // Presses and releases of any mouse button stop here, so none reaches the widgets under
        // the swatch; a left release alone toggles the panel.
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if ((watched == fontSizeDrop->lineEdit() || watched == fontSizeDrop) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Swallowing Enter keeps the combo box from handling it as well, so a typed size is
            // applied once.
            sizeTyped();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The gate for the row's own controls: it does nothing while the flag is off, as during a sync, or
// when no rich-text box is current. The change comes before the undo step because the step records
// the box as changed, and the focus goes back last.
void RichTextToolbar::act(After after, const std::function<void(RichTextItem&)>& change)
{
    if (!ctx_.page.richTextToolbarActive)
        return;
    RichTextItem* box = currentRichTextBox(ctx_, window_);
    if (!box)
        return;
    change(*box);
    if (after.undoStep)
        recordUndoStep(ctx_, window_, UndoKind::RichText, box);
    if (after.refocus)
        box->setFocus();
}

// Gives a style to the selection, or to what is typed next when nothing is selected. An empty box
// has no characters to hold the style, so its base font is changed too.
void RichTextToolbar::applyStyle(After after, const QTextCharFormat& style)
{
    act(after, [&style](RichTextItem& box) {
        if (isEmptyBox(box)) {
            // The base font is the widget's font, which the document takes as
            // its default: text typed later has it wherever the caret is put.
            QTextCharFormat base;
            // The full font goes in first and the style over it, so properties the style does not
            // name survive: bold alone on an Arial 12 box gives Arial 12 bold.
            base.setFont(box.font());
            base.merge(style);
            box.setFont(base.font());
        }
        // What is typed next at the caret takes it too, over what is pending there.
        box.mergeCurrentCharFormat(style);
    });
}

// Applies the size typed in the list, held between the smallest and largest allowed, and writes
// the limit back into the field when it had to step in, so the field shows what the text got.
void RichTextToolbar::sizeTyped()
{
    act({.undoStep = true, .refocus = true}, [this](RichTextItem& box) {
        double size = leadingNumber(fontSizeDrop->currentText());
        // The negated test also sends NaN to the smallest size.
        if (!(size >= kSmallestTypedSize)) {
            size = kSmallestTypedSize;
            fontSizeDrop->setEditText(QString::number(kSmallestTypedSize));
        } else if (size > kLargestTypedSize) {
            size = kLargestTypedSize;
            fontSizeDrop->setEditText(QString::number(kLargestTypedSize));
        }
        QTextCharFormat style;
        style.setFontPointSize(size);
        box.mergeCurrentCharFormat(style);
    });
}

// Colours the current box and records the step, then closes the panel whether or not a colour was
// applied. It checks the active flag itself because it does not go through act().
void RichTextToolbar::colourChosen(const QColor& colour)
{
    RichTextItem* box = ctx_.page.richTextToolbarActive ? currentRichTextBox(ctx_, window_) : nullptr;
    // Windows that do not colour empty boxes drop the choice here. The focus still returns to the
    // box, as hideColourDrop() looks it up again.
    if (box && isEmptyBox(*box) && !window_.parts().colourForEmptyRichText)
        box = nullptr;
    if (box) {
        if (isEmptyBox(*box)) {
            // An empty box keeps the colour for what is typed in it, wherever
            // the caret is put first: its empty paragraph takes it too.
            QTextCharFormat style;
            style.setForeground(colour);
            QTextCursor(box->document()).mergeBlockCharFormat(style);
        }
        box->setTextColor(colour);
        showColour(colour);
        recordUndoStep(ctx_, window_, UndoKind::RichText, box);
    }
    hideColourDrop(ctx_, window_);
}

void RichTextToolbar::showColour(const QColor& colour)
{
    // name() gives the colour as #rrggbb, so orange (255, 128, 0) becomes #ff8000, a form the
    // style sheet accepts.
    currentColourSwatch->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid for any panel made from it.
const ColourSwatches& ColourSwatches::general()
{
    static const ColourSwatches swatches{
        {QColor(0, 0, 0),       QColor(128, 128, 128), QColor(192, 192, 192), QColor(255, 255, 255),
         QColor(255, 0, 0),     QColor(128, 0, 0),     QColor(255, 128, 0),   QColor(255, 255, 0),
         QColor(128, 128, 0),   QColor(0, 255, 0),     QColor(0, 128, 0),     QColor(0, 255, 255),
         QColor(0, 128, 128),   QColor(0, 0, 255),     QColor(0, 0, 128),     QColor(255, 0, 255),
         QColor(128, 0, 128),   QColor(255, 128, 192), QColor(128, 64, 0),    QColor(255, 192, 128)},
        4, 24, 22, 28, 24, 4, QSize(4 + 4 * 28, 125)};
    return swatches;
}

// Twenty colours here too, the number ColourDrop reads whatever the number of columns; five
// columns give four rows.
const ColourSwatches& ColourSwatches::leaflet()
{
    // Five columns of four, bright colours first, then the light ones, the
    // deep ones and the dark ones.
    static const ColourSwatches swatches{
        {QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0x80, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0xC0, 0x00),
         QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0x80, 0x80), QColor(0xFF, 0xC0, 0x80), QColor(0xC0, 0xC0, 0x00),
         QColor(0x00, 0xFF, 0x00), QColor(0x00, 0xFF, 0xFF), QColor(0xC0, 0x00, 0xC0), QColor(0x80, 0x40, 0x00),
         QColor(0x80, 0x80, 0x80), QColor(0x00, 0x00, 0x80), QColor(0x00, 0x00, 0x00), QColor(0xFF, 0x00, 0xFF),
         QColor(0xC0, 0x40, 0x00), QColor(0xC0, 0xC0, 0xC0), QColor(0x00, 0x00, 0xC0), QColor(0x80, 0x00, 0x80)},
        5, 21, 21, 30, 30, 6, QSize(155, 125)};
    return swatches;
}

ColourDrop::ColourDrop(QWidget* parent, const ColourSwatches& swatches) : QWidget(parent), swatches_(swatches)
{
    setObjectName(QStringLiteral("ColPD"));
    fillBackground(*this, QColor(192, 192, 192));
    // The count is fixed, so a swatch table with fewer than twenty colours would be read past its
    // end.
    for (int i = 0; i < 20; ++i) {
        auto* swatch = new QToolButton(this);
        swatch->setObjectName(QStringLiteral("colSwatch%1").arg(i));
        // The colours run row by row: with four columns, colour 6 stands in column 2 of row 1,
        // both counted from 0.
        const int column = i % swatches.columns, row = i / swatches.columns;
        swatch->setGeometry(swatches.margin + column * swatches.pitchX, swatches.margin + row * swatches.pitchY,
                            swatches.width, swatches.height);
        swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #404040;").arg(colours()[i].name()));
        // The button keeps its index and looks the colour up when it is clicked.
        connect(swatch, &QToolButton::clicked, this, [this, i] { emit chosen(colours()[i]); });
    }
    resize(swatches.panel);
    hide();
}

// Reads the character and paragraph formats under the selection. A field is filled when the whole
// selection agrees on it and left empty when it is mixed, so the caller can tell "not bold" from
// "partly bold".
SelectionFormat selectionFormat(const RichTextItem& box)
{
    SelectionFormat f;
    const QTextCursor cursor = box.textCursor();
    const QTextDocument* doc = box.document();
    const QFont base = doc->defaultFont();
    bool mixedName = false, mixedSize = false, mixedColour = false, mixedBold = false, mixedItalic = false,
         mixedUnderline = false, mixedBullet = false, mixedAlign = false;
    auto takeChar = [&](const QTextCharFormat& c) {
        // Attributes the text does not set itself come from the document's default font, so
        // unstyled text in a bold box counts as bold.
        const QFont font = c.font().resolve(base);
        merge(f.fontName, mixedName, c.fontFamilies().toStringList().value(0, base.family()));
        // A point size of 0 means that the text sets none, and the default font's size stands in
        // for it.
        merge(f.fontSize, mixedSize, c.fontPointSize() > 0 ? c.fontPointSize() : base.pointSizeF());
        merge(f.colour, mixedColour, c.hasProperty(QTextFormat::ForegroundBrush) ? c.foreground().color() : box.palette().color(QPalette::Text));
        merge(f.bold, mixedBold, font.bold());
        merge(f.italic, mixedItalic, font.italic());
        merge(f.underline, mixedUnderline, font.underline());
    };
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    if (start == end) {
        // Without a selection this is the format of the character before the caret.
        takeChar(cursor.charFormat());
    } else {
        for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                // A fragment is a run of text in one format. Those that merely touch the selection
                // are left out: for a selection from 5 to 9, a run ending at 5 or starting at 9
                // does not count.
                const QTextFragment frag = it.fragment();
                if (frag.position() + frag.length() <= start || frag.position() >= end)
                    continue;
                takeChar(frag.charFormat());
            }
    }
    // The test includes the end position, so a bare caret still reads its own paragraph. A
    // selection from 0 to 4 over "abc" and its paragraph break also counts the next paragraph,
    // which starts at 4, although none of its characters is selected.
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        merge(f.bullet, mixedBullet, b.textList() != nullptr);
        merge(f.alignment, mixedAlign, alignmentCode(b.blockFormat().alignment()));
        if (b.position() + b.length() > end)
            break;
    }
    return f;
}

// Makes the row, the grey filler beside it and the colour panel on a window's first call; later
// calls place the row again and refill its lists. The swatches matter on the first call only. Row
// and filler end up hidden until showRichTextToolbar().
void setUpRichTextToolbar(EditorContext& ctx, EditorWindow& window, const ColourSwatches& swatches)
{
    if (window.fontButton)
        window.fontButton->hide();
    if (!window.richTextToolbar) {
        window.richTextToolbar = new RichTextToolbar(ctx, window);
        // The row comes after its window was translated: its captions and
        // tips are translated as it is made, and it takes their width.
        ctx.lang.localiseControls(*window.richTextToolbar);
        window.richTextToolbar->adjustSize();
        window.richTextToolbarFiller = new QWidget(&window);
        window.richTextToolbarFiller->setObjectName(QStringLiteral("rtbBodger"));
        fillBackground(*window.richTextToolbarFiller, QColor(192, 192, 192));
        window.colourDropDown = new ColourDrop(&window, swatches);
        QObject::connect(window.colourDropDown, &ColourDrop::chosen, window.richTextToolbar,
                         &RichTextToolbar::colourChosen);
    }
    RichTextToolbar* row = window.richTextToolbar;
    const int left = window.parts().richTextRowBesidePage ? window.paper->x() - 34 : 120;
    row->move(left, window.titleBar->height());
    // The filler covers the strip from the row's right end to the screen's edge: a row 700 wide at
    // 120 on a screen 1024 wide leaves 204 pixels. A row reaching past the edge leaves 0 instead
    // of a negative width.
    window.richTextToolbarFiller->setGeometry(left + row->width(), window.titleBar->height(),
                                  std::max(0, ctx.program.screenWidthPx - (left + row->width())), row->height());
    row->raise();
    window.richTextToolbarFiller->lower();
    // Cleared first, or each further call would add the sizes once more.
    row->fontSizeDrop->clear();
    row->fontSizeDrop->addItems(RichTextToolbar::sizes());
    fillFontList(*row->fontNameDrop);
    row->lower();
    row->hide();
    window.richTextToolbarFiller->hide();
}

// A window gets either the rich-text row or its font button: the setup hides the button, and a
// page that needs no row shows it again.
void setUpPageTextControls(EditorContext& ctx, EditorWindow& window)
{
    if (window.richTextBoxCount() > 0 || window.alwaysHasRichTextRow())
        setUpRichTextToolbar(ctx, window);
    else if (window.fontButton)
        window.fontButton->show();
}

void showRichTextToolbar(EditorWindow& window)
{
    if (!window.richTextToolbar)
        return;
    window.richTextToolbarFiller->show();
    window.richTextToolbar->show();
    window.richTextToolbar->raise();
}

void hideRichTextToolbar(EditorWindow& window)
{
    if (window.richTextToolbar && window.richTextToolbar->isVisible()) {
        window.richTextToolbarFiller->hide();
        window.richTextToolbar->hide();
    }
}

// Writes the selection's format into the row. Without a row or a current rich-text box it returns
// early and leaves the active flag as it was.
void syncRichTextToolbar(EditorContext& ctx, EditorWindow& window)
{
    RichTextToolbar* row = window.richTextToolbar;
    RichTextItem* box = currentRichTextBox(ctx, window);
    if (!row || !box)
        return;
    const SelectionFormat f = selectionFormat(*box);
    // While the row is written from the selection none of its controls acts
    // back on the text or records a step, whatever signals the writing sends.
    ctx.page.richTextToolbarActive = false;
    // A mixed or unknown value leaves its control showing what it showed before; this holds for
    // each field below as well.
    if (f.fontName && !f.fontName->isEmpty()) {
        // The match takes the whole name but ignores case; -1 means that the list does not have
        // it.
        int index = row->fontNameDrop->findText(*f.fontName, Qt::MatchFixedString);
        // A name that stands for an installed font ("Arial") shows as that font.
        for (const QString& drawnWith : QFont::substitutes(*f.fontName)) {
            if (index >= 0)
                break;
            index = row->fontNameDrop->findText(drawnWith, Qt::MatchFixedString);
        }
        if (index >= 0)
            row->fontNameDrop->setCurrentIndex(index);
    }
    // The edit text is set rather than an index, so sizes outside the list, such as 11, can be
    // shown.
    if (f.fontSize && *f.fontSize != 0)
        row->fontSizeDrop->setEditText(QString::number(wholePart(*f.fontSize)));
    if (f.colour)
        row->showColour(*f.colour);
    if (f.bold)
        row->boldCheck->setChecked(*f.bold);
    if (f.italic)
        row->italicCheck->setChecked(*f.italic);
    if (f.underline)
        row->underlineCheck->setChecked(*f.underline);
    if (f.bullet)
        row->bulletButton->setChecked(*f.bullet);
    // There are buttons for codes 0 to 2 only, and any other code would index past them. Checking
    // one releases the others through their group.
    if (f.alignment && *f.alignment >= 0 && *f.alignment <= 2)
        row->alignButtons[static_cast<size_t>(*f.alignment)]->setChecked(true);
    // Set to true whatever it was before, so a completed sync is also what switches the row's
    // controls on.
    ctx.page.richTextToolbarActive = true;
}

// Opens the colour panel under the swatch, or closes it when it is open, and returns the focus to
// the box so that the click does not interrupt typing.
void toggleColourDrop(EditorContext& ctx, EditorWindow& window)
{
    if (!window.colourDropDown || !window.richTextToolbar)
        return;
    // Only a rich-text box's colour is chosen here; an open drop-down can
    // always be closed.
    RichTextItem* box = currentRichTextBox(ctx, window);
    if (window.colourDropDown->isVisible()) {
        window.colourDropDown->hide();
    } else if (box) {
        RichTextToolbar* row = window.richTextToolbar;
        // The swatch's position counts from the row and the panel's from the window, so the two
        // are added: a row at (120, 40) with a 24-pixel high swatch at (500, 3) puts the panel at
        // (620, 67).
        window.colourDropDown->setGeometry(row->x() + row->currentColourSwatch->x(),
                                  row->y() + row->currentColourSwatch->y() + row->currentColourSwatch->height(),
                                  window.colourDropDown->width(), 125);
        window.colourDropDown->show();
        window.colourDropDown->raise();
    }
    if (box)
        box->setFocus();
}

// Refills the list with the installed families that scale smoothly; those that scale by stretching
// bitmaps are left out.
void fillFontList(QComboBox& list)
{
    list.clear();
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isBitmapScalable(family))
            list.addItem(family);
    // Starts the list on the font it is drawn in, if that family was listed; otherwise the
    // selection stays as the filling left it.
    const int own = list.findText(list.font().family(), Qt::MatchFixedString);
    if (own >= 0)
        list.setCurrentIndex(own);
}

}  // namespace quilla

/*
 * Runs the dialog in which a font, a size and a pen colour are picked for a text box, with a line
 * of example text to show them. The example label also stores the choice: picks from the lists
 * change its font or text colour, and Yes copies these to the target box in the page context.
 * Clicks on the labels and pictures arrive through one event filter, which calls the functions
 * that open a list, highlight an entry or choose it. Opening one list closes the other two. The
 * free functions at the end narrow the size list to a limit, preselect a size and carry the choice
 * over to a box.
 */
#include "page_items/font_window.h"

#include "common/fonts.h"
#include "common/misc.h"
#include "common/numbers.h"
#include "page_items/page_context.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"
#include "shell/picture_image.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace quilla {

namespace {

// One row of the size column. The text is both what the row shows and what the chosen size is read
// from, while writtenIn is only the size the row is drawn in: choosing "14" sets 14 points, though
// its row is written in 14.25.
struct SizeEntry {
    const char* text;
    double writtenIn;  // points
    // Measured from the top of the column. Rows may overlap, as 18 ends at 99 and 24 begins at 96,
    // so a position is taken from here and not summed from heights.
    int top;
    int height;
};

// The column of sizes; entry 0 carries a space after its number.
constexpr SizeEntry kSizes[FontWindow::kSizeCount] = {
    {"8 ", 8.25, 0, 16},     {"10", 9.75, 16, 17},   {"12", 12, 33, 20},     {"14", 14.25, 53, 23},
    {"18", 18, 76, 23},      {"24", 24, 96, 32},     {"28", 27.75, 128, 38}, {"32", 32.25, 164, 41},
    {"36", 36, 200, 49},     {"40", 39.75, 240, 52}, {"48", 48, 284, 64},    {"64", 63.75, 336, 84},
    {"72", 72, 404, 91},     {"96", 96, 476, 119}};

const QColor kHighlight(192, 192, 255);
const QColor kHighlightBorder(0, 0, 255);

// In the order of penColours: one index picks both the picture and the colour, so the two lists
// must change together.
const char* const kPenArt[FontWindow::kPenCount] = {"felt_pen_red",     "felt_pen_yellow", "felt_pen_green",
                                                  "felt_pen_blue",    "felt_pen_magenta", "felt_pen_brown",
                                                  "felt_pen_black"};

QWidget* whiteBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    // The parent owns the new widget and deletes it, as Qt does for all children made in this
    // window.
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    fillBackground(*box, Qt::white);
    box->setGeometry(geometry);
    return box;
}

QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Left to itself, QLabel guesses the format and could read a text with tags as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}


void setBackground(QLabel& label, const QColor& colour)
{
    QPalette pal = label.palette();
    // highlightSizeEntry calls this for each row, and rows that already have the colour are spared
    // a palette change.
    if (pal.color(QPalette::Window) == colour)
        return;
    pal.setColor(QPalette::Window, colour);
    label.setPalette(pal);
}

// The highlight of the font under the pointer: a filled box with a blue edge.
class FontHighlight : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The whole box is filled in the edge colour, then all but its outer pixel in the
        // highlight, which leaves a border one pixel wide.
        p.fillRect(rect(), kHighlightBorder);
        p.fillRect(rect().adjusted(1, 1, -1, -1), kHighlight);
    }
};

bool isClick(QEvent* event, QObject* watched)
{
    // A click is a release inside the widget. Qt keeps sending the mouse to the widget that was
    // pressed, so a release after dragging off it arrives here too and is turned down by the
    // position test.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    auto* e = static_cast<QMouseEvent*>(event);
    return w && w->rect().contains(e->position().toPoint());
}

// Enter counts as a move, so an entry reacts as soon as the pointer reaches it.
bool isPointerMove(QEvent* event) { return event->type() == QEvent::MouseMove || event->type() == QEvent::Enter; }

}  // namespace

const std::array<QColor, FontWindow::kPenCount>& FontWindow::penColours()
{
    static const std::array<QColor, kPenCount> colours = {QColor(255, 0, 0),   QColor(255, 255, 0), QColor(0, 128, 0),
                                                          QColor(0, 0, 255),   QColor(255, 0, 255), QColor(128, 0, 0),
                                                          QColor(0, 0, 0)};
    return colours;
}

// An index outside the table gives 0, the top of the column.
int FontWindow::sizeEntryTop(int index) { return index >= 0 && index < kSizeCount ? kSizes[index].top : 0; }

// Builds the widgets first, then installs the event filter on them, and last fills in the font
// names from the context. The order of creation is also the stacking order among children of one
// parent, so moving a block can change what covers what.
FontWindow::FontWindow(PageContext& ctx, bool offersAll)
    : DialogFrame(ctx, QStringLiteral("fontForm"), QSize(559, 317)), pageContext_(ctx)
{
    // The letter A.
    letterPicture = new PictureImage(this);
    letterPicture->setObjectName(QStringLiteral("Image1"));
    letterPicture->setStretch(true);
    letterPicture->setPicture(ctx.art.picture(QStringLiteral("font_letter_a"), QSize(48, 48)));
    letterPicture->setGeometry(12, 36, 48, 48);

    const QPixmap arrow = ctx.art.picture(QStringLiteral("drop_arrow"), QSize(17, 28));
    // The drop arrows are pictures and not buttons, so they have no clicked signal; the event
    // filter recognises them by pointer.
    auto dropButton = [&](QWidget* parent, const QString& name, int left) {
        auto* b = new PictureImage(parent);
        b->setObjectName(name);
        b->setStretch(true);
        b->setPicture(arrow);
        b->setGeometry(left, 0, 17, 28);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };

    // The example area (below the lists, which open over it).
    exampleArea = whiteBox(this, QStringLiteral("egTextHolder"), QRect(12, 144, 421, 161));
    // The 10 by 10 is only a start: fitExampleToText sizes the label to its text and keeps the
    // corner at 76, 64.
    exampleLabel = textLabel(exampleArea, QStringLiteral("egtext"), QStringLiteral("Abcdefghijklmnopqrstuvwxyz"),
                       arialFont(14.25), QRect(76, 64, 10, 10));
    fitExampleToText();

    // Fonts.
    fontBox = whiteBox(this, QStringLiteral("Picture2"), QRect(12, 96, 241, 32));
    chosenFontLabel = textLabel(fontBox, QStringLiteral("fontselected"), QStringLiteral("Arial"), arialFont(18),
                             QRect(4, 0, 213, 40));
    chosenFontLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fontDropButton = dropButton(fontBox, QStringLiteral("Command1"), 220);
    fontDropList = whiteBox(this, QStringLiteral("fontDrop"), QRect(12, 128, 229, 164));
    // Made before the name labels so that it lies beneath them.
    fontHighlightBar = new FontHighlight(fontDropList);
    fontHighlightBar->setObjectName(QStringLiteral("fontSelecta"));
    fontHighlightBar->setGeometry(1, 1, 225, 32);
    // The row height of 32 is used again in eventFilter to place the highlight bar, so the two
    // must agree.
    for (int i = 0; i < kFontCount; ++i) {
        QLabel* name = textLabel(fontDropList, QStringLiteral("fontnamebox%1").arg(i), QString(), arialFont(20.25),
                                 QRect(4, 32 * i, 220, 32));
        // Lets the highlight bar underneath show through the name.
        name->setAttribute(Qt::WA_TranslucentBackground);
        // Without tracking, moves arrive only while a button is held and the highlight would not
        // follow the pointer.
        name->setMouseTracking(true);
        fontNameLabels.push_back(name);
    }
    fontDropList->hide();

    // Sizes.
    sizeBox = whiteBox(this, QStringLiteral("Picture1"), QRect(260, 96, 69, 32));
    sizeLabel = textLabel(sizeBox, QStringLiteral("sizeLabel"), QStringLiteral("14"), arialFont(18), QRect(4, 0, 61, 40));
    sizeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sizeDropButton = dropButton(sizeBox, QStringLiteral("Command2"), 48);
    sizeDropList = whiteBox(this, QStringLiteral("sizePDHolder"), kSizeListArea);
    // The column is a child of the list and is clipped by it, so scrolling just moves the column
    // up. Its 595 pixels are where the last row ends, 476 + 119.
    sizeColumn = whiteBox(sizeDropList, QStringLiteral("sizePD"), QRect(0, 0, 152, 595));
    for (int i = 0; i < kSizeCount; ++i) {
        const SizeEntry& e = kSizes[i];
        QLabel* cap = textLabel(sizeColumn, QStringLiteral("fontSzCap%1").arg(i), QString::fromLatin1(e.text),
                                arialFont(e.writtenIn), QRect(0, e.top, i == 0 ? 156 : 152, e.height));
        cap->setAlignment(Qt::AlignCenter);
        // A label does not fill its own background by default. The white set here is also what
        // highlightSizeEntry looks for in a row that is not highlighted.
        cap->setAutoFillBackground(true);
        QPalette pal = cap->palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        cap->setPalette(pal);
        cap->setMouseTracking(true);
        sizeEntryLabels.push_back(cap);
    }
    sizeScrollBar = new QScrollBar(Qt::Vertical, sizeDropList);
    sizeScrollBar->setObjectName(QStringLiteral("fszScroll"));
    sizeScrollBar->setGeometry(152, 0, 21, 171);
    // One step of the bar is one row, not one pixel; scrollSizesTo turns the value into the row's
    // top.
    sizeScrollBar->setRange(0, kSizeCount - 1);
    sizeScrollBar->setPageStep(4);
    // Both signals may report the same value, which does no harm, as the slot sets a position and
    // does not add to one.
    connect(sizeScrollBar, &QScrollBar::valueChanged, this, &FontWindow::scrollSizesTo);
    connect(sizeScrollBar, &QScrollBar::sliderMoved, this, &FontWindow::scrollSizesTo);
    sizeDropList->hide();

    // Pens.
    penBox = whiteBox(this, QStringLiteral("Picture5"), QRect(336, 96, 97, 32));
    chosenPenPicture = new PictureImage(penBox);
    chosenPenPicture->setObjectName(QStringLiteral("selpen"));
    chosenPenPicture->setGeometry(0, 6, 72, 16);
    chosenPenPicture->setStretch(true);
    penDropButton = dropButton(penBox, QStringLiteral("penPDBut"), 76);
    penDropList = whiteBox(this, QStringLiteral("penDrop"), QRect(336, 128, 78, 113));
    const QPixmap lid = ctx.art.picture(QStringLiteral("pen_lid"), QSize(40, 16));
    for (int i = 0; i < kPenCount; ++i) {
        auto* pen = new PictureImage(penDropList);
        pen->setObjectName(QStringLiteral("pencol%1").arg(i));
        pen->setStretch(true);
        pen->setPicture(ctx.art.picture(QString::fromLatin1(kPenArt[i]), QSize(72, 16)));
        pen->setGeometry(0, 16 * i, 72, 16);
        pen->setMouseTracking(true);
        penPictures.push_back(pen);
    }
    // The lids have a loop of their own after the pens so that each lies over its pen; showPenTip
    // takes one away.
    for (int i = 0; i < kPenCount; ++i) {
        auto* cap = new PictureImage(penDropList);
        cap->setObjectName(QStringLiteral("penlid%1").arg(i));
        cap->setStretch(true);
        cap->setPicture(lid);
        cap->setGeometry(36, 16 * i, 40, 16);
        cap->setMouseTracking(true);
        penLids.push_back(cap);
    }
    // The last pen, black, starts as the chosen one. Its picture is taken from the list, which
    // must be filled by now.
    chosenPenPicture->setPicture(penPictures[kPenCount - 1]->picture());
    penDropList->hide();

    applyToAllCheck = new QCheckBox(QStringLiteral("All"), this);
    applyToAllCheck->setObjectName(QStringLiteral("AllTBsCheck"));
    applyToAllCheck->setFont(arialFont(14.25));
    applyToAllCheck->setGeometry(448, 100, 93, 25);

    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("Yes"), QRect(448, 144, 97, 73));
    addAnswerButton(QStringLiteral("cancel_but"), QStringLiteral("No"), QRect(448, 232, 97, 73));
    connect(okButton, &QToolButton::clicked, this, [this] {
        FontChoiceState& state = pageContext_.fontChoice;
        // The tick is stored and the font applied before the answer is given, so both are done
        // when the answer is acted on. The target is a QPointer: if its box has been destroyed it
        // is null, nothing is applied, and the answer is still Yes.
        state.fontApplyToAll = applyToAllCheck->isChecked();
        if (state.fontTarget)
            applyFontChoice(pageContext_, *this, *state.fontTarget);
        answer(DialogAnswer::Yes);
    });
    // No leaves the stored font choice as it was.
    connect(cancelButton, &QToolButton::clicked, this, [this] { answer(DialogAnswer::No); });

    // eventFilter tells these widgets apart by pointer, so a new clickable widget needs both an
    // entry here and a branch there.
    for (QObject* o : std::initializer_list<QObject*>{chosenFontLabel, fontDropButton, sizeLabel, sizeDropButton, chosenPenPicture, penDropButton,
                                                      penBox, exampleArea, exampleLabel})
        o->installEventFilter(this);
    for (QLabel* l : fontNameLabels)
        l->installEventFilter(this);
    for (QLabel* l : sizeEntryLabels)
        l->installEventFilter(this);
    for (PictureImage* p : penPictures)
        p->installEventFilter(this);
    for (PictureImage* p : penLids)
        p->installEventFilter(this);

    // The window's load.
    localise();
    // Each name is written in its own font, and chooseFont later reads the family back from that
    // font.
    for (int i = 0; i < kFontCount; ++i) {
        const QString& name = ctx.fonts.fontList[static_cast<std::size_t>(i)];
        fontNameLabels[i]->setText(name);
        QFont f = fontNameLabels[i]->font();
        f.setFamily(name);
        fontNameLabels[i]->setFont(f);
    }
    // The base frame's timer is this window's own.
    answerFaceTimer = animationTimer;
    answerFaceTimer->setObjectName(QStringLiteral("fonttimer"));
    // While hidden, the box cannot be ticked by the user.
    applyToAllCheck->setVisible(offersAll);
}

// Reads the list's own flag, which is right even while the window itself is not on the screen.
bool FontWindow::fontListOpen() const { return !fontDropList->isHidden(); }
bool FontWindow::sizeListOpen() const { return !sizeDropList->isHidden(); }
bool FontWindow::penListOpen() const { return !penDropList->isHidden(); }

// True closes a list, while false leaves it as it is, open or not.
void FontWindow::closeLists(bool font, bool size, bool pen)
{
    if (font)
        fontDropList->hide();
    if (size)
        sizeDropList->hide();
    if (pen)
        penDropList->hide();
}

void FontWindow::closeAllLists() { closeLists(true, true, true); }

void FontWindow::toggleFontList()
{
    // Its own list is left out because the next line reads that list's state in order to flip it.
    closeLists(false, true, true);
    fontDropList->setVisible(!fontListOpen());
    fontDropList->raise();
}

void FontWindow::chooseFont(int index)
{
    if (index < 0 || index >= kFontCount)
        return;
    // Taken from the row's font, not its text, so the choice is the family the row was given.
    const QString name = fontNameLabels[index]->font().family();
    chosenFontLabel->setText(name);
    QFont f = chosenFontLabel->font();
    f.setFamily(name);
    chosenFontLabel->setFont(f);
    QFont eg = exampleLabel->font();
    eg.setFamily(name);
    exampleLabel->setFont(eg);
    // Another family has other letter widths. The corner stays put here, whereas chooseSize
    // centres the label again.
    fitExampleToText();
    fontDropList->hide();
}

void FontWindow::toggleSizeList()
{
    closeLists(true, false, true);
    // Brings the current size to the top before the list is shown: "24" is row 5, so the column
    // moves up by 96. If no row has the same text, the scroll position stays.
    for (int k = 0; k < kSizeCount; ++k) {
        if (sizeEntryLabels[k]->text() == sizeLabel->text()) {
            sizeScrollBar->setValue(std::min(k, sizeScrollBar->maximum()));
            break;
        }
    }
    sizeDropList->setVisible(!sizeListOpen());
    sizeDropList->raise();
}

// Value 4 puts the column at -76, with "18" at the top of the list. Without a bar the rows fit, so
// the column goes back to 0.
void FontWindow::scrollSizesTo(int value) { sizeColumn->move(0, sizeScrollBar->isHidden() ? 0 : -sizeEntryTop(value)); }

// Shapes the list to the rows left visible: with too many to fit it takes its full area and shows
// the bar, otherwise it shrinks to the last row's end and to the widest text.
void FontWindow::fitSizeListToEntries()
{
    int last = 0;
    for (int i = 0; i < kSizeCount; ++i)
        if (!sizeEntryLabels[i]->isHidden())
            last = i;
    const int columnWidth = 152;
    // Measured from the top of the column to the end of the last visible row, so it suits rows
    // that are hidden from the bottom up.
    const int entriesHeight = kSizes[last].top + kSizes[last].height;
    const bool scrolls = entriesHeight > kSizeListArea.height() - 2;
    QRect area = kSizeListArea;
    int width = columnWidth;
    if (!scrolls) {
        int widest = 0;
        for (int i = 0; i <= last; ++i) {
            const QLabel& entry = *sizeEntryLabels[i];
            // Trimmed because the first entry ends in a space that would add to its width.
            widest = std::max(widest, QFontMetrics(entry.font()).horizontalAdvance(entry.text().trimmed()));
        }
        // At least two pixels narrower than the size box, 67, and at most the full 152.
        width = std::clamp(widest + 8, sizeBox->width() - 2, columnWidth);
        // Keeps the right edge. QRect's right() is the last pixel inside, hence the 1: a right()
        // of 399 and width 67 give a left of 333.
        area.setLeft(area.right() + 1 - width);
        area.setHeight(entriesHeight);
    }
    sizeDropList->setGeometry(area);
    sizeColumn->resize(width, sizeColumn->height());
    for (int i = 0; i < kSizeCount; ++i)
        sizeEntryLabels[i]->resize(scrolls && i == 0 ? 156 : width, sizeEntryLabels[i]->height());
    sizeScrollBar->setVisible(scrolls);
    // Repeated because showing or hiding the bar has just changed what scrollSizesTo does with the
    // same value.
    scrollSizesTo(sizeScrollBar->value());
}

void FontWindow::highlightSizeEntry(int index)
{
    // A row that is not white already has the highlight, so further moves within it end here.
    if (index < 0 || index >= kSizeCount || sizeEntryLabels[index]->palette().color(QPalette::Window) != QColor(Qt::white))
        return;
    for (int i = 0; i < kSizeCount; ++i)
        setBackground(*sizeEntryLabels[i], i == index ? kHighlight : QColor(Qt::white));
}

int FontWindow::sizeEntryNumber(int index) const
{
    // Read from the label's text, not from the point size its row is drawn in; an index outside
    // the list gives 0.
    return index >= 0 && index < kSizeCount ? nearestInt(leadingNumber(sizeEntryLabels[index]->text())) : 0;
}

void FontWindow::chooseSize(int index)
{
    if (index < 0 || index >= kSizeCount)
        return;
    // Set first, because the example's point size is read back from this label below.
    sizeLabel->setText(sizeEntryLabels[index]->text());
    sizeDropList->hide();
    QFont f = exampleLabel->font();
    f.setPointSizeF(leadingNumber(sizeLabel->text()));
    exampleLabel->setFont(f);
    // The label needs its new size before it can be centred: 201 wide in an area of 421, it goes
    // to x 110.
    fitExampleToText();
    // Centred in the example area.
    exampleLabel->move(wholePart(exampleArea->width() / 2.0 - exampleLabel->width() / 2.0),
                 wholePart(exampleArea->height() / 2.0 - exampleLabel->height() / 2.0));
}

void FontWindow::togglePenList()
{
    closeLists(true, true, false);
    penDropList->setVisible(!penListOpen());
    penDropList->raise();
}

// Bares the pen at index and puts the lids back on the others; an index of no pen covers them all.
void FontWindow::showPenTip(int index)
{
    for (int i = 0; i < kPenCount; ++i)
        penLids[i]->setVisible(i != index);
}

void FontWindow::choosePen(int index)
{
    if (index < 0 || index >= kPenCount)
        return;
    chosenPenPicture->setPicture(penPictures[index]->picture());
    setExampleColour(penColours()[static_cast<std::size_t>(index)]);
    // An open size list is left alone, as in mousePressEvent.
    closeLists(true, false, true);
}

// QLabel writes its text in the palette's WindowText, so the pen colour lives there.
QColor FontWindow::exampleColour() const { return exampleLabel->palette().color(QPalette::WindowText); }

void FontWindow::setExampleColour(const QColor& colour)
{
    QPalette pal = exampleLabel->palette();
    pal.setColor(QPalette::WindowText, colour);
    exampleLabel->setPalette(pal);
}

void FontWindow::fitExampleToText()
{
    // The position is put back afterwards, so that only the size changes.
    const QPoint at = exampleLabel->pos();
    exampleLabel->adjustSize();
    exampleLabel->move(at);
}

// Returning true ends an event here. Presses and releases on the watched widgets are swallowed so
// that they do not travel up to mousePressEvent, which would close the font and pen lists; their
// other events go on to the widget.
bool FontWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fontDropButton || watched == chosenFontLabel) {
        if (isClick(event, watched))
            toggleFontList();
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if (watched == sizeDropButton || watched == sizeLabel) {
        if (isClick(event, watched))
            toggleSizeList();
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if (watched == penDropButton || watched == penBox || watched == chosenPenPicture) {
        if (isClick(event, watched))
            togglePenList();
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    // The cast gives null for a widget of another class, and as the list holds no null, indexOf
    // then answers -1.
    if (int i = fontNameLabels.indexOf(qobject_cast<QLabel*>(watched)); i >= 0) {
        // The bar sits one pixel below the row's top, at 65 for row 2, and is moved only when it
        // is elsewhere.
        if (isPointerMove(event) && fontHighlightBar->y() != 32 * i + 1)
            fontHighlightBar->move(1, 32 * i + 1);
        if (isClick(event, watched))
            chooseFont(i);
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if (int i = sizeEntryLabels.indexOf(qobject_cast<QLabel*>(watched)); i >= 0) {
        if (isPointerMove(event))
            highlightSizeEntry(i);
        // A size is chosen as soon as the button goes down, while fonts and pens wait for a
        // release inside the entry.
        if (event->type() == QEvent::MouseButtonPress)
            chooseSize(i);
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    // A pen and its lid act as one entry. A widget is in at most one of the lists, so the larger
    // result is its index, or -1 when it is in neither.
    const int pen = std::max(penPictures.indexOf(qobject_cast<PictureImage*>(watched)),
                             penLids.indexOf(qobject_cast<PictureImage*>(watched)));
    if (pen >= 0) {
        if (isPointerMove(event))
            showPenTip(pen);
        if (isClick(event, watched))
            choosePen(pen);
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if (watched == exampleArea) {
        if (isClick(event, watched))
            closeAllLists();
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    // The example text swallows its clicks without closing any list, unlike the area around it.
    if (watched == exampleLabel)
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    return DialogFrame::eventFilter(watched, event);
}

void FontWindow::mousePressEvent(QMouseEvent* event)
{
    // The window's background: the size list may stay open, the others close.
    closeLists(true, false, true);
    DialogFrame::mousePressEvent(event);
}

void takeFontAndColour(TextItem& box, const QFont& source, const QColor& colour)
{
    // Starts from the box's own font and replaces only family and size, so its bold, italic and
    // underline settings stay.
    QFont f = box.font();
    f.setFamily(source.family());
    f.setPointSizeF(source.pointSizeF());
    box.setFont(f);
    box.setTextColour(colour);
}


void applyFontChoice(PageContext& ctx, FontWindow& form, TextItem& box)
{
    Q_UNUSED(ctx);
    // Takes both values from the example label, so the box gets what the example shows.
    takeFontAndColour(box, form.exampleLabel->font(), form.exampleColour());
}

// Hides the sizes above limit. The numbers rise down the column, so the rows that stay are an
// unbroken run from the top: a limit of 30 keeps "8" to "28", and last is 6.
void showFittingSizes(FontWindow& form, int limit)
{
    int last = 0;
    for (int i = 0; i < FontWindow::kSizeCount; ++i) {
        const bool shown = form.sizeEntryNumber(i) <= limit;
        form.sizeEntryLabels[i]->setVisible(shown);
        if (shown)
            last = i;
    }
    // Set before the list is fitted, which reads the bar's value. The lower bound keeps the
    // maximum at 1 even if one row or none is left.
    form.sizeScrollBar->setMaximum(clampRange(last, 1, FontWindow::kSizeCount - 1));
    form.fitSizeListToEntries();
}

void selectNearestSize(FontWindow& form, int size)
{
    int best = form.sizeEntryNumber(0);
    for (int i = 0; i < FontWindow::kSizeCount; ++i) {
        const int n = form.sizeEntryNumber(i);
        // Only a strictly nearer size replaces the best, so a tie goes to the smaller one: 11
        // gives 10. A size beyond the list ends at its last entry, so 120 gives 96.
        if (std::abs(size - n) < std::abs(best - size))
            best = n;
    }
    // Changes the label alone; the example's font is set by chooseSize.
    form.sizeLabel->setText(QString::number(best));
}

int largestFittingSize(const QTextEdit& box)
{
    // Counts line breaks only, so a line that would wrap still counts as one.
    const int lines = std::max<int>(1, box.toPlainText().count(u'\n') + 1);
    QFont font = box.font();
    int s = 7;
    for (; s <= 97; ++s) {
        font.setPointSizeF(s);
        // The first size whose lines reach the box's height ends the search, so text exactly as
        // high as the box counts as too tall.
        if (lines * QFontMetricsF(font).height() >= box.height())
            break;
    }
    // Steps back to the last size that fitted: 6 when 7 is already too tall, 97 when the loop ran
    // to its end.
    return s - 1;
}

}  // namespace quilla

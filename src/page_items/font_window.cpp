#include "page_items/font_window.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/font_commands.h"
#include "page_items/page_widgets.h"
#include "app/app_context.h"
#include "shell/document_kind.h"
#include "shell/picture_image.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace quilla {

namespace {

struct SizeEntry {
    const char* text;
    double writtenIn;  // points
    int top;
    int height;
};

// The column of sizes; entry 0 carries a space after its number.
constexpr SizeEntry kSizes[fontForm::kSizeCount] = {
    {"8 ", 8.25, 0, 16},     {"10", 9.75, 16, 17},   {"12", 12, 33, 20},     {"14", 14.25, 53, 23},
    {"18", 18, 76, 23},      {"24", 24, 96, 32},     {"28", 27.75, 128, 38}, {"32", 32.25, 164, 41},
    {"36", 36, 200, 49},     {"40", 39.75, 240, 52}, {"48", 48, 284, 64},    {"64", 63.75, 336, 84},
    {"72", 72, 404, 91},     {"96", 96, 476, 119}};

const QColor kHighlight(192, 192, 255);
const QColor kHighlightBorder(0, 0, 255);

const char* const kPenArt[fontForm::kPenCount] = {"felt_pen_red",     "felt_pen_yellow", "felt_pen_green",
                                                  "felt_pen_blue",    "felt_pen_magenta", "felt_pen_brown",
                                                  "felt_pen_black"};

QWidget* whiteBox(QWidget* parent, const QString& name, const QRect& geometry)
{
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
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

QFont arial(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

void setBackground(QLabel& label, const QColor& colour)
{
    QPalette pal = label.palette();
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
        p.fillRect(rect(), kHighlightBorder);
        p.fillRect(rect().adjusted(1, 1, -1, -1), kHighlight);
    }
};

bool isClick(QEvent* event, QObject* watched)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    auto* e = static_cast<QMouseEvent*>(event);
    return w && w->rect().contains(e->position().toPoint());
}

bool isPointerMove(QEvent* event) { return event->type() == QEvent::MouseMove || event->type() == QEvent::Enter; }

}  // namespace

const std::array<QColor, fontForm::kPenCount>& fontForm::penColours()
{
    static const std::array<QColor, kPenCount> colours = {QColor(255, 0, 0),   QColor(255, 255, 0), QColor(0, 128, 0),
                                                          QColor(0, 0, 255),   QColor(255, 0, 255), QColor(128, 0, 0),
                                                          QColor(0, 0, 0)};
    return colours;
}

int fontForm::sizeEntryTop(int index) { return index >= 0 && index < kSizeCount ? kSizes[index].top : 0; }

fontForm::fontForm(AppContext& ctx) : DialogFrame(ctx, QStringLiteral("fontForm"), QSize(559, 317))
{
    // The letter A.
    Image1 = new PictureImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setPicture(ctx.art.picture(QStringLiteral("font_letter_a"), QSize(48, 48)));
    Image1->setGeometry(12, 36, 48, 48);

    const QPixmap arrow = ctx.art.picture(QStringLiteral("drop_arrow"), QSize(17, 28));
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
    egTextHolder = whiteBox(this, QStringLiteral("egTextHolder"), QRect(12, 144, 421, 161));
    egtext = textLabel(egTextHolder, QStringLiteral("egtext"), QStringLiteral("Abcdefghijklmnopqrstuvwxyz"),
                       arial(14.25), QRect(76, 64, 10, 10));
    fitExampleToText();

    // Fonts.
    Picture2 = whiteBox(this, QStringLiteral("Picture2"), QRect(12, 96, 241, 32));
    fontselected = textLabel(Picture2, QStringLiteral("fontselected"), QStringLiteral("Arial"), arial(18),
                             QRect(4, 0, 213, 40));
    fontselected->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command1 = dropButton(Picture2, QStringLiteral("Command1"), 220);
    fontDrop = whiteBox(this, QStringLiteral("fontDrop"), QRect(12, 128, 229, 164));
    fontSelecta = new FontHighlight(fontDrop);
    fontSelecta->setObjectName(QStringLiteral("fontSelecta"));
    fontSelecta->setGeometry(1, 1, 225, 32);
    for (int i = 0; i < kFontCount; ++i) {
        QLabel* name = textLabel(fontDrop, QStringLiteral("fontnamebox%1").arg(i), QString(), arial(20.25),
                                 QRect(4, 32 * i, 220, 32));
        name->setAttribute(Qt::WA_TranslucentBackground);
        name->setMouseTracking(true);
        fontnamebox.push_back(name);
    }
    fontDrop->hide();

    // Sizes.
    Picture1 = whiteBox(this, QStringLiteral("Picture1"), QRect(260, 96, 69, 32));
    sizeLabel = textLabel(Picture1, QStringLiteral("sizeLabel"), QStringLiteral("14"), arial(18), QRect(4, 0, 61, 40));
    sizeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command2 = dropButton(Picture1, QStringLiteral("Command2"), 48);
    sizePDHolder = whiteBox(this, QStringLiteral("sizePDHolder"), QRect(152, 128, 175, 173));
    sizePD = whiteBox(sizePDHolder, QStringLiteral("sizePD"), QRect(0, 0, 152, 595));
    for (int i = 0; i < kSizeCount; ++i) {
        const SizeEntry& e = kSizes[i];
        QLabel* cap = textLabel(sizePD, QStringLiteral("fontSzCap%1").arg(i), QString::fromLatin1(e.text),
                                arial(e.writtenIn), QRect(0, e.top, i == 0 ? 156 : 152, e.height));
        cap->setAlignment(Qt::AlignCenter);
        cap->setAutoFillBackground(true);
        QPalette pal = cap->palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        cap->setPalette(pal);
        cap->setMouseTracking(true);
        fontSzCap.push_back(cap);
    }
    fszScroll = new QScrollBar(Qt::Vertical, sizePDHolder);
    fszScroll->setObjectName(QStringLiteral("fszScroll"));
    fszScroll->setGeometry(152, 0, 21, 171);
    fszScroll->setRange(0, kSizeCount - 1);
    fszScroll->setPageStep(4);
    connect(fszScroll, &QScrollBar::valueChanged, this, &fontForm::scrollSizesTo);
    connect(fszScroll, &QScrollBar::sliderMoved, this, &fontForm::scrollSizesTo);
    sizePDHolder->hide();

    // Pens.
    Picture5 = whiteBox(this, QStringLiteral("Picture5"), QRect(336, 96, 97, 32));
    selpen = new PictureImage(Picture5);
    selpen->setObjectName(QStringLiteral("selpen"));
    selpen->setGeometry(0, 6, 72, 16);
    selpen->setStretch(true);
    penPDBut = dropButton(Picture5, QStringLiteral("penPDBut"), 76);
    penDrop = whiteBox(this, QStringLiteral("penDrop"), QRect(336, 128, 78, 113));
    const QPixmap lid = ctx.art.picture(QStringLiteral("pen_lid"), QSize(40, 16));
    for (int i = 0; i < kPenCount; ++i) {
        auto* pen = new PictureImage(penDrop);
        pen->setObjectName(QStringLiteral("pencol%1").arg(i));
        pen->setStretch(true);
        pen->setPicture(ctx.art.picture(QString::fromLatin1(kPenArt[i]), QSize(72, 16)));
        pen->setGeometry(0, 16 * i, 72, 16);
        pen->setMouseTracking(true);
        pencol.push_back(pen);
    }
    for (int i = 0; i < kPenCount; ++i) {
        auto* cap = new PictureImage(penDrop);
        cap->setObjectName(QStringLiteral("penlid%1").arg(i));
        cap->setStretch(true);
        cap->setPicture(lid);
        cap->setGeometry(36, 16 * i, 40, 16);
        cap->setMouseTracking(true);
        penlid.push_back(cap);
    }
    selpen->setPicture(pencol[kPenCount - 1]->picture());
    penDrop->hide();

    AllTBsCheck = new QCheckBox(QStringLiteral("All"), this);
    AllTBsCheck->setObjectName(QStringLiteral("AllTBsCheck"));
    AllTBsCheck->setFont(arial(14.25));
    AllTBsCheck->setGeometry(448, 100, 93, 25);

    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("Yes"), QRect(448, 144, 97, 73));
    addAnswerButton(QStringLiteral("cancel_but"), QStringLiteral("No"), QRect(448, 232, 97, 73));
    connect(ok_but, &QToolButton::clicked, this, [this] {
        FontChoiceState& state = fontChoiceState(ctx_);
        ctx_.program.pickerAnswer = QStringLiteral("Yes");
        state.fontApplyToAll = AllTBsCheck->isChecked();
        if (state.fontTarget)
            applyFontChoice(ctx_, *this, *state.fontTarget);
        answer(ctx_.program.pickerAnswer, QStringLiteral("Yes"));
    });
    connect(cancel_but, &QToolButton::clicked, this, [this] { answer(ctx_.program.pickerAnswer, QStringLiteral("No")); });

    for (QObject* o : std::initializer_list<QObject*>{fontselected, Command1, sizeLabel, Command2, selpen, penPDBut,
                                                      Picture5, egTextHolder, egtext})
        o->installEventFilter(this);
    for (QLabel* l : fontnamebox)
        l->installEventFilter(this);
    for (QLabel* l : fontSzCap)
        l->installEventFilter(this);
    for (PictureImage* p : pencol)
        p->installEventFilter(this);
    for (PictureImage* p : penlid)
        p->installEventFilter(this);

    // The window's load.
    localise();
    for (int i = 0; i < kFontCount; ++i) {
        const QString& name = ctx.fonts.fontList[static_cast<std::size_t>(i)];
        fontnamebox[i]->setText(name);
        QFont f = fontnamebox[i]->font();
        f.setFamily(name);
        fontnamebox[i]->setFont(f);
    }
    // The base frame's timer is this window's own.
    fonttimer = Timer1;
    fonttimer->setObjectName(QStringLiteral("fonttimer"));
    const qint16 kind = ctx.program.docKind;
    AllTBsCheck->setVisible(kind == kindCircle || kind == kindTable || kind == kindPostcard);
}

bool fontForm::fontListOpen() const { return !fontDrop->isHidden(); }
bool fontForm::sizeListOpen() const { return !sizePDHolder->isHidden(); }
bool fontForm::penListOpen() const { return !penDrop->isHidden(); }

void fontForm::closeLists(bool font, bool size, bool pen)
{
    if (font)
        fontDrop->hide();
    if (size)
        sizePDHolder->hide();
    if (pen)
        penDrop->hide();
}

void fontForm::closeAllLists() { closeLists(true, true, true); }

void fontForm::toggleFontList()
{
    closeLists(false, true, true);
    fontDrop->setVisible(!fontListOpen());
    fontDrop->raise();
}

void fontForm::chooseFont(int index)
{
    if (index < 0 || index >= kFontCount)
        return;
    const QString name = fontnamebox[index]->font().family();
    fontselected->setText(name);
    QFont f = fontselected->font();
    f.setFamily(name);
    fontselected->setFont(f);
    QFont eg = egtext->font();
    eg.setFamily(name);
    egtext->setFont(eg);
    fitExampleToText();
    fontDrop->hide();
}

void fontForm::toggleSizeList()
{
    closeLists(true, false, true);
    for (int k = 0; k < kSizeCount; ++k) {
        if (fontSzCap[k]->text() == sizeLabel->text()) {
            fszScroll->setValue(std::min(k, fszScroll->maximum()));
            break;
        }
    }
    sizePDHolder->setVisible(!sizeListOpen());
    sizePDHolder->raise();
}

void fontForm::scrollSizesTo(int value) { sizePD->move(0, -sizeEntryTop(value)); }

void fontForm::highlightSizeEntry(int index)
{
    if (index < 0 || index >= kSizeCount || fontSzCap[index]->palette().color(QPalette::Window) != QColor(Qt::white))
        return;
    for (int i = 0; i < kSizeCount; ++i)
        setBackground(*fontSzCap[i], i == index ? kHighlight : QColor(Qt::white));
}

int fontForm::sizeEntryNumber(int index) const
{
    return index >= 0 && index < kSizeCount ? nearestInt(leadingNumber(fontSzCap[index]->text())) : 0;
}

void fontForm::chooseSize(int index)
{
    if (index < 0 || index >= kSizeCount)
        return;
    sizeLabel->setText(fontSzCap[index]->text());
    sizePDHolder->hide();
    QFont f = egtext->font();
    f.setPointSizeF(leadingNumber(sizeLabel->text()));
    egtext->setFont(f);
    fitExampleToText();
    // Centred in the example area.
    egtext->move(wholePart(egTextHolder->width() / 2.0 - egtext->width() / 2.0),
                 wholePart(egTextHolder->height() / 2.0 - egtext->height() / 2.0));
}

void fontForm::togglePenList()
{
    closeLists(true, true, false);
    penDrop->setVisible(!penListOpen());
    penDrop->raise();
}

void fontForm::showPenTip(int index)
{
    for (int i = 0; i < kPenCount; ++i)
        penlid[i]->setVisible(i != index);
}

void fontForm::choosePen(int index)
{
    if (index < 0 || index >= kPenCount)
        return;
    selpen->setPicture(pencol[index]->picture());
    setExampleColour(penColours()[static_cast<std::size_t>(index)]);
    closeLists(true, false, true);
}

QColor fontForm::exampleColour() const { return egtext->palette().color(QPalette::WindowText); }

void fontForm::setExampleColour(const QColor& colour)
{
    QPalette pal = egtext->palette();
    pal.setColor(QPalette::WindowText, colour);
    egtext->setPalette(pal);
}

void fontForm::fitExampleToText()
{
    const QPoint at = egtext->pos();
    egtext->adjustSize();
    egtext->move(at);
}

bool fontForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Command1 || watched == fontselected) {
        if (isClick(event, watched))
            toggleFontList();
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if (watched == Command2 || watched == sizeLabel) {
        if (isClick(event, watched))
            toggleSizeList();
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if (watched == penPDBut || watched == Picture5 || watched == selpen) {
        if (isClick(event, watched))
            togglePenList();
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if (int i = fontnamebox.indexOf(qobject_cast<QLabel*>(watched)); i >= 0) {
        if (isPointerMove(event) && fontSelecta->y() != 32 * i + 1)
            fontSelecta->move(1, 32 * i + 1);
        if (isClick(event, watched))
            chooseFont(i);
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if (int i = fontSzCap.indexOf(qobject_cast<QLabel*>(watched)); i >= 0) {
        if (isPointerMove(event))
            highlightSizeEntry(i);
        if (event->type() == QEvent::MouseButtonPress)
            chooseSize(i);
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    const int pen = std::max(pencol.indexOf(qobject_cast<PictureImage*>(watched)),
                             penlid.indexOf(qobject_cast<PictureImage*>(watched)));
    if (pen >= 0) {
        if (isPointerMove(event))
            showPenTip(pen);
        if (isClick(event, watched))
            choosePen(pen);
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if (watched == egTextHolder) {
        if (isClick(event, watched))
            closeAllLists();
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if (watched == egtext)
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    return DialogFrame::eventFilter(watched, event);
}

void fontForm::mousePressEvent(QMouseEvent* event)
{
    // The window's background: the size list may stay open, the others close.
    closeLists(true, false, true);
    DialogFrame::mousePressEvent(event);
}

}  // namespace quilla

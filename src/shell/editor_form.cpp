/*
 * Builds the frameless editing window at the program's screen size and passes its commands on to
 * the functions that carry them out. The constructor makes the toolbar, the text size buttons, the
 * shadow and the paper, and only then localises and arranges the finished form. Page items are
 * made later: the lookup methods create them as hidden children of Paper when first asked for, and
 * Qt deletes them along with it. Command functions are given the shared AppContext, which must
 * therefore outlive the window.
 */
#include "shell/editor_form.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "shell/app_context.h"
#include "page_items/font_commands.h"
#include "page_items/undo_store.h"
#include "shell/entry_points.h"
#include "shell/picture_image.h"
#include "shell/startup.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace quilla {

namespace {

// Paints a vertical gradient eight pixels high. It does not vary from left to right, so a narrow
// picture can be stretched across the whole title bar without visible change.
QPixmap titleSheen(int width)
{
    QImage img(std::max(width, 1), 8, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 8);
    g.setColorAt(0, QColor(119, 119, 187));
    g.setColorAt(1, QColor(0, 0, 128));
    p.fillRect(img.rect(), g);
    return QPixmap::fromImage(img);
}

}  // namespace

EditorForm::EditorForm(AppContext& ctx, EditorWindow which)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), ctx_(ctx), which_(which)
{
    setObjectName(editorWindowName(which));
    setWindowTitle(QStringLiteral("Quillora"));
    setGeometry(0, 0, ctx.program.screenWidthPx, ctx.program.screenHeightPx);
    fillBackground(*this, QColor(192, 192, 192));

    MaxToolbar = new QWidget(this);
    MaxToolbar->setObjectName(QStringLiteral("MaxToolbar"));
    fillBackground(*MaxToolbar, QColor(0, 0, 128));
    MaxToolbar->setGeometry(0, 0, width(), kToolbarHeight);

    MaxTopSmoother = new PictureImage(MaxToolbar);
    MaxTopSmoother->setObjectName(QStringLiteral("MaxTopSmoother"));
    MaxTopSmoother->setStretch(true);
    MaxTopSmoother->setPicture(titleSheen(16));
    MaxTopSmoother->setGeometry(0, 0, width(), 8);
    // The strip lies across the top of the toolbar, so mouse events must pass through it to reach
    // what is beneath.
    MaxTopSmoother->setAttribute(Qt::WA_TransparentForMouseEvents);

    int left = 4;
    // The distance between neighbouring buttons: one button and a gap of 4. Each later call adds
    // it to left before use, so the order of these statements is the order on the toolbar.
    const int step = kButtonSize + 4;
    NewBut = addToolbarButton(QStringLiteral("NewBut"), QStringLiteral("button_new"), left, QStringLiteral("New"), showStartScreen);
    openBut = addToolbarButton(QStringLiteral("openBut"), QStringLiteral("button_open"), left += step, QStringLiteral("Open"), openDocument);
    saveBut = addToolbarButton(QStringLiteral("saveBut"), QStringLiteral("button_save"), left += step, QStringLiteral("Save"), saveDocument);
    printBut = addToolbarButton(QStringLiteral("printBut"), QStringLiteral("button_print"), left += step, QStringLiteral("Print"), printDocument);
    undoBut = addToolbarButton(QStringLiteral("undoBut"), QStringLiteral("button_undo"), left += step, QStringLiteral("Undo"), nullptr);
    RedoBut = addToolbarButton(QStringLiteral("RedoBut"), QStringLiteral("button_redo"), left += step, QStringLiteral("Redo"), nullptr);
    fontBut = addToolbarButton(QStringLiteral("fontBut"), QStringLiteral("button_font"), left += step, QStringLiteral("Font"), nullptr);
    // These commands need the form as well as the context, so they do not fit addToolbarButton's
    // command parameter; nullptr is passed there and they are connected here.
    connect(fontBut, &PictureImage::clicked, this, [this] { fontButtonReleased(ctx_, *this); });
    connect(undoBut, &PictureImage::clicked, this, &EditorForm::undo);
    connect(RedoBut, &PictureImage::clicked, this, &EditorForm::redo);
    // Hiding does more than clear the toolbar: keyPressEvent ignores the undo and redo shortcuts
    // while the matching button is hidden.
    undoBut->hide();
    RedoBut->hide();
    ExitBut = addToolbarButton(QStringLiteral("ExitBut"), QStringLiteral("button_exit"), 0, QStringLiteral("Exit"), confirmExit);
    MinBut = addToolbarButton(QStringLiteral("MinBut"), QStringLiteral("button_minimise"), 0, QStringLiteral("Minimise"), nullptr);
    connect(MinBut, &PictureImage::clicked, this, &QWidget::showMinimized);

    // The text size buttons sit in the bottom left corner.
    MakeTextBiggerBut = addToolbarButton(QStringLiteral("MakeTextBiggerBut"), QStringLiteral("button_text_bigger"), 4,
                                         QStringLiteral("Bigger text"), nullptr);
    MakeTextSmallerBut = addToolbarButton(QStringLiteral("MakeTextSmallerBut"), QStringLiteral("button_text_smaller"),
                                          4 + kButtonSize + 4, QStringLiteral("Smaller text"), nullptr);
    // addToolbarButton makes every button a child of the toolbar, which would clip anything below
    // its own strip. These two therefore become children of the form before they move down.
    for (PictureImage* b : {MakeTextBiggerBut, MakeTextSmallerBut}) {
        b->setParent(this);
        b->move(b->x(), ctx.program.screenHeightPx - kButtonSize - 4);
    }
    connect(MakeTextBiggerBut, &PictureImage::clicked, this, [this] { makeTextBigger(ctx_, *this); });
    connect(MakeTextSmallerBut, &PictureImage::clicked, this, [this] { makeTextSmaller(ctx_, *this); });
    // The free-placement page and the banner have no text size buttons.
    if (which == EditorWindow::anyWhereForm || which == EditorWindow::BannerForm) {
        MakeTextBiggerBut->hide();
        MakeTextSmallerBut->hide();
    }

    // Made before Paper, because later siblings are stacked above earlier ones and the paper has
    // to cover its shadow.
    PaperShadow = new QWidget(this);
    PaperShadow->setObjectName(QStringLiteral("PaperShadow"));
    fillBackground(*PaperShadow, QColor(64, 64, 64));

    Paper = new QWidget(this);
    Paper->setObjectName(QStringLiteral("Paper"));
    fillBackground(*Paper, Qt::white);
    setPaperRect(QRectF(kToolsPanelWidth + 16, kToolbarHeight + 8, 300, 420));

    // Set to one minute (60000 ms) but not started in this constructor.
    hide_printer_but = new QTimer(this);
    hide_printer_but->setObjectName(QStringLiteral("hide_printer_but"));
    hide_printer_but->setInterval(60000);

    // The window's load: its texts, its title bar, and the print button off
    // when printing is switched off.
    ctx.lang.localiseForm(*this);
    arrangeTitleBar(ctx, *this);
    // -1 is the setting's value for no printing; any other value leaves the button showing.
    printBut->setVisible(ctx.settings.hidePrinterTime != -1);
}

PictureImage* EditorForm::addToolbarButton(const QString& name, const QString& art, int left, const QString& tip,
                                           void (*command)(AppContext&))
{
    auto* button = new PictureImage(MaxToolbar);
    button->setObjectName(name);
    button->setStretch(true);
    button->setPicture(ctx_.art.picture(art, QSize(kButtonSize, kButtonSize)));
    button->setGeometry(left, 2, kButtonSize, kButtonSize);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    // Pressing and releasing are reported for each button, with or without a command, so that the
    // shared pressed state can follow it.
    connect(button, &PictureImage::pressed, this, [this, button] { ctx_.pressed.pressButton(*button); });
    connect(button, &PictureImage::released, this, [this, button] { ctx_.pressed.releaseButton(*button); });
    if (command) {
        // The connection keeps the context's address, not a copy, so a click acts on the program's
        // current state.
        AppContext* ctx = &ctx_;
        connect(button, &PictureImage::clicked, this, [ctx, command] { command(*ctx); });
    }
    return button;
}

PictureBox* EditorForm::picBoxAt(int i)
{
    // An index equal to the size is allowed and means the next new box, so boxes must be asked for
    // in order. With two boxes, index 2 creates the third while index 3 gives nullptr. Callers
    // must be ready for nullptr, also at the upper limit.
    if (i < 0 || i > PicBox.size() || i >= kMaxPicBoxes)
        return nullptr;
    if (i == PicBox.size()) {
        auto* box = new PictureBox(Paper);
        box->setObjectName(QStringLiteral("PicBox%1").arg(i));
        box->setCursor(Qt::CrossCursor);
        box->hide();
        PicBox.push_back(box);
        // Called after the box has joined the list, so code that reacts to it can already find the
        // box at its index.
        itemCreated(box);
    }
    return PicBox[i];
}

TextItem* EditorForm::textBoxAt(int i)
{
    // Follows picBoxAt's rule: an existing index returns its box, the next free one makes a box,
    // anything else gives nullptr.
    if (i < 0 || i > TextBox.size() || i >= kMaxTextItems)
        return nullptr;
    if (i == TextBox.size()) {
        auto* box = new TextItem(Paper);
        box->setObjectName(QStringLiteral("TextBox%1").arg(i));
        box->hide();
        TextBox.push_back(box);
        itemCreated(box);
    }
    return TextBox[i];
}

RichTextItem* EditorForm::rtbAt(int i)
{
    // RTB has its own numbering, separate from TextBox, though both lists share the limit
    // kMaxTextItems.
    if (i < 0 || i > RTB.size() || i >= kMaxTextItems)
        return nullptr;
    if (i == RTB.size()) {
        auto* box = new RichTextItem(Paper);
        box->setObjectName(QStringLiteral("RTB%1").arg(i));
        box->hide();
        RTB.push_back(box);
        itemCreated(box);
    }
    return RTB[i];
}

DragHandle* EditorForm::handleAt(int i)
{
    if (i < 0 || i > Handle.size() || i >= kMaxHandles)
        return nullptr;
    if (i == Handle.size()) {
        auto* handle = new DragHandle(Paper);
        handle->setObjectName(QStringLiteral("Handle%1").arg(i));
        handle->hide();
        // The handle does not know its number, so each connection captures i and adds it to the
        // form's own signal. This holds as long as handles keep their place in the list.
        connect(handle, &DragHandle::pressed, this, [this, i](int y) { emit handlePressed(i, y); });
        connect(handle, &DragHandle::moved, this, [this, i](int y, bool down) { emit handleMoved(i, y, down); });
        connect(handle, &DragHandle::released, this, [this, i](int y) { emit handleReleased(i, y); });
        Handle.push_back(handle);
    }
    return Handle[i];
}

HandleLine* EditorForm::handleLineAt(int i)
{
    // Lines are created apart from handles; asking for a handle does not make the line with the
    // same index.
    if (i < 0 || i > handleLine.size() || i >= kMaxHandles)
        return nullptr;
    if (i == handleLine.size()) {
        auto* line = new HandleLine(Paper);
        line->setObjectName(QStringLiteral("handleLine%1").arg(i));
        line->hide();
        handleLine.push_back(line);
    }
    return handleLine[i];
}

BorderFrame* EditorForm::frameAt(QVector<BorderFrame*>& frames, int i)
{
    // The limit is the picture and text limits added together, so one list has room for a frame
    // for each item of both sorts.
    if (i < 0 || i >= kMaxPicBoxes + kMaxTextItems)
        return nullptr;
    // A frame may be asked for before the ones below it; those are made too, hidden.
    while (i >= frames.size()) {
        // The frame colour is read from the settings when the frame is made. If the list holds one
        // frame and index 3 is asked for, three are added and the last is returned.
        auto* frame = new BorderFrame(Paper, ctx_.settings.frameColour());
        frame->hide();
        frames.push_back(frame);
    }
    return frames[i];
}

MaskOverlay& EditorForm::mask()
{
    // Made on first use and then reused, so callers get the same overlay each time; it starts
    // hidden.
    if (!maskCtrl) {
        maskCtrl = new MaskOverlay(Paper);
        maskCtrl->setObjectName(QStringLiteral("maskCtrl"));
        maskCtrl->hide();
    }
    return *maskCtrl;
}

void EditorForm::setPaperRect(const QRectF& rect)
{
    // The exact rectangle is kept beside the widget's whole-pixel one, so later calculations need
    // not start from rounded values.
    paperRect_ = rect;
    // Position and size are rounded separately: left 10.4 and width 20.4 become 10 and 20,
    // although the exact right edge, 30.8, is nearer to 31.
    Paper->setGeometry(nearestInt(rect.left()), nearestInt(rect.top()), nearestInt(rect.width()), nearestInt(rect.height()));
}

void EditorForm::setShadowRect(const QRectF& rect)
{
    // Works as setPaperRect does, but on its own: moving the paper leaves the shadow where it was,
    // so a caller that moves one must set the other too.
    shadowRect_ = rect;
    PaperShadow->setGeometry(nearestInt(rect.left()), nearestInt(rect.top()), nearestInt(rect.width()),
                             nearestInt(rect.height()));
}

void EditorForm::undo()
{
    // Form1 has its own pair of undo and redo functions and the other editor windows share a
    // second pair; redo must make the same choice.
    if (which_ == EditorWindow::Form1)
        doUndoForm1(ctx_);
    else
        doUndoOtherForm(ctx_);
}

void EditorForm::redo()
{
    if (which_ == EditorWindow::Form1)
        doRedoForm1(ctx_);
    else
        doRedoOtherForm(ctx_);
}

void EditorForm::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: the event is refused and confirmExit takes over. Once
    // exiting is set the request is still refused, but the question is not asked again.
    event->ignore();
    if (!ctx_.exiting)
        confirmExit(ctx_);
}

void EditorForm::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers();
    // Tested first, as the block below leaves out Shift. Alt is excluded so that Ctrl+Alt+Shift+O
    // goes on to the base class.
    if (event->key() == Qt::Key_O && mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::ShiftModifier)
        && !mods.testFlag(Qt::AltModifier)) {
        showOptionsDialog(ctx_);
        return;
    }
    if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::ShiftModifier)) {
        // isHidden tells whether the button itself was hidden, not whether it can be seen at the
        // moment. While it is hidden, Ctrl+Z falls through to the base class as an ordinary key.
        if (event->key() == Qt::Key_Z && !undoBut->isHidden()) {
            undo();
            return;
        }
        if (event->key() == Qt::Key_Y && !RedoBut->isHidden()) {
            redo();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace quilla

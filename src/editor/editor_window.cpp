#include "editor/editor_window.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "app/app_context.h"
#include "editor/font_commands.h"
#include "page_items/undo_store.h"
#include "painting/paint_controls.h"
#include "app/entry_points.h"
#include "shell/picture_image.h"
#include "app/startup.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace quilla {

namespace {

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
    MaxTopSmoother->setAttribute(Qt::WA_TransparentForMouseEvents);

    int left = 4;
    const int step = kButtonSize + 4;
    NewBut = addToolbarButton(QStringLiteral("NewBut"), QStringLiteral("button_new"), left, QStringLiteral("New"), showStartScreen);
    openBut = addToolbarButton(QStringLiteral("openBut"), QStringLiteral("button_open"), left += step, QStringLiteral("Open"), openDocument);
    saveBut = addToolbarButton(QStringLiteral("saveBut"), QStringLiteral("button_save"), left += step, QStringLiteral("Save"), saveDocument);
    printBut = addToolbarButton(QStringLiteral("printBut"), QStringLiteral("button_print"), left += step, QStringLiteral("Print"), printDocument);
    undoBut = addToolbarButton(QStringLiteral("undoBut"), QStringLiteral("button_undo"), left += step, QStringLiteral("Undo"), nullptr);
    RedoBut = addToolbarButton(QStringLiteral("RedoBut"), QStringLiteral("button_redo"), left += step, QStringLiteral("Redo"), nullptr);
    fontBut = addToolbarButton(QStringLiteral("fontBut"), QStringLiteral("button_font"), left += step, QStringLiteral("Font"), nullptr);
    connect(fontBut, &PictureImage::clicked, this, [this] { fontButtonReleased(ctx_, *this); });
    connect(undoBut, &PictureImage::clicked, this, &EditorForm::undo);
    connect(RedoBut, &PictureImage::clicked, this, &EditorForm::redo);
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

    PaperShadow = new QWidget(this);
    PaperShadow->setObjectName(QStringLiteral("PaperShadow"));
    fillBackground(*PaperShadow, QColor(64, 64, 64));

    Paper = new QWidget(this);
    Paper->setObjectName(QStringLiteral("Paper"));
    fillBackground(*Paper, Qt::white);
    setPaperRect(QRectF(kToolsPanelWidth + 16, kToolbarHeight + 8, 300, 420));

    hide_printer_but = new QTimer(this);
    hide_printer_but->setObjectName(QStringLiteral("hide_printer_but"));
    hide_printer_but->setInterval(60000);

    Box = new PreviewShape(Paper);
    DottyLine = new PreviewLine(Paper);
    toolCursor = makeToolCursors(ctx.art);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(25);
    connect(Timer1, &QTimer::timeout, this, &EditorForm::particleTimerTick);

    // The window's load: its texts, its title bar, and the print button off
    // when printing is switched off.
    ctx.lang.localiseForm(*this);
    arrangeTitleBar(ctx, *this);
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
    connect(button, &PictureImage::pressed, this, [this, button] { ctx_.pressed.pressButton(*button); });
    connect(button, &PictureImage::released, this, [this, button] { ctx_.pressed.releaseButton(*button); });
    if (command) {
        AppContext* ctx = &ctx_;
        connect(button, &PictureImage::clicked, this, [ctx, command] { command(*ctx); });
    }
    return button;
}

namespace {

// Element i of an item array on parent: made (named name<i>, hidden, then
// handed to made) when i is the next index; nullptr when i would leave a gap
// or reaches limit.
template <typename Item, typename Made>
Item* itemAt(QVector<Item*>& items, int i, int limit, QWidget* parent, const QString& name, Made made)
{
    if (i < 0 || i > items.size() || i >= limit)
        return nullptr;
    if (i == items.size()) {
        auto* item = new Item(parent);
        item->setObjectName(name + QString::number(i));
        item->hide();
        items.push_back(item);
        made(item);
    }
    return items[i];
}

}  // namespace

PictureBox* EditorForm::picBoxAt(int i)
{
    return itemAt(PicBox, i, kMaxPicBoxes, Paper, QStringLiteral("PicBox"), [this](PictureBox* box) {
        box->setCursor(toolCursor.value(ctx_.program.currentTool));
        itemCreated(box);
    });
}

TextItem* EditorForm::textBoxAt(int i)
{
    return itemAt(TextBox, i, kMaxTextItems, Paper, QStringLiteral("TextBox"), [this](TextItem* box) { itemCreated(box); });
}

RichTextItem* EditorForm::rtbAt(int i)
{
    return itemAt(RTB, i, kMaxTextItems, Paper, QStringLiteral("RTB"), [this](RichTextItem* box) { itemCreated(box); });
}

DragHandle* EditorForm::handleAt(int i)
{
    return itemAt(Handle, i, kMaxHandles, Paper, QStringLiteral("Handle"), [this, i](DragHandle* handle) {
        connect(handle, &DragHandle::pressed, this, [this, i](int y) { emit handlePressed(i, y); });
        connect(handle, &DragHandle::moved, this, [this, i](int y, bool down) { emit handleMoved(i, y, down); });
        connect(handle, &DragHandle::released, this, [this, i](int y) { emit handleReleased(i, y); });
    });
}

HandleLine* EditorForm::handleLineAt(int i)
{
    return itemAt(handleLine, i, kMaxHandles, Paper, QStringLiteral("handleLine"), [](HandleLine*) {});
}

BorderFrame* EditorForm::frameAt(QVector<BorderFrame*>& frames, int i)
{
    if (i < 0 || i >= kMaxPicBoxes + kMaxTextItems)
        return nullptr;
    // A frame may be asked for before the ones below it; those are made too, hidden.
    while (i >= frames.size()) {
        auto* frame = new BorderFrame(Paper, ctx_.settings.frameColour());
        frame->hide();
        frames.push_back(frame);
    }
    return frames[i];
}

MaskOverlay& EditorForm::mask()
{
    if (!maskCtrl) {
        maskCtrl = new MaskOverlay(Paper);
        maskCtrl->setObjectName(QStringLiteral("maskCtrl"));
        maskCtrl->hide();
    }
    return *maskCtrl;
}

void EditorForm::setPaperRect(const QRectF& rect)
{
    paperRect_ = rect;
    Paper->setGeometry(nearestInt(rect.left()), nearestInt(rect.top()), nearestInt(rect.width()), nearestInt(rect.height()));
}

void EditorForm::setShadowRect(const QRectF& rect)
{
    shadowRect_ = rect;
    PaperShadow->setGeometry(nearestInt(rect.left()), nearestInt(rect.top()), nearestInt(rect.width()),
                             nearestInt(rect.height()));
}

QVector<QWidget*> EditorForm::paintingSurfaces()
{
    QVector<QWidget*> surfaces;
    for (PictureBox* box : PicBox)
        surfaces.push_back(box);
    return surfaces;
}

void EditorForm::setToolCursor(qint16 tool)
{
    const QCursor cursor = toolCursor.value(tool);
    for (QWidget* surface : paintingSurfaces())
        if (surface)
            surface->setCursor(cursor);
}

void EditorForm::applyToolSelection(const ToolSelection& selection)
{
    setToolCursor(selection.tool);
    if (selection.particleTimerOn)
        Timer1->start();
    else
        Timer1->stop();
    showToolSize(selection.toolSize);
}

namespace {

PaintEvent paintEventOf(const QMouseEvent& event, bool altDown)
{
    PaintEvent ev;
    // A press or release names the button that changed; a drag every button held.
    const Qt::MouseButtons buttons = event.type() == QEvent::MouseMove ? event.buttons() : Qt::MouseButtons(event.button());
    ev.button = (buttons & Qt::LeftButton ? buttonLeft : 0) | (buttons & Qt::RightButton ? buttonRight : 0)
                | (buttons & Qt::MiddleButton ? buttonMiddle : 0);
    const Qt::KeyboardModifiers mods = event.modifiers();
    ev.keys = (mods & Qt::ShiftModifier ? keyShift : 0) | (mods & Qt::ControlModifier ? keyCtrl : 0)
              | (mods & Qt::AltModifier ? keyAlt : 0);
    ev.x = nearestInt(event.position().x());
    ev.y = nearestInt(event.position().y());
    ev.altDown = altDown;
    return ev;
}

// A picture box as a painting surface: the part of its picture it shows, its
// pen, the symmetry of its place on the page and the owner of its particles.
struct BoxSurface {
    QImage view;
    PaintSurface surface;
    BoxSurface(const AppContext& ctx, PictureBox* box, int index, int owner)
        : view(box->visiblePart()),
          surface{view, box->pen, index >= 0 && index < kMaxPicBoxes ? ctx.page.symmType[index] : qint16(0),
                  index >= 0 && index < kMaxPicBoxes ? ctx.page.numRots[index] : qint16(0), false, owner}
    {
    }
};

}  // namespace

PressOutcome EditorForm::paintPress(PictureBox* box, int index, QMouseEvent* event)
{
    BoxSurface painted(ctx_, box, index, ctx_.page.currentItem);
    const PressOutcome outcome = ctx_.paintEngine.press(painted.surface, paintEventOf(*event, ctx_.sys.altKeyDown()));
    ctx_.program.countChange();
    if (outcome.openPictureMenu)
        return outcome;
    showRubberBand(*Box, *DottyLine, ctx_.paintEngine.rubberBand(), previewContainer(box));
    box->update(outcome.dirty);
    return outcome;
}

void EditorForm::paintMove(PictureBox* box, int index, QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    BoxSurface painted(ctx_, box, index, ctx_.page.currentItem);
    box->update(ctx_.paintEngine.move(painted.surface, paintEventOf(*event, ctx_.sys.altKeyDown())));
    showRubberBand(*Box, *DottyLine, ctx_.paintEngine.rubberBand(), nullptr);
}

void EditorForm::paintRelease(PictureBox* box, int index, QMouseEvent* event)
{
    BoxSurface painted(ctx_, box, index, ctx_.page.currentItem);
    box->update(ctx_.paintEngine.release(painted.surface, paintEventOf(*event, ctx_.sys.altKeyDown())));
    showRubberBand(*Box, *DottyLine, ctx_.paintEngine.rubberBand(), nullptr);
}

PictureBox* EditorForm::particleSurface(int owner)
{
    return owner >= 0 && owner < PicBox.size() ? PicBox[owner] : nullptr;
}

void EditorForm::particleTimerTick()
{
    if (!ctx_.paintEngine.particleTimerWanted()) {
        Timer1->stop();
        return;
    }
    const int owner = ctx_.paintEngine.particleOwner();
    PictureBox* box = particleSurface(owner);
    if (!box)
        return;
    const int index = PicBox.indexOf(box);
    BoxSurface painted(ctx_, box, index, owner);
    box->update(ctx_.paintEngine.tickParticles(painted.surface));
}

void EditorForm::undo()
{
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
    event->ignore();
    if (!ctx_.exiting)
        confirmExit(ctx_);
}

void EditorForm::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers();
    if (event->key() == Qt::Key_O && mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::ShiftModifier)
        && !mods.testFlag(Qt::AltModifier)) {
        showOptionsDialog(ctx_);
        return;
    }
    if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::ShiftModifier)) {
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

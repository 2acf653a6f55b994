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

EditorWindow::EditorWindow(AppContext& ctx, EditorType which)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), ctx_(ctx), editorType_(which)
{
    setObjectName(editorObjectName(which));
    setWindowTitle(QStringLiteral("Quillora"));
    setGeometry(0, 0, ctx.program.screenWidthPx, ctx.program.screenHeightPx);
    fillBackground(*this, QColor(192, 192, 192));

    titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("MaxToolbar"));
    fillBackground(*titleBar, QColor(0, 0, 128));
    titleBar->setGeometry(0, 0, width(), kToolbarHeight);

    titleBarSheen = new PictureImage(titleBar);
    titleBarSheen->setObjectName(QStringLiteral("MaxTopSmoother"));
    titleBarSheen->setStretch(true);
    titleBarSheen->setPicture(titleSheen(16));
    titleBarSheen->setGeometry(0, 0, width(), 8);
    titleBarSheen->setAttribute(Qt::WA_TransparentForMouseEvents);

    int left = 4;
    const int step = kButtonSize + 4;
    newButton = addToolbarButton(QStringLiteral("NewBut"), QStringLiteral("button_new"), left, QStringLiteral("New"), showStartScreen);
    openButton = addToolbarButton(QStringLiteral("openBut"), QStringLiteral("button_open"), left += step, QStringLiteral("Open"), openDocument);
    saveButton = addToolbarButton(QStringLiteral("saveBut"), QStringLiteral("button_save"), left += step, QStringLiteral("Save"), saveDocument);
    printButton = addToolbarButton(QStringLiteral("printBut"), QStringLiteral("button_print"), left += step, QStringLiteral("Print"), printDocument);
    undoButton = addToolbarButton(QStringLiteral("undoBut"), QStringLiteral("button_undo"), left += step, QStringLiteral("Undo"), nullptr);
    redoButton = addToolbarButton(QStringLiteral("RedoBut"), QStringLiteral("button_redo"), left += step, QStringLiteral("Redo"), nullptr);
    fontButton = addToolbarButton(QStringLiteral("fontBut"), QStringLiteral("button_font"), left += step, QStringLiteral("Font"), nullptr);
    connect(fontButton, &PictureImage::clicked, this, [this] { fontButtonReleased(ctx_, *this); });
    connect(undoButton, &PictureImage::clicked, this, &EditorWindow::undo);
    connect(redoButton, &PictureImage::clicked, this, &EditorWindow::redo);
    undoButton->hide();
    redoButton->hide();
    exitButton = addToolbarButton(QStringLiteral("ExitBut"), QStringLiteral("button_exit"), 0, QStringLiteral("Exit"), confirmExit);
    minimiseButton = addToolbarButton(QStringLiteral("MinBut"), QStringLiteral("button_minimise"), 0, QStringLiteral("Minimise"), nullptr);
    connect(minimiseButton, &PictureImage::clicked, this, &QWidget::showMinimized);

    // The text size buttons sit in the bottom left corner.
    biggerTextButton = addToolbarButton(QStringLiteral("MakeTextBiggerBut"), QStringLiteral("button_text_bigger"), 4,
                                         QStringLiteral("Bigger text"), nullptr);
    smallerTextButton = addToolbarButton(QStringLiteral("MakeTextSmallerBut"), QStringLiteral("button_text_smaller"),
                                          4 + kButtonSize + 4, QStringLiteral("Smaller text"), nullptr);
    for (PictureImage* b : {biggerTextButton, smallerTextButton}) {
        b->setParent(this);
        b->move(b->x(), ctx.program.screenHeightPx - kButtonSize - 4);
    }
    connect(biggerTextButton, &PictureImage::clicked, this, [this] { makeTextBigger(ctx_, *this); });
    connect(smallerTextButton, &PictureImage::clicked, this, [this] { makeTextSmaller(ctx_, *this); });
    // The free-placement page and the banner have no text size buttons.
    if (which == EditorType::FreePlacement || which == EditorType::Banner) {
        biggerTextButton->hide();
        smallerTextButton->hide();
    }

    paperShadow = new QWidget(this);
    paperShadow->setObjectName(QStringLiteral("PaperShadow"));
    fillBackground(*paperShadow, QColor(64, 64, 64));

    paper = new QWidget(this);
    paper->setObjectName(QStringLiteral("Paper"));
    fillBackground(*paper, Qt::white);
    setPaperRect(QRectF(kToolsPanelWidth + 16, kToolbarHeight + 8, 300, 420));

    printButtonHidingTimer = new QTimer(this);
    printButtonHidingTimer->setObjectName(QStringLiteral("hide_printer_but"));
    printButtonHidingTimer->setInterval(60000);

    shapeBand = new PreviewShape(paper);
    lineBand = new PreviewLine(paper);
    toolCursors = makeToolCursors(ctx.art);
    particleTimer = new QTimer(this);
    particleTimer->setObjectName(QStringLiteral("Timer1"));
    particleTimer->setInterval(25);
    connect(particleTimer, &QTimer::timeout, this, &EditorWindow::particleTimerTick);

    // The window's load: its texts, its title bar, and the print button off
    // when printing is switched off.
    ctx.lang.localiseWindow(*this);
    arrangeTitleBar(ctx, *this);
    printButton->setVisible(ctx.settings.printButtonHiding != -1);
}

PictureImage* EditorWindow::addToolbarButton(const QString& name, const QString& art, int left, const QString& tip,
                                           void (*command)(AppContext&))
{
    auto* button = new PictureImage(titleBar);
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

PictureBox* EditorWindow::pictureBoxAt(int i)
{
    return itemAt(pictureBoxes, i, kMaxPictureBoxes, paper, QStringLiteral("PicBox"), [this](PictureBox* box) {
        box->setCursor(toolCursors.value(ctx_.program.currentTool));
        itemCreated(box);
    });
}

TextItem* EditorWindow::textBoxAt(int i)
{
    return itemAt(textBoxes, i, kMaxTextItems, paper, QStringLiteral("TextBox"), [this](TextItem* box) { itemCreated(box); });
}

RichTextItem* EditorWindow::richTextBoxAt(int i)
{
    return itemAt(richTextBoxes, i, kMaxTextItems, paper, QStringLiteral("RTB"), [this](RichTextItem* box) { itemCreated(box); });
}

DragHandle* EditorWindow::handleAt(int i)
{
    return itemAt(handles, i, kMaxHandles, paper, QStringLiteral("Handle"), [this, i](DragHandle* handle) {
        connect(handle, &DragHandle::pressed, this, [this, i](int y) { emit handlePressed(i, y); });
        connect(handle, &DragHandle::moved, this, [this, i](int y, bool down) { emit handleMoved(i, y, down); });
        connect(handle, &DragHandle::released, this, [this, i](int y) { emit handleReleased(i, y); });
    });
}

HandleLine* EditorWindow::handleLineAt(int i)
{
    return itemAt(handleLines, i, kMaxHandles, paper, QStringLiteral("handleLine"), [](HandleLine*) {});
}

BorderFrame* EditorWindow::frameAt(QVector<BorderFrame*>& frames, int i)
{
    if (i < 0 || i >= kMaxPictureBoxes + kMaxTextItems)
        return nullptr;
    // A frame may be asked for before the ones below it; those are made too, hidden.
    while (i >= frames.size()) {
        auto* frame = new BorderFrame(paper, ctx_.settings.frameColour());
        frame->hide();
        frames.push_back(frame);
    }
    return frames[i];
}

MaskOverlay& EditorWindow::ensureMaskOverlay()
{
    if (!maskOverlay) {
        maskOverlay = new MaskOverlay(paper);
        maskOverlay->setObjectName(QStringLiteral("maskCtrl"));
        maskOverlay->hide();
    }
    return *maskOverlay;
}

void EditorWindow::setPaperRect(const QRectF& rect)
{
    paperRect_ = rect;
    paper->setGeometry(nearestInt(rect.left()), nearestInt(rect.top()), nearestInt(rect.width()), nearestInt(rect.height()));
}

void EditorWindow::setShadowRect(const QRectF& rect)
{
    shadowRect_ = rect;
    paperShadow->setGeometry(nearestInt(rect.left()), nearestInt(rect.top()), nearestInt(rect.width()),
                             nearestInt(rect.height()));
}

QVector<QWidget*> EditorWindow::paintingSurfaces()
{
    QVector<QWidget*> surfaces;
    for (PictureBox* box : pictureBoxes)
        surfaces.push_back(box);
    return surfaces;
}

void EditorWindow::setToolCursor(qint16 tool)
{
    const QCursor cursor = toolCursors.value(tool);
    for (QWidget* surface : paintingSurfaces())
        if (surface)
            surface->setCursor(cursor);
}

void EditorWindow::applyToolSelection(const ToolSelection& selection)
{
    setToolCursor(selection.tool);
    if (selection.particleTimerOn)
        particleTimer->start();
    else
        particleTimer->stop();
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
          surface{view, box->pen, index >= 0 && index < kMaxPictureBoxes ? ctx.page.symmetryTypes[index] : qint16(0),
                  index >= 0 && index < kMaxPictureBoxes ? ctx.page.rotationCounts[index] : qint16(0), false, owner}
    {
    }
};

}  // namespace

PressOutcome EditorWindow::paintPress(PictureBox* box, int index, QMouseEvent* event)
{
    BoxSurface painted(ctx_, box, index, ctx_.page.currentIndex);
    const PressOutcome outcome = ctx_.paintEngine.press(painted.surface, paintEventOf(*event, ctx_.sys.altKeyDown()));
    ctx_.program.countChange();
    if (outcome.openPictureMenu)
        return outcome;
    showRubberBand(*shapeBand, *lineBand, ctx_.paintEngine.rubberBand(), previewContainer(box));
    box->update(outcome.dirty);
    return outcome;
}

void EditorWindow::paintMove(PictureBox* box, int index, QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    BoxSurface painted(ctx_, box, index, ctx_.page.currentIndex);
    box->update(ctx_.paintEngine.move(painted.surface, paintEventOf(*event, ctx_.sys.altKeyDown())));
    showRubberBand(*shapeBand, *lineBand, ctx_.paintEngine.rubberBand(), nullptr);
}

void EditorWindow::paintRelease(PictureBox* box, int index, QMouseEvent* event)
{
    BoxSurface painted(ctx_, box, index, ctx_.page.currentIndex);
    box->update(ctx_.paintEngine.release(painted.surface, paintEventOf(*event, ctx_.sys.altKeyDown())));
    showRubberBand(*shapeBand, *lineBand, ctx_.paintEngine.rubberBand(), nullptr);
}

PictureBox* EditorWindow::particleSurface(int owner)
{
    return owner >= 0 && owner < pictureBoxes.size() ? pictureBoxes[owner] : nullptr;
}

void EditorWindow::particleTimerTick()
{
    if (!ctx_.paintEngine.particleTimerWanted()) {
        particleTimer->stop();
        return;
    }
    const int owner = ctx_.paintEngine.particleOwner();
    PictureBox* box = particleSurface(owner);
    if (!box)
        return;
    const int index = pictureBoxes.indexOf(box);
    BoxSurface painted(ctx_, box, index, owner);
    box->update(ctx_.paintEngine.tickParticles(painted.surface));
}

void EditorWindow::undo()
{
    if (editorType_ == EditorType::General)
        undoGeneralEditor(ctx_);
    else
        undoOtherEditor(ctx_);
}

void EditorWindow::redo()
{
    if (editorType_ == EditorType::General)
        redoGeneralEditor(ctx_);
    else
        redoOtherEditor(ctx_);
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!ctx_.exiting)
        confirmExit(ctx_);
}

void EditorWindow::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers();
    if (event->key() == Qt::Key_O && mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::ShiftModifier)
        && !mods.testFlag(Qt::AltModifier)) {
        showOptionsDialog(ctx_);
        return;
    }
    if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::ShiftModifier)) {
        if (event->key() == Qt::Key_Z && !undoButton->isHidden()) {
            undo();
            return;
        }
        if (event->key() == Qt::Key_Y && !redoButton->isHidden()) {
            redo();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace quilla

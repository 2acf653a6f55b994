/*
 * Builds the full-screen window that the editors derive from and routes its input: toolbar
 * buttons, keys, mouse strokes on painting surfaces and timer ticks. A stroke goes through a
 * short-lived surface over the box's picture to the shared paint engine, which answers with the
 * pixels to repaint and the rubber band to show. Particles may go on moving on a timer after the
 * stroke, so undo and redo first add their trail to the stroke's step and clear them. The page's
 * current kind and index, kept in the shared context, decide when a step is recorded and what the
 * copy and paste keys act on. The constructor makes the parts in a fixed order, because several
 * methods use them without a null check.
 */
#include "editor/editor_window.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/border_editor.h"
#include "editor/edit_target.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/font_commands.h"
#include "editor/left_panel.h"
#include "editor/picture_menu.h"
#include "editor/picture_transfer.h"
#include "editor/undo_steps.h"
#include "editor/whiteboard_aids.h"
#include "page_items/drag_handles.h"
#include "page_items/font_window.h"
#include "page_items/text_fitting.h"
#include "painting/paint_controls.h"
#include "shell/key_preview.h"
#include "shell/picture_image.h"
#include "shell/program_actions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace quilla {

namespace {

// The colour changes only from top to bottom, so a narrow strip can be stretched to any width: the
// constructor makes it 16 pixels wide and lets the title bar stretch it. The width is held to at
// least 1 because a QImage without width is null and cannot be painted on.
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

// Only the address of the shared change is kept, so that change has to outlive the window.
EditorWindow::UndoPutBack::UndoPutBack(UndoKind kind) : kind(kind), change(&sharedUndoChange(kind)) {}

EditorWindow::EditorWindow(EditorContext& ctx, EditorType which, EditorParts parts,
                           std::vector<UndoPutBack> stepsPutBack)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), PageItems(which), ctx_(ctx), parts_(parts),
      stepsPutBack_(std::move(stepsPutBack))
{
    setObjectName(editorObjectName(which));
    setWindowTitle(QStringLiteral("Quillora"));
    // The screen size in ctx.program must be known before a window is made: the window, its title
    // bar and the pieces in the bottom corners are all placed from it.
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
    // The sheen lies over the top 8 pixels of the title bar; without this it would take the
    // presses made there.
    titleBarSheen->setAttribute(Qt::WA_TransparentForMouseEvents);

    int left = 4;
    // Buttons are 40 pixels wide with 4 between them, so New stands at 4, Open at 48 and Save at
    // 92.
    const int step = kButtonSize + 4;
    // Turns a program command into a button's command. The actions are looked up when the button
    // is released, so they may be set after the window is made; while they are null the button
    // runs no command.
    const auto act = [this](void (ProgramActions::*command)()) {
        return [this, command] {
            if (ctx_.actions)
                (ctx_.actions->*command)();
        };
    };
    newButton = addToolbarButton(QStringLiteral("NewBut"), QStringLiteral("button_new"), left, QStringLiteral("New"),
                                 ToolbarButton::New, act(&ProgramActions::showStartScreen));
    openButton = addToolbarButton(QStringLiteral("openBut"), QStringLiteral("button_open"), left += step, QStringLiteral("Open"),
                                  ToolbarButton::Open, act(&ProgramActions::openDocument));
    saveButton = addToolbarButton(QStringLiteral("saveBut"), QStringLiteral("button_save"), left += step, QStringLiteral("Save"),
                                  ToolbarButton::Save, act(&ProgramActions::saveDocument));
    printButton = addToolbarButton(QStringLiteral("printBut"), QStringLiteral("button_print"), left += step, QStringLiteral("Print"),
                                   ToolbarButton::Print, act(&ProgramActions::printDocument));
    undoButton = addToolbarButton(QStringLiteral("undoBut"), QStringLiteral("button_undo"), left += step, QStringLiteral("Undo"),
                                  ToolbarButton::Undo, [this] { undo(); });
    redoButton = addToolbarButton(QStringLiteral("RedoBut"), QStringLiteral("button_redo"), left += step, QStringLiteral("Redo"),
                                  ToolbarButton::Redo, [this] { redo(); });
    webcamButton = addToolbarButton(QStringLiteral("webCamBut"), QStringLiteral("button_webcam"), left += step,
                                    QStringLiteral("Webcam photo"), ToolbarButton::Webcam, [this] { webcamCommand(); });
    // During construction offersWebcam resolves to this class's version. A derived window with its
    // own answer needs another updateWebcamButton call once it is built.
    updateWebcamButton();
    fontButton = addToolbarButton(QStringLiteral("fontBut"), QStringLiteral("button_font"), left += step, QStringLiteral("Font"),
                                  ToolbarButton::Font, [this] { fontButtonReleased(ctx_, *this); });
    // Both start hidden, which also switches off Ctrl+Z and Ctrl+Y, since editorKeyDown looks at
    // the same buttons.
    undoButton->hide();
    redoButton->hide();
    // The left position of 0 given to Exit and Minimise is provisional; arrangeTitleBar sets both
    // from the right edge.
    exitButton = addToolbarButton(QStringLiteral("ExitBut"), QStringLiteral("button_exit"), 0, QStringLiteral("Exit"),
                                  ToolbarButton::Exit, act(&ProgramActions::confirmExit));
    minimiseButton = addToolbarButton(QStringLiteral("MinBut"), QStringLiteral("button_minimise"), 0, QStringLiteral("Minimise"),
                                      ToolbarButton::Minimise, [this] { showMinimized(); });

    // The text size buttons sit in the bottom left corner.
    biggerTextButton = addToolbarButton(QStringLiteral("MakeTextBiggerBut"), QStringLiteral("button_text_bigger"), 4,
                                         QStringLiteral("Bigger text"), ToolbarButton::TextBigger,
                                         [this] { makeTextBigger(ctx_, *this); });
    smallerTextButton = addToolbarButton(QStringLiteral("MakeTextSmallerBut"), QStringLiteral("button_text_smaller"),
                                          4 + kButtonSize + 4, QStringLiteral("Smaller text"), ToolbarButton::TextSmaller,
                                          [this] { makeTextSmaller(ctx_, *this); });
    // A child of the 44-pixel title bar would be clipped at the bottom of the screen, so the
    // window itself becomes the parent of these two before they move there.
    for (PictureImage* b : {biggerTextButton, smallerTextButton}) {
        b->setParent(this);
        b->move(b->x(), ctx.program.screenHeightPx - kButtonSize - 4);
    }
    // The buttons are made even where the window does not want them and are merely hidden, so
    // later code such as the raise below can use the pointers on every window.
    if (!parts_.textSizeButtons) {
        biggerTextButton->hide();
        smallerTextButton->hide();
    }

    logoPicture = new PictureImage(this);
    logoPicture->setObjectName(QStringLiteral("crestPic"));
    logoPicture->setArtwork(ctx.art, QStringLiteral("logo"), QSize(104, 40));
    logoPicture->move(ctx.program.screenWidthPx - logoPicture->width() - 4, ctx.program.screenHeightPx - logoPicture->height() - 4);
    programNameLabel = new QLabel(QStringLiteral("Quillora"), this);
    programNameLabel->setObjectName(QStringLiteral("progLabel"));
    programNameLabel->setFont(QFont(QStringLiteral("Arial"), 9));
    // The label takes its final size before it is placed, because its left edge is counted back
    // from the logo by its own width.
    programNameLabel->adjustSize();
    programNameLabel->move(logoPicture->x() - programNameLabel->width() - 4,
                           ctx.program.screenHeightPx - programNameLabel->height() - 8);

    paperShadow = new QWidget(this);
    paperShadow->setObjectName(QStringLiteral("PaperShadow"));
    fillBackground(*paperShadow, QColor(64, 64, 64));

    paper = new PaperSheet(this);
    paper->setObjectName(QStringLiteral("Paper"));
    setPaperRect(QRectF(kToolsPanelWidth + 16, kToolbarHeight + 8, 300, 420));

    printButtonHidingTimer = new QTimer(this);
    printButtonHidingTimer->setObjectName(QStringLiteral("hide_printer_but"));
    printButtonHidingTimer->setInterval(60000);
    connect(printButtonHidingTimer, &QTimer::timeout, this, &EditorWindow::printButtonTimerTick);
    WindowKeyPreview::install(*this, [this](const QKeyEvent& event) { return editorKeyDown(event); });

    shapeBand = new PreviewShape(paper);
    lineBand = new PreviewLine(paper);
    toolCursors = ToolPointers(ctx.art);
    particleTimer = new QTimer(this);
    particleTimer->setObjectName(QStringLiteral("Timer1"));
    particleTimer->setInterval(25);
    connect(particleTimer, &QTimer::timeout, this, &EditorWindow::particleTimerTick);

    leftPanel = new LeftPanel(ctx, *this);
    // The holder of the panel's switch button reaches down over the text
    // size buttons in the corner below it: they stay on top, so a press
    // anywhere on them is theirs.
    biggerTextButton->raise();
    smallerTextButton->raise();
    pictureTransfer = new PictureTransfer(ctx, *this);
    pictureMenu = new PictureMenu(ctx.art, ctx.pressed, this);
    connect(pictureMenu, &PictureMenu::chosen, this, &EditorWindow::pictureMenuItemChosen);
    if (parts_.borderEditor) {
        borderEditor = new BorderEditor(ctx, *this, *this, parts_.border);
        connect(borderEditor, &BorderEditor::restampedWhileOpen, this, &EditorWindow::borderRestamped);
        // borderTile must be set by this point. Its mouse events reach the window through
        // eventFilter, which is how painting on the tile begins.
        borderTile->installEventFilter(this);
    }

    // The window's load: its texts, its title bar, and the print button off
    // when printing is switched off; the left panel opens on the side chosen last.
    ctx.lang.localiseWindow(*this);
    arrangeTitleBar();
    printButton->setVisible(ctx.settings.printButtonHiding != -1);
    leftPanel->setUpFeltPens();
    if (ctx.paint.paintToolsShowing)
        leftPanel->switchToPaintTools();
    // hideOnScreenKeyboard, onScreenKeyboardShowing and applySettings use the aids without a null
    // check, so they may be called only from here on.
    whiteboardAids = new WhiteboardAids(ctx, *this);
    whiteboardAids->refreshString();
    whiteboardAids->placeKeyboard();
}

// ctx.editors must be set. No loaded window for the document, or a window whose left panel is not
// made yet, counts as pens not showing.
bool isFeltPensVisible(EditorContext& ctx)
{
    EditorWindow* window = ctx.editors->current();
    return window && window->leftPanel && window->leftPanel->feltPensShowing();
}

// The button remembers which one it is, not its tidy-up steps. toolbarTidyUp is asked again at
// every press and release, so a derived window's version applies even to the buttons made in this
// class's constructor, and its answer may change with the window's state.
PictureImage* EditorWindow::addToolbarButton(const QString& name, const QString& art, int left, const QString& tip,
                                           ToolbarButton which, std::function<void()> command)
{
    auto* button = new PictureImage(titleBar);
    button->setObjectName(name);
    button->setStretch(true);
    button->setArtwork(ctx_.art, art, QSize(kButtonSize, kButtonSize));
    button->setGeometry(left, 2, kButtonSize, kButtonSize);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &PictureImage::pressed, this, [this, button, which] {
        ctx_.pressed.pressButton(*button);
        runTidySteps(toolbarTidyUp(which).onPress);
    });
    // Any mouse button presses and releases the button, and its command runs
    // on the release wherever the pointer is then.
    connect(button, &PictureImage::released, this, [this, button, which, command = std::move(command)] {
        ctx_.pressed.releaseButton(*button);
        // Asked once, before the command: menuAfterCommand therefore holds the answer from before
        // the command, whatever the command changes.
        const ToolbarTidyUp tidy = toolbarTidyUp(which);
        runTidySteps(tidy.onRelease);
        command();
        if (tidy.menuAfterCommand)
            closePictureMenu();
    });
    return button;
}

// A step other than Menu is taken as Keyboard, so a new TidyStep needs a branch of its own here.
void EditorWindow::runTidySteps(const std::vector<TidyStep>& steps)
{
    for (TidyStep step : steps) {
        if (step == TidyStep::Menu)
            closePictureMenu();
        else
            hideOnScreenKeyboard();
    }
}

// Runs the listed steps alone. The closing after a command, menuAfterCommand, is left to the
// caller, since no command runs here.
void EditorWindow::tidyUpFor(ToolbarButton button, bool press)
{
    const ToolbarTidyUp tidy = toolbarTidyUp(button);
    runTidySteps(press ? tidy.onPress : tidy.onRelease);
}

// The braces hold the press steps, the release steps and whether the menu closes after the
// command. Save, for instance, does nothing on the press, then closes the menu and hides the
// keyboard on the release. A new button falls to the default and closes the menu on release unless
// it gets a case.
EditorWindow::ToolbarTidyUp EditorWindow::toolbarTidyUp(ToolbarButton button) const
{
    switch (button) {
    case ToolbarButton::Open:
    case ToolbarButton::Save:
        return {{}, {TidyStep::Menu, TidyStep::Keyboard}, false};
    case ToolbarButton::Font:
    case ToolbarButton::TextBigger:
    case ToolbarButton::TextSmaller:
    case ToolbarButton::ShowFeltPens:  // the felt pens' switch closes the menu as its pens come
    case ToolbarButton::ShowPaintTools:
    case ToolbarButton::Own:
        return {};
    default:
        return {{}, {TidyStep::Menu}, false};
    }
}

// On a screen 1024 pixels wide Exit lands at 1024 - 40 - 4 = 980 and Minimise at 980 - 40 - 4 =
// 936. The vertical positions stay as they were.
void EditorWindow::arrangeTitleBar()
{
    const int width = ctx_.program.screenWidthPx;
    titleBar->resize(width, titleBar->height());
    titleBarSheen->resize(width, titleBarSheen->height());
    exitButton->move(width - exitButton->width() - 4, exitButton->y());
    minimiseButton->move(width - exitButton->width() - 4 - minimiseButton->width() - 4, minimiseButton->y());
}

int EditorWindow::visiblePictureBoxCount() const
{
    int count = 0;
    // isHidden tells whether the box itself was hidden. isVisible would be false for every box
    // while the window is not on the screen, and the count would drop to 0. Null entries count as
    // nothing.
    for (const QWidget* box : pictureBoxes)
        count += box && !box->isHidden();
    return count;
}

// A new picture box takes the current tool's pointer here, because setToolCursor reached only the
// boxes that existed when the tool was chosen. Handles return early, so itemCreated is not called
// for them.
void EditorWindow::itemMade(QWidget* item, int i)
{
    if (auto* box = qobject_cast<PictureBox*>(item)) {
        box->setCursor(toolCursors.value(ctx_.program.currentTool));
    } else if (auto* handle = qobject_cast<DragHandle*>(item)) {
        // The index is captured by value, so a handle reports the index it was made with for as
        // long as it lives.
        connect(handle, &DragHandle::pressed, this, [this, i](int y) { emit handlePressed(i, y); });
        connect(handle, &DragHandle::moved, this, [this, i](int y, bool down) { emit handleMoved(i, y, down); });
        connect(handle, &DragHandle::released, this, [this, i](int y) { emit handleReleased(i, y); });
        return;
    }
    itemCreated(item);
}

void EditorWindow::applySettings(const QColor& oldFrameColour)
{
    if (printButton) {
        printButton->setVisible(ctx_.settings.printButtonHiding != -1);
        // printButtonTimerTick shows the button without looking at the setting, so a countdown
        // left running could bring back a button that has just been switched off.
        printButtonMinutesLeft = 0;
        if (printButtonHidingTimer)
            printButtonHidingTimer->stop();
    }
    const QColor frameColour = ctx_.settings.frameColour();
    for (QVector<BorderFrame*>* frames : {&pictureFrames, &textFrames, &richTextFrames})
        for (BorderFrame* frame : *frames)
            if (frame && frame->colour() == oldFrameColour)
                frame->setColour(frameColour);
    updateWebcamButton();
    whiteboardAids->refreshString();
    whiteboardAids->placeKeyboard();
}

void EditorWindow::hideOnScreenKeyboard() { whiteboardAids->hideKeyboard(); }

void EditorWindow::updateWebcamButton() { webcamButton->setVisible(ctx_.editor.useWebCam && offersWebcam()); }

bool EditorWindow::onScreenKeyboardShowing() const { return whiteboardAids->keyboardShowing(); }

// The call inside goes to the overload that takes the program and returns the selection, so this
// does not call itself. The engine takes the selection even when no editor window is loaded.
void selectPaintTool(EditorContext& ctx, qint16 tool)
{
    const ToolSelection selection = selectPaintTool(ctx.program, tool);
    ctx.paintEngine.apply(selection);
    if (EditorWindow* window = ctx.editors->current())
        window->applyToolSelection(selection);
}

QColor EditorWindow::itemFrameColour() const { return ctx_.settings.frameColour(); }

// Picture box entries are passed on unchecked, so a caller tests each surface for null as
// setToolCursor does.
QVector<QWidget*> EditorWindow::paintingSurfaces()
{
    QVector<QWidget*> surfaces;
    for (PictureBox* box : pictureBoxes)
        surfaces.push_back(box);
    if (borderTile)
        surfaces.push_back(borderTile);
    return surfaces;
}

// A true answer keeps the event from the tile's own handlers. Events other than the mouse ones,
// such as paint events, get false and go on to the tile.
bool EditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != borderTile || !borderTile)
        return QWidget::eventFilter(watched, event);
    return routePaintingMouse(
        *event, [this](QMouseEvent* e) { borderTilePress(e); }, [this](QMouseEvent* e) { borderTileMove(e); },
        [this](QMouseEvent* e) { borderTileRelease(e); });
}

void EditorWindow::pressHandle(int index, int y)
{
    if (editTargetFrame)
        editTargetFrame->hide();
    ctx_.program.dragStartY = static_cast<qint16>(y);
    // Kind and index must both match for the handle to count as current. Pressing handle 1 and
    // then handle 2 records a step for each; pressing handle 2 again records none.
    if (ctx_.page.currentKind != ObjectKind::Handle || ctx_.page.currentIndex != index) {
        ctx_.page.currentIndex = static_cast<qint16>(index);
        ctx_.page.currentKind = ObjectKind::Handle;
        recordUndoStep(ctx_, *this, UndoKind::Handle, handles[index]);
    }
    closePictureMenu();
    // The drag begins last, so the step above still holds the seam's place from before it.
    beginHandleDrag(ctx_, *this, index);
}

bool routePaintingMouse(QEvent& event, const std::function<void(QMouseEvent*)>& press,
                        const std::function<void(QMouseEvent*)>& move, const std::function<void(QMouseEvent*)>& release)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        press(static_cast<QMouseEvent*>(&event));
        return true;
    case QEvent::MouseMove:
        move(static_cast<QMouseEvent*>(&event));
        return true;
    case QEvent::MouseButtonRelease:
        release(static_cast<QMouseEvent*>(&event));
        return true;
    // Qt reports a double click as press, release, double click, release, so the release callback
    // can run without a press just before it.
    case QEvent::MouseButtonDblClick:
        return true;  // the second press of a double click does nothing
    default:
        return false;
    }
}

void EditorWindow::borderTilePress(QMouseEvent* event)
{
    if (ctx_.page.currentKind != ObjectKind::BorderTile) {
        // Recorded before paintPress, which draws on the tile, so that undo can return to the tile
        // as it was before this stroke.
        recordUndoStep(ctx_, *this, UndoKind::BorderTile, borderTile);
        ctx_.page.currentKind = ObjectKind::BorderTile;
    }
    // An index of -1 gives the tile no symmetry and no rotation.
    if (paintPress(borderTile, -1, event).openPictureMenu)
        showPictureMenu(borderTile, event->position().toPoint());
    else
        closePictureMenu();
}

void EditorWindow::borderTileMove(QMouseEvent* event)
{
    paintMove(borderTile, -1, event);
}

void EditorWindow::borderTileRelease(QMouseEvent* event)
{
    paintRelease(borderTile, -1, event);
    // Any press that does not ask for the menu closes it, so a menu showing now means this press
    // opened it instead of starting a stroke, and there is nothing to record.
    if (!pictureMenuShowing())
        recordUndoStep(ctx_, *this, UndoKind::BorderTile, borderTile);
}

void EditorWindow::setToolCursor(qint16 tool)
{
    const QCursor cursor = toolCursors.value(tool);
    for (QWidget* surface : paintingSurfaces())
        if (surface)
            surface->setCursor(cursor);
}

// The timer may start here with nothing to move yet; particleTimerTick stops it again when the
// engine does not want it.
void EditorWindow::applyToolSelection(const ToolSelection& selection)
{
    setToolCursor(selection.tool);
    if (selection.particleTimerOn)
        particleTimer->start();
    else
        particleTimer->stop();
    leftPanel->showToolSize(selection.toolSize);
}

namespace {

// Turns a Qt mouse event into the engine's own form. A left drag with Shift held gives buttonLeft
// and keyShift; several buttons or modifiers held together are combined as bits.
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
    // Comes from the caller, who asks ctx_.sys at the time of the call, while the Alt bit in keys
    // is the modifier state carried by the event.
    ev.altDown = altDown;
    return ev;
}

// A picture box as a painting surface: the part of its picture it shows, its
// pen, the symmetry of its place on the page and the owner of its particles.
struct BoxSurface {
    // Must stay declared before surface, which is built from it: members are initialised in the
    // order of their declaration.
    QImage view;
    PaintSurface surface;
    // An index outside 0 to kMaxPictureBoxes - 1, such as the border tile's -1, gets 0 for
    // symmetry type and rotation count instead of reading past the page's arrays.
    BoxSurface(const EditorContext& ctx, PictureBox* box, int index, int owner)
        : view(box->visiblePart()),
          surface{view, box->pen, index >= 0 && index < kMaxPictureBoxes ? ctx.page.symmetryTypes[index] : qint16(0),
                  index >= 0 && index < kMaxPictureBoxes ? ctx.page.rotationCounts[index] : qint16(0), false, owner}
    {
    }
};

}  // namespace

PressOutcome EditorWindow::paintPress(PictureBox* box, int index, QMouseEvent* event)
{
    BoxSurface painted(ctx_, box, index, particleKeyOf(*box));
    const PressOutcome outcome = ctx_.paintEngine.press(painted.surface, paintEventOf(*event, ctx_.sys.altKeyDown()));
    // Counted before the menu check, so a press that opens the picture menu counts as a change
    // too.
    ctx_.program.countChange();
    // The caller opens the menu. The timer, the rubber bands and the repaint are for strokes and
    // are skipped.
    if (outcome.openPictureMenu)
        return outcome;
    wakeParticleTimer();
    showRubberBand(*shapeBand, *lineBand, ctx_.paintEngine.rubberBand(), previewContainer(box));
    box->update(outcome.dirty);
    return outcome;
}

void EditorWindow::paintMove(PictureBox* box, int index, QMouseEvent* event)
{
    // Moves with no button held are not part of a stroke and must not reach the engine.
    if (event->buttons() == Qt::NoButton)
        return;
    BoxSurface painted(ctx_, box, index, particleKeyOf(*box));
    box->update(ctx_.paintEngine.move(painted.surface, paintEventOf(*event, ctx_.sys.altKeyDown())));
    showRubberBand(*shapeBand, *lineBand, ctx_.paintEngine.rubberBand(), nullptr);
    wakeParticleTimer();
}

// The timer is not woken here, as the press or drag has done that already. Particles may still be
// moving when the caller records its undo step; recordParticleTrail later adds what they draw.
void EditorWindow::paintRelease(PictureBox* box, int index, QMouseEvent* event)
{
    BoxSurface painted(ctx_, box, index, particleKeyOf(*box));
    box->update(ctx_.paintEngine.release(painted.surface, paintEventOf(*event, ctx_.sys.altKeyDown())));
    showRubberBand(*shapeBand, *lineBand, ctx_.paintEngine.rubberBand(), nullptr);
}

// particleSurface has to turn this key back into the same picture, so a window that changes one of
// the two needs to change the other to match.
int EditorWindow::particleKeyOf(const PictureBox&) const { return ctx_.page.currentIndex; }

QRect EditorWindow::stepParticles(PaintSurface& surface) { return ctx_.paintEngine.tickParticles(surface); }

// A negative or too large owner gives nullptr, on which the tick stops the timer and the trail is
// not recorded.
PictureBox* EditorWindow::particleSurface(int owner)
{
    return owner >= 0 && owner < pictureBoxes.size() ? pictureBoxes[owner] : nullptr;
}

void EditorWindow::wakeParticleTimer()
{
    // Started only when asleep: restarting it on every drag would hold the
    // particles still while the pointer moves.
    if (ctx_.paintEngine.particleTimerWanted() && !particleTimer->isActive())
        particleTimer->start();
}

void EditorWindow::particleTimerTick()
{
    if (!ctx_.paintEngine.particleTimerWanted()) {
        particleTimer->stop();
        return;
    }
    const int owner = ctx_.paintEngine.particleOwner();
    PictureBox* box = particleSurface(owner);
    if (!box) {
        particleTimer->stop();
        return;
    }
    // A surface that is not among the page's picture boxes gives -1 here and so is stepped without
    // symmetry.
    const int index = pictureBoxes.indexOf(box);
    BoxSurface painted(ctx_, box, index, owner);
    // Read before the step, so the one tick on which the last particle comes to rest can be told
    // from the rest: live before and not live after. The trail is then recorded once, not on every
    // tick.
    const bool wereLive = ctx_.paintEngine.particlesLive();
    box->update(stepParticles(painted.surface));
    // The stroke's step was taken at the release; it takes the whole trail.
    if (wereLive && !ctx_.paintEngine.particlesLive())
        recordParticleTrail();
    // Nothing left to move: the timer rests until a press or drag wakes it.
    if (!ctx_.paintEngine.particleTimerWanted())
        particleTimer->stop();
}

void EditorWindow::recordParticleTrail()
{
    if (PictureBox* box = particleSurface(ctx_.paintEngine.particleOwner()))
        bringPictureStepUpToDate(*box);
}

void EditorWindow::recordPictureStep(PictureBox& box)
{
    recordUndoStep(ctx_, *this, pictureStepKind(*this, box), &box);
}

void EditorWindow::bringPictureStepUpToDate(PictureBox& box)
{
    // The border tile keeps steps of its own kind, with no box index.
    const UndoKind kind = pictureStepKind(*this, box);
    const int index = kind == UndoKind::Picture ? static_cast<int>(pictureBoxes.indexOf(&box)) : -1;
    // Box 2 of the page goes on with index 2 and the border tile with -1. A step of kind Picture
    // whose box is not in the list is skipped, since -1 would name no box. The qualified name is
    // needed because this method hides the free function of the same name.
    if (kind != UndoKind::Picture || index >= 0)
        quilla::bringPictureStepUpToDate(ctx_, kind, index, box);
}

void EditorWindow::stopParticlesForUndo()
{
    if (!ctx_.paintEngine.particlesLive())
        return;
    // What the child saw of the trail belongs to the stroke's step; the
    // particles then stop, so they never draw over a picture put back.
    recordParticleTrail();
    // Cleared last, because recordParticleTrail still asks the engine who owns the particles.
    ctx_.paintEngine.clearParticles();
}

void EditorWindow::undo()
{
    stopParticlesForUndo();
    undoOnWindow(ctx_, *this);
}

void EditorWindow::redo()
{
    stopParticlesForUndo();
    redoOnWindow(ctx_, *this);
}

// The close is refused in every case, even while the program is exiting; the flag only keeps the
// question from being asked again then.
void EditorWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!ctx_.exiting && ctx_.actions)
        ctx_.actions->confirmExit();
}

void EditorWindow::showPictureMenu(QWidget* target, QPoint point)
{
    // target must lie inside this window, as mapTo needs an ancestor to map to.
    const QPoint inWindow = target->mapTo(this, point);
    // Paste needs a picture on the clipboard now; the bare page has no
    // picture to copy or cut.
    const bool barePage = ctx_.page.currentKind == ObjectKind::Paper;
    pictureMenu->setItemEnabled(PictureMenu::Paste, !ctx_.sys.clipboardImage().isNull());
    pictureMenu->setItemEnabled(PictureMenu::Copy, !barePage);
    pictureMenu->setItemEnabled(PictureMenu::Cut, !barePage);
    pictureMenu->openAt(inWindow, QSize(ctx_.program.screenWidthPx, ctx_.program.screenHeightPx));
}

void EditorWindow::closePictureMenu()
{
    // The menu is made late in the constructor, so calls before that find none.
    if (pictureMenu)
        pictureMenu->hide();
}

bool EditorWindow::pictureMenuShowing() const
{
    return pictureMenu && !pictureMenu->isHidden();
}

// The command runs while the menu is still open. An item outside these four returns early and
// leaves the menu as it is.
void EditorWindow::pictureMenuItemChosen(int item)
{
    switch (item) {
    case PictureMenu::Copy: pictureTransfer->copy(); break;
    case PictureMenu::Paste: pictureTransfer->paste(); break;
    case PictureMenu::Import: pictureTransfer->importPicture(); break;
    case PictureMenu::Cut: pictureTransfer->cut(); break;
    default: return;
    }
    closePictureMenu();
}

void EditorWindow::mousePressEvent(QMouseEvent* event)
{
    closePictureMenu();
    QWidget::mousePressEvent(event);
}

bool EditorWindow::editorKeyDown(const QKeyEvent& event)
{
    if (keyStartsTyping(event))
        return true;
    // Keeps the four modifiers that matter, so that others, such as the keypad flag, do not spoil
    // the exact comparisons below.
    const auto mods = event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_O) {
        if (ctx_.actions)
            ctx_.actions->showOptions();
        return true;
    }
    // The match is exact: Ctrl+Shift+Z or Ctrl+Alt+C is not taken and goes on to the focused
    // control. Ctrl+Shift+O has to be tested before this line for the same reason.
    if (mods != Qt::ControlModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Z:
        // The window's own undo; a text box's private one never runs.
        if (!undoButton->isHidden())
            undo();
        return true;
    case Qt::Key_Y:
        if (!redoButton->isHidden())
            redo();
        return true;
    case Qt::Key_C:
        if (!parts_.copiesWhateverIsCurrent && ctx_.page.currentKind != ObjectKind::PictureBox)
            return false;  // a text box copies its own text
        pictureTransfer->copy();
        return true;
    case Qt::Key_V:
        // Where the window copies whatever is current, the clipboard decides who gets the key.
        // Elsewhere the current object decides, and paste is called without looking at the
        // clipboard first.
        if (parts_.copiesWhateverIsCurrent) {
            if (ctx_.sys.clipboardImage().isNull())
                return false;  // text goes on to the focused text
        } else if (ctx_.page.currentKind != ObjectKind::PictureBox) {
            return false;
        }
        pictureTransfer->paste();
        return true;
    default:
        return false;
    }
}

void EditorWindow::hidePrintButtonFor(int minutes)
{
    printButton->hide();
    printButtonMinutesLeft = minutes;
    // Starting a running QTimer restarts it, so a second call begins a whole new countdown.
    printButtonHidingTimer->start();
}

void EditorWindow::printButtonTimerTick()
{
    // With 3 minutes the first tick leaves 2, the second leaves 1 and the third shows the button,
    // three minutes after hiding. A count of 1, 0 or less shows it at the first tick.
    if (printButtonMinutesLeft <= 1) {
        printButton->show();
        printButtonHidingTimer->stop();
        return;
    }
    --printButtonMinutesLeft;
}


// Expects no null entry in textBoxes. The new font is set before the fit, so that the fit works on
// it and not on the old one.
void EditorWindow::giveFontToAllTextBoxes(const QFont& font, const QColor& colour)
{
    for (TextItem* box : textBoxes) {
        takeFontAndColour(*box, font, colour);
        adjustTextBoxFontSize(*box);
    }
}

// Goes through selectEditTarget, so the current object, the last text index and the frame change
// together.
void EditorWindow::selectRichTextForTyping(int index)
{
    selectEditTarget(ctx_, *this, ObjectKind::RichTextBox, index);
}

}  // namespace quilla

/*
 * Runs the window for the general page kinds and the child's own layout, turning mouse, key and
 * drop events into painting, selection and undo steps. Items placed on the paper are watched as
 * they appear, and their events come through eventFilter, which works out the item's index and
 * calls the matching press, move or release method. These methods share the page's current kind
 * and index, which say whose undo steps are being kept. They also share clickOnlySelects, through
 * which a press that merely selects a box keeps the rest of that mouse action from painting.
 */
#include "kinds/general_page/general_editor.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/border_editor.h"
#include "editor/edit_target.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/picture_menu.h"
#include "editor/rich_text_toolbar.h"
#include "editor/undo_steps.h"
#include "editor/webcam_command.h"
#include "kinds/general_page/general_page_room.h"
#include "kinds/general_page/layout_options.h"
#include "kinds/my_layout/my_layout_page.h"
#include "kinds/my_layout/my_layout_undo.h"
#include "kinds/my_layout/selection_frame.h"
#include "kinds/presentation_typing.h"
#include "page_items/drag_handles.h"
#include "page_items/layout_loader.h"
#include "page_items/text_fitting.h"
#include "shell/picture_image.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTimer>

namespace quilla {

namespace {

// A border tile and its editor, and the rich-text row beside the page.
EditorParts generalParts()
{
    EditorParts parts;
    parts.borderEditor = true;
    parts.richTextRowBesidePage = true;
    return parts;
}

// The shared steps, and those of the child's own layout, which this window shows too.
std::vector<EditorWindow::UndoPutBack> generalUndoSteps()
{
    std::vector<EditorWindow::UndoPutBack> steps = {UndoKind::Picture, UndoKind::BorderTile, UndoKind::Text,
                                                    UndoKind::RichText, UndoKind::Handle};
    for (const EditorWindow::UndoPutBack& step : myLayoutUndoSteps())
        steps.push_back(step);
    return steps;
}

}  // namespace

GeneralEditor::GeneralEditor(EditorContext& ctx)
    : EditorWindow(ctx, EditorType::General, generalParts(), generalUndoSteps())
{
    // Each item array starts with its first element, hidden.
    pictureBoxAt(0);
    textBoxAt(0);
    richTextBoxAt(0)->setPlainText(QStringLiteral("Abc"));
    handleAt(0);
    handleLineAt(0);
    frameAt(pictureFrames, 0);
    frameAt(textFrames, 0);
    frameAt(richTextFrames, 0);
    // watchItem may install this same filter on the overlay again. Qt then keeps a single entry
    // for it, so an event is not handled twice.
    ensureMaskOverlay().installEventFilter(this);

    layoutOptionsMenu = new QWidget(this);
    layoutOptionsMenu->setObjectName(QStringLiteral("OpsMenu"));
    fillBackground(*layoutOptionsMenu, QColor(192, 192, 192));
    // The menu takes the right-hand strip of the screen, from just under the toolbar down to the
    // bottom edge.
    layoutOptionsMenu->setGeometry(ctx.program.screenWidthPx - kLayoutOptionsMenuWidth, kToolbarHeight, kLayoutOptionsMenuWidth,
                         ctx.program.screenHeightPx - kToolbarHeight);
    layoutOptionsMenu->hide();

    connect(this, &EditorWindow::handlePressed, this, &GeneralEditor::handlePress);
    connect(this, &EditorWindow::handleMoved, this, &GeneralEditor::handleMove);
    connect(this, &EditorWindow::handleReleased, this, &GeneralEditor::handleRelease);

    connect(logoPicture, &PictureImage::doubleClicked, this, &GeneralEditor::logoDoubleClicked);
    // The timer must exist before PresentationTyping, which is handed a reference to it. Setting
    // the interval does not start it; once running, 40 ms gives about 25 ticks a second.
    presentationTimer = new QTimer(this);
    presentationTimer->setObjectName(QStringLiteral("presTimer"));
    presentationTimer->setInterval(40);
    presentationTyping = new PresentationTyping(ctx, *this, *presentationTimer);

    buildMyLayoutTools();
    buildCopiesPanel();
}

void GeneralEditor::logoDoubleClicked() { presentationTyping->logoGesture(); }

void GeneralEditor::pictureMenuItemChosen(int item)
{
    // On the bare paper of the child's own layout there is no picture for the menu to act on, so
    // Paste and Import are given a place on the page instead. Any other item chosen there returns
    // early and leaves the menu open.
    if (ctx_.page.currentKind != ObjectKind::Paper || !onMyLayout()) {
        EditorWindow::pictureMenuItemChosen(item);
        return;
    }
    // Turns the menu's position into a point on the paper: a menu at (300, 220) over a paper at
    // (100, 80) gives (200, 140).
    const QPoint onPage = pictureMenu->pos() - paper->pos();
    if (item == PictureMenu::Paste)
        pasteImageFromClipboard(ctx_, onPage.x(), onPage.y());
    else if (item == PictureMenu::Import)
        importImage(ctx_, onPage);
    else
        return;
    closePictureMenu();
}

void GeneralEditor::webcamCommand()
{
    const int kind = ctx_.program.documentKind;
    // The border tile takes the photo when its editor is open. For the shapes kind it does so even
    // when the editor is closed, after opening it.
    if (borderEditor && (borderEditor->isShowing() || kind == kindShapes)) {
        if (!borderEditor->isShowing())
            borderEditor->show();
        takePhotoInto(ctx_, *this, *borderTile);
        return;
    }
    addPictureBoxForWebcam(ctx_);
    // The photo goes into the current picture box, else the last one worked on.
    const bool pictureCurrent = ctx_.page.currentKind == ObjectKind::PictureBox;
    // Read after addPictureBoxForWebcam, so that a change made there to the current box or the
    // last one worked on is taken into account. An index without a box, or a hidden box, ends the
    // command below.
    const int index = pictureCurrent ? ctx_.page.currentIndex : ctx_.program.lastPictureIndex;
    PictureBox* target = itemAt(pictureBoxes, index);
    if (!target || target->isHidden())
        return;
    // The photo's step belongs to its picture: when something else was
    // current (a text being written), the picture becomes current with its
    // own steps, so Undo takes the photo away rather than walking the text.
    if (!pictureCurrent) {
        hideRichTextToolbar();
        makePictureBoxCurrent(index);
    }
    // The sheet of several copies follows once the webcam's window closes,
    // with a photo or without.
    takePhotoInto(ctx_, *this, *target, pictureCurrent);
    refreshCopiesAfterEdit();
}

// Only selected letters of the current text box are recoloured; without a selection the text keeps
// its colours.
void GeneralEditor::feltColourChanged()
{
    if (ctx_.page.currentKind != ObjectKind::TextBox)
        return;
    TextItem* box = itemAt(textBoxes, ctx_.page.currentIndex);
    if (box && box->textCursor().hasSelection())
        box->setTextColour(colourFromBgr(ctx_.paint.paintColour));
}

// Called from paperEvent when a child of the paper has been polished, which can happen to an item
// more than once. Without the mark, the lambdas below would be connected again and run several
// times for each change of text.
void GeneralEditor::watchItem(QObject* item)
{
    // The mark goes with the item, so an item made later at a destroyed
    // one's address is watched afresh.
    if (item->property("watchedByEditor").toBool())
        return;
    item->setProperty("watchedByEditor", true);
    if (auto* box = qobject_cast<PictureBox*>(item)) {
        box->installEventFilter(this);
    } else if (auto* mask = qobject_cast<MaskOverlay*>(item)) {
        mask->installEventFilter(this);
    } else if (auto* rich = qobject_cast<RichTextItem*>(item)) {
        // Two filters are needed: in a Qt text widget mouse events go to the viewport, while key
        // events go to the widget itself. eventFilter tells the two apart.
        rich->viewport()->installEventFilter(this);
        rich->installEventFilter(this);
        // Passing this as the context ties the connection to both ends: it goes when the editor or
        // the box is destroyed, so the captured pointer is not used after its box has gone.
        connect(rich, &QTextEdit::textChanged, this, [this, rich] { fitRichTextToBox(ctx_, *this, *rich); });
    } else if (auto* text = qobject_cast<TextItem*>(item)) {
        text->viewport()->installEventFilter(this);
        text->installEventFilter(this);
        // Every change shows on the sheet of several copies first, then a
        // text that outgrows its box shrinks until it fits.
        connect(text, &QTextEdit::textChanged, this, &GeneralEditor::refreshCopiesAfterEdit);
        // Connected second on purpose, as Qt calls slots in the order in which they were
        // connected.
        connect(text, &QTextEdit::textChanged, this, [text] { adjustTextBoxFontSize(*text); });
    }
}

void GeneralEditor::textPress(int index)
{
    borderEditor->applyAndHide();
    TextItem* box = textBoxes[index];
    // With one text box every click starts its store afresh; with several,
    // a click on another box first only makes it the edit target.
    const bool other = ctx_.page.currentKind != ObjectKind::TextBox || ctx_.page.currentIndex != index;
    // With three boxes and box 0 current, a click on box 2 starts a new store, and a second click
    // on box 2 leaves its steps alone. With a single box, Undo does not reach back past the latest
    // click.
    if (textBoxCount() < 2 || other) {
        if (textBoxCount() >= 2)
            clickOnlySelects = true;
        ctx_.undo.resetUndo(100);
        ctx_.page.currentKind = ObjectKind::TextBox;
        ctx_.page.currentIndex = static_cast<qint16>(index);
        // Recorded once the box is current and before the placeholder is cleared, so the first
        // step holds the text as it was before the click.
        recordUndoStep(ctx_, *this, UndoKind::Text, box);
    }
    selectEditTarget(ctx_, *this, ObjectKind::TextBox, index);
    // The placeholder goes at the first click.
    clearPlaceholder(*box);
    presentationTyping->textBoxClicked(index);
    hideRichTextToolbar();
    closePictureMenu();
}

// Recording waits for the key's release, when the text already contains what was typed. A box that
// is not current records nothing, since the store belongs to another item, but the change is still
// counted.
void GeneralEditor::textKeyReleased(int index)
{
    if (ctx_.page.currentKind == ObjectKind::TextBox && ctx_.page.currentIndex == index)
        recordUndoStep(ctx_, *this, UndoKind::Text, textBoxes[index]);
    ctx_.program.countChange();
}

void GeneralEditor::richTextKeyReleased(int index)
{
    if (ctx_.page.currentKind == ObjectKind::RichTextBox && ctx_.page.currentIndex == index)
        recordUndoStep(ctx_, *this, UndoKind::RichText, richTextBoxes[index]);
    ctx_.program.countChange();
    // A key may have moved the cursor into text with another format, so a visible toolbar is
    // brought up to date.
    if (richTextToolbar && richTextToolbar->isVisible())
        syncRichTextToolbar();
}

bool GeneralEditor::onMyLayout() const { return ctx_.program.documentKind == kindMyLayout; }

// The payload is the tool's index as decimal text, which the Drop case in paperEvent reads back
// with toInt. The drag takes ownership of the mime data, and exec does not return until the drag
// has ended.
void GeneralEditor::startToolDrag(int index)
{
    auto* drag = new QDrag(dragToolPictures[index]);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kToolDropMimeType), QByteArray::number(index));
    drag->setMimeData(data);
    drag->setPixmap(toolDragPixmap);
    // The middle of the picture in points, whatever the screen's pixel ratio.
    const QSizeF middle = toolDragPixmap.deviceIndependentSize() / 2;
    // A picture of 96 by 64 pixels at a ratio of 2 measures 48 by 32 points, so the pointer holds
    // it at (24, 16).
    drag->setHotSpot(QPointF(middle.width(), middle.height()).toPoint());
    drag->exec(Qt::CopyAction);
}

// The position is in the paper's own coordinates. A number other than 0 or 1 adds nothing,
// although paperEvent has already accepted the drop.
void GeneralEditor::paperDrop(int toolIndex, QPointF pos)
{
    // The tools column's pictures: 0 a picture box, 1 a rich-text box.
    if (toolIndex == 0 || toolIndex == 1)
        addMyLayoutObject(ctx_, nearestInt(pos.x()), nearestInt(pos.y()),
                          toolIndex == 0 ? ObjectKind::PictureBox : ObjectKind::RichTextBox);
}

// Returning true ends the event here; false lets the paper go on to handle it as usual.
bool GeneralEditor::paperEvent(QEvent* event)
{
    switch (event->type()) {
    // Qt sends ChildAdded while the child may still be under construction, when the casts in
    // watchItem could not recognise its final type. By the time it is polished, the child is
    // complete.
    case QEvent::ChildPolished:
        watchItem(static_cast<QChildEvent*>(event)->child());
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drag->mimeData() || !drag->mimeData()->hasFormat(QString::fromLatin1(kToolDropMimeType)))
            return false;
        // Qt delivers a drop only where the drag was accepted, so both the enter and the move
        // events have to be answered.
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        if (!data || !data->hasFormat(QString::fromLatin1(kToolDropMimeType)))
            return false;
        bool ok = false;
        const int index = data->data(QString::fromLatin1(kToolDropMimeType)).toInt(&ok);
        drop->acceptProposedAction();
        if (ok)
            paperDrop(index, drop->position());
        return true;
    }
    case QEvent::MouseButtonPress:
        paperPress(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        // The flag is cleared by a press on the paper or on a picture box, so a release with no
        // such press since it was set does not refresh the copies.
        if (!ctx_.program.ignoreMouseUntilDown)
            refreshCopiesAfterEdit();
        return false;
    case QEvent::MouseMove:
        paperHover(static_cast<QMouseEvent*>(event));
        return false;
    default:
        return false;
    }
}

bool GeneralEditor::maskOverlayEvent(MaskOverlay& overlay, QEvent* event)
{
    // A press on the covered part of the mask does nothing itself; mouse
    // actions over its see-through part belong to the picture box below, so a
    // stroke begun on the cover paints from where it first crosses into the
    // shape, and the box keeps it, as any stroke of its own, until release.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    auto forward = [this, &overlay, mouse](QEvent::Type forwardedType, Qt::MouseButton button) {
        // Goes from overlay to paper to box: with the overlay at (20, 20) and the box at (50, 40),
        // the overlay's point (100, 60) is (120, 80) on the paper and (70, 40) in the box.
        const QPointF local = maskStrokeBox->mapFrom(paper, overlay.mapTo(paper, mouse->position()));
        QMouseEvent forwarded(forwardedType, local, maskStrokeBox->mapToGlobal(local), button, mouse->buttons(),
                              mouse->modifiers());
        // sendEvent delivers at once, so an event on the stack is enough. It passes through
        // eventFilter like a real one and reaches the picture box's press, move and release
        // methods.
        QCoreApplication::sendEvent(maskStrokeBox.data(), &forwarded);
    };
    // A left press only arms the stroke and forgets the former box. No picture box hears of it
    // until a move leaves the cover.
    if (type == QEvent::MouseButtonPress) {
        strokeFromMask = mouse->button() == Qt::LeftButton;
        maskStrokeBox.clear();
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        // Worked out before the stroke's state is cleared, because it is also the return value:
        // the release is consumed only if a box was taking the stroke.
        const bool held = strokeFromMask && maskStrokeBox && mouse->button() == Qt::LeftButton;
        if (held)
            forward(QEvent::MouseButtonRelease, Qt::LeftButton);
        if (mouse->button() == Qt::LeftButton) {
            strokeFromMask = false;
            maskStrokeBox.clear();
        }
        return held;
    }
    if (!strokeFromMask || !(mouse->buttons() & Qt::LeftButton))
        return false;
    if (!maskStrokeBox) {
        // The widget that was pressed goes on receiving the moves until release, so points outside
        // its mask arrive here too. The first such point decides which box gets the stroke.
        if (overlay.mask().contains(at))
            return false;  // still on the cover
        const QPoint onPage = overlay.mapTo(paper, at);
        // The loop does not stop at a match, so where visible boxes overlap, the later one in the
        // list takes the stroke.
        for (PictureBox* box : pictureBoxes)
            if (!box->isHidden() && box->geometry().contains(onPage))
                maskStrokeBox = box;
        if (!maskStrokeBox)
            return false;
        // The stroke starts where it enters the shape.
        forward(QEvent::MouseButtonPress, Qt::LeftButton);
        return true;
    }
    // By Qt's convention a move names no button that caused it; the held ones travel in buttons().
    forward(QEvent::MouseMove, Qt::NoButton);
    return true;
}

void GeneralEditor::paperPress(QMouseEvent* event)
{
    ctx_.program.ignoreMouseUntilDown = false;
    // The border's painting is finished while the former item is still current, before the kind
    // changes to Paper.
    borderEditor->applyAndHide();
    // Set before the menu can open below, since pictureMenuItemChosen uses the kind to tell a menu
    // on bare paper from one on a picture.
    ctx_.page.currentKind = ObjectKind::Paper;
    hideRichTextToolbar();
    deselectObject(ctx_);
    closePictureMenu();
    const int x = nearestInt(event->position().x());
    const int y = nearestInt(event->position().y());
    if (onMyLayout() && richTextBoxCount() == 0 && pictureBoxCount() == 0)
        showDragOntoPageHint(ctx_);
    // A press on the border opens its editor again (the press has just
    // stamped what was painted); any press opens a shaped border's editor.
    const int mode = ctx_.page.borderMode;
    if ((mode == 1 && !onMyLayout() && borderEditor->isInZone(x, y)) || mode == 2)
        borderEditor->close();
    if (onMyLayout() && event->button() == Qt::RightButton)
        showPictureMenu(paper, QPoint(x, y));
}

// The border's own pointer shows only over its zone, in border modes 1 and 2. Elsewhere on the
// paper the cursor is unset, so that the inherited one returns.
void GeneralEditor::paperHover(QMouseEvent* event)
{
    const int mode = ctx_.page.borderMode;
    if ((mode != 1 && mode != 2) || onMyLayout() || ctx_.program.ignoreMouseUntilDown)
        return;
    if (borderEditor->isInZone(nearestInt(event->position().x()), nearestInt(event->position().y())))
        paper->setCursor(borderEditor->pointer);
    else
        paper->unsetCursor();
}

void GeneralEditor::borderTilePress(QMouseEvent* event)
{
    EditorWindow::borderTilePress(event);
    hideRichTextToolbar();
}

void GeneralEditor::mousePressEvent(QMouseEvent* event)
{
    if (onMyLayout()) {
        deselectObject(ctx_);
        hideRichTextToolbar();
    }
    closePictureMenu();
    hideOnScreenKeyboard();
    EditorWindow::mousePressEvent(event);
}

void GeneralEditor::pictureBoxPress(int index, QMouseEvent* event)
{
    ctx_.program.ignoreMouseUntilDown = false;
    hideRichTextToolbar();
    hideOnScreenKeyboard();
    borderEditor->applyAndHide();
    PictureBox* box = pictureBoxes[index];
    // On a page with three boxes and box 0 current, a press on box 2 only selects it, and
    // lastPressOnlySelected drops the moves and release that follow; the next press paints. With a
    // single box outside the child's own layout the flag is set too, but lastPressOnlySelected
    // ignores it, so the first stroke runs to its end.
    if (ctx_.page.currentKind != ObjectKind::PictureBox || ctx_.page.currentIndex != index) {
        clickOnlySelects = true;
        makePictureBoxCurrent(index);
        // A page of the templates with a single picture box paints from the first press.
        if (!onMyLayout() && pictureBoxCount() == 1 && !selectedIsImportedPicture(ctx_))
            paintMouseDown(index, event);
    } else {
        clickOnlySelects = false;
        // An imported picture can be made current but is not painted on, here or in the move and
        // release methods.
        if (!selectedIsImportedPicture(ctx_))
            paintMouseDown(index, event);
    }
    box->setCursor(toolCursors.value(ctx_.program.currentTool));
}

// The order counts: the undo store is prepared for this box, the box becomes current, and its
// picture is recorded as it stands. pictureBoxPress calls this before painting and webcamCommand
// before the photo, so Undo can return to the picture from before either.
void GeneralEditor::makePictureBoxCurrent(int index)
{
    PictureBox* box = pictureBoxes[index];
    sizeUndoForPictureBox(ctx_, *box);
    ctx_.page.currentKind = ObjectKind::PictureBox;
    ctx_.page.currentIndex = static_cast<qint16>(index);
    recordUndoStep(ctx_, *this, UndoKind::Picture, box);
    if (onMyLayout())
        selectObject(ctx_, box, ObjectKind::PictureBox, index);
    else
        selectEditTarget(ctx_, *this, ObjectKind::PictureBox, index);
}

// A press either opens the picture menu at the pointer or closes one left open. pictureBoxRelease
// later looks at whether the menu is showing to decide if there is a step to record.
void GeneralEditor::paintMouseDown(int index, QMouseEvent* event)
{
    PictureBox* box = pictureBoxes[index];
    const PressOutcome outcome = paintPress(box, index, event);
    if (outcome.openPictureMenu)
        showPictureMenu(box, QPoint(nearestInt(event->position().x()), nearestInt(event->position().y())));
    else
        closePictureMenu();
}

void GeneralEditor::paintMouseMove(int index, QMouseEvent* event)
{
    paintMove(pictureBoxes[index], index, event);
}

void GeneralEditor::paintMouseUp(int index, QMouseEvent* event)
{
    paintRelease(pictureBoxes[index], index, event);
}

bool GeneralEditor::lastPressOnlySelected() const
{
    // The press that made a box current on a page of several boxes neither
    // paints nor records until the next press.
    return clickOnlySelects && (onMyLayout() || pictureBoxCount() > 1);
}

void GeneralEditor::pictureBoxMove(int index, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown || lastPressOnlySelected() || selectedIsImportedPicture(ctx_))
        return;
    paintMouseMove(index, event);
}

// For an imported picture only the painting part is skipped; the step is still recorded and the
// copies are still refreshed.
void GeneralEditor::pictureBoxRelease(int index, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown || lastPressOnlySelected())
        return;
    if (!selectedIsImportedPicture(ctx_))
        paintMouseUp(index, event);
    // The state after the stroke, unless the press opened the picture menu.
    if (!pictureMenuShowing())
        recordUndoStep(ctx_, *this, UndoKind::Picture, pictureBoxes[index]);
    refreshCopiesAfterEdit();
}

bool GeneralEditor::borderTileSelected() const
{
    return borderTile && borderTile->isVisible() && ctx_.page.currentKind == ObjectKind::BorderTile;
}

// The border tile comes first while it is selected. Otherwise the current index chooses the box,
// and an index outside the list falls back to the box being painted.
PictureBox* GeneralEditor::previewContainer(PictureBox* painted)
{
    if (borderTileSelected())
        return borderTile;
    const int i = ctx_.page.currentIndex;
    return i >= 0 && i < pictureBoxes.size() ? pictureBoxes[i] : painted;
}

PictureBox* GeneralEditor::particleSurface(int owner)
{
    return borderTileSelected() ? borderTile : EditorWindow::particleSurface(owner);
}

void GeneralEditor::richTextBoxPress(int index)
{
    borderEditor->applyAndHide();
    RichTextItem* box = richTextBoxes[index];
    // A rich-text box becomes the edit target: its own store, its first step.
    const bool wasCurrent = ctx_.page.currentKind == ObjectKind::RichTextBox && ctx_.page.currentIndex == index;
    // The same rule as in textPress: a different box, or the only box on the page, starts a new
    // store, while another click on the current one of several keeps its steps.
    if (!wasCurrent || richTextBoxCount() < 2) {
        ctx_.undo.resetUndo(50);
        ctx_.page.currentKind = ObjectKind::RichTextBox;
        ctx_.page.currentIndex = static_cast<qint16>(index);
        recordUndoStep(ctx_, *this, UndoKind::RichText, box);
    }
    if (onMyLayout()) {
        ctx_.program.lastTextIndex = static_cast<qint16>(index);
        deselectOtherRichTextBoxes(index, *this);
    } else {
        selectEditTarget(ctx_, *this, ObjectKind::RichTextBox, index);
    }
    closePictureMenu();
    clearPlaceholder(*box);
    showRichTextToolbar();
    syncRichTextToolbar();
    clickOnlySelects = !wasCurrent;
    if (onMyLayout())
        selectObject(ctx_, box, ObjectKind::RichTextBox, index);
}

// Each tick moves the hint one pixel left, so it travels kDragHintSlideTicks pixels before it is
// hidden. The counter goes back to zero for the next showing, but the box is left where it
// stopped.
void GeneralEditor::dragHintTick()
{
    dragHintBox->move(dragHintBox->x() - 1, dragHintBox->y());
    if (++dragHintTicks >= kDragHintSlideTicks) {
        dragHintTicks = 0;
        dragHintBox->hide();
        dragHintTimer->stop();
    }
}

// The namespace prefix is needed in these three: without it the name would find the member itself,
// which takes no arguments.
void GeneralEditor::showRichTextToolbar() { quilla::showRichTextToolbar(*this); }
void GeneralEditor::hideRichTextToolbar() { quilla::hideRichTextToolbar(*this); }
void GeneralEditor::syncRichTextToolbar() { quilla::syncRichTextToolbar(ctx_, *this); }

void GeneralEditor::prepareForUndoWalk()
{
    // The child's own layout lets go of its selected item first.
    if (!onMyLayout())
        return;
    deselectObject(ctx_);
    hideRichTextToolbar();
}

EditorWindow::UndoWalk GeneralEditor::undoWalk() const
{
    UndoWalk walk;
    walk.undoName = "doUndoForm1";
    walk.redoName = "doRedoForm1";
    walk.stopsAtFirstStep = false;
    walk.framesItemsPutBack = true;
    return walk;
}


// The order of the tests matters, from single known objects to kinds of item and then to the
// option tiles. Whatever is not recognised goes to the base window. Text presses return false so
// that the text widget still places its cursor.
bool GeneralEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The border tile is a PictureBox as well but is not looked up in pictureBoxes, so it has to
    // be caught before the cast below, which would drop its events.
    if (watched == borderTile)
        return EditorWindow::eventFilter(watched, event);
    if (watched == paper)
        return paperEvent(event);
    if (auto* mask = qobject_cast<MaskOverlay*>(watched))
        return maskOverlayEvent(*mask, event);
    if (auto* box = qobject_cast<PictureBox*>(watched)) {
        const int i = pictureBoxes.indexOf(box);
        if (i < 0)
            return false;
        return routePaintingMouse(
            *event, [&](QMouseEvent* e) { pictureBoxPress(i, e); }, [&](QMouseEvent* e) { pictureBoxMove(i, e); },
            [&](QMouseEvent* e) { pictureBoxRelease(i, e); });
    }
    // An event from a viewport has the text item as its parent. Comparing the viewport rules out
    // other children of that item, and a missing parent simply makes the cast give null.
    if (auto* rich = qobject_cast<RichTextItem*>(watched->parent()); rich && rich->viewport() == watched) {
        const int i = richTextBoxes.indexOf(rich);
        if (i >= 0 && event->type() == QEvent::MouseButtonPress)
            richTextBoxPress(i);
        if (i >= 0 && event->type() == QEvent::MouseButtonRelease && richTextToolbar && richTextToolbar->isVisible())
            syncRichTextToolbar();
        return false;
    }
    if (auto* text = qobject_cast<TextItem*>(watched->parent()); text && text->viewport() == watched) {
        const int i = textBoxes.indexOf(text);
        if (i >= 0 && event->type() == QEvent::MouseButtonPress)
            textPress(i);
        return false;
    }
    if (event->type() == QEvent::KeyRelease) {
        if (auto* rich = qobject_cast<RichTextItem*>(watched); rich && richTextBoxes.contains(rich))
            richTextKeyReleased(static_cast<int>(richTextBoxes.indexOf(rich)));
        else if (auto* text = qobject_cast<TextItem*>(watched); text && textBoxes.contains(text))
            textKeyReleased(static_cast<int>(textBoxes.indexOf(text)));
        return false;
    }
    // Option tiles are known by a dynamic property holding their number; a widget without it
    // returns an invalid QVariant. The number indexes both the pictures and the captions, so an
    // event on either can move the pair.
    const QVariant option = watched->property("optionIndex");
    if (!option.isValid())
        return EditorWindow::eventFilter(watched, event);
    const int i = option.toInt();
    if (event->type() == QEvent::MouseButtonPress) {
        // The picture and its caption take the pressed look together.
        ctx_.pressed.pressButton(*optionButtons[i]);
        ctx_.pressed.pressButtonMoved(*optionCaptions[i]);
        return true;
    }
    // The option takes effect on release, after the pressed look has been undone.
    if (event->type() == QEvent::MouseButtonRelease) {
        ctx_.pressed.releaseButton(*optionButtons[i]);
        ctx_.pressed.releaseButtonMoved(*optionCaptions[i]);
        applyLayoutOption(ctx_, i);
        return true;
    }
    return EditorWindow::eventFilter(watched, event);
}

void GeneralEditor::handlePress(int index, int y) { pressHandle(index, y); }

// Moves with no button held are ignored. The distance is measured from where the drag began: a
// start at 12 and a pointer at 20 move the handle by 8.
void GeneralEditor::handleMove(int index, int y, bool buttonDown)
{
    if (buttonDown)
        moveHandle(ctx_, *this, index, y - ctx_.program.dragStartY);
}

// The position is not needed, as the moves have already brought the handle there. The step is
// recorded after the drag has ended, so it holds the final state.
void GeneralEditor::handleRelease(int index, int y)
{
    Q_UNUSED(y);
    endHandleDrag(ctx_, *this, index);
    recordUndoStep(ctx_, *this, UndoKind::Handle, handles[index]);
}

// The logo is placed first because the label is measured from its new position. On a 1024 by 768
// screen with a menu 200 wide, a logo of 100 by 50 goes to (720, 714), and a label of 150 by 20 to
// (566, 740).
void GeneralEditor::placeLogoBesideOptionsMenu()
{
    const int screenW = ctx_.program.screenWidthPx, screenH = ctx_.program.screenHeightPx;
    logoPicture->move(screenW - layoutOptionsMenu->width() - logoPicture->width() - 4, screenH - logoPicture->height() - 4);
    programNameLabel->move(logoPicture->x() - programNameLabel->width() - 4, screenH - programNameLabel->height() - 8);
}

void GeneralEditor::selectRichTextForTyping(int index)
{
    if (!onMyLayout()) {
        EditorWindow::selectRichTextForTyping(index);
        return;
    }
    if (RichTextItem* box = itemAt(richTextBoxes, index))
        selectObject(ctx_, box, ObjectKind::RichTextBox, index);
}

PageRoom GeneralEditor::pageRoom() const { return generalPageRoom(static_cast<DocumentKind>(ctx_.program.documentKind)); }

// Looks the window up without showing it, so when there is none nothing is undone.
// redoGeneralEditor does the same for Redo.
void undoGeneralEditor(EditorContext& ctx)
{
    if (EditorWindow* window = ctx.editors->find(EditorType::General))
        undoOnWindow(ctx, *window);
}

void redoGeneralEditor(EditorContext& ctx)
{
    if (EditorWindow* window = ctx.editors->find(EditorType::General))
        redoOnWindow(ctx, *window);
}

}  // namespace quilla

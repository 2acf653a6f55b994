/*
 * Runs the page editor window: it builds the tools round the page and turns presses, strokes,
 * typing and drops into painting, writing, placing and undo steps. eventFilter sees the events of
 * the page and its items first and passes them to the handler for that kind of item.
 * ctx.page.selKind and currentItem say which item is being edited; a first press on another item
 * changes them and records its starting state, and later presses work on it. The options menu is
 * filled by loadLayoutOptions, and choosing from it swaps the page's template while the content is
 * stored and put back.
 */
#include "editor/general_editor.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "files/page_content.h"
#include "page_items/drag_handles.h"
#include "editor/free_placement.h"
#include "page_items/layout_loader.h"
#include "editor/rich_text_toolbar.h"
#include "page_items/selection_frame.h"
#include "page_items/text_fitting.h"
#include "page_items/undo_store.h"
#include "app/app_context.h"
#include "app/editors.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"

#include <QChildEvent>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTimer>

namespace quilla {

// The first items must exist before buildFreePlacementTools runs at the end, because it walks the
// item arrays to watch what is already there.
Form1::Form1(AppContext& ctx) : EditorForm(ctx, EditorWindow::Form1)
{
    // Each item array starts with its first element, hidden.
    picBoxAt(0);
    textBoxAt(0);
    // rtbPress knows this text as the placeholder and removes it at the first press, so the two
    // must stay the same.
    rtbAt(0)->setPlainText(QStringLiteral("Abc"));
    handleAt(0);
    handleLineAt(0);
    frameAt(picBorder, 0);
    frameAt(textBorder, 0);
    frameAt(rtbBorder, 0);
    mask();

    OpsMenu = new QWidget(this);
    OpsMenu->setObjectName(QStringLiteral("OpsMenu"));
    fillBackground(*OpsMenu, QColor(192, 192, 192));
    // A strip down the right edge, from under the toolbar to the bottom of the screen.
    OpsMenu->setGeometry(ctx.program.screenWidthPx - kOpsMenuWidth, kToolbarHeight, kOpsMenuWidth,
                         ctx.program.screenHeightPx - kToolbarHeight);
    OpsMenu->hide();

    // The base class reports what happens to the seam handles, and these three carry a drag from
    // press to release.
    connect(this, &EditorForm::handlePressed, this, &Form1::handlePress);
    connect(this, &EditorForm::handleMoved, this, &Form1::handleMove);
    connect(this, &EditorForm::handleReleased, this, &Form1::handleRelease);

    // The logo corner at the bottom right of the screen.
    crestPic = new PictureImage(this);
    crestPic->setObjectName(QStringLiteral("crestPic"));
    crestPic->setPicture(ctx.art.picture(QStringLiteral("logo"), QSize(104, 40)));
    crestPic->move(ctx.program.screenWidthPx - crestPic->width() - 4, ctx.program.screenHeightPx - crestPic->height() - 4);
    progLabel = new QLabel(QStringLiteral("Quillora"), this);
    progLabel->setObjectName(QStringLiteral("progLabel"));
    progLabel->setFont(QFont(QStringLiteral("Arial"), 9));
    progLabel->adjustSize();
    // Placed from the logo's left edge and its own width, so both must have their final size by
    // now.
    progLabel->move(crestPic->x() - progLabel->width() - 4, ctx.program.screenHeightPx - progLabel->height() - 8);

    buildFreePlacementTools();
}

// Makes the tool panel, the handle frame, the size label and the sliding hint, all but the frame's
// wiring hidden until needed, and then starts watching the page.
void Form1::buildFreePlacementTools()
{
    const int screenW = ctx_.program.screenWidthPx, screenH = ctx_.program.screenHeightPx;
    // Kept for startToolDrag, which shows it under the pointer during a drag.
    dumAddIcon = ctx_.art.picture(QStringLiteral("add_icon"), QSize(32, 32));

    toolsMenu = new QWidget(this);
    toolsMenu->setObjectName(QStringLiteral("toolsMenu"));
    fillBackground(*toolsMenu, QColor(208, 208, 224));
    toolsMenu->setGeometry(screenW - kToolsMenuWidth, kToolbarHeight, kToolsMenuWidth, screenH - kToolbarHeight);
    toolsMenu->hide();
    const char* toolArt[2] = {"tool_picture", "tool_text"};
    const char* toolTips[2] = {"Drag a picture box on to the page", "Drag some writing on to the page"};
    // The index doubles as the kind of object: it travels with the drag and reaches
    // addAdvancedObject, where 0 is a picture and 1 is writing. The order of the two lists above
    // must match that.
    for (int i = 0; i < 2; ++i) {
        auto* tool = new PictureImage(toolsMenu);
        tool->setObjectName(QStringLiteral("toolDrop%1").arg(i));
        tool->setPicture(ctx_.art.picture(QString::fromLatin1(toolArt[i]), QSize(72, 72)));
        // Pictures of 72 pixels with a gap of 16 between them, at y = 8 and y = 96.
        tool->move(8, 8 + i * 88);
        tool->setCursor(Qt::OpenHandCursor);
        tool->setToolTip(ctx_.lang.translate(QString::fromLatin1(toolTips[i])));
        connect(tool, &PictureImage::pressed, this, [this, i](QMouseEvent* event) {
            if (event->button() == Qt::LeftButton)
                startToolDrag(i);
        });
        toolDrop.push_back(tool);
    }
    ObBin = new PictureImage(toolsMenu);
    ObBin->setObjectName(QStringLiteral("ObBin"));
    ObBin->setPicture(ctx_.art.picture(QStringLiteral("bin"), QSize(72, 72)));
    ObBin->setToolTip(ctx_.lang.translate(QStringLiteral("Drag things off the page to throw them away")));
    // setUpAdvancedPage places it again once the panel has its final height.
    ObBin->move(8, toolsMenu->height() - 80);
    // The logo and name of the grey panel; the bin stands where they would show.
    crestShade = new PictureImage(toolsMenu);
    crestShade->setObjectName(QStringLiteral("crestShade"));
    crestShade->setPicture(ctx_.art.picture(QStringLiteral("logo"), QSize(80, 31)));
    crestShade->move(4, 0);
    crestShade->hide();
    progLabelOnGrey = new QLabel(QStringLiteral("Quillora"), toolsMenu);
    progLabelOnGrey->setObjectName(QStringLiteral("progLabelOnGrey"));
    progLabelOnGrey->adjustSize();
    progLabelOnGrey->move(4, 0);
    progLabelOnGrey->hide();

    // A child of the page, like the items, so their geometries can be copied to one another
    // without converting.
    AdvSelecta = new SelectionFrame(ctx_, Paper);
    AdvSelecta->hide();
    // Handles and bar share the press code. Only the bar asks for the frame to be brought to the
    // front, hence false here and true below.
    connect(AdvSelecta, &SelectionFrame::HandleMD, this,
            [this](int, Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) { selectaPartPressed(ctx_, x, y, false); });
    connect(AdvSelecta, &SelectionFrame::HandleMM, this,
            [this](int i, Qt::MouseButtons b, Qt::KeyboardModifiers, float x, float y) { selectaHandleMoved(ctx_, i, b, x, y); });
    connect(AdvSelecta, &SelectionFrame::HandleMU, this,
            [this](int, Qt::MouseButtons, Qt::KeyboardModifiers, float, float) { selectaHandleReleased(ctx_); });
    connect(AdvSelecta, &SelectionFrame::MoveBarMD, this,
            [this](int, Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) { selectaPartPressed(ctx_, x, y, true); });
    connect(AdvSelecta, &SelectionFrame::MoveBarMM, this,
            [this](int, Qt::MouseButtons b, Qt::KeyboardModifiers, float x, float y) { selectaBarMoved(ctx_, b, x, y); });
    connect(AdvSelecta, &SelectionFrame::MoveBarMU, this,
            [this](int, Qt::MouseButtons, Qt::KeyboardModifiers, float, float) { selectaBarReleased(ctx_); });

    dimsLabel = new QLabel(MaxToolbar);
    dimsLabel->setObjectName(QStringLiteral("dimsLabel"));
    dimsLabel->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    QPalette dimsPal = dimsLabel->palette();
    dimsPal.setColor(QPalette::WindowText, Qt::white);
    dimsLabel->setPalette(dimsPal);
    // A sample text gives the label its height for centring. showObjectDims later changes only the
    // text, width and x, and keeps this y.
    dimsLabel->setText(QStringLiteral("(0, 0)   0 x 0 mm"));
    dimsLabel->adjustSize();
    dimsLabel->move(MinBut->x() - 4 - dimsLabel->width(), (kToolbarHeight - dimsLabel->height()) / 2);
    dimsLabel->hide();

    OverThereBox = new QWidget(this);
    OverThereBox->setObjectName(QStringLiteral("OverThereBox"));
    OverThereBox->setAutoFillBackground(true);
    QPalette hintPal = OverThereBox->palette();
    hintPal.setColor(QPalette::Window, QColor(255, 255, 192));
    hintPal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    OverThereBox->setPalette(hintPal);
    OverThereBox->resize(300, 56);
    OverThereText = new QLabel(ctx_.lang.translate(QStringLiteral("Drag things on to the page!")), OverThereBox);
    OverThereText->setObjectName(QStringLiteral("OverThereText"));
    OverThereText->setFont(QFont(QStringLiteral("Arial"), 13, QFont::Bold));
    // Ends at 236, 4 pixels short of the arrow, which starts at 300 - 60 = 240.
    OverThereText->setGeometry(8, 0, 228, 56);
    OverThereText->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    OverThereImg = new PictureImage(OverThereBox);
    OverThereImg->setObjectName(QStringLiteral("OverThereImg"));
    OverThereImg->setPicture(ctx_.art.picture(QStringLiteral("hint_arrow"), QSize(56, 40)));
    OverThereImg->move(OverThereBox->width() - 60, 8);
    OverThereBox->hide();
    overThereTimer = new QTimer(this);
    overThereTimer->setObjectName(QStringLiteral("overThereTimer"));
    // Only set up here; showOverThereHint starts it.
    overThereTimer->setInterval(32);
    connect(overThereTimer, &QTimer::timeout, this, &Form1::overThereTick);

    // The page takes the tool pictures and reports presses on it and its items.
    Paper->setAcceptDrops(true);
    Paper->installEventFilter(this);
    // Items made later announce themselves through the page's ChildPolished event. These were made
    // before the filter was in place, so they are watched by hand.
    for (PictureBox* box : PicBox)
        watchItem(box);
    for (RichTextItem* box : RTB)
        watchItem(box);
    for (TextItem* box : TextBox)
        watchItem(box);
}

// Routes an item's events through eventFilter. Other children of the page, such as the handle
// frame, match none of the casts and are merely remembered.
void Form1::watchItem(QObject* item)
{
    // An item can arrive here twice, by hand and by event. A second connection would fit the text
    // twice for each change.
    if (watched_.contains(item))
        return;
    watched_.insert(item);
    if (auto* box = qobject_cast<PictureBox*>(item)) {
        box->installEventFilter(this);
    } else if (auto* rich = qobject_cast<RichTextItem*>(item)) {
        // In a Qt text edit the mouse goes to the viewport and the keys to the widget itself, so
        // both are watched.
        rich->viewport()->installEventFilter(this);
        rich->installEventFilter(this);
        // Runs for each change of the text, whether typed or set by the program.
        connect(rich, &QTextEdit::textChanged, this, [this, rich] { fitRichTextToBox(ctx_, *this, *rich); });
    } else if (auto* text = qobject_cast<TextItem*>(item)) {
        text->viewport()->installEventFilter(this);
        text->installEventFilter(this);
    }
}

void Form1::textPress(int index)
{
    // A text box becomes the edit target: its own store, its first step.
    if (ctx_.page.selKind != QStringLiteral("t") || ctx_.page.currentItem != index || ctx_.page.numTextBoxes < 2) {
        // With a single text box the condition always holds, so each press on it starts the undo
        // store afresh.
        ctx_.undo.resetUndo(100);
        ctx_.page.selKind = QStringLiteral("t");
        ctx_.page.currentItem = static_cast<qint16>(index);
        recordUndoStep(ctx_, *this, QStringLiteral("t"), TextBox[index]);
    }
    ctx_.program.lastTextIndex = static_cast<qint16>(index);
    // No box has index -1, so none is spared; rtbPress passes its own index instead.
    deselectOtherRTBs(-1, *this);
    hideRtbToolbar();
}

// Records the text as it stands after the key. A box that is not the current one gets no step, but
// the change is still counted.
void Form1::textKeyReleased(int index)
{
    if (ctx_.page.selKind == QStringLiteral("t") && ctx_.page.currentItem == index)
        recordUndoStep(ctx_, *this, QStringLiteral("t"), TextBox[index]);
    ctx_.program.countChange();
}

void Form1::rtbKeyReleased(int index)
{
    if (ctx_.page.selKind == QStringLiteral("r") && ctx_.page.currentItem == index)
        recordUndoStep(ctx_, *this, QStringLiteral("r"), RTB[index]);
    ctx_.program.countChange();
    // The key may have moved the cursor into writing with another look, which the buttons have to
    // show.
    if (RTBtoolbar && RTBtoolbar->isVisible())
        syncRtbToolbar();
}

bool Form1::onMyLayout() const { return ctx_.program.docKind == kindMyLayout; }

// Sends the tool's index to the page as decimal text under the program's own data type; paperEvent
// reads it back. The data passes to the drag, and the drag is Qt's to delete.
void Form1::startToolDrag(int index)
{
    auto* drag = new QDrag(toolDrop[index]);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kToolDropMimeType), QByteArray::number(index));
    drag->setMimeData(data);
    drag->setPixmap(dumAddIcon);
    drag->setHotSpot(QPoint(dumAddIcon.width() / 2, dumAddIcon.height() / 2));
    // Returns only when the drag is over, so the drop has been dealt with by then.
    drag->exec(Qt::CopyAction);
}

void Form1::paperDrop(int toolIndex, QPointF pos)
{
    // The answer is not needed: when no box can be added, the page stays without one.
    addAdvancedObject(ctx_, nearestInt(pos.x()), nearestInt(pos.y()), toolIndex);
}

// True keeps the event from the page widget itself; false lets it through.
bool Form1::paperEvent(QEvent* event)
{
    switch (event->type()) {
    // Sent once the child is fully built. At ChildAdded its constructor may still be running, and
    // the casts in watchItem would not yet know its class.
    case QEvent::ChildPolished:
        watchItem(static_cast<QChildEvent*>(event)->child());
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events both derive from QDropEvent, so one cast serves. Unless they are
        // accepted, Qt sends no Drop. Drags from elsewhere lack the data type and are passed on.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drag->mimeData() || !drag->mimeData()->hasFormat(QString::fromLatin1(kToolDropMimeType)))
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        if (!data || !data->hasFormat(QString::fromLatin1(kToolDropMimeType)))
            return false;
        // Data that is not a number is taken but adds nothing, and addAdvancedObject refuses a
        // number other than 0 or 1.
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
    default:
        return false;
    }
}

// A press on the bare page ends the editing of any item. On the child's own layout it may also
// bring up the hint or the menu.
void Form1::paperPress(QMouseEvent* event)
{
    ctx_.program.ignoreMouseUntilDown = false;
    // No item uses this word, so the next press on any item counts as its first and starts a new
    // edit.
    ctx_.page.selKind = QStringLiteral("paper");
    hideRtbToolbar();
    deselectObject(ctx_);
    hideRtMenu();
    if (!onMyLayout())
        return;
    // deleteSelectedObject leaves these counts alone, so a page emptied by throwing things away
    // does not bring the hint back.
    if (ctx_.page.numRTBs == 0 && ctx_.page.numPicBoxes == 0)
        showOverThereHint(ctx_);
    if (event->button() == Qt::RightButton)
        showRtMenu(nearestInt(event->position().x()), nearestInt(event->position().y()));
}

void Form1::mousePressEvent(QMouseEvent* event)
{
    if (onMyLayout()) {
        deselectObject(ctx_);
        hideRtbToolbar();
    }
    hideRtMenu();
    hideIWBkeyboard();
    EditorForm::mousePressEvent(event);
}

// The first press on a box makes it current and records its picture before any stroke; a further
// press paints. On the child's own layout the first press only selects, since it may be the start
// of a move. Elsewhere a page with one box paints at once.
void Form1::picBoxPress(int index, QMouseEvent* event)
{
    ctx_.program.ignoreMouseUntilDown = false;
    hideRtbToolbar();
    hideIWBkeyboard();
    PictureBox* box = PicBox[index];
    if (ctx_.page.selKind != QStringLiteral("p") || ctx_.page.currentItem != index) {
        // Makes lastPressOnlySelected hold back the moves and the release of this same press.
        clickOnlySelects = true;
        // Comes before the record below, so that the first step goes into a store already set for
        // this box.
        sizeUndoToPaper(ctx_, *box);
        ctx_.page.selKind = QStringLiteral("p");
        ctx_.page.currentItem = static_cast<qint16>(index);
        recordUndoStep(ctx_, *this, QStringLiteral("p"), box);
        if (onMyLayout()) {
            selectObject(ctx_, box, QStringLiteral("p"), index);
        } else {
            ctx_.program.lastPicIndex = static_cast<qint16>(index);
            // A page with a single picture box paints from the first press.
            if (ctx_.page.numPicBoxes == 1 && !selectedIsFileImage(ctx_))
                paintMouseDown(index, event);
        }
    } else {
        clickOnlySelects = false;
        // An imported picture takes no strokes until allowPaintingOnImage has removed its tag.
        if (!selectedIsFileImage(ctx_))
            paintMouseDown(index, event);
    }
    box->setCursor(toolCursor.value(ctx_.program.currentTool));
}

void Form1::paintMouseDown(int index, QMouseEvent* event)
{
    PictureBox* box = PicBox[index];
    const PressOutcome outcome = paintPress(box, index, event);
    // The event counts from the box's corner and the menu from the page's: a press at (10, 5) in a
    // box at (120, 80) opens it at (130, 85).
    if (outcome.openPictureMenu)
        showRtMenu(nearestInt(event->position().x()) + box->x(), nearestInt(event->position().y()) + box->y());
    else
        hideRtMenu();
}

void Form1::paintMouseMove(int index, QMouseEvent* event)
{
    paintMove(PicBox[index], index, event);
}

void Form1::paintMouseUp(int index, QMouseEvent* event)
{
    paintRelease(PicBox[index], index, event);
}

bool Form1::lastPressOnlySelected() const
{
    // The press that made a box current on a page of several boxes neither
    // paints nor records until the next press.
    return clickOnlySelects && (onMyLayout() || ctx_.page.numPicBoxes > 1);
}

// Moves count only after a press that painted. Those following a closed dialog, a selecting press
// or a press on an imported picture are dropped.
void Form1::picBoxMove(int index, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown || lastPressOnlySelected() || selectedIsFileImage(ctx_))
        return;
    paintMouseMove(index, event);
}

void Form1::picBoxRelease(int index, QMouseEvent* event)
{
    // A selecting press has already recorded its step, so its release must not add a second.
    if (ctx_.program.ignoreMouseUntilDown || lastPressOnlySelected())
        return;
    if (!selectedIsFileImage(ctx_))
        paintMouseUp(index, event);
    // The state after the stroke, unless the press opened the picture menu.
    if (!rtMenuShowing())
        recordUndoStep(ctx_, *this, QStringLiteral("p"), PicBox[index]);
}

// The border tile can be painted on as well, but it may not have been made yet.
QVector<QWidget*> Form1::paintingSurfaces()
{
    QVector<QWidget*> surfaces = EditorForm::paintingSurfaces();
    if (BordPaper)
        surfaces.push_back(BordPaper);
    return surfaces;
}

bool Form1::borderTileSelected() const
{
    // The letter alone is not enough: the tile must also exist and be on show, or strokes would go
    // to a surface the child cannot see.
    return BordPaper && BordPaper->isVisible() && ctx_.page.selKind == QStringLiteral("b");
}

// Chooses where a preview is drawn: the border tile if it is selected, else the current picture
// box, else the box being painted.
PictureBox* Form1::previewContainer(PictureBox* painted)
{
    if (borderTileSelected())
        return BordPaper;
    // The index may belong to another kind of item, so it is checked against the picture array
    // first.
    const int i = ctx_.page.currentItem;
    return i >= 0 && i < PicBox.size() ? PicBox[i] : painted;
}

PictureBox* Form1::particleSurface(int owner)
{
    return borderTileSelected() ? BordPaper : EditorForm::particleSurface(owner);
}

// Makes a rich-text box the edit target, clears the placeholder and brings up the toolbar. It is
// called before the box handles the press itself.
void Form1::rtbPress(int index)
{
    RichTextItem* box = RTB[index];
    // A rich-text box becomes the edit target: its own store, its first step.
    const bool wasCurrent = ctx_.page.selKind == QStringLiteral("r") && ctx_.page.currentItem == index;
    // As with text boxes, a page with only one starts a fresh store at each press.
    if (!wasCurrent || ctx_.page.numRTBs < 2) {
        ctx_.undo.resetUndo(50);
        ctx_.page.selKind = QStringLiteral("r");
        ctx_.page.currentItem = static_cast<qint16>(index);
        recordUndoStep(ctx_, *this, QStringLiteral("r"), box);
    }
    ctx_.program.lastTextIndex = static_cast<qint16>(index);
    deselectOtherRTBs(index, *this);
    // The test is on the whole text, so a box in which the child wrote just these letters is
    // emptied too.
    if (box->toPlainText() == QStringLiteral("Abc")) {
        // The placeholder goes; what is typed keeps its look.
        QTextCursor probe(box->document());
        // A text cursor reports the look of the character before it, so position 1 gives that of
        // the first letter. It must be read before clear() removes the letter.
        probe.setPosition(1);
        const QTextCharFormat look = probe.charFormat();
        box->clear();
        box->setCurrentCharFormat(look);
    }
    showRtbToolbar();
    syncRtbToolbar();
    // Set for a first press here too, as picture boxes do.
    clickOnlySelects = !wasCurrent;
    if (onMyLayout())
        selectObject(ctx_, box, QStringLiteral("r"), index);
}

// One pixel to the left per tick, about 31 a second, until kOverThereSlide ticks have passed. The
// count goes back to zero so that the next hint gets its full slide.
void Form1::overThereTick()
{
    OverThereBox->move(OverThereBox->x() - 1, OverThereBox->y());
    if (++overThereTicks >= kOverThereSlide) {
        overThereTicks = 0;
        OverThereBox->hide();
        overThereTimer->stop();
    }
}

// The quilla:: prefix is needed: without it the name would find the member itself and not the free
// function.
void Form1::showRtbToolbar() { quilla::showRtbToolbar(*this); }
void Form1::hideRtbToolbar() { quilla::hideRtbToolbar(*this); }
void Form1::syncRtbToolbar() { quilla::syncRtbToolbar(ctx_, *this); }

// Hides the frame and the toolbar but leaves the selected kind and index, which still name the
// item being edited.
void Form1::prepareForUndoWalk()
{
    deselectObject(ctx_);
    hideRtbToolbar();
}

// Replaces the current box's picture with the clipboard's, as large as fits with its shape kept.
// Used for a box already on the page and for one that pasteImageFromClipboard has just added.
void Form1::pastePicture()
{
    if (ctx_.page.selKind == QStringLiteral("b"))
        return;
    const int i = ctx_.page.currentItem;
    PictureBox* box = i >= 0 && i < PicBox.size() ? PicBox[i] : nullptr;
    const QImage picture = ctx_.sys.clipboardImage();
    // Also keeps the divisions below from meeting a zero.
    if (!box || picture.isNull() || box->width() <= 0 || box->height() <= 0)
        return;
    box->clearPicture();
    const double boxW = box->width(), boxH = box->height();
    const double picW = picture.width(), picH = picture.height();
    int left = 0, top = 0, w, h;
    // In a 200 x 100 box a 400 x 100 picture (2 < 4) fills the width and becomes 200 x 50 with 25
    // above it. A 100 x 100 one fills the height and stands 50 from the left.
    if (static_cast<float>(boxW / boxH) < static_cast<float>(picW / picH)) {
        w = box->width();
        h = nearestInt(boxW / picW * picH);
        top = nearestInt((boxH - h) / 2);
    } else {
        h = box->height();
        w = nearestInt(boxH / picH * picW);
        left = nearestInt((boxW - w) / 2);
    }
    // On the child's own layout the picture starts at the box's corner.
    if (onMyLayout())
        left = top = 0;
    QPainter painter(&box->image());
    painter.drawImage(QRect(left, top, w, h), picture);
    // The painter lets go of the image before the box is redrawn and the step recorded.
    painter.end();
    box->update();
    recordUndoStep(ctx_, *this, QStringLiteral("p"), box);
}

// Asks in turn whether the event belongs to the page, a picture box, the viewport of a text item,
// a text item itself or an entry of the options menu. What is left goes to the base class.
bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Paper)
        return paperEvent(event);
    if (auto* box = qobject_cast<PictureBox*>(watched)) {
        // A picture box outside the array, such as the border tile, keeps its own handling.
        const int i = PicBox.indexOf(box);
        if (i < 0)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            picBoxPress(i, static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove:
            picBoxMove(i, static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            picBoxRelease(i, static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonDblClick:
            return true;  // the second press of a double click does nothing
        default:
            return false;
        }
    }
    // The filter sits on the viewport, so the item is its parent. The second test makes sure that
    // it is the viewport and not some other child of the box.
    if (auto* rich = qobject_cast<RichTextItem*>(watched->parent()); rich && rich->viewport() == watched) {
        const int i = RTB.indexOf(rich);
        if (i >= 0 && event->type() == QEvent::MouseButtonPress)
            rtbPress(i);
        if (i >= 0 && event->type() == QEvent::MouseButtonRelease && RTBtoolbar && RTBtoolbar->isVisible())
            syncRtbToolbar();
        // Passed on, so the box still places its cursor and marks text as usual.
        return false;
    }
    if (auto* text = qobject_cast<TextItem*>(watched->parent()); text && text->viewport() == watched) {
        const int i = TextBox.indexOf(text);
        if (i >= 0 && event->type() == QEvent::MouseButtonPress)
            textPress(i);
        return false;
    }
    // Keys reach the item and not its viewport, so they are looked for here.
    if (event->type() == QEvent::KeyRelease) {
        if (auto* rich = qobject_cast<RichTextItem*>(watched); rich && RTB.contains(rich))
            rtbKeyReleased(static_cast<int>(RTB.indexOf(rich)));
        else if (auto* text = qobject_cast<TextItem*>(watched); text && TextBox.contains(text))
            textKeyReleased(static_cast<int>(TextBox.indexOf(text)));
        return false;
    }
    // loadLayoutOptions puts this property on its pictures and captions; a widget without it gives
    // an invalid value.
    const QVariant option = watched->property("optionIndex");
    if (!option.isValid())
        return EditorForm::eventFilter(watched, event);
    const int i = option.toInt();
    if (event->type() == QEvent::MouseButtonPress) {
        // The picture and its caption take the pressed look together.
        ctx_.pressed.pressButton(*opBut[i]);
        ctx_.pressed.pressButtonMoved(*opDesc[i]);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // The pressed look ends before the page is rebuilt.
        ctx_.pressed.releaseButton(*opBut[i]);
        ctx_.pressed.releaseButtonMoved(*opDesc[i]);
        reloadLayoutForForm(ctx_, i);
        return true;
    }
    return EditorForm::eventFilter(watched, event);
}

void Form1::handlePress(int index, int y)
{
    // Where in the handle the press fell; handleMove subtracts it to get the distance.
    ctx_.program.dragY = static_cast<qint16>(y);
    // Further drags of the same handle need no starting step, as the release of the last one
    // recorded where it was left.
    if (ctx_.page.selKind != QStringLiteral("h") || ctx_.page.currentItem != index) {
        ctx_.page.currentItem = static_cast<qint16>(index);
        ctx_.page.selKind = QStringLiteral("h");
        recordUndoStep(ctx_, *this, QStringLiteral("h"), Handle[index]);  // where the seam was
    }
    hideRtMenu();
    beginHandleDrag(ctx_, *this, index);
}

void Form1::handleMove(int index, int y, bool buttonDown)
{
    if (buttonDown)
        moveHandle(ctx_, *this, index, y - ctx_.program.dragY);
}

void Form1::handleRelease(int index, int y)
{
    Q_UNUSED(y);
    // The drag is finished first, so the step holds the seam's final place.
    endHandleDrag(ctx_, *this, index);
    recordUndoStep(ctx_, *this, QStringLiteral("h"), Handle[index]);
}

// Fills the menu from the folder's templates, each of which needs a thumbnail. It stops at the
// first one missing, with the entries before it already changed.
bool loadLayoutOptions(AppContext& ctx, Form1& window, const QString& folderName)
{
    // The slash at the end matters, because file names are joined straight on to the folder.
    const QString folder = cleanPath(ctx.program.dataFolder + QStringLiteral("/layouts/") + folderName + u'/');
    auto fail = [&ctx] {
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kLayoutProblemMessage)));
        return false;
    };
    if (!QDir(folder).exists())
        return fail();
    window.optionsFolder = folder;
    // The place in this list is the option's index everywhere else, so the order is fixed by name,
    // whatever the case of the letters.
    window.optionFiles = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QFont captionFont(QStringLiteral("Arial"), 9);
    for (int i = 0; i < window.optionFiles.size(); ++i) {
        // Widgets are made only when this folder has more templates than earlier ones; otherwise
        // the old ones are filled again.
        if (i == window.opBut.size()) {
            auto* button = new PictureImage(window.OpsMenu);
            button->setObjectName(QStringLiteral("opBut%1").arg(i));
            button->setStretch(true);
            button->resize(72, 72);
            button->setCursor(Qt::PointingHandCursor);
            auto* caption = new QLabel(window.OpsMenu);
            caption->setObjectName(QStringLiteral("opDesc%1").arg(i));
            caption->setFont(captionFont);
            caption->setAlignment(Qt::AlignCenter);
            caption->resize(89, 21);
            caption->setCursor(Qt::PointingHandCursor);
            window.opBut.push_back(button);
            window.opDesc.push_back(caption);
            for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(caption)}) {
                // Picture and caption carry the same index, so a press on either chooses the
                // option.
                w->setProperty("optionIndex", i);
                w->installEventFilter(&window);
            }
        }
        PictureImage* button = window.opBut[i];
        QLabel* caption = window.opDesc[i];
        if (i == 0) {
            button->move(8, 8);
            caption->move(0, 80);
        } else {
            // Each entry hangs from the one above. The first picture stands at 8 with its caption
            // at 80; the second at 80 + 21 + 16 = 117 with its caption at 189.
            button->move(window.opBut[i - 1]->x(), window.opDesc[i - 1]->y() + window.opDesc[i - 1]->height() + 16);
            caption->move(window.opDesc[i - 1]->x(), button->y() + button->height());
        }
        // The thumbnail has the template's name with another ending: dropping three letters from
        // "plain.xml" leaves "plain." for "bmp".
        QImageReader reader(cleanPath(folder + window.optionFiles[i]).chopped(3) + QStringLiteral("bmp"));
        // Qt counts this in megabytes and refuses a picture that would need more.
        reader.setAllocationLimit(64);
        const QImage thumb = reader.read();
        if (thumb.isNull())
            return fail();
        button->setPicture(QPixmap::fromImage(thumb));
        // reloadLayoutForForm makes the file name from this caption, so it must stay the plain
        // title and not be translated.
        caption->setText(fileTitle(window.optionFiles[i]));
        button->show();
        caption->show();
    }
    // Entries left from a longer folder are hidden and kept for later use.
    for (int i = window.optionFiles.size(); i < window.opBut.size(); ++i) {
        window.opBut[i]->hide();
        window.opDesc[i]->hide();
    }
    return true;
}

// The steps depend on their order: store the content, load the template, put the content back,
// then fit the text.
void reloadLayoutForForm(AppContext& ctx, int index)
{
    auto* window = static_cast<Form1*>(findEditor(ctx, EditorWindow::Form1));
    if (!window || index < 0 || index >= window->optionFiles.size())
        return;
    // The window can exist while the open document is of a kind that another editor handles.
    if (editorForKind(ctx.program.docKind) != EditorWindow::Form1)
        return;
    // Taken before the load, which replaces the page it is read from.
    const PageContent kept = storeForm1Content(ctx, *window);
    if (!loadLayout(ctx, cleanPath(window->optionsFolder + window->opDesc[index]->text() + QStringLiteral(".xml"))))
        return;
    // Raised while the content goes back and the first text box is fitted, then lowered, so that
    // other code can tell these changes from the child's.
    ctx.files.isLoadingFile = true;
    restoreForm1Content(ctx, *window, kept);
    if (!window->TextBox.isEmpty())
        adjustTextBoxFontSize(*window->TextBox[0]);
    ctx.files.isLoadingFile = false;
}

}  // namespace quilla

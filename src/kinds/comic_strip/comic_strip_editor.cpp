/*
 * Runs the comic strip page: panels to paint in come from a layout file, and bubbles are dragged
 * onto them from a menu at the right edge. A slot number picks a bubble and its two handles out of
 * three parallel lists, which placeBubble lengthens together. Mouse input arrives by two routes: a
 * bubble's own signals lead to bubblePressed, bubbleMoved and dropBubble, while the handles,
 * panels, paper and menu come through eventFilter. A press stores the slot, press point and
 * starting place that the later moves and the release work from. The layout has to be loaded
 * before bubbles are added, because a bubble is a child of its panel.
 */
#include "kinds/comic_strip/comic_strip_editor.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "editor/edit_target.h"
#include "editor/font_commands.h"
#include "editor/editor_context.h"
#include "editor/undo_steps.h"
#include "editor/webcam_command.h"
#include "files/page_export.h"
#include "kinds/comic_strip/comic_bubble.h"
#include "kinds/comic_strip/comic_geometry.h"
#include "kinds/comic_strip/comic_layout_file.h"
#include "kinds/kind_set_up.h"
#include "kinds/paper_fitting.h"
#include "page_items/font_window.h"
#include "page_items/layout_loader.h"
#include "page_items/line_xml.h"
#include "page_items/page_widgets.h"
#include "page_items/text_fitting.h"
#include "shell/picture_image.h"

#include <QDrag>
#include <QPainter>
#include <QLabel>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <exception>

namespace quilla {

namespace {

const QColor kMenuColour(192, 192, 192);
const QColor kPointerHandleColour(0, 0, 128);
const QColor kSizeHandleColour(96, 0, 96);
// The icons stand 8 pixels in, one below the other every 92 pixels.
constexpr int kIconInset = 8;
constexpr int kIconStep = 92;
// The bin stands this far above the menu's bottom.
constexpr int kBinFromBottom = 80;
// On a screen narrower than this a new bubble is 240 x 180 at 12 points.
constexpr int kSmallScreenWidth = 801;
constexpr int kSmallScreenFontSize = 12;

// The parts of a bubble slot an event can come from.
enum Part { BubblePart, PointerPart, SizePart };

// The handle is a child of the panel, not of the bubble, so its position is in panel pixels and it
// can lie outside the bubble's rectangle.
QWidget* makeHandle(QWidget* parent, const QColor& colour, Qt::CursorShape cursor)
{
    auto* handle = new QWidget(parent);
    handle->resize(kBubbleHandleSide, kBubbleHandleSide);
    fillBackground(*handle, colour);
    handle->setCursor(cursor);
    handle->hide();
    return handle;
}

// Compares the whole modifier set, so Shift with Ctrl gives false.
bool pressedWithShiftAlone(const QMouseEvent& event) { return event.modifiers() == Qt::ShiftModifier; }

}  // namespace

// Each list starts with a null, so slot 0 can stand for no bubble: currentBubble_ begins at 0, and
// bubble(0) gives null.
ComicStripEditor::ComicStripEditor(EditorContext& ctx)
    : EditorWindow(ctx, EditorType::ComicStrip, {}, {UndoKind::Picture})
{
    paper->installEventFilter(this);
    scratchText_ = new TextItem(this);
    scratchText_->setObjectName(QStringLiteral("dumText"));
    scratchText_->hide();
    // Slot 0 is never a bubble.
    bubbles_.push_back(nullptr);
    pointerHandles_.push_back(nullptr);
    sizeHandles_.push_back(nullptr);
    makeMenu();
}

// Builds the menu without placing it. The bin gets a size but no position here, since its top
// depends on the menu's height, which startFromLayoutBytes sets.
void ComicStripEditor::makeMenu()
{
    menu_ = new QWidget(this);
    menu_->setObjectName(QStringLiteral("OpsMenu"));
    fillBackground(*menu_, kMenuColour);
    menu_->installEventFilter(this);
    static const char* const art[] = {"bubble_speech", "bubble_thought", "bubble_caption"};
    for (int type = 0; type < 3; ++type) {
        auto* icon = new PictureImage(menu_);
        icon->setObjectName(QStringLiteral("opBut%1").arg(type));
        icon->setPicture(ctx_.art.picture(QString::fromLatin1(art[type]), QSize(kIconSize, kIconSize)));
        // The tops come out at 8, 100 and 192; with icons 72 pixels high that leaves 20 pixels
        // between them.
        icon->setGeometry(kIconInset, kIconInset + kIconStep * type, kIconSize, kIconSize);
        icon->setCursor(Qt::OpenHandCursor);
        // A press and a move start the icon's drag.
        connect(icon, &PictureImage::moved, this, [this, type](QMouseEvent* event) {
            if (event->buttons() != Qt::NoButton)
                startIconDrag(type);
        });
        icons_[static_cast<std::size_t>(type)] = icon;
    }
    binShutPicture_ = ctx_.art.picture(QStringLiteral("bin"), QSize(kIconSize, kIconSize));
    binOpenPicture_ = ctx_.art.picture(QStringLiteral("bin_open"), QSize(kIconSize, kIconSize));
    bin_ = new PictureImage(menu_);
    bin_->setObjectName(QStringLiteral("bubBin"));
    bin_->setPicture(binShutPicture_);
    bin_->resize(kIconSize, kIconSize);
}

bool ComicStripEditor::startFromLayout(const QString& path)
{
    // Set before the read, so the path is recorded even when the file cannot be read.
    ctx_.program.layoutPath = cleanPath(path);
    const auto bytes = readWholeFile(path);
    if (!bytes) {
        showLayoutProblem(ctx_);
        return false;
    }
    return startFromLayoutBytes(*bytes);
}

// Places the menu, then fits the page and loads the panels, and hooks up the panels last, once
// they exist. A std::exception from either layout step ends in the layout message and false, with
// the menu already showing.
bool ComicStripEditor::startFromLayoutBytes(const QByteArray& layout)
{
    const int top = titleBarHeight();
    // On a 1024 x 768 screen with a title bar of 30 the menu stands at (936, 30) and is 738 high.
    // The bin's top is then 658 in menu pixels, and its lower edge is 8 above the menu's bottom.
    menu_->setGeometry(ctx_.program.screenWidthPx - kMenuWidth, top, kMenuWidth, ctx_.program.screenHeightPx - top);
    bin_->move(kIconInset, menu_->height() - kBinFromBottom);
    menu_->show();
    menu_->raise();
    // The logo corner stands left of the menu.
    logoPicture->move(menu_->x() - logoPicture->width() - 4, logoPicture->y());
    // Measured from the logo's new place, so the logo has to move first.
    programNameLabel->move(logoPicture->x() - programNameLabel->width() - 4, programNameLabel->y());

    ctx_.page.borderMode = 0;
    try {
        // The page fitted for the layout's size first, then every panel
        // placed on it, whatever the order of the file's lines.
        const QSize page = comicLayoutPageMm(layout);
        fitPaperToWindow(ctx_, *this, page.width(), page.height());
        loadComicPanels(ctx_, *this, layout);
    } catch (const std::exception&) {
        showLayoutProblem(ctx_);
        return false;
    }
    // Without the filter a panel's mouse events would not reach eventFilter, and without accepting
    // drops Qt would send the panel no drag events for the bubble icons.
    for (PictureBox* panel : pictureBoxes) {
        panel->installEventFilter(this);
        panel->setAcceptDrops(true);
    }
    return true;
}

// Slot 0 and negative slots give null without a look into the list, so callers can pass
// currentBubble_ as it stands and test the result.
BubbleWidget* ComicStripEditor::bubble(int slot) const { return slot > 0 ? itemAt(bubbles_, slot) : nullptr; }
QWidget* ComicStripEditor::pointerHandle(int slot) const { return slot > 0 ? itemAt(pointerHandles_, slot) : nullptr; }
QWidget* ComicStripEditor::sizeHandle(int slot) const { return slot > 0 ? itemAt(sizeHandles_, slot) : nullptr; }
QWidget* ComicStripEditor::bin() const { return bin_; }

// Drawing waits until placeBubble has put the pointer handle in place, because redrawBubble takes
// the tail from it.
int ComicStripEditor::addBubble(int panel, QPoint centre, BubbleType type)
{
    const int slot = placeBubble(panel, centre, type);
    if (slot < 0)
        return slot;
    redrawBubble(slot);
    bubbles_[slot]->focusText();
    return slot;
}

// Takes a waiting slot or makes a new one, then sets parent, type, position and stacking, with
// centre in panel pixels. Drawing is left to the caller so that addBubblesFrom can first set the
// saved size, font and text. Gives the slot, or -1 when nothing was placed.
int ComicStripEditor::placeBubble(int panel, QPoint centre, BubbleType type)
{
    PictureBox* holder = itemAt(pictureBoxes, panel);
    if (!holder)
        return -1;
    closePictureMenu();
    // Slot 0 goes in as false, so an index in shown is also a slot number. isHidden tells a
    // bubble's own state; isVisible would also be false while the window itself is not showing,
    // and the count below would come out too low.
    QVector<bool> shown;
    for (const BubbleWidget* b : bubbles_)
        shown.push_back(b && !b->isHidden());
    int slot = reusableBubbleSlot(shown);
    // A strip holds no more bubbles than a saved strip may.
    if (slot < 0 && std::count(shown.begin(), shown.end(), true) >= kMaxComicBubbles) {
        ctx_.sys.beep();
        return -1;
    }
    if (slot < 0) {
        auto* made = new BubbleWidget(holder);
        // The size is read before the bubble is listed, so the number in the name is its slot: the
        // first bubble is bubble1.
        made->setObjectName(QStringLiteral("bubble%1").arg(bubbles_.size()));
        made->resize(BubbleWidget::kFirstSize);
        made->hide();
        // All three are made before any is listed: making one sends the
        // panel events the window looks at.
        QWidget* pointer = makeHandle(holder, kPointerHandleColour, Qt::SizeAllCursor);
        QWidget* sizer = makeHandle(holder, kSizeHandleColour, Qt::SizeFDiagCursor);
        bubbles_.push_back(made);
        pointerHandles_.push_back(pointer);
        sizeHandles_.push_back(sizer);
        slot = static_cast<int>(bubbles_.size()) - 1;
        // The handlers keep a slot number by value. It stays right because slots are not removed
        // or reordered, even when the bubble changes panel.
        const int madeSlot = slot;
        connect(made, &BubbleWidget::mousePressed, this,
                [this, madeSlot](Qt::MouseButtons buttons, Qt::KeyboardModifiers keys, float x, float y) {
                    // The signal's values are packed into an event again so that bubblePressed can
                    // take one. The local point also fills the global position, so handlers may
                    // rely on position() alone.
                    QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), Qt::LeftButton, buttons, keys);
                    bubblePressed(madeSlot, &event);
                });
        connect(made, &BubbleWidget::mouseMoved, this,
                [this, madeSlot](Qt::MouseButtons buttons, Qt::KeyboardModifiers keys, float x, float y) {
                    QMouseEvent event(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, buttons, keys);
                    bubbleMoved(madeSlot, &event);
                });
        connect(made, &BubbleWidget::mouseReleased, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, float, float) {
            dropBubble();
        });
        connect(made, &BubbleWidget::textKeyReleased, this, [this] { ctx_.program.countChange(); });
        // The filters go on after the handles are listed, since slotOf recognises a handle by
        // finding it in the lists.
        pointerHandles_[slot]->installEventFilter(this);
        sizeHandles_[slot]->installEventFilter(this);
    }
    // For a bubble, the page's currentIndex holds the panel it sits in; the slot is kept in
    // currentBubble_.
    currentBubble_ = slot;
    ctx_.page.currentKind = ObjectKind::Bubble;
    ctx_.page.currentIndex = static_cast<qint16>(panel);
    BubbleWidget* b = bubbles_[slot];
    // A screen 800 pixels wide counts as small, one of 801 does not. The size has to be settled
    // before the bubble is centred below.
    if (ctx_.program.screenWidthPx < kSmallScreenWidth) {
        b->resize(comicNewBubbleSize(ctx_.program.screenWidthPx));
        b->setFontSize(kSmallScreenFontSize);
    }
    // A reused slot may come from another panel. Qt hides a widget given a new parent, so the
    // parts are shown after this, and their positions are set afresh in the new panel's pixels.
    for (QWidget* part : {static_cast<QWidget*>(b), pointerHandles_[slot], sizeHandles_[slot]})
        part->setParent(holder);
    b->setPanelIndex(panel);
    b->setType(type);
    // A 240 x 180 bubble centred at (200, 150) goes to (80, 60), and its tail point below is (140,
    // 195).
    b->move(nearestInt(centre.x() - b->width() / 2.0), nearestInt(centre.y() - b->height() / 2.0));
    // The tail points down to the left of the ellipse.
    const QPoint tail(nearestInt(centre.x() - b->width() * 0.25), nearestInt(centre.y() + b->height() * 0.25));
    pointerHandles_[slot]->move(tail - QPoint(kBubbleHandleSide / 2, kBubbleHandleSide / 2));
    // Worked out from the bubble's type and geometry, so it follows setType and move.
    placeSizeHandle(slot);
    pointerHandles_[slot]->setVisible(type != BubbleType::Caption);
    b->show();
    // The bubble is raised first and the handles after it; the other way round the bubble would
    // cover them and take their presses.
    b->raise();
    pointerHandles_[slot]->raise();
    sizeHandles_[slot]->raise();
    return slot;
}

// The panel is selected first and the bubble added second, so that the page's current kind ends as
// Bubble. If the strip is full, the panel stays selected and no bubble appears.
void ComicStripEditor::bubbleIconDropped(int panel, QPoint pos, BubbleType type)
{
    if (!itemAt(pictureBoxes, panel))
        return;
    selectEditTarget(ctx_, *this, ObjectKind::PictureBox, panel);
    addBubble(panel, pos, type);
}

void ComicStripEditor::placeSizeHandle(int slot)
{
    BubbleWidget* b = bubble(slot);
    if (!b)
        return;
    const QPoint centre = sizeHandleCentre(b->type(), b->geometry());
    sizeHandles_[slot]->move(centre - QPoint(kBubbleHandleSide / 2, kBubbleHandleSide / 2));
}

// With the bubble at (80, 60) and the pointer handle centred at (140, 195), the tail point passed
// on is (60, 135). Call it after moving or sizing one of the two without the other.
void ComicStripEditor::redrawBubble(int slot)
{
    BubbleWidget* b = bubble(slot);
    if (!b)
        return;
    // The tail point is the pointer handle's centre, in the bubble's pixels.
    b->redraw(rectCentre(pointerHandles_[slot]->geometry()) - b->pos());
}

// Also hides the handles of the other slots, so one bubble at most has them; slot 0 hides them
// all.
void ComicStripEditor::showBubbleHandles(int slot)
{
    for (int k = 1; k < bubbles_.size(); ++k) {
        pointerHandles_[k]->setVisible(k == slot && bubbles_[k]->type() != BubbleType::Caption);
        sizeHandles_[k]->setVisible(k == slot);
    }
}

void ComicStripEditor::hideBubbleHandles()
{
    for (int k = 1; k < bubbles_.size(); ++k) {
        pointerHandles_[k]->hide();
        sizeHandles_[k]->hide();
    }
}

// Bubble and handles shift by the same amount, so the tail keeps its place inside the bubble and
// no redraw is needed.
void ComicStripEditor::moveBubbleBy(int slot, QPoint by)
{
    for (QWidget* part : {static_cast<QWidget*>(bubbles_[slot]), pointerHandles_[slot], sizeHandles_[slot]})
        part->move(part->pos() + by);
}

// A drag keeps the press point under the mouse, so adding up the offsets gives the mouse's place
// beside the paper. A bubble at (80, 60) in a panel at (300, 40), pressed at (10, 20), on a paper
// at (50, 30) gives (440, 150).
QPoint ComicStripEditor::releasePointOnWindow(int slot) const
{
    const BubbleWidget* b = bubbles_[slot];
    const QWidget* holder = b->parentWidget();
    return b->pos() + holder->pos() + dragFrom_ + paper->pos();
}

// Panels are tested before the bin and by a different point: the bubble's centre decides the
// panel, the mouse's place decides the bin. The bin therefore counts once the centre lies over no
// panel. A plain click ends here too and changes nothing while the centre is still in its own
// panel.
void ComicStripEditor::dropBubble()
{
    BubbleWidget* b = bubble(currentBubble_);
    if (!b || b->isHidden())
        return;
    const int from = b->panelIndex();
    PictureBox* holder = itemAt(pictureBoxes, from);
    if (!holder)
        return;
    // Bubble geometry is in panel pixels; adding the panel's position makes it page pixels, which
    // the panel rectangles use.
    const QPoint onPage = rectCentre(b->geometry()) + holder->pos();
    QVector<QRect> panels;
    for (const PictureBox* panel : pictureBoxes)
        panels.push_back(panel->geometry());
    const int target = panelUnder(panels, onPage);
    if (target == from)
        return;
    if (target >= 0) {
        // Into the panel under its centre, without moving on the page.
        PictureBox* to = pictureBoxes[target];
        // Turns old panel pixels into new ones: from a panel at (10, 10) to one at (310, 10) the
        // shift is (-300, 0).
        const QPoint shift = holder->pos() - to->pos();
        for (QWidget* handle : {pointerHandles_[currentBubble_], sizeHandles_[currentBubble_]}) {
            handle->setParent(to);
            handle->move(handle->pos() + shift);
        }
        b->setParent(to);
        b->move(nearestInt(onPage.x() - to->x() - b->width() / 2.0), nearestInt(onPage.y() - to->y() - b->height() / 2.0));
        b->setPanelIndex(target);
        ctx_.page.currentIndex = static_cast<qint16>(target);
        // Reparenting hides a widget: it and its handles show as they did.
        b->show();
        showBubbleHandles(currentBubble_);
        b->raise();
        pointerHandles_[currentBubble_]->raise();
        sizeHandles_[currentBubble_]->raise();
        return;
    }
    // The bin's geometry is in menu pixels, so the menu's position comes off the point.
    // updateBinDuringDrag makes the same test to open the bin; change both together.
    if (holdsWithBorders(bin_->geometry(), releasePointOnWindow(currentBubble_) - menu_->pos())) {
        deleteBubble();
        return;
    }
    // Back to where the drag began, handles and all.
    moveBubbleBy(currentBubble_, bubbleStart_ - b->pos());
}

// The slot stays in the lists with its text emptied, ready for placeBubble to use again.
// currentBubble_ still names it, which is why dropBubble, stepOwnTextSize and refocusOwnText also
// check that the bubble shows.
void ComicStripEditor::deleteBubble()
{
    BubbleWidget* b = bubble(currentBubble_);
    if (!b)
        return;
    b->hide();
    pointerHandles_[currentBubble_]->hide();
    sizeHandles_[currentBubble_]->hide();
    b->setText(QString());
    setBinOpen(false);
}

void ComicStripEditor::setBinOpen(bool open)
{
    binOpen_ = open;
    bin_->setPicture(open ? binOpenPicture_ : binShutPicture_);
}

void ComicStripEditor::updateBinDuringDrag()
{
    const bool over = holdsWithBorders(bin_->geometry(), releasePointOnWindow(currentBubble_) - menu_->pos());
    if (over != binOpen_)
        setBinOpen(over);
}

// Records what the rest of the drag needs: dragFrom_ for the steps of the move and bubbleStart_
// for dropBubble to put the bubble back. With Shift alone held none of it changes.
void ComicStripEditor::bubblePressed(int slot, QMouseEvent* event)
{
    if (pressedWithShiftAlone(*event))
        return;
    BubbleWidget* b = bubbles_[slot];
    dragFrom_ = QPoint(nearestInt(event->position().x()), nearestInt(event->position().y()));
    showBubbleHandles(slot);
    currentBubble_ = slot;
    bubbleStart_ = b->pos();
    b->raise();
    pointerHandles_[slot]->raise();
    sizeHandles_[slot]->raise();
    ctx_.page.currentIndex = static_cast<qint16>(b->panelIndex());
    if (editTargetFrame)
        editTargetFrame->hide();
    closePictureMenu();
    // Since the current kind is no longer PictureBox, the next press on a panel just selects it,
    // as panelPress shows.
    ctx_.page.currentKind = ObjectKind::Bubble;
}

// Positions are relative to the bubble, which moves along, so each event gives just the newest
// step. Pressed at (10, 20) and now at (13, 20), the bubble moves 3 to the right, and the mouse is
// over (10, 20) of it again.
void ComicStripEditor::bubbleMoved(int slot, QMouseEvent* event)
{
    // Only a plain drag moves it: with Shift, Ctrl or Alt held it stays.
    if (event->buttons() == Qt::NoButton || event->modifiers() != Qt::NoModifier)
        return;
    const QPoint at(nearestInt(event->position().x()), nearestInt(event->position().y()));
    moveBubbleBy(slot, at - dragFrom_);
    updateBinDuringDrag();
}

// Dragging moves the handle alone; the tail is drawn anew on release, when the bubble also takes
// the keyboard.
void ComicStripEditor::pointerHandleEvent(int slot, QEvent* event)
{
    QWidget* handle = pointerHandles_[slot];
    BubbleWidget* b = bubbles_[slot];
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        dragFrom_ = QPoint(nearestInt(mouse->position().x()), nearestInt(mouse->position().y()));
        currentBubble_ = slot;
        showBubbleHandles(slot);
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() == Qt::NoButton)
            break;
        // The handle and the bubble are both children of this panel, so all the values given to
        // limitPointerMove are in its pixels. Each axis is limited by itself.
        const QSize panel = b->parentWidget()->size();
        const int left = limitPointerMove(nearestInt(handle->x() + mouse->position().x() - dragFrom_.x()), b->x(),
                                          b->width(), handle->width(), panel.width());
        const int top = limitPointerMove(nearestInt(handle->y() + mouse->position().y() - dragFrom_.y()), b->y(),
                                         b->height(), handle->height(), panel.height());
        handle->move(left, top);
        break;
    }
    case QEvent::MouseButtonRelease:
        redrawBubble(slot);
        b->focusText();
        break;
    default:
        break;
    }
}

// Every move works from the centre stored at the press, not from the bubble's present rectangle,
// so rounding cannot add up into a drift during a long drag.
void ComicStripEditor::sizeHandleEvent(int slot, QEvent* event)
{
    QWidget* handle = sizeHandles_[slot];
    BubbleWidget* b = bubbles_[slot];
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        dragFrom_ = QPoint(nearestInt(mouse->position().x()), nearestInt(mouse->position().y()));
        sizingCentre_ = rectCentre(b->geometry());
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() == Qt::NoButton)
            break;
        const QPoint move(nearestInt(mouse->position().x()) - dragFrom_.x(), nearestInt(mouse->position().y()) - dragFrom_.y());
        const bool free = mouse->modifiers().testFlag(Qt::AltModifier) || ctx_.sys.altKeyDown();
        // The handle moves first, because the bubble's rectangle is worked out from the handle's
        // new centre. The redraw comes last, as the tail point is relative to the bubble's new
        // position.
        handle->move(draggedSizeHandle(b->type(), sizingCentre_, handle->geometry(), move, b->parentWidget()->size(), free));
        b->setGeometry(bubbleFromSizeHandle(b->type(), sizingCentre_, rectCentre(handle->geometry())));
        redrawBubble(slot);
        break;
    }
    default:
        break;
    }
}

// Looks for handles alone, as bubbles report through signals. part is written just on a match, so
// the caller sets it beforehand; -1 means the object is no handle.
int ComicStripEditor::slotOf(const QObject* watched, int* part) const
{
    // The lists grow one after another, so the shortest length keeps the index valid in all of
    // them even if an event arrives in between.
    const int listed = std::min<int>({static_cast<int>(bubbles_.size()), static_cast<int>(pointerHandles_.size()),
                                     static_cast<int>(sizeHandles_.size())});
    for (int k = 1; k < listed; ++k) {
        if (watched == pointerHandles_[k]) {
            *part = PointerPart;
            return k;
        }
        if (watched == sizeHandles_[k]) {
            *part = SizePart;
            return k;
        }
    }
    return -1;
}

// The type travels as decimal text, "2" for the third icon, and panelDragEvent reads it back. exec
// returns when the drag is over, so a drop on a panel is handled before this method ends.
void ComicStripEditor::startIconDrag(int type)
{
    auto* drag = new QDrag(icons_[static_cast<std::size_t>(type)]);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kBubbleDropMimeType), QByteArray::number(type));
    drag->setMimeData(data);
    drag->setPixmap(icons_[static_cast<std::size_t>(type)]->picture());
    // The mouse holds the middle of the picture, which matches the drop: the new bubble is centred
    // on the drop point.
    drag->setHotSpot(QPoint(kIconSize / 2, kIconSize / 2));
    drag->exec(Qt::CopyAction);
}

// Qt's drag enter and drag move events derive from QDropEvent, so one cast serves all three. Enter
// has to be accepted too, or Qt would not deliver the drop. False leaves foreign data to others.
bool ComicStripEditor::panelDragEvent(int panel, QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(kBubbleDropMimeType)))
        return false;
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        bool ok = false;
        // The number is checked before it becomes a BubbleType: text that is no number, or a value
        // outside 0 to 2, makes no bubble.
        const int type = data->data(QString::fromLatin1(kBubbleDropMimeType)).toInt(&ok);
        if (ok && type >= 0 && type <= 2)
            bubbleIconDropped(panel, QPoint(nearestInt(drop->position().x()), nearestInt(drop->position().y())),
                              static_cast<BubbleType>(type));
    }
    return true;
}

// A press paints when this panel is already the current one, and otherwise selects it. Pressing a
// bubble changes the current kind, so going back to the same panel takes a selecting press again.
void ComicStripEditor::panelPress(int panel, QMouseEvent* event)
{
    PictureBox* picture = pictureBoxes[panel];
    ctx_.program.ignoreMouseUntilDown = false;
    if (ctx_.page.currentKind == ObjectKind::PictureBox && ctx_.page.currentIndex == panel) {
        pressOnlySelected_ = false;
        picture->setCursor(toolCursors.value(ctx_.program.currentTool));
        lastPainted_ = panel;
        const PressOutcome outcome = paintPress(picture, panel, event);
        if (outcome.openPictureMenu)
            showPictureMenu(picture, QPoint(nearestInt(event->position().x()), nearestInt(event->position().y())));
        else
            closePictureMenu();
    } else {
        // The first press on another panel only selects it and keeps its
        // picture as it was.
        selectEditTarget(ctx_, *this, ObjectKind::PictureBox, panel);
        sizeUndoForPictureBox(ctx_, *picture);
        recordUndoStep(ctx_, *this, UndoKind::Picture, picture);
        // Makes panelMove and panelRelease ignore the rest of this press, so dragging on after
        // selecting a panel paints nothing.
        pressOnlySelected_ = true;
        lastPainted_ = panel;
        closePictureMenu();
    }
    hideBubbleHandles();
}

void ComicStripEditor::panelMove(int panel, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown || pressOnlySelected_ || event->buttons() == Qt::NoButton)
        return;
    paintMove(pictureBoxes[panel], panel, event);
}

// The step is recorded once the stroke is finished, so a whole stroke is undone at once. A press
// that left the picture menu open records none.
void ComicStripEditor::panelRelease(int panel, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown || pressOnlySelected_)
        return;
    PictureBox* picture = pictureBoxes[panel];
    paintRelease(picture, panel, event);
    if (!pictureMenuShowing())
        recordUndoStep(ctx_, *this, UndoKind::Picture, picture);
}

ComicDocument ComicStripEditor::document() const
{
    ComicDocument comic;
    comic.widthMm = ctx_.page.layoutWidthMm;
    comic.heightMm = ctx_.page.layoutHeightMm;
    comic.pageScale = ctx_.page.pageScale;
    for (const PictureBox* panel : pictureBoxes) {
        comic.panels.push_back(panel->geometry());
        // Cut to the panel's size. QImage::copy makes a separate image, so later painting does not
        // reach the document.
        comic.pictures.push_back(panel->image().copy(QRect(QPoint(), panel->size())));
    }
    for (int k = 1; k < bubbles_.size(); ++k) {
        const BubbleWidget* b = bubbles_[k];
        if (b->isHidden())
            continue;
        ComicBubble saved;
        // Hidden bubbles are left out, so the numbers may have gaps: with slot 2 in the bin, slots
        // 1 and 3 are saved. addBubblesFrom does not use the number and takes whatever slot
        // placeBubble gives.
        saved.slot = k;
        saved.type = b->type();
        saved.panel = b->panelIndex();
        saved.centre = rectCentre(b->geometry());
        saved.tail = rectCentre(pointerHandles_[k]->geometry());
        saved.sizeHandle = rectCentre(sizeHandles_[k]->geometry());
        saved.size = b->size();
        saved.text = b->text();
        TextItem font;
        b->copyFontInto(font);
        saved.fontName = font.font().family();
        saved.pointSize = font.font().pointSizeF();
        saved.colour = bgrFromColour(font.textColour());
        comic.bubbles.push_back(saved);
    }
    return comic;
}

// placeBubble first gives each bubble its usual place, and the saved values then replace it. A
// bubble that cannot be placed is skipped and the rest still go in.
void ComicStripEditor::addBubblesFrom(const ComicDocument& comic)
{
    for (const ComicBubble& saved : comic.bubbles) {
        // Everything in place before the bubble is drawn and its text
        // fitted, once, in its own size.
        const int slot = placeBubble(saved.panel, saved.centre, saved.type);
        if (slot < 0)
            continue;
        BubbleWidget* b = bubbles_[slot];
        // A missing or empty size leaves the bubble as placeBubble sized it.
        if (saved.size.isValid() && !saved.size.isEmpty())
            b->setGeometry(QRect(QPoint(nearestInt(saved.centre.x() - saved.size.width() / 2.0),
                                        nearestInt(saved.centre.y() - saved.size.height() / 2.0)),
                                 saved.size));
        // Starting from the bubble's own font keeps its family when no font name was saved.
        scratchText_->setFont(b->textBox().font());
        QFont font = scratchText_->font();
        if (!saved.fontName.isEmpty())
            font.setFamily(saved.fontName);
        font.setPointSizeF(saved.pointSize);
        scratchText_->setFont(font);
        scratchText_->setTextColour(colourFromBgr(saved.colour));
        b->setFontFrom(*scratchText_);
        b->layOutText();
        b->setText(saved.text);
        // Saved points are handle centres, so half a side comes off to get the corner. The pointer
        // handle must be in place before the redraw, which reads the tail from it.
        pointerHandles_[slot]->move(saved.tail - QPoint(kBubbleHandleSide / 2, kBubbleHandleSide / 2));
        sizeHandles_[slot]->move(saved.sizeHandle - QPoint(kBubbleHandleSide / 2, kBubbleHandleSide / 2));
        redrawBubble(slot);
    }
    // placeBubble shows the pointer handle of each bubble that is no caption, so the handles are
    // put away once all are in.
    hideBubbleHandles();
}

// Giving the focus to the paper takes the caret out of a bubble's text; nothing here gives it
// back.
void ComicStripEditor::hideEditingAids(HiddenForPicture& aids)
{
    for (int k = 1; k < bubbles_.size(); ++k) {
        aids.hide(pointerHandles_[k]);
        aids.hide(sizeHandles_[k]);
    }
    if (editTargetFrame)
        aids.hide(editTargetFrame);
    paper->setFocus();
}

// aids must live until the grab is done; it goes out of scope after the returned image has been
// made.
QImage ComicStripEditor::pagePicture()
{
    HiddenForPicture aids;
    hideEditingAids(aids);
    return paper->grab().toImage();
}

// Works in two passes over the same page: first the paper with the bubbles' texts hidden, then the
// texts alone as drawing commands. Both use paper pixels from the same corner, so they fit when
// laid over each other.
PictureWithTexts ComicStripEditor::printPicture()
{
    HiddenForPicture aids;
    hideEditingAids(aids);
    QVector<TextItem*> texts;
    for (BubbleWidget* b : bubbles_) {
        // Asks whether the bubble would show if the paper did, which leaves out bubbles in the bin
        // without needing the window on screen.
        if (b && b->isVisibleTo(paper))
            texts.push_back(&b->textBox());
    }
    PictureWithTexts page;
    page.picture = QImage(paper->size(), QImage::Format_RGB32);
    page.picture.fill(Qt::white);
    {
        // The bubbles without their texts: the white of each shape shows.
        HiddenForPicture lettersApart;
        for (TextItem* text : texts)
            lettersApart.hide(text);
        paper->render(&page.picture);
    }
    // By now the inner scope has ended and the texts are back. Drawing children without the window
    // background keeps a text's own background from covering the bubble's shape.
    QPainter painter(&page.texts);
    for (TextItem* text : texts)
        text->render(&painter, text->mapTo(paper, QPoint(0, 0)), QRegion(), QWidget::DrawChildren);
    return page;
}

EditorWindow::FontButtonRules ComicStripEditor::fontButtonRules() const
{
    FontButtonRules rules;
    rules.target = FontButtonTarget::ScratchBox;
    rules.recordsUndo = false;
    return rules;
}

// True means the command was dealt with here, also when the font window was not answered with Yes;
// the bubble's font then stays as it was.
bool ComicStripEditor::runOwnFontCommand()
{
    BubbleWidget* b = bubble(currentBubble_);
    // With no bubble yet the window works on the scratch box alone.
    if (!b)
        return false;
    b->copyFontInto(*scratchText_);
    // Gives the scratch box the width of the bubble's text and a third of the first panel's
    // height, 100 for a panel 300 high, before the font window and the size adjustment work on it.
    if (PictureBox* first = itemAt(pictureBoxes, 0))
        scratchText_->resize(b->textBox().width(), first->height() / 3);
    if (openFontWindow(ctx_, *scratchText_) == DialogAnswer::Yes) {
        adjustTextBoxFontSize(*scratchText_);
        b->setFontFrom(*scratchText_);
        b->resizeWhole();
    }
    closePictureMenu();
    return true;
}

void ComicStripEditor::stepOwnTextSize(ObjectKind kind, int delta)
{
    BubbleWidget* b = bubble(currentBubble_);
    if (kind != ObjectKind::Bubble || !b || b->isHidden())
        return;
    // The size does not go below 8: from 9, a step of -2 gives 8.
    b->setFontSize(std::max(8, b->fontSize() + delta));
    b->resizeWhole();
    b->focusText();
}

// Pressing a bubble sets currentIndex to that bubble's panel, so the index is put back first.
// After painting in panel 2 and pressing a bubble in panel 0, the photo still goes into panel 2.
void ComicStripEditor::webcamCommand()
{
    closePictureMenu();
    ctx_.page.currentIndex = static_cast<qint16>(lastPainted_);
    if (PictureBox* panel = itemAt(pictureBoxes, lastPainted_))
        takePhotoInto(ctx_, *this, *panel, true);
}

void ComicStripEditor::feltColourChanged() { hideBubbleHandles(); }

EditorWindow::ToolbarTidyUp ComicStripEditor::toolbarTidyUp(ToolbarButton button) const
{
    switch (button) {
    case ToolbarButton::Open:
        return {{}, {TidyStep::Menu, TidyStep::Keyboard}, false};
    case ToolbarButton::Save:
        return {{}, {TidyStep::Keyboard, TidyStep::Menu}, false};
    case ToolbarButton::New:
    case ToolbarButton::Print:
    case ToolbarButton::Undo:
    case ToolbarButton::Redo:
    case ToolbarButton::ShowFeltPens:
    case ToolbarButton::Webcam:
        return {{}, {TidyStep::Menu}, false};
    case ToolbarButton::Font:
        return {{}, {}, true};
    default:
        return {};
    }
}

// False when there is no bubble or it does not show, so that a bubble in the bin does not get the
// keyboard.
bool ComicStripEditor::refocusOwnText()
{
    if (BubbleWidget* b = bubble(currentBubble_); b && b->isVisible()) {
        b->focusText();
        return true;
    }
    return false;
}

// Sorts by the object watched: paper and menu first, then handles, then panels, and whatever is
// left goes to the base class.
bool ComicStripEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == paper || watched == menu_) {
        if (event->type() == QEvent::MouseButtonPress)
            closePictureMenu();
        return EditorWindow::eventFilter(watched, event);
    }
    int part = BubblePart;
    if (const int slot = slotOf(watched, &part); slot > 0) {
        if (part == PointerPart)
            pointerHandleEvent(slot, event);
        else
            sizeHandleEvent(slot, event);
        // Mouse events on a handle stop here; other kinds, such as painting, have to go on or the
        // handle would not be drawn.
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
               || event->type() == QEvent::MouseButtonRelease;
    }
    int panel = -1;
    for (int i = 0; i < pictureBoxes.size() && panel < 0; ++i)
        if (watched == pictureBoxes[i])
            panel = i;
    if (panel < 0)
        return EditorWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return panelDragEvent(panel, event);
    default:
        return routePaintingMouse(
            *event, [&](QMouseEvent* e) { panelPress(panel, e); }, [&](QMouseEvent* e) { panelMove(panel, e); },
            [&](QMouseEvent* e) { panelRelease(panel, e); });
    }
}

}  // namespace quilla

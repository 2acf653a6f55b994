#include "kinds/leaflet/leaflet_editor.h"

#include "common/numbers.h"
#include "editor/edit_target.h"
#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/rich_text_toolbar.h"
#include "editor/webcam_command.h"
#include "editor/undo_steps.h"
#include "page_items/undo_store.h"
#include "printing/page_print.h"
#include "shell/system_services.h"
#include "page_items/drag_handles.h"
#include "page_items/item_frames.h"
#include "page_items/page_widgets.h"
#include "page_items/text_fitting.h"
#include "shell/picture_image.h"

#include <QApplication>
#include <algorithm>
#include <type_traits>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quilla {

namespace {

// The holder shows the window's colour round the pages.
const QColor kHolderColour(192, 192, 192);
// The slots' frames.
const QColor kSlotFrameColour(0, 0, 0);
// The letters of a new text box stand this high on the page, millimetres.
constexpr double kTextHeightMm = 7;
// A text box takes up to this many undo steps, a rich-text box this many,
// a picture box as many as its size allows.
constexpr int kTextUndoLevels = 100;
constexpr int kRichTextUndoLevels = 50;

// The index of the item of items that watched is (or is the viewport of,
// for the text items); -1 for none.
template <class Item>
int indexOfItem(const QVector<Item*>& items, const QObject* watched)
{
    for (int i = 0; i < items.size(); ++i) {
        if (watched == items[i])
            return i;
        if constexpr (std::is_base_of_v<QAbstractScrollArea, Item>)
            if (watched == items[i]->viewport())
                return i;
    }
    return -1;
}

}  // namespace

LeafletEditor::LeafletEditor(EditorContext& ctx)
    : EditorWindow(ctx, EditorType::Leaflet, parts(),
                   {UndoKind::Picture, UndoKind::BorderTile, UndoKind::Text, UndoKind::RichText, UndoKind::Handle})
{
    paper->setObjectName(QStringLiteral("PaperHolder"));
    paper->installEventFilter(this);
    // The holder is not a page: it casts no shadow.
    paperShadow->hide();
    for (int i = 0; i < kLeafletSlotCount; ++i) {
        auto* slot = new PictureBox(paper);
        slot->setObjectName(QStringLiteral("Paper%1").arg(i));
        slot->installEventFilter(this);
        slot->hide();
        pageSlots.push_back(slot);
        auto* frame = new BorderFrame(paper, kSlotFrameColour);
        frame->setObjectName(QStringLiteral("pageBorder%1").arg(i));
        frame->hide();
        slotFrames.push_back(frame);
    }
    previousButton = makePageButton("prevBut", "page_back", &LeafletEditor::turnPageBack);
    nextButton = makePageButton("nextBut", "page_next", &LeafletEditor::turnPageForward);
    flapOpenButton = makePageButton("flapOpenBut", "flap_open", &LeafletEditor::openFlap);
    flapCloseButton = makePageButton("flapCloseBut", "flap_close", &LeafletEditor::closeFlap);
    pageTurnTimer_ = new QTimer(this);
    pageTurnTimer_->setObjectName(QStringLiteral("pageTurnTimer"));
    pageTurnTimer_->setInterval(kMotionInterval);
    connect(pageTurnTimer_, &QTimer::timeout, this, &LeafletEditor::pageTurnTimerTick);
    flapTimer_ = new QTimer(this);
    flapTimer_->setObjectName(QStringLiteral("flapTimer"));
    flapTimer_->setInterval(kMotionInterval);
    connect(flapTimer_, &QTimer::timeout, this, &LeafletEditor::flapTimerTick);
    connect(this, &EditorWindow::handlePressed, this, &LeafletEditor::handlePress);
    connect(this, &EditorWindow::handleMoved, this, &LeafletEditor::handleMove);
    connect(this, &EditorWindow::handleReleased, this, &LeafletEditor::handleRelease);
}

PictureImage* LeafletEditor::makePageButton(const char* name, const char* art, void (LeafletEditor::*command)())
{
    auto* button = new PictureImage(paper);
    button->setObjectName(QString::fromLatin1(name));
    button->setPicture(ctx_.art.picture(QString::fromLatin1(art), QSize(kPageButtonWidth, kPageButtonHeight)));
    button->resize(kPageButtonWidth, kPageButtonHeight);
    button->setCursor(Qt::PointingHandCursor);
    button->hide();
    connect(button, &PictureImage::pressed, this, [this, button] {
        ctx_.pressed.pressButton(*button);
        closePictureMenu();
    });
    connect(button, &PictureImage::released, this, [this, button, command] {
        ctx_.pressed.releaseButton(*button);
        (this->*command)();
    });
    return button;
}

bool LeafletEditor::setUpLeaflet()
{
    style_ = leafletStyleFromCode(state.leafletStyle);
    if (!style_)
        return false;
    const LeafletStyleLayout& fold = leafletStyleLayout(*style_);
    // Only the large leaflet has rich texts, formatted on the rich-text row
    // under the title bar (placed first: the page stands below it); the
    // other folds' plain texts take their font from the font button.
    if (fold.richTextBoxCount() < 1) {
        if (fontButton)
            fontButton->show();
    } else {
        setUpRichTextToolbar(ctx_, *this, ColourSwatches::leaflet());
    }
    buildLeafletPages(fold);
    makePageStore();
    placeLeafletBoxes(fold);
    placeLeafletHandles(fold);
    hideLeafletObjects();
    showLeafletPage(kLeafletFrontView);
    return true;
}

void LeafletEditor::buildLeafletPages(const LeafletStyleLayout& fold)
{
    fit_ = fitLeafletHolder(*style_, QSize(ctx_.program.screenWidthPx, ctx_.program.screenHeightPx), kHolderTop);
    // The rich-text row, when it shows, lies over nothing of the page.
    if (fold.richTextBoxCount() > 0 && richTextToolbar) {
        const double belowRow = richTextToolbar->y() + richTextToolbar->height();
        if (fit_.holder.top() < belowRow)
            fit_.holder.moveTop(belowRow);
    }
    ctx_.page.pageScale = fit_.pageScale;
    ctx_.page.layoutWidthMm = static_cast<qint16>(nearestInt(fold.pageAreaMm.width()));
    ctx_.page.layoutHeightMm = static_cast<qint16>(nearestInt(fold.pageAreaMm.height()));
    // The holder's left may fall on a half pixel (a centred holder of an odd
    // width); the widget stands at the nearest whole pixel, halves to even,
    // and paperRect() keeps the fraction.
    setPaperRect(fit_.holder);
    holderBackground_ = QImage(paper->size(), QImage::Format_RGB32);
    holderBackground_.fill(kHolderColour);
    paper->setBorderPicture(holderBackground_);

    for (int i = 0; i < kLeafletSlotCount; ++i) {
        // A slot the fold does not use keeps its place and stays hidden.
        if (i >= fit_.pageSlots.size()) {
            pageSlots[i]->hide();
            slotFrames[i]->hide();
            continue;
        }
        pageSlots[i]->setGeometry(fit_.pageSlots[i]);
        pageSlots[i]->clearPicture();
        slotFrames[i]->setGeometry(fit_.slotFrames[i]);
    }

    // The buttons stand on the bottom edge of the frames: back at the left of
    // the first, next at the right of the second; the flap's open button at
    // the left of the second and its close button at the right of the third.
    const QRect first = fit_.slotFrames.value(0), second = fit_.slotFrames.value(1);
    previousButton->move(0, first.height() - previousButton->height());
    nextButton->move(second.left() + second.width() - nextButton->width(), second.height() - nextButton->height());
    if (fit_.slotFrames.size() > 2) {
        const QRect third = fit_.slotFrames[2];
        flapOpenButton->move(second.left(), second.height() - previousButton->height());
        flapCloseButton->move(third.left() + third.width() - flapCloseButton->width(),
                              third.height() - flapCloseButton->height());
    }

    if (*style_ == LeafletStyle::Card) {
        // The card's cover has a border of tiles the child paints, in page millimetres.
        borderEditor->show();
        borderEditor->place();
        const float scale = fit_.pageScale;
        ctx_.page.borderMode = 1;
        ctx_.page.borderTileWidth = static_cast<qint16>(wholePart(scale * 15.0f));
        ctx_.page.borderTileHeight = static_cast<qint16>(wholePart(scale * 15.0f));
        ctx_.page.borderEdgeWidth = static_cast<qint16>(wholePart(scale * 7.5f));
        ctx_.page.borderEdgeHeight = static_cast<qint16>(wholePart(scale * 6.5f));
    }
}

void LeafletEditor::placeLeafletBoxes(const LeafletStyleLayout& fold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kTextHeightMm * fit_.pageScale * 72.0 / 96.0);
    for (const LeafletBox& box : fold.boxes) {
        const QRect place = leafletBoxRect(box, fit_);
        QWidget* item = nullptr;
        switch (box.kind) {
        case ObjectKind::PictureBox: {
            PictureBox* picture = pictureBoxAt(box.index);
            if (!picture)
                continue;
            picture->installEventFilter(this);
            picture->setGeometry(place);
            picture->clearPicture();
            item = picture;
            break;
        }
        case ObjectKind::TextBox: {
            TextItem* text = textBoxAt(box.index);
            if (!text)
                continue;
            // A box is wired once, when it is first placed.
            if (!text->property("leafletWired").toBool()) {
                text->setProperty("leafletWired", true);
                text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                text->installEventFilter(this);
                text->viewport()->installEventFilter(this);
                connect(text, &QTextEdit::textChanged, this, [this, text, index = box.index] {
                    adjustTextBoxFontSize(*text);
                    markPageOf(ObjectKind::TextBox, index);
                });
            }
            text->setGeometry(place);
            text->setFont(font);
            text->setTextColour(Qt::black);
            text->setPlainText(QString::fromUtf16(kTextPlaceholder));
            text->setTextAlignment(alignmentCode(box.alignment));
            item = text;
            break;
        }
        case ObjectKind::RichTextBox: {
            RichTextItem* rich = richTextBoxAt(box.index);
            if (!rich)
                continue;
            if (!rich->property("leafletWired").toBool()) {
                rich->setProperty("leafletWired", true);
                rich->installEventFilter(this);
                rich->viewport()->installEventFilter(this);
                connect(rich, &QTextEdit::textChanged, this, [this, rich, index = box.index] {
                    fitRichTextToBox(ctx_, *this, *rich);
                    markPageOf(ObjectKind::RichTextBox, index);
                });
            }
            rich->setGeometry(place);
            // The placeholder takes the box's font: plain text takes the
            // document's. The box's own font is the same, so what is typed
            // once the placeholder has gone is in the box's font too.
            rich->setFont(font);
            rich->document()->setDefaultFont(font);
            rich->setPlainText(QString::fromUtf16(kTextPlaceholder));
            item = rich;
            break;
        }
        default:
            continue;
        }
        // Each box comes to the front as it is placed.
        item->raise();
        if (box.kind == ObjectKind::PictureBox)
            framePictureBox(*this, box.index);
        else if (box.kind == ObjectKind::TextBox)
            frameTextBox(*this, box.index);
        else
            frameRichTextBox(*this, box.index);
    }
}

void LeafletEditor::placeLeafletHandles(const LeafletStyleLayout& fold)
{
    for (const LeafletHandle& h : fold.handles) {
        DragHandle* handle = handleAt(h.index);
        if (!handle)
            continue;
        handle->setGeometry(leafletHandleRect(fold, h, fit_));
        handle->raise();
        // The shared drag routines read the handle's limits and its boxes from its record.
        if (h.index < kMaxHandles) {
            HandleRecord& record = ctx_.page.handles[static_cast<std::size_t>(h.index)];
            record.minYmm = static_cast<qint16>(h.minYmm);
            record.maxYmm = static_cast<qint16>(h.maxYmm);
            record.boxesAbove = h.boxesAbove;
            record.boxesBelow = h.boxesBelow;
        }
    }
    if (const DragHandle* first = handleAt(0))
        ctx_.page.handleHalfSize = static_cast<qint16>(nearestInt(first->width() / 2.0));
    // Every handle has its line, as the shared handle routines and the
    // layout loader expect; a line shows only with its handle.
    placeHandleLines(ctx_, *this);
}

void LeafletEditor::hideHandleLines()
{
    for (int i = 0; i < handles.size(); ++i)
        if (HandleLine* line = handleLineAt(i))
            line->hide();
}

void LeafletEditor::hideLeafletObjects()
{
    // A focused box that hides hands the keyboard to the next box, which
    // would make that one current: the holder takes it instead.
    if (QWidget* focused = QApplication::focusWidget(); focused && paper->isAncestorOf(focused))
        paper->setFocus(Qt::OtherFocusReason);
    for (QWidget* item : pictureBoxes)
        item->hide();
    for (QWidget* item : textBoxes)
        item->hide();
    for (QWidget* item : richTextBoxes)
        item->hide();
    for (QWidget* item : handles)
        item->hide();
    updateObjectBorders();
    if (editTargetFrame)
        editTargetFrame->hide();
}

void LeafletEditor::updateObjectBorders()
{
    // Each frame follows its box; a box shown or hidden is never a half-truth.
    for (int i = 0; i < pictureFrames.size(); ++i)
        pictureFrames[i]->setVisible(i < pictureBoxes.size() && !pictureBoxes[i]->isHidden());
    for (int i = 0; i < richTextFrames.size(); ++i)
        richTextFrames[i]->setVisible(i < richTextBoxes.size() && !richTextBoxes[i]->isHidden());
    for (int i = 0; i < textFrames.size(); ++i)
        textFrames[i]->setVisible(i < textBoxes.size() && !textBoxes[i]->isHidden());
}

void LeafletEditor::showLeafletPage(int view)
{
    currentView_ = view;
    // The holder drops a finished motion's frame for its own grey.
    if (!holderBackground_.isNull())
        paper->setBorderPicture(holderBackground_);
    if (style_) {
        const LeafletStyleLayout& fold = leafletStyleLayout(*style_);
        if (const std::optional<LeafletView> shown = leafletView(view, fold.pageCount)) {
            for (int i = 0; i < kLeafletSlotCount; ++i)
                pageSlots[i]->setVisible(shown->slotsShown[static_cast<std::size_t>(i)] && i < fit_.pageSlots.size());
            for (int page : shown->pages) {
                if (*style_ == LeafletStyle::Card) {
                    // The cover's slot is cleared of its border; the tile's
                    // editor shows with the cover only.
                    pageSlots[1]->clearPicture();
                    if (page == 0)
                        borderEditor->show();
                    else
                        borderEditor->hide();
                }
                for (const LeafletItemRef& item : leafletItemsOfPage(*style_, page)) {
                    QWidget* widget = item.kind == ObjectKind::PictureBox    ? itemAt(pictureBoxes, item.index)
                                      : item.kind == ObjectKind::TextBox     ? itemAt(textBoxes, item.index)
                                      : item.kind == ObjectKind::RichTextBox ? itemAt(richTextBoxes, item.index)
                                                                             : static_cast<QWidget*>(itemAt(handles, item.index));
                    if (widget)
                        widget->show();
                }
            }
            // A view only ever shows buttons: a page button hides all four before it changes the view.
            if (shown->previousButton)
                previousButton->show();
            if (shown->nextButton)
                nextButton->show();
            if (shown->flapOpenButton)
                flapOpenButton->show();
            if (shown->flapCloseButton)
                flapCloseButton->show();
            for (PictureImage* button : {previousButton, nextButton, flapOpenButton, flapCloseButton})
                button->raise();
        }
    }
    if (style_ == LeafletStyle::Card && currentView_ == kLeafletFrontView)
        drawCoverBorder();
    else
        pageSlots[1]->unsetCursor();
    for (int i = 0; i < kLeafletSlotCount; ++i)
        slotFrames[i]->setVisible(!pageSlots[i]->isHidden());
    updateObjectBorders();
    reselectAfterPageChange();
}

void LeafletEditor::drawCoverBorder()
{
    borderEditor->repeatTileOn(*pageSlots[1]);
}

void LeafletEditor::reselectAfterPageChange()
{
    if (!style_)
        return;
    const LeafletSelection current{ctx_.page.currentKind, ctx_.page.currentIndex};
    if (const std::optional<int> picture = pictureBoxToReselect(current, itemsShown())) {
        selectPictureBox(*picture);
    } else if (editTargetFrame && editTargetFrame->isVisible()) {
        // The frame of an item still in view stays; one over a hidden item goes.
        QWidget* framed = nullptr;
        if (current.kind == ObjectKind::PictureBox)
            framed = itemAt(pictureBoxes, current.index);
        else if (current.kind == ObjectKind::TextBox)
            framed = itemAt(textBoxes, current.index);
        else if (current.kind == ObjectKind::RichTextBox)
            framed = itemAt(richTextBoxes, current.index);
        if (!framed || framed->isHidden())
            editTargetFrame->hide();
    }
}

LeafletItemsShown LeafletEditor::itemsShown() const
{
    LeafletItemsShown shown;
    auto visibility = [](const auto& items) {
        QVector<bool> visible;
        for (const QWidget* item : items)
            visible.push_back(!item->isHidden());
        return visible;
    };
    shown.pictureBoxes = visibility(pictureBoxes);
    shown.textBoxes = visibility(textBoxes);
    shown.richTextBoxes = visibility(richTextBoxes);
    shown.handles = visibility(handles);
    return shown;
}

void LeafletEditor::selectPictureBox(int index)
{
    if (itemAt(pictureBoxes, index)) {
        selectEditTarget(ctx_, *this, ObjectKind::PictureBox, index);
    } else {
        ctx_.page.currentKind = ObjectKind::PictureBox;
        ctx_.page.currentIndex = static_cast<qint16>(index);
    }
}

void LeafletEditor::pickLeafletPictureBox()
{
    const LeafletSelection current{ctx_.page.currentKind, ctx_.page.currentIndex};
    if (const std::optional<int> picture = pictureBoxToPick(current, itemsShown()))
        selectPictureBox(*picture);
}

void LeafletEditor::turnPageForward() { startMotion(LeafletMotion::TurnForward, pageTurnTimer_); }
void LeafletEditor::turnPageBack() { startMotion(LeafletMotion::TurnBack, pageTurnTimer_); }

void LeafletEditor::openFlap()
{
    if (style_ && leafletStyleLayout(*style_).pageCount >= 6)
        startMotion(LeafletMotion::OpenFlap, flapTimer_);
}

void LeafletEditor::closeFlap()
{
    if (style_ && leafletStyleLayout(*style_).pageCount >= 6)
        startMotion(LeafletMotion::CloseFlap, flapTimer_);
}

void LeafletEditor::pageTurnTimerTick() { motionTick(pageTurnTimer_); }
void LeafletEditor::flapTimerTick() { motionTick(flapTimer_); }

const QImage& LeafletEditor::holderPicture() const { return paper->borderPicture(); }

void LeafletEditor::startMotion(LeafletMotion motion, QTimer* timer)
{
    if (!style_ || motion_)
        return;
    std::optional<LeafletTurn> turn = LeafletTurn::start(motion, currentView_, ctx_.editor.pageTurnStep);
    if (!turn)
        return;
    const BusyPointer busy(ctx_.sys);
    closePictureMenu();
    // Nothing done on one view is undone on another.
    ctx_.undo.resetUndo(UndoStore::kDefaultLevels);
    updateUndoButtons(ctx_, *this);
    for (PictureImage* button : {previousButton, nextButton, flapOpenButton, flapCloseButton})
        button->hide();
    for (PictureBox* slot : pageSlots)
        slot->hide();
    for (BorderFrame* frame : slotFrames)
        frame->hide();
    hideLeafletObjects();
    refreshChangedPages();
    // The pages that lie still, drawn once on the holder's grey: each frame
    // starts from them.
    motionBackground_ = holderBackground_.copy();
    {
        QPainter painter(&motionBackground_);
        for (const LeafletTurn::StillPage& still : turn->stillPages()) {
            const QRect slot = fit_.pageSlots.value(still.slot);
            painter.drawImage(slot, pagePictures_.value(still.page), QRect(QPoint(), slot.size()));
        }
    }
    motion_ = turn;
    motionTimer_ = timer;
    drawMotionFrame(motion_->firstFrame());
    timer->start();
}

void LeafletEditor::motionTick(QTimer* timer)
{
    // Each motion moves on its own timer's ticks only.
    if (timer != motionTimer_)
        return;
    if (!motion_) {
        timer->stop();
        return;
    }
    const LeafletTurn::Tick tick = motion_->tick();
    drawMotionFrame(tick.frame);
    if (tick.endView) {
        timer->stop();
        motion_.reset();
        motionTimer_ = nullptr;
        showLeafletPage(*tick.endView);
    }
}

void LeafletEditor::drawMotionFrame(const LeafletTurnFrame& frame)
{
    lastFrame_ = frame;
    const int hingeSlot = motion_ && motion_->atFold() ? 2 : 1;
    const QPoint hinge = fit_.pageSlots.value(hingeSlot).topLeft();
    const QImage page = pagePictures_.value(frame.page);
    const float angle = static_cast<float>(frame.angle / 180.0 * 3.141592654);
    QImage picture;
    drawLeafletTurnFrame(picture, motionBackground_, page, leafletTurnCorners(page.size(), hinge, angle, frame.rightOfHinge));
    paper->setBorderPicture(picture);
}

void LeafletEditor::pictureBoxPress(int i, QMouseEvent* event)
{
    PictureBox* picture = pictureBoxes[i];
    ctx_.program.ignoreMouseUntilDown = false;
    hideRichTextToolbar(*this);
    if (ctx_.page.currentKind == ObjectKind::PictureBox && ctx_.page.currentIndex == i) {
        pressOnlySelected_ = false;
        const PressOutcome outcome = paintPress(picture, i, event);
        markPageOf(ObjectKind::PictureBox, i);
        if (outcome.openPictureMenu)
            showPictureMenu(picture, QPoint(nearestInt(event->position().x()), nearestInt(event->position().y())));
        else
            closePictureMenu();
        return;
    }
    // The first press on another picture box only selects it and keeps its
    // picture as it was; painting starts with the next press.
    closePictureMenu();
    selectEditTarget(ctx_, *this, ObjectKind::PictureBox, i);
    sizeUndoForPictureBox(ctx_, *picture);
    recordUndoStep(ctx_, *this, UndoKind::Picture, picture);
    picture->setCursor(toolCursors.value(ctx_.program.currentTool));
    pressOnlySelected_ = true;
}

void LeafletEditor::pictureBoxMove(int i, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown || pressOnlySelected_ || event->buttons() == Qt::NoButton)
        return;
    paintMove(pictureBoxes[i], i, event);
}

void LeafletEditor::pictureBoxRelease(int i, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown || pressOnlySelected_)
        return;
    PictureBox* picture = pictureBoxes[i];
    paintRelease(picture, i, event);
    markPageOf(ObjectKind::PictureBox, i);
    if (!pictureMenuShowing())
        recordUndoStep(ctx_, *this, UndoKind::Picture, picture);
}

void LeafletEditor::recordTextStep(int i)
{
    const ObjectKind kind = ctx_.page.currentKind;
    const qint16 current = ctx_.page.currentIndex;
    ctx_.page.currentKind = ObjectKind::TextBox;
    ctx_.page.currentIndex = static_cast<qint16>(i);
    recordUndoStep(ctx_, *this, UndoKind::Text, textBoxes[i]);
    ctx_.page.currentKind = kind;
    ctx_.page.currentIndex = current;
}

void LeafletEditor::handlePress(int index, int y)
{
    // Every press marks the handle's page, a press on the current handle too.
    markPageOf(ObjectKind::Handle, index);
    pressHandle(index, y);
}

void LeafletEditor::handleMove(int index, int y, bool buttonDown)
{
    if (!buttonDown)
        return;
    moveHandle(ctx_, *this, index, y - ctx_.program.dragStartY);
    markPageOf(ObjectKind::Handle, index);
}

void LeafletEditor::handleRelease(int index, int y)
{
    Q_UNUSED(y);
    endHandleDrag(ctx_, *this, index);
    recordUndoStep(ctx_, *this, UndoKind::Handle, handles[index]);
    markPageOf(ObjectKind::Handle, index);
}

void LeafletEditor::makePageStore()
{
    const LeafletStyleLayout& fold = leafletStyleLayout(*style_);
    // Every page starts out of date: its picture shows none of its boxes yet.
    pageMarks_.emplace(*style_);
    const QSize slot = fit_.pageSlots.value(0).size();
    pagePictures_.clear();
    for (int page = 0; page < fold.pageCount; ++page) {
        QImage picture(slot, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // A fresh picture carries its page's caption until its page is first
        // drawn, in white: the card keeps its pictures' outer band, where a
        // caption must never show.
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPointSize(8);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(0, painter.fontMetrics().ascent()), QStringLiteral("Leaflet Page %1").arg(page));
        painter.end();
        pagePictures_.push_back(picture);
    }
}

void LeafletEditor::markPageOf(ObjectKind kind, int index)
{
    if (pageMarks_)
        pageMarks_->markItem(kind, index);
}

void LeafletEditor::markAllPages()
{
    if (pageMarks_)
        pageMarks_->markAll();
}

void LeafletEditor::recordPictureStep(PictureBox& box)
{
    EditorWindow::recordPictureStep(box);
    if (const int i = static_cast<int>(pictureBoxes.indexOf(&box)); i >= 0)
        markPageOf(ObjectKind::PictureBox, i);
}

void LeafletEditor::refreshChangedPages()
{
    if (pageMarks_)
        pageMarks_->refresh([this](int page) { drawPage(page); });
}

LeafletPrintSource LeafletEditor::printSource()
{
    LeafletPrintSource source;
    if (!style_)
        return source;
    source.style = *style_;
    source.pageScale = fit_.pageScale;
    refreshChangedPages();
    if (*style_ != LeafletStyle::LargeLeaflet) {
        // Each page as its picture shows it, its texts kept apart for the printer.
        for (int page = 0; page < pagePictures_.size(); ++page) {
            PictureWithTexts printed;
            printed.picture = pagePictures_[page].copy();
            QPainter texts(&printed.texts);
            drawLeafletPage(printed.picture, *style_, page, pageParts(page), fit_.pageScale, &texts);
            texts.end();
            source.pages << printed;
        }
    }
    if (*style_ == LeafletStyle::LargeLeaflet) {
        for (int page = 0; page < 6; ++page) {
            LeafletPrintSource::Panel panel;
            if (PictureBox* picture = itemAt(pictureBoxes, page)) {
                panel.picture = picture->visiblePart().copy();
                panel.pictureRect = picture->geometry();
            }
            panel.upperText = itemAt(richTextBoxes, page);
            panel.lowerText = itemAt(richTextBoxes, page + 6);
            source.panels << panel;
        }
    }
    if (*style_ == LeafletStyle::Card && borderTile) {
        source.borderTile = borderTile->visiblePart().copy();
        source.border = printedBorder(ctx_.page);
    }
    return source;
}

void LeafletEditor::drawPage(int page)
{
    if (!style_ || page < 0 || page >= pagePictures_.size())
        return;
    drawLeafletPage(pagePictures_[page], *style_, page, pageParts(page), fit_.pageScale);
}

LeafletPageParts LeafletEditor::pageParts(int page)
{
    LeafletPageParts parts;
    if (const PictureBox* picture = itemAt(pictureBoxes, page)) {
        parts.picture = picture->image();
        parts.pictureRect = picture->geometry();
    }
    // The upper text box of the page and, on the booklet and the large
    // leaflet, the lower one of the same page.
    auto text = [](const QTextEdit* box) {
        return box ? LeafletPageText{box, box->geometry()} : LeafletPageText{};
    };
    switch (*style_) {
    case LeafletStyle::SmallLeaflet:
    case LeafletStyle::Card:
        parts.upperText = text(itemAt(textBoxes, page));
        break;
    case LeafletStyle::Booklet:
        parts.upperText = text(itemAt(textBoxes, page));
        parts.lowerText = text(itemAt(textBoxes, page + 4));
        break;
    case LeafletStyle::LargeLeaflet:
        parts.upperText = text(itemAt(richTextBoxes, page));
        parts.lowerText = text(itemAt(richTextBoxes, page + 6));
        break;
    }
    if (*style_ == LeafletStyle::Card) {
        // The cover is taken with its border as its slot shows it on the front view.
        parts.coverOnScreen = currentView_ == kLeafletFrontView;
        if (parts.coverOnScreen && page == 0 && pageSlots.size() > 1)
            parts.coverSlot = pageSlots[1]->visiblePart().copy();
        parts.borderEdge = QSize(ctx_.page.borderEdgeWidth, ctx_.page.borderEdgeHeight);
        parts.borderTile = QSize(ctx_.page.borderTileWidth, ctx_.page.borderTileHeight);
    }
    return parts;
}

void LeafletEditor::richTextPress(int i)
{
    RichTextItem* box = richTextBoxes[i];
    clearPlaceholder(*box);
    showRichTextToolbar(*this);
    closePictureMenu();
    if (ctx_.page.currentKind != ObjectKind::RichTextBox || ctx_.page.currentIndex != i) {
        selectEditTarget(ctx_, *this, ObjectKind::RichTextBox, i);
        ctx_.undo.resetUndo(kRichTextUndoLevels);
        recordUndoStep(ctx_, *this, UndoKind::RichText, box);
    }
}

void LeafletEditor::richTextKeyReleased(int i)
{
    RichTextItem* box = richTextBoxes[i];
    if (richTextToolbar && richTextToolbar->isVisible())
        syncRichTextToolbar(ctx_, *this);
    recordUndoStep(ctx_, *this, UndoKind::RichText, box);
    scrollRichTextToTop(*box);
    ctx_.program.countChange();
}

void LeafletEditor::mousePressEvent(QMouseEvent* event)
{
    // A press on the window round the page also puts the rich-text row away.
    EditorWindow::mousePressEvent(event);
    hideRichTextToolbar(*this);
}

void LeafletEditor::borderTilePress(QMouseEvent* event)
{
    EditorWindow::borderTilePress(event);
    hideRichTextToolbar(*this);
}

PictureBox* LeafletEditor::particleSurface(int owner)
{
    // The particles of the card's tile fall in the tile while it is the
    // current object and its editor shows.
    if (borderTile && borderTile->isVisible() && ctx_.page.currentKind == ObjectKind::BorderTile)
        return borderTile;
    return EditorWindow::particleSurface(owner);
}

void LeafletEditor::webcamCommand()
{
    if (ctx_.page.currentKind == ObjectKind::BorderTile && borderTile) {
        takePhotoInto(ctx_, *this, *borderTile);
        return;
    }
    pickLeafletPictureBox();
    if (PictureBox* target = itemAt(pictureBoxes, ctx_.page.currentIndex))
        // With nothing to undo yet, the picture as it was comes first, so Undo takes the photo away.
        takePhotoInto(ctx_, *this, *target, true);
}

EditorWindow::ToolbarTidyUp LeafletEditor::toolbarTidyUp(ToolbarButton button) const
{
    switch (button) {
    case ToolbarButton::New:
    case ToolbarButton::ShowFeltPens:
        return {{}, {TidyStep::Menu}, false};
    case ToolbarButton::Open:
    case ToolbarButton::Save:
        return {{TidyStep::Menu, TidyStep::Keyboard}, {}, false};
    case ToolbarButton::Print:
    case ToolbarButton::Undo:
    case ToolbarButton::Redo:
    case ToolbarButton::Font:
    case ToolbarButton::Webcam:
        return {{TidyStep::Menu}, {}, false};
    default:
        return {};
    }
}

bool LeafletEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == paper) {
        if (event->type() == QEvent::MouseButtonPress)
            closePictureMenu();
        return EditorWindow::eventFilter(watched, event);
    }
    if (std::any_of(pageSlots.cbegin(), pageSlots.cend(), [watched](const PictureBox* slot) { return slot == watched; })) {
        // A left press on a slot of the card's front view stamps the cover's border again.
        if (event->type() == QEvent::MouseButtonPress && style_ == LeafletStyle::Card
            && currentView_ == kLeafletFrontView && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            drawCoverBorder();
        return false;
    }
    if (const int i = indexOfItem(richTextBoxes, watched); i >= 0) {
        RichTextItem* rich = richTextBoxes[i];
        if (event->type() == QEvent::MouseButtonPress && watched == rich->viewport())
            richTextPress(i);
        else if (event->type() == QEvent::MouseButtonRelease && watched == rich->viewport() && richTextToolbar
                 && richTextToolbar->isVisible())
            syncRichTextToolbar(ctx_, *this);
        else if (event->type() == QEvent::KeyRelease && watched == rich)
            richTextKeyReleased(i);
        return false;
    }
    if (const int i = indexOfItem(textBoxes, watched); i >= 0) {
        TextItem* text = textBoxes[i];
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Only the placeholder itself is cleared: "abc" and what was typed stay.
            closePictureMenu();
            clearPlaceholder(*text);
            break;
        case QEvent::FocusIn:
            if (watched == text
                && (ctx_.page.currentKind != ObjectKind::TextBox || ctx_.page.currentIndex != i)) {
                selectEditTarget(ctx_, *this, ObjectKind::TextBox, i);
                ctx_.undo.resetUndo(kTextUndoLevels);
                recordTextStep(i);
            }
            break;
        case QEvent::KeyRelease:
            if (watched == text) {
                recordTextStep(i);
                ctx_.program.countChange();
            }
            break;
        default:
            break;
        }
        return false;
    }
    const int box = indexOfItem(pictureBoxes, watched);
    if (box < 0)
        return EditorWindow::eventFilter(watched, event);
    return routePaintingMouse(
        *event, [&](QMouseEvent* e) { pictureBoxPress(box, e); }, [&](QMouseEvent* e) { pictureBoxMove(box, e); },
        [&](QMouseEvent* e) { pictureBoxRelease(box, e); });
}

}  // namespace quilla

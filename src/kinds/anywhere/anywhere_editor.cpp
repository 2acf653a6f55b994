#include "kinds/anywhere/anywhere_editor.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/left_panel.h"
#include "editor/undo_steps.h"
#include "kinds/anywhere/floating_text_menu.h"
#include "kinds/paper_fitting.h"
#include "painting/felt_pens.h"
#include "painting/paint_tools.h"
#include "painting/paint_tools_palette.h"
#include "shell/picture_image.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

namespace quilla {

namespace {

constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr
           || key == Qt::Key_Meta;
}

// Text a key writes into a box: letters, digits, signs and spaces, not the
// control characters of Enter, Tab, Escape or Backspace.
bool writesText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

// The page's painting, its one picture box: its steps are its own kind.
class PaintingChange : public UndoChange {
public:
    void putBack(EditorContext&, EditorWindow& window, const UndoStep& s, bool) const override
    {
        putPictureBack(itemAt(window.pictureBoxes, 0), s.picture);
    }
};

// No webcam and no text size buttons (its texts have their own menu); the
// picture menu works on the painting.
EditorParts anywhereParts()
{
    EditorParts parts;
    parts.webcamButton = false;
    parts.textSizeButtons = false;
    parts.pictureTarget = EditorParts::PictureTarget::Painting;
    return parts;
}

const UndoChange& paintingChange()
{
    static const PaintingChange change;
    return change;
}

}  // namespace

// Its painting's own steps only.
AnywhereEditor::AnywhereEditor(EditorContext& ctx)
    : EditorWindow(ctx, EditorType::Anywhere, anywhereParts(), {{UndoKind::AnywherePage, paintingChange()}})
{
    // This page sets its text's font from its own menu.
    fontButton->hide();
    typingButton = addToolbarButton(QStringLiteral("abcBut"), QStringLiteral("button_abc"), webcamButton->x(),
                                    QStringLiteral("Write words"), ToolbarButton::Own, [this] { startTypingMode(); });
    // Every command of the title bar turns the box being edited into its
    // label first, so what is saved, printed or undone is the page as shown.
    for (PictureImage* button : {newButton, openButton, saveButton, printButton, undoButton, redoButton, exitButton,
                                 minimiseButton})
        button->installEventFilter(this);

    paintingBox = pictureBoxAt(0);
    paintingBox->setMouseTracking(true);
    paintingBox->installEventFilter(this);
    paintingBox->show();
    paintingBoxOutline = frameAt(pictureFrames, 0);
    paintingBoxOutline->show();

    loadTextBoxPair();  // the pattern, element 0

    selectionOutline = new DottedOutline(paintingBox);
    resizeHandle = new TextResizeHandle(paintingBox);
    connect(resizeHandle, &TextResizeHandle::mousePressed, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) { resizeHandlePressed(x, y); });
    connect(resizeHandle, &TextResizeHandle::mouseMoved, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, float x, float y) { resizeHandleMoved(buttons, x, y); });
    connect(resizeHandle, &TextResizeHandle::mouseReleased, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, float, float) { resizeHandleReleased(); });
    fontMenuButton = new PictureImage(paintingBox);
    fontMenuButton->setObjectName(QStringLiteral("floatFontBut"));
    fontMenuButton->setStretch(true);
    fontMenuButton->setPicture(ctx.art.picture(QStringLiteral("button_float_font"), QSize(kFrameButtonSize, kFrameButtonSize)));
    fontMenuButton->resize(kFrameButtonSize, kFrameButtonSize);
    fontMenuButton->setCursor(Qt::PointingHandCursor);
    fontMenuButton->hide();
    connect(fontMenuButton, &PictureImage::pressed, this, [this] { ctx_.pressed.pressButton(*fontMenuButton); });
    connect(fontMenuButton, &PictureImage::released, this, [this] {
        ctx_.pressed.releaseButton(*fontMenuButton);
        placeFloatingMenu();
    });

    floatingMenu = new FloatingTextMenu(ctx.pressed, paper);
    connect(floatingMenu, &FloatingTextMenu::fontChosen, this, &AnywhereEditor::fontChosen);
    connect(floatingMenu, &FloatingTextMenu::colourChosen, this, &AnywhereEditor::colourChosen);

}

void AnywhereEditor::loadTextBoxPair()
{
    const int i = static_cast<int>(textEditors.size());
    auto* edit = new FreeTextEdit(paintingBox);
    auto* label = new FreeTextLabel(paintingBox);
    if (i == 0) {
        FreeTextLook look;
        look.fontSize = kNewTextSize;
        edit->setLook(look);
        edit->resize(fittedTextBoxWidth(look, QString()), kNewTextBoxHeight);
    } else {
        edit->setLook(textEditors[0]->look());
        edit->resize(textEditors[0]->size());
    }
    edit->installEventFilter(this);
    label->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
        if (const int at = static_cast<int>(textEditors.indexOf(edit)); at >= 0)
            textChanged(at);
    });
    textEditors.push_back(edit);
    textLabels.push_back(label);
}

void AnywhereEditor::layOutPage(bool portrait)
{
    fitPaperToWindow(ctx_, *this, portrait ? 210 : 297, portrait ? 297 : 210);
    const double scale = ctx_.page.pageScale;
    const int margin = nearestInt(10 * scale);
    paintingBox->setGeometry(margin, margin, nearestInt((portrait ? 190 : 277) * scale),
                             nearestInt((portrait ? 277 : 190) * scale));
    paintingBoxOutline->setGeometry(paintingBox->geometry().adjusted(-1, -1, 1, 1));
}

bool AnywhereEditor::typingMode() const { return ctx_.program.currentTool == toolTyping; }

void AnywhereEditor::startTypingMode()
{
    paintingBox->setCursor(Qt::IBeamCursor);
    ctx_.program.currentTool = toolTyping;
    leftPanel->feltPens->closeCurrentLid();
}

void AnywhereEditor::backToPainting()
{
    leftPanel->paintTools->showToolHighlightAt(0);
    const ToolSelection selection = selectPaintTool(ctx_.program, toolBrush);
    ctx_.paintEngine.apply(selection);
    applyToolSelection(selection);
}

bool AnywhereEditor::textBoxOnPage(int i) const
{
    const FreeTextLabel* label = itemAt(textLabels, i);
    return i > 0 && label && !label->isHidden();
}

int AnywhereEditor::addTextBoxAt(int x, int y, bool noFocus)
{
    closePictureMenu();
    hideUnusedNewTextBoxes();
    deselectItems();
    // The highest free pair is taken; a new one only when none is free.
    int chosen = -1;
    for (int i = 1; i <= numTextBoxes(); ++i)
        if (textEditors[i]->isHidden() && textLabels[i]->isHidden())
            chosen = i;
    if (chosen < 0) {
        if (numTextBoxes() >= kMaxTextBoxes) {
            ctx_.sys.beep();
            return -1;
        }
        loadTextBoxPair();
        chosen = numTextBoxes();
    }
    currentTextBox_ = chosen;
    FreeTextEdit* edit = textEditors[chosen];
    // Centred on the point, but never cut off by the painting's top or
    // bottom edge (a key pressed before the mouse has been over the page
    // starts a text at its top left corner).
    const int top = nearestInt(y - edit->height() / 2.0);
    edit->move(x, std::clamp(top, 0, std::max(0, paintingBox->height() - edit->height())));
    edit->setText(QStringLiteral("Abc"));
    fitWidthToText(chosen);
    // After the text: setting the text counts as the child's change.
    edit->untouched = true;
    edit->show();
    edit->raise();
    edit->setSelection(0, 3);
    if (!noFocus)
        edit->setFocus();
    showLabelsExcept(chosen);
    return chosen;
}

int AnywhereEditor::addStoredTextBox(int x, int y, const QString& text, const FreeTextLook& look)
{
    const int i = addTextBoxAt(x, y, true);
    if (i < 0)
        return -1;
    FreeTextEdit* edit = textEditors[i];
    edit->setLook(look);
    edit->setText(text);
    edit->move(x, y);
    edit->deselect();
    // As high as its text in its own font, as wide as the text.
    edit->resize(edit->width(), QFontMetrics(look.font()).height() + 4);
    fitWidthToText(i);
    keepTextBox(i);
    return i;
}

void AnywhereEditor::keepTextBox(int i)
{
    if (FreeTextEdit* edit = itemAt(textEditors, i); edit && i > 0)
        edit->untouched = false;
}

void AnywhereEditor::hideUnusedNewTextBoxes()
{
    for (int i = 0; i <= numTextBoxes(); ++i) {
        if (!textEditors[i]->untouched)
            continue;
        hideTextEditor(i);
        textLabels[i]->hide();
    }
    followEditedBox();
}

void AnywhereEditor::copyTextBoxToLabel(int i)
{
    if (i >= 0 && i <= numTextBoxes())
        textLabels[i]->copyFrom(*textEditors[i]);
}

void AnywhereEditor::showLabelsExcept(int i)
{
    for (int j = 0; j <= numTextBoxes(); ++j) {
        if (j == i)
            continue;
        copyTextBoxToLabel(j);
        if (!textEditors[j]->isHidden()) {
            textLabels[j]->show();
            hideTextEditor(j);
        }
    }
    followEditedBox();
}

void AnywhereEditor::hideTextEditor(int i)
{
    // The keyboard goes to the window, so the editor does not take it back
    // when it is shown again.
    if (focusWidget() == textEditors[i])
        setFocus();
    textEditors[i]->hide();
}

void AnywhereEditor::followEditedBox()
{
    bool editing = false;
    for (const FreeTextEdit* edit : textEditors)
        editing = editing || !edit->isHidden();
    ctx_.page.currentKind = editing ? ObjectKind::TextBox : ObjectKind::PictureBox;
    ctx_.page.currentIndex = 0;
}

void AnywhereEditor::deselectItems()
{
    selectionOutline->hide();
    resizeHandle->hide();
    fontMenuButton->hide();
    floatingMenu->hide();
    hideUnusedNewTextBoxes();
    showLabelsExcept(-1);
}

void AnywhereEditor::feltColourChanged()
{
    backToPainting();
    deselectItems();
}

void AnywhereEditor::paintToolsPressed()
{
    // The button that brings the felt pens back also lands here, after the
    // palette has gone: it leaves the menu and the mode as they are.
    if (leftPanel->paintTools->isHidden())
        return;
    closePictureMenu();
    if (!typingMode())
        return;
    backToPainting();
    deselectItems();
}

bool AnywhereEditor::keyStartsTyping(const QKeyEvent& event)
{
    if ((event.modifiers() & kShiftCtrlAlt) || isModifierKey(event.key()))
        return false;
    if (typingMode() || onScreenKeyboardShowing())
        return false;
    startTypingMode();
    const int i = addTextBoxAt(lastMousePoint.x(), lastMousePoint.y(), false);
    // The key's letter is the first the child writes: it takes the
    // placeholder's place instead of being lost.
    if (i > 0 && writesText(event.text()))
        textEditors[i]->insert(event.text());
    return true;
}

void AnywhereEditor::recordPictureStep(PictureBox& box)
{
    recordUndoStep(ctx_, *this, UndoKind::AnywherePage, &box);
}

void AnywhereEditor::bringPictureStepUpToDate(PictureBox& box)
{
    quilla::bringPictureStepUpToDate(ctx_, UndoKind::AnywherePage, -1, box);
}

void AnywhereEditor::mousePressEvent(QMouseEvent* event)
{
    closePictureMenu();
    EditorWindow::mousePressEvent(event);
}

void AnywhereEditor::paintingBoxPress(QMouseEvent* event)
{
    ctx_.program.ignoreMouseUntilDown = false;
    const int x = nearestInt(event->position().x()), y = nearestInt(event->position().y());
    if (typingMode()) {
        addTextBoxAt(x, y, false);
        return;
    }
    deselectItems();
    const PressOutcome outcome = paintPress(paintingBox, 0, event);
    if (outcome.openPictureMenu)
        showPictureMenu(paintingBox, QPoint(x, y));
    else
        closePictureMenu();
}

void AnywhereEditor::paintingBoxMove(QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown)
        return;
    lastMousePoint = QPoint(nearestInt(event->position().x()), nearestInt(event->position().y()));
    if (event->buttons() != Qt::NoButton && !typingMode())
        paintMove(paintingBox, 0, event);
}

void AnywhereEditor::paintingBoxRelease(QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown || typingMode())
        return;
    paintRelease(paintingBox, 0, event);
    // The painting after the stroke, unless the press opened the picture menu.
    if (!pictureMenuShowing())
        recordUndoStep(ctx_, *this, UndoKind::AnywherePage, paintingBox);
}

bool AnywhereEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == paintingBox) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            paintingBoxPress(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove:
            paintingBoxMove(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            paintingBoxRelease(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonDblClick:
            return true;  // the second press of a double click does nothing
        default:
            return false;
        }
    }
    if (auto* edit = qobject_cast<FreeTextEdit*>(watched)) {
        const int i = static_cast<int>(textEditors.indexOf(edit));
        return i >= 0 && textEditorEvent(i, event);
    }
    if (auto* label = qobject_cast<FreeTextLabel*>(watched)) {
        const int i = static_cast<int>(textLabels.indexOf(label));
        return i >= 0 && textLabelEvent(i, event);
    }
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        // A title bar command runs on this release, of any mouse button and
        // wherever the pointer is: the box being edited becomes its label first.
        auto* button = static_cast<QWidget*>(watched);
        if (button->parentWidget() == titleBar)
            deselectItems();
        return false;
    }
    return EditorWindow::eventFilter(watched, event);
}

void AnywhereEditor::fitWidthToText(int i)
{
    FreeTextEdit* edit = textEditors[i];
    edit->resize(fittedTextBoxWidth(edit->look(), edit->text()), edit->height());
}

void AnywhereEditor::textChanged(int i)
{
    fitWidthToText(i);
    textEditors[i]->untouched = false;
    if (!selectionOutline->isHidden())
        selectTextBox(i);
}

void AnywhereEditor::selectTextBox(int i)
{
    floatingMenu->hide();
    currentTextBox_ = i;
    const TextBoxFrame f = frameAroundTextBox(textEditors[i]->geometry());
    selectionOutline->setGeometry(f.frame);
    resizeHandle->move(f.handle);
    fontMenuButton->move(f.fontButton);
    selectionOutline->show();
    resizeHandle->show();
    fontMenuButton->show();
    selectionOutline->raise();
    resizeHandle->raise();
    fontMenuButton->raise();
}

// The box in front of every other box, and its frame's parts in front of it.
void AnywhereEditor::bringEditedBoxToFront(int i)
{
    textEditors[i]->raise();
    if (!selectionOutline->isHidden()) {
        selectionOutline->raise();
        resizeHandle->raise();
        fontMenuButton->raise();
    }
}

int AnywhereEditor::largestFittingFontSize(int i) const
{
    return quilla::largestFittingFontSize(textEditors[i]->look(), textEditors[i]->text(), selectionOutline->size());
}

bool AnywhereEditor::textEditorEvent(int i, QEvent* event)
{
    FreeTextEdit* edit = textEditors[i];
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // With Shift alone the press only extends the selection of the words.
        if ((mouse->modifiers() & kShiftCtrlAlt) == Qt::ShiftModifier)
            return false;
        grabPoint_ = mouse->position().toPoint();
        editAgain(i);
        return false;  // the editor places its caret and takes the focus
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() == Qt::NoButton || (mouse->modifiers() & kShiftCtrlAlt))
            return false;
        // The box moves with the pointer; the grab point stays, as the box
        // carries it along.
        edit->move(edit->pos() + mouse->position().toPoint() - grabPoint_);
        selectTextBox(i);
        return true;
    }
    case QEvent::KeyRelease:
        ctx_.program.countChange();
        return false;
    default:
        return false;
    }
}

bool AnywhereEditor::refocusOwnText()
{
    if (typingMode()) {
        FreeTextEdit* edit = itemAt(textEditors, currentTextBox());
        if (edit && !edit->isHidden())
            edit->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void AnywhereEditor::editAgain(int i)
{
    if (!typingMode())
        startTypingMode();
    fitWidthToText(i);
    selectTextBox(i);
    bringEditedBoxToFront(i);
    showLabelsExcept(i);
}

bool AnywhereEditor::textLabelEvent(int i, QEvent* event)
{
    FreeTextLabel* label = textLabels[i];
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        grabPoint_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        return true;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() != Qt::NoButton)
            label->move(label->pos() + mouse->position().toPoint() - grabPoint_);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The label becomes the box being edited again, where it was let go,
        // selected but without the keyboard's focus.
        FreeTextEdit* edit = textEditors[i];
        edit->move(label->pos());
        edit->show();
        label->hide();
        editAgain(i);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void AnywhereEditor::resizeHandlePressed(float x, float y)
{
    grabPoint_ = QPoint(nearestInt(x), nearestInt(y));
}

void AnywhereEditor::resizeHandleMoved(Qt::MouseButtons buttons, float x, float y)
{
    FreeTextEdit* edit = itemAt(textEditors, currentTextBox_);
    if (buttons == Qt::NoButton || !edit)
        return;
    const QRect frame = selectionOutline->geometry();
    const QPoint handle = draggedResizeHandle(resizeHandle->pos(), QPoint(nearestInt(x), nearestInt(y)) - grabPoint_,
                                              frame, paper->width(), paintingBox->height());
    resizeHandle->move(handle);
    fontMenuButton->move(handle.x(), fontMenuButton->y());
    // The box takes the frame as it was before this move: it follows one move behind.
    edit->resize(frame.width() - 2, frame.height() - 2);
    selectionOutline->resize(handle.x() - frame.x() + kFrameButtonInset, handle.y() - frame.y() + kFrameButtonInset);
    FreeTextLook look = edit->look();
    look.fontSize = largestFittingFontSize(currentTextBox_);
    edit->setLook(look);
    edit->untouched = false;
}

void AnywhereEditor::resizeHandleReleased()
{
    FreeTextEdit* edit = itemAt(textEditors, currentTextBox_);
    if (!edit)
        return;
    // At the end of the drag the box catches up with the frame, so no letter
    // of the text fitted to the frame is cut off.
    edit->resize(selectionOutline->width() - 2, selectionOutline->height() - 2);
    FreeTextLook look = edit->look();
    look.fontSize = largestFittingFontSize(currentTextBox_);
    edit->setLook(look);
}

void AnywhereEditor::placeFloatingMenu()
{
    floatingMenu->move(floatingMenuPlace(fontMenuButton->geometry(), paintingBox->size(), floatingMenu->size()));
    floatingMenu->show();
    floatingMenu->raise();
}

void AnywhereEditor::fontChosen(int index)
{
    FreeTextEdit* edit = itemAt(textEditors, currentTextBox_);
    if (!edit || index < 0 || index >= static_cast<int>(FloatingTextMenu::fontChoices().size()))
        return;
    FreeTextLook look = edit->look();
    const FloatingTextMenu::FontChoice& choice = FloatingTextMenu::fontChoices()[static_cast<std::size_t>(index)];
    look.fontName = choice.name;
    look.underline = choice.underline;
    edit->setLook(look);
    edit->untouched = false;
    deselectItems();
}

void AnywhereEditor::colourChosen(const QColor& colour)
{
    FreeTextEdit* edit = itemAt(textEditors, currentTextBox_);
    if (!edit)
        return;
    FreeTextLook look = edit->look();
    look.colour = colour;
    edit->setLook(look);
    edit->untouched = false;
    deselectItems();
}

void setUpAnywherePage(EditorContext& ctx)
{
    auto& page = static_cast<AnywhereEditor&>(ctx.editors->show(EditorType::Anywhere));
    page.layOutPage(ctx.program.layoutChoiceIndex != 0);
    page.backToPainting();
    // The painting is the page's current picture from the start: copy and
    // paste act on it before the first stroke.
    ctx.page.currentKind = ObjectKind::PictureBox;
    ctx.page.currentIndex = 0;
    recordUndoStep(ctx, page, UndoKind::AnywherePage, page.paintingBox);
}

}  // namespace quilla

/*
 * Runs the page on which a child places, selects, moves, resizes and throws away picture and
 * rich-text boxes. The current object is shared state: ctx.page holds its kind and index, the
 * window holds its widget and the selection frame around it. Dragging changes the frame first, and
 * the object is then fitted inside it. Undo steps are recorded when an object is added, at the
 * first change and the end of a drag, and before an object is emptied. The last functions compute
 * the frame's geometry without touching the editor.
 */
#include "kinds/my_layout/my_layout_page.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/left_panel.h"
#include "editor/picture_transfer.h"
#include "editor/undo_steps.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/my_layout/selection_frame.h"
#include "page_items/item_frames.h"
#include "page_items/layout_loader.h"
#include "page_items/page_items.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"

#include <QLabel>
#include <QTimer>
#include <cmath>

namespace quilla {

namespace {

// The cast keeps a null pointer null, so callers test the result before they use it.
GeneralEditor* generalEditor(EditorContext& ctx) { return static_cast<GeneralEditor*>(ctx.editors->find(EditorType::General)); }

void setA4Page(EditorContext& ctx, int widthMm, int heightMm, const char* borderLine)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        return;
    ctx.page.layoutWidthMm = static_cast<qint16>(widthMm);
    ctx.page.layoutHeightMm = static_cast<qint16>(heightMm);
    fitPageToScreen(ctx, *window);
    loadBorderPattern(ctx, QString::fromLatin1(borderLine));
}

// Records the place and size of the selected object, where a drag of the
// frame begins or where it ends. A drag is two steps, so Undo puts the
// object back and Redo moves it again; where the newest step holds the
// placement already (the end of the drag before), it is not recorded twice.
void recordPlacementStep(EditorContext& ctx, GeneralEditor& window)
{
    const int i = ctx.page.currentIndex;
    QWidget* object = nullptr;
    UndoKind kind = UndoKind::PicturePlacement;
    if (ctx.page.currentKind == ObjectKind::PictureBox) {
        object = itemAt(window.pictureBoxes, i);
    } else if (ctx.page.currentKind == ObjectKind::RichTextBox) {
        object = itemAt(window.richTextBoxes, i);
        kind = UndoKind::RichTextPlacement;
    }
    if (!object)
        return;
    // Kind, index and rectangle must all agree before the step counts as the same placement;
    // another object at the same place still gets its own step.
    const UndoStep* newest = ctx.undo.find(ctx.undo.currentStep);
    if (newest && newest->kind == kind && newest->objectIndex == i
        && QRect(newest->left, newest->top, newest->width, newest->height) == object->geometry())
        return;
    recordUndoStep(ctx, window, kind, object);
}

// The frame takes its new place; the first change of a drag records where
// the object began.
void moveSelectionFrameTo(EditorContext& ctx, GeneralEditor& window, const QRect& place)
{
    SelectionFrame& frame = *window.selectionFrame;
    // A press that moves nothing ends here, so a plain click on the frame leaves no undo step.
    if (place == frame.geometry())
        return;
    if (!window.selectionFrameDragChanged) {
        // Recorded before the frame moves, because the step takes the object's geometry and
        // fitting the object to the frame below overwrites it.
        recordPlacementStep(ctx, window);
        window.selectionFrameDragChanged = true;
    }
    frame.setGeometry(place);
    fitObjectToSelectionFrame(ctx);
}

// Built afresh for each move, so pressing or letting go of Alt takes effect in the middle of a
// drag.
SnapRule snapRule(const EditorContext& ctx) { return SnapRule{ctx.paint.snapGrid, ctx.sys.altKeyDown()}; }

}  // namespace

// ---- the page -------------------------------------------------------------

void setPortraitA4Page(EditorContext& ctx)
{
    // The edges suit whole steps of 20: 210 less twice 15 is 180, nine steps, and 297 less twice
    // 8.5 is 280, fourteen. The landscape page swaps the two edges along with its sides.
    setA4Page(ctx, 210, 297, "<borderpattern edgew='15' edgeh='8.5' width='20' height='20' />");
}

void setLandscapeA4Page(EditorContext& ctx)
{
    setA4Page(ctx, 297, 210, "<borderpattern edgew='8.5' edgeh='15' width='20' height='20' />");
}

void setUpMyLayoutPage(EditorContext& ctx)
{
    auto& window = static_cast<GeneralEditor&>(ctx.editors->show(EditorType::General));
    window.leftPanel->switchToPaintTools();
    clearPageItems(window);
    PageItemModel& page = ctx.page;
    page.borderMode = 0;
    window.paper->setBorderPicture(QImage());
    // The child's own page starts with no items at all.
    window.trimItems(0, 0, 0, 0, 0, 0);
    // Choice 0 is landscape; any other value gives the portrait page.
    if (ctx.program.layoutChoiceIndex == 0)
        setLandscapeA4Page(ctx);
    else
        setPortraitA4Page(ctx);

    const int screenW = ctx.program.screenWidthPx, screenH = ctx.program.screenHeightPx;
    QWidget& tools = *window.placementToolsPanel;
    // The panel keeps its top and width, and is set against the right edge of the screen and
    // stretched to its bottom. The bin below is placed from the new height, so it must follow this
    // line.
    tools.setGeometry(screenW - tools.width(), tools.y(), tools.width(), screenH - tools.y());
    tools.show();
    tools.raise();
    window.binPicture->move(window.binPicture->x(), tools.height() - 80);
    window.borderEditor->place();
    window.selectionFrame->setupHandleAndBarSizes();
    window.paper->unsetCursor();

    window.logoPicture->hide();
    window.programNameLabel->hide();
    window.logoOnGrey->move(window.logoOnGrey->x(), window.layoutOptionsMenu->height() - 4 - window.logoOnGrey->height());
    // Placed from the grey logo's new position, so the logo has to be moved first.
    window.programNameLabelOnGrey->move(window.programNameLabelOnGrey->x(), window.logoOnGrey->y() - 24);
    window.programNameLabel->move(window.logoPicture->x() - window.programNameLabel->width() - 4,
                           screenH - window.programNameLabel->height() - 8);
}

// ---- adding, selecting, fitting, deleting -----------------------------------

QString newObjectLine(ObjectKind kind, int index, float xMm, float yMm)
{
    // One argument fills both width and height through the repeated %3, so a new object is square.
    const QString place = QStringLiteral(" x='%1' y='%2' width='%3' height='%3'")
                              .arg(formatDecimal(xMm), formatDecimal(yMm))
                              .arg(kNewObjectMm);
    // Both kinds are written as the same element; the name, rt or pb followed by the index, and
    // the attributes after the place tell them apart.
    if (kind == ObjectKind::RichTextBox)
        return QStringLiteral("<rtb name='rt%1'").arg(index) + place
               + QStringLiteral(" size='8' bold='f' italic='f' underline='f' align='0' colour='0'/>");
    return QStringLiteral("<rtb name='pb%1'").arg(index) + place + QStringLiteral(" symmType='0' reptType='0' copyTo='0'/>");
}

// Turns the point on the page, in pixels, into millimetres, finds a free element, loads it from a
// layout line as if it came from a file, and then makes it the current, selected object. It
// returns false and selects nothing when there is no editor, the kind is not one of the two, the
// page has no size, the limit is reached or loading fails.
bool addMyLayoutObject(EditorContext& ctx, int x, int y, ObjectKind kind)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window || (kind != ObjectKind::PictureBox && kind != ObjectKind::RichTextBox))
        return false;
    const int pageW = window->paper->width(), pageH = window->paper->height();
    if (pageW <= 0 || pageH <= 0 || ctx.page.pageScale <= 0)
        return false;
    const bool tall = pageH > pageW;
    // On a portrait page 800 pixels wide, x = 400 becomes 400 / 800 * 210 = 105 mm. The paper's
    // shape decides which A4 side applies, and a square paper counts as landscape.
    const int xMm = nearestInt(static_cast<double>(x) / pageW * (tall ? 210 : 297));
    const int yMm = nearestInt(static_cast<double>(y) / pageH * (tall ? 297 : 210));
    // The offset is kept in screen pixels, so it is divided by the scale before it is taken from
    // the millimetres.
    const float offsetMm = kNewObjectOffsetPx / ctx.page.pageScale;

    const bool rich = kind == ObjectKind::RichTextBox;
    const int existing = rich ? window->richTextBoxes.size() : window->pictureBoxes.size();
    int n = -1;
    // Thrown-away boxes stay in the list hidden, and are reused here. The search runs to the end,
    // so the highest hidden index wins: with 0 and 2 hidden and 1 shown, n becomes 2.
    for (int i = 0; i < existing; ++i) {
        const QWidget* item = rich ? static_cast<QWidget*>(window->richTextBoxes[i]) : static_cast<QWidget*>(window->pictureBoxes[i]);
        // isHidden asks for the item's own state; a box whose parent is merely out of sight does
        // not count as free.
        if (item->isHidden())
            n = i;
    }
    // Every element is in use: the next index, never one that is already shown.
    if (n == -1)
        n = existing;
    // Indexes start at 0, so an index equal to the limit would already be one item too many.
    if (n >= (rich ? EditorWindow::kMaxTextItems : kMaxPictureBoxes))
        return false;

    const QString line = newObjectLine(kind, n, xMm - offsetMm, yMm - offsetMm);
    try {
        if (rich)
            loadLayoutRichTextBox(ctx, *window, n, line);
        else
            loadLayoutPictureBox(ctx, *window, n, line);
    } catch (const std::exception&) {
        return false;
    }
    QWidget* object = nullptr;
    if (rich) {
        object = window->richTextBoxes[n];
        object->setFocus();
    } else {
        PictureBox* box = window->pictureBoxes[n];
        // A reused box may still carry the picture and import tag of its earlier life. With an old
        // tag left in place it would be taken for an imported picture and reloaded from that file.
        box->clearPicture();
        box->importTag.clear();
        box->setFocus();
        object = box;
    }
    const ObjectKind objectKind = rich ? ObjectKind::RichTextBox : ObjectKind::PictureBox;
    // The new object is made current before its step is recorded; selectObject sets the same two
    // values again. importImage relies on currentIndex to find the box it has just added.
    ctx.page.currentIndex = static_cast<qint16>(n);
    ctx.page.currentKind = objectKind;
    recordUndoStep(ctx, *window, rich ? UndoKind::AddedRichText : UndoKind::AddedPicture, object);
    selectObject(ctx, object, objectKind, n);
    return true;
}

// Makes an object current and puts the frame around it. It may be called again for the object
// already selected, as importImage does, to bring the frame and its button up to date after a
// change of size or tag.
void selectObject(EditorContext& ctx, QWidget* object, ObjectKind kind, int index)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window || !object)
        return;
    window->selectedObject = object;
    ctx.page.currentIndex = static_cast<qint16>(index);
    ctx.page.currentKind = kind;
    // The object comes to the front first and the frame after it, so the handles end up above the
    // object.
    object->raise();
    SelectionFrame& frame = *window->selectionFrame;
    // The frame is larger than the object by one handle on every side. fitObjectToSelectionFrame
    // takes off the same amount, and the two must stay matched or the object would change size
    // with each drag. With handles of 8, an object at (100, 100) of 50 x 40 would get a frame at
    // (92, 92) of 66 x 56.
    frame.setGeometry(object->geometry().adjusted(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize));
    frame.show();
    frame.raise();
    showObjectDimensions(ctx, *object);
    // The angle of the frame's diagonal, taken at selection, is what lets the corner handle keep
    // an imported picture's shape.
    window->selectionFrameAngle = angleOf(static_cast<float>(frame.height()), static_cast<float>(frame.width()));
    if (selectedIsImportedPicture(ctx))
        frame.showAllowPaintingButton();
    else
        frame.hideAllowPaintingButton();
}

// Only hides the frame and the label. The current kind and index stay as they are, so a caller
// that removes the object has to reset the kind itself.
void deselectObject(EditorContext& ctx)
{
    if (GeneralEditor* window = generalEditor(ctx)) {
        window->selectionFrame->hide();
        window->dimensionsLabel->hide();
    }
}

void fitObjectToSelectionFrame(EditorContext& ctx)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window || !window->selectedObject)
        return;
    QWidget& object = *window->selectedObject;
    // The reverse of the margin added in selectObject: the frame's geometry leads here and the
    // object follows it.
    object.setGeometry(window->selectionFrame->geometry().adjusted(kHandleSize, kHandleSize, -kHandleSize, -kHandleSize));
    const ObjectKind kind = ctx.page.currentKind;
    if (kind == ObjectKind::PictureBox)
        framePictureBox(*window, ctx.page.currentIndex);
    else if (kind == ObjectKind::RichTextBox)
        frameRichTextBox(*window, ctx.page.currentIndex);
    else if (kind == ObjectKind::TextBox)
        frameTextBox(*window, ctx.page.currentIndex);
    // The item frame stays beneath the handles.
    window->selectionFrame->raise();
    showObjectDimensions(ctx, object);
}

QString objectDimensionsText(const QRect& placement, float pageScale)
{
    // Whole millimetres, rounded down: at 4 pixels per millimetre, 103 pixels are 25.75 and show
    // as 25.
    auto mm = [pageScale](int pixels) {
        return QString::number(static_cast<long long>(std::floor(static_cast<float>(pixels) / pageScale)));
    };
    // At that scale, an object at (40, 80) of 103 x 60 pixels reads "(10, 20)   25 x 15 mm".
    return QStringLiteral("(%1, %2)   %3 x %4 mm")
        .arg(mm(placement.left()), mm(placement.top()), mm(placement.width()), mm(placement.height()));
}

void showObjectDimensions(EditorContext& ctx, const QWidget& object)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        return;
    QLabel& label = *window->dimensionsLabel;
    label.setText(objectDimensionsText(object.geometry(), ctx.page.pageScale));
    window->placeDimensionsLabel();
    label.show();
}

namespace {

// The object of kind and index on the page and its item frame; nullptrs for other kinds.
std::pair<QWidget*, BorderFrame*> objectAndFrame(PageItems& window, ObjectKind kind, int i)
{
    // An object and its item frame share one index in two parallel lists.
    if (kind == ObjectKind::PictureBox)
        return {itemAt(window.pictureBoxes, i), itemAt(window.pictureFrames, i)};
    if (kind == ObjectKind::RichTextBox)
        return {itemAt(window.richTextBoxes, i), itemAt(window.richTextFrames, i)};
    if (kind == ObjectKind::TextBox)
        return {itemAt(window.textBoxes, i), itemAt(window.textFrames, i)};
    return {nullptr, nullptr};
}

// Everything but a deleted picture is taken for rich text, so only steps of the two deletion kinds
// may be passed in.
ObjectKind thrownAwayKind(const UndoStep& step)
{
    return step.kind == UndoKind::DeletedPicture ? ObjectKind::PictureBox : ObjectKind::RichTextBox;
}

// A thrown-away object: its picture or text emptied, it and its frame hidden.
void emptyAndHide(QWidget* object, QWidget* frame)
{
    // qobject_cast gives null for a null object, so a missing object falls through both tests.
    if (auto* box = qobject_cast<PictureBox*>(object))
        box->clearPicture();
    else if (auto* text = qobject_cast<QTextEdit*>(object))
        text->setPlainText(QString());
    if (object)
        object->hide();
    if (frame)
        frame->hide();
}

}  // namespace

// Throws the current object away in a way Undo can reverse: the step is recorded, then the element
// is emptied and hidden, but kept in its list for reuse. Plain text boxes are hidden and emptied
// without a step.
void deleteSelectedObject(EditorContext& ctx)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        return;
    const ObjectKind kind = ctx.page.currentKind;
    const int i = ctx.page.currentIndex;
    const auto [object, frame] = objectAndFrame(*window, kind, i);
    if (object && kind != ObjectKind::TextBox) {
        // A drag that ends off the page left where it began as the newest
        // step: the object is kept from there, so Undo puts it back on the page.
        const bool picture = kind == ObjectKind::PictureBox;
        const UndoStep* pressed = ctx.undo.find(ctx.undo.currentStep);
        if (pressed && pressed->objectIndex == i
            && pressed->kind == (picture ? UndoKind::PicturePlacement : UndoKind::RichTextPlacement))
            object->setGeometry(pressed->left, pressed->top, pressed->width, pressed->height);
        // Must come before emptyAndHide, since the step needs the content as well as the place to
        // bring the object back.
        recordUndoStep(ctx, *window, picture ? UndoKind::DeletedPicture : UndoKind::DeletedRichText, object);
    }
    emptyAndHide(object, frame);
    deselectObject(ctx);
    window->hideRichTextToolbar();
    // With no kind current, later calls find no object here, even though the index keeps its old
    // value.
    if (object)
        ctx.page.currentKind = ObjectKind::None;
}

void hideThrownAwayObject(EditorContext& ctx, PageItems& window, const UndoStep& step)
{
    const ObjectKind kind = thrownAwayKind(step);
    const auto [object, frame] = objectAndFrame(window, kind, step.objectIndex);
    // Emptied as when it was thrown away: a later step that reuses the element starts from nothing.
    emptyAndHide(object, frame);
    // The current object is given up only if it is the one just hidden; another one stays current.
    if (ctx.page.currentKind == kind && ctx.page.currentIndex == step.objectIndex)
        ctx.page.currentKind = ObjectKind::None;
}

// Brings back the place and content held by the step, into the same element it was thrown away
// from. If there is no element at that index nothing happens, and the selection is left alone.
void restoreThrownAwayObject(PageItems& window, const UndoStep& step)
{
    const int i = step.objectIndex;
    if (step.kind == UndoKind::DeletedPicture) {
        if (PictureBox* box = itemAt(window.pictureBoxes, i)) {
            box->setGeometry(step.left, step.top, step.width, step.height);
            box->setImage(step.picture);
            // For a picture the step's text holds the import tag, so a restored import can again
            // be reloaded from its file. For rich text the same field holds the HTML.
            box->importTag = step.text;
            box->show();
            framePictureBox(window, i);
        }
    } else if (RichTextItem* box = itemAt(window.richTextBoxes, i)) {
        box->setGeometry(step.left, step.top, step.width, step.height);
        box->setHtml(step.text);
        box->show();
        frameRichTextBox(window, i);
    }
}

// ---- pictures -------------------------------------------------------------------

QSize importedPictureSize(QSize picture, QSize page)
{
    // An empty size would lead to a division by zero in the shapes below.
    if (picture.isEmpty() || page.isEmpty())
        return QSize(1, 1);
    const double pageShape = static_cast<double>(page.width()) / page.height();
    const double pictureShape = static_cast<double>(picture.width()) / picture.height();
    int w, h;
    if (pageShape < pictureShape) {
        w = nearestInt(page.width() * kImportScale);
        h = nearestInt(static_cast<double>(picture.height()) * w / picture.width());
    } else {
        h = nearestInt(page.height() * kImportScale);
        w = nearestInt(static_cast<double>(picture.width()) * h / picture.height());
    }
    // A very long, thin picture can round to 0 on its short side, and a size of 0 would make the
    // scaled picture empty.
    return QSize(std::max(1, w), std::max(1, h));
}

void importImage(EditorContext& ctx, QPoint at)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        return;
    window->closePictureMenu();
    const QString path = chooseImportFile(ctx);
    // Set before the path is looked at, so it applies after a cancelled choice too.
    ctx.program.ignoreMouseUntilDown = true;
    if (path.isEmpty())
        return;
    // The picture is read and sized before a box is made for it, so a file
    // that cannot be read leaves nothing behind.
    QImage picture = readImportedPicture(path);
    // The size already keeps the picture's shape, so the aspect ratio is ignored here to get
    // exactly that size.
    if (!picture.isNull())
        picture = picture.scaled(importedPictureSize(picture.size(), window->paper->size()), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    // The order of the test matters: a box is added only once the picture has been read. Reaching
    // the limit of picture boxes ends in the same message as an unreadable file.
    if (picture.isNull() || !addMyLayoutObject(ctx, at.x(), at.y(), ObjectKind::PictureBox)) {
        ctx.dialogs.standardMessage(ctx.lang.translate(QString::fromLatin1(kImportFailedMessage)));
        window->closePictureMenu();
        return;
    }
    const int i = ctx.page.currentIndex;
    PictureBox* box = window->pictureBoxes[i];
    box->resize(picture.size());
    box->setImage(picture);
    framePictureBox(*window, i);
    // The prefix marks the box as imported and the rest is the path. selectedIsImportedPicture
    // tests the four letters and reloadImageAtSize cuts them off to read the file again.
    box->importTag = QStringLiteral("file") + path;
    // Adding the box selected it while it still had its first size and no tag. Selecting it again
    // fits the frame to the picture, takes the new diagonal and shows the button for imported
    // pictures.
    selectObject(ctx, box, ObjectKind::PictureBox, i);
    recordUndoStep(ctx, *window, UndoKind::Picture, box);
}

// Scales the picture from its file to the box's present size. Starting from the file each time
// avoids the loss that builds up when an already scaled picture is scaled again.
void reloadImageAtSize(EditorContext& ctx, int index)
{
    GeneralEditor* window = generalEditor(ctx);
    PictureBox* box = window ? itemAt(window->pictureBoxes, index) : nullptr;
    if (!box || !box->importTag.startsWith(QStringLiteral("file")))
        return;
    // A file that has gone since its import leaves the box with the picture it has.
    const QImage picture = readImportedPicture(box->importTag.mid(4));
    if (picture.isNull())
        return;
    const QSize size(std::max(1, box->width()), std::max(1, box->height()));
    box->clearPicture();
    box->setImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void pasteImageFromClipboard(EditorContext& ctx, int x, int y)
{
    GeneralEditor* window = generalEditor(ctx);
    // The clipboard is tested before a box is made, so an empty clipboard does not leave an empty
    // box on the page.
    if (!window || ctx.sys.clipboardImage().isNull())
        return;
    if (addMyLayoutObject(ctx, x, y, ObjectKind::PictureBox))
        window->pictureTransfer->paste();
}

bool selectedIsImportedPicture(EditorContext& ctx)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window || ctx.page.currentKind != ObjectKind::PictureBox)
        return false;
    const PictureBox* box = itemAt(window->pictureBoxes, ctx.page.currentIndex);
    return box && box->importTag.left(4) == QStringLiteral("file");
}

// Once the child agrees, the tag is cleared and the picture stays as it is. From then on a resize
// no longer reloads the file, which would replace whatever was painted, and the corner handle no
// longer keeps the shape.
void allowPaintingOnImage(EditorContext& ctx)
{
    if (showDialogOnce<ChangePictureQuestion>(ctx) != DialogAnswer::Yes)
        return;
    if (GeneralEditor* window = generalEditor(ctx))
        if (PictureBox* box = itemAt(window->pictureBoxes, ctx.page.currentIndex))
            box->importTag.clear();
}

void showDragOntoPageHint(EditorContext& ctx)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        return;
    ctx.sys.beep();
    QWidget& box = *window->dragHintBox;
    // Leaves a gap of 8 pixels between the hint's right edge and the options menu.
    box.move(window->layoutOptionsMenu->x() - box.width() - 8, 88);
    // A hint shown again while sliding starts its slide afresh.
    window->dragHintTicks = 0;
    box.show();
    box.raise();
    window->dragHintTimer->start();
}

void addPictureBoxForWebcam(EditorContext& ctx)
{
    GeneralEditor* window = generalEditor(ctx);
    // A box is added only if the page shows none, so a picture box that is already there is not
    // joined by a second one. The 70, 70 are pixels on the page, as for the other callers.
    if (window && ctx.program.documentKind == kindMyLayout && window->visiblePictureBoxCount() == 0)
        addMyLayoutObject(ctx, 70, 70, ObjectKind::PictureBox);
}

// ---- the frame's events ---------------------------------------------------------

void selectionFramePartPressed(EditorContext& ctx, float x, float y, bool bringFrameToFront)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        return;
    // The moves that follow are measured from this point, and each is added to the frame as it
    // then stands, not as it stood at the press.
    ctx.program.dragStartX = static_cast<qint16>(nearestInt(x));
    ctx.program.dragStartY = static_cast<qint16>(nearestInt(y));
    if (bringFrameToFront)
        window->selectionFrame->raise();
    // Nothing is recorded until the drag changes something.
    window->selectionFrameDragChanged = false;
}

// Carries on a drag begun by selectionFramePartPressed, which sets the starting point and clears
// the changed flag. Any held button resizes, whereas the bar moves the frame with the left button
// alone.
void selectionFrameHandleMoved(EditorContext& ctx, int handle, Qt::MouseButtons buttons, float x, float y)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window || buttons == Qt::NoButton)
        return;
    const SelectionFrame& frame = *window->selectionFrame;
    // Handle 4 changes width and height together, and only for an imported picture does it keep
    // the shape.
    const bool proportional = handle == 4 && selectedIsImportedPicture(ctx);
    moveSelectionFrameTo(ctx, *window,
                         resizeSelectionFrameByHandle(frame.geometry(), handle, x - ctx.program.dragStartX, y - ctx.program.dragStartY,
                                                      snapRule(ctx), proportional, window->selectionFrameAngle));
}

void selectionFrameHandleReleased(EditorContext& ctx)
{
    // The picture is reloaded once, at the end of the drag and at the final size, instead of
    // reading the file on every move.
    if (selectedIsImportedPicture(ctx))
        reloadImageAtSize(ctx, ctx.page.currentIndex);
    GeneralEditor* window = generalEditor(ctx);
    if (window && window->selectionFrameDragChanged) {
        window->selectionFrameDragChanged = false;
        // The second of the drag's two steps: where the object ended, so that Redo can put it
        // there.
        recordPlacementStep(ctx, *window);
    }
}

void selectionFrameBarMoved(EditorContext& ctx, Qt::MouseButtons buttons, float x, float y)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window || buttons != Qt::LeftButton)
        return;
    const SelectionFrame& frame = *window->selectionFrame;
    moveSelectionFrameTo(ctx, *window,
                         moveSelectionFrameBy(frame.geometry(), x - ctx.program.dragStartX, y - ctx.program.dragStartY, snapRule(ctx)));
}

void selectionFrameBarReleased(EditorContext& ctx)
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        return;
    // The flag is cleared on both ways out, so it is read first.
    const bool changed = window->selectionFrameDragChanged;
    window->selectionFrameDragChanged = false;
    // No end placement is recorded here. The drag's first step stays the newest one, and
    // deleteSelectedObject takes from it the place on the page to which Undo returns the object.
    if (selectionFrameWhollyOffPage(window->selectionFrame->geometry(), window->paper->size()))
        deleteSelectedObject(ctx);
    else if (changed)
        recordPlacementStep(ctx, *window);
}

// ---- the frame rules ------------------------------------------------------------

int SnapRule::snap(double v) const { return snapToGrid(nearestInt(v), grid, altDown); }

// Gives the frame's new rectangle for a drag of one handle. Handles 0, 1, 2 and 4, 5, 6 act on the
// top and bottom edges or the corners, 3 and 7 on the right and left edge. Neither side gets
// smaller than m, and an unknown handle returns the frame unchanged.
QRect resizeSelectionFrameByHandle(const QRect& frame, int handle, double dx, double dy, const SnapRule& snap,
                            bool proportional, float angle)
{
    constexpr int m = kMinSelectionFrameSize;
    int L = frame.left(), T = frame.top(), W = frame.width(), H = frame.height();
    // Left plus width, not QRect::right(), which lies one pixel less.
    int R = L + W;
    const int B = T + H;
    auto dragLeft = [&] {
        // The right edge stays put and the left one stops m short of it. If m were 20, a frame
        // from 100 to 150 dragged right by 40 would stop at 130 with a width of 20, instead of
        // pushing the right edge along.
        L = minInt(snap.snap(L + dx), R - m);
        W = maxInt(R - L, m);
    };
    auto dragTop = [&] {
        T = minInt(snap.snap(T + dy), B - m);
        H = maxInt(B - T, m);
    };
    // Here the width itself is snapped, not the position of the right edge; the left edge does not
    // move.
    auto dragRight = [&] { W = maxInt(snap.snap(W + dx), m); };
    auto dragBottom = [&] { H = maxInt(snap.snap(H + dy), m); };
    switch (handle) {
    case 0: dragLeft(); dragTop(); break;
    case 1: dragTop(); break;
    case 2: dragTop(); dragRight(); break;
    case 3: dragRight(); break;
    case 4:
        if (proportional) {
            // The dragged corner gives a new diagonal, and the stored angle splits it back into
            // sides. A 300 x 400 frame dragged by 30, 40 has a diagonal of 550, and with cosine
            // 0.6 and sine 0.8 it becomes 330 x 440 when no grid applies.
            const int s = snap.snap(std::sqrt((W + dx) * (W + dx) + (H + dy) * (H + dy)));
            // The minimum holds for each side separately, so a very small frame can depart from
            // the picture's shape.
            W = maxInt(nearestInt(s * std::cos(static_cast<double>(angle))), m);
            H = maxInt(nearestInt(s * std::sin(static_cast<double>(angle))), m);
        } else {
            dragRight();
            dragBottom();
        }
        break;
    case 5: dragBottom(); break;
    case 6: dragLeft(); dragBottom(); break;
    case 7:
        // The right edge is put on the grid before the left one is dragged, so this handle can
        // shift the right edge slightly as well.
        R = snap.snap(L + W);
        dragLeft();
        break;
    default: break;
    }
    return QRect(L, T, W, H);
}

QRect moveSelectionFrameBy(const QRect& frame, double dx, double dy, const SnapRule& snap)
{
    // Only the position is snapped. The size passes through unchanged, so moving an object never
    // resizes it.
    return QRect(snap.snap(frame.left() + dx), snap.snap(frame.top() + dy), frame.width(), frame.height());
}

bool selectionFrameWhollyOffPage(const QRect& frame, QSize page)
{
    // Leaving by any one side is enough, and touching the edge still counts as on the page. For a
    // page 800 wide and a frame 100 wide, a left of 800 or -100 stays, while 801 or -101 is off.
    return frame.left() > page.width() || frame.left() < -frame.width() || frame.top() > page.height()
           || frame.top() < -frame.height();
}

}  // namespace quilla

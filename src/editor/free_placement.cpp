/*
 * Runs free placement: the child adds picture and writing boxes to a blank A4 page, then moves,
 * sizes or throws them away. addAdvancedObject takes a hidden or new box, loads it from a layout
 * line, records an undo step and hands it to selectObject, which puts the handle frame round it.
 * From then on the frame leads: a press notes the drag start and an undo step, a move works out a
 * new frame rectangle, and fitObjectToSelecta copies that on to the box. ctx.page.selKind and
 * currentItem must name the same box as selectedObject throughout, because borders, undo and
 * deletion go by the letter and index.
 */
#include "editor/free_placement.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/general_editor.h"
#include "page_items/item_frames.h"
#include "page_items/layout_loader.h"
#include "page_items/selection_frame.h"
#include "page_items/undo_store.h"
#include "app/app_context.h"
#include "app/editors.h"
#include "app/entry_points.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"

#include <QLabel>
#include <QTimer>
#include <cmath>

namespace quilla {

namespace {

// The answer is null while the window has not been made, so callers test it before use.
Form1* form1(AppContext& ctx) { return static_cast<Form1*>(findEditor(ctx, EditorWindow::Form1)); }

// currentItem is one index shared by the picture, rich-text and text arrays, so it can lie outside
// the array asked for. Index 3 in an array of two gives null instead of a bad read.
template <class T>
T* itemAt(const QVector<T*>& items, int i)
{
    return i >= 0 && i < items.size() ? items[i] : nullptr;
}

void setA4Page(AppContext& ctx, int widthMm, int heightMm, const char* borderLine)
{
    Form1* window = form1(ctx);
    if (!window)
        return;
    // The millimetres go into ctx.page before the fitting call, which is handed no size of its
    // own.
    ctx.page.layoutWidthMm = static_cast<qint16>(widthMm);
    ctx.page.layoutHeightMm = static_cast<qint16>(heightMm);
    fitPageToScreen(ctx, *window);
    loadBorderPattern(ctx, QString::fromLatin1(borderLine));
}

// Records the place and size of the selected object before a drag of the frame.
void recordPlacementStep(AppContext& ctx, Form1& window)
{
    // Pictures and rich text get a step of their own kind, "mp" or "mr". For another selection
    // nothing is recorded.
    const QString& kind = ctx.page.selKind;
    if (kind == QStringLiteral("p")) {
        if (PictureBox* box = itemAt(window.PicBox, ctx.page.currentItem))
            recordUndoStep(ctx, window, QStringLiteral("mp"), box);
    } else if (kind == QStringLiteral("r")) {
        if (RichTextItem* box = itemAt(window.RTB, ctx.page.currentItem))
            recordUndoStep(ctx, window, QStringLiteral("mr"), box);
    }
}

// Built anew for each move, so pressing or letting go of Alt in the middle of a drag counts from
// the next move.
SnapRule snapRule(const AppContext& ctx) { return SnapRule{ctx.paint.snapGrid, ctx.sys.altKeyDown()}; }

}  // namespace

// ---- the page -------------------------------------------------------------

void setPortraitA4Page(AppContext& ctx)
{
    // Edges and tiles fill the sheet exactly: 2 x 15 + 9 x 20 = 210 across and 2 x 8.5 + 14 x 20 =
    // 297 down.
    setA4Page(ctx, 210, 297, "<borderpattern edgew='15' edgeh='8.5' width='20' height='20' />");
}

void setLandscapeA4Page(AppContext& ctx)
{
    // The two edge values change places with the sides, so whole tiles still fit: 14 across and 9
    // down.
    setA4Page(ctx, 297, 210, "<borderpattern edgew='8.5' edgeh='15' width='20' height='20' />");
}

// Empties the page, sets its shape and then lays out the tools. Choice 0 gives landscape and any
// other value portrait.
void setUpAdvancedPage(AppContext& ctx)
{
    auto& window = static_cast<Form1&>(showEditor(ctx, EditorWindow::Form1));
    window.showPaintTools();
    clearPageItems(ctx);
    PageItemModel& page = ctx.page;
    page.borderMode = 0;
    window.Paper->update();
    page.numTextBoxes = page.numPicBoxes = page.numRTBs = 0;
    page.numHandles = page.numLines = page.numBoxes = 0;
    if (ctx.program.layoutChoiceIndex == 0)
        setLandscapeA4Page(ctx);
    else
        setPortraitA4Page(ctx);

    const int screenW = ctx.program.screenWidthPx, screenH = ctx.program.screenHeightPx;
    QWidget& tools = *window.toolsMenu;
    // The panel is put against the right edge and stretched from its present top to the bottom of
    // the screen.
    tools.setGeometry(screenW - tools.width(), tools.y(), tools.width(), screenH - tools.y());
    tools.show();
    tools.raise();
    // Measured from the panel's height, so this has to follow the setGeometry above.
    window.ObBin->move(window.ObBin->x(), tools.height() - 80);
    window.placeBorderEditor();
    window.AdvSelecta->setupHandleAndBarSizes();
    finishLayoutLoad(ctx);

    window.crestPic->hide();
    window.progLabel->hide();
    window.crestShade->move(window.crestShade->x(), window.OpsMenu->height() - 4 - window.crestShade->height());
    // Stands 24 pixels above crestShade, so crestShade must have been moved first.
    window.progLabelOnGrey->move(window.progLabelOnGrey->x(), window.crestShade->y() - 24);
    window.progLabel->move(window.crestPic->x() - window.progLabel->width() - 4,
                           screenH - window.progLabel->height() - 8);
}

// ---- adding, selecting, fitting, deleting -----------------------------------

QString newObjectLine(int kind, int index, float xMm, float yMm)
{
    // One number serves for both width and height, so a new object starts square.
    const QString place = QStringLiteral(" x='%1' y='%2' width='%3' height='%3'")
                              .arg(formatDecimal(xMm), formatDecimal(yMm))
                              .arg(kNewObjectMm);
    if (kind == 1)
        return QStringLiteral("<rtb name='rt%1'").arg(index) + place
               + QStringLiteral(" size='8' bold='f' italic='f' underline='f' align='0' colour='0'/>");
    return QStringLiteral("<rtb name='pb%1'").arg(index) + place + QStringLiteral(" symmType='0' reptType='0' copyTo='0'/>");
}

// Adds a box at page pixel (x, y): kind 0 is a picture and kind 1 is writing. On true the new box
// is selected and ctx.page.currentItem holds its index, which importImage and
// pasteImageFromClipboard rely on. On false nothing has been selected and no undo step recorded.
bool addAdvancedObject(AppContext& ctx, int x, int y, int kind)
{
    Form1* window = form1(ctx);
    if (!window || (kind != 0 && kind != 1))
        return false;
    const int pageW = window->Paper->width(), pageH = window->Paper->height();
    if (pageW <= 0 || pageH <= 0 || ctx.page.pageScale <= 0)
        return false;
    // The page's shape tells which A4 side runs across. On a portrait page 600 pixels wide, x =
    // 200 becomes 200 / 600 x 210 = 70 mm.
    const bool tall = pageH > pageW;
    const int xMm = nearestInt(static_cast<double>(x) / pageW * (tall ? 210 : 297));
    const int yMm = nearestInt(static_cast<double>(y) / pageH * (tall ? 297 : 210));
    // pageScale is pixels per millimetre, so the fixed pixel offset covers fewer millimetres on a
    // page shown larger. The test above keeps this from dividing by zero.
    const float offsetMm = kNewObjectOffsetPx / ctx.page.pageScale;

    const bool rich = kind == 1;
    // A reference, so the assignment after loading changes the page's own count.
    qint16& count = rich ? ctx.page.numRTBs : ctx.page.numPicBoxes;
    const int existing = rich ? window->RTB.size() : window->PicBox.size();
    int n = -1;
    // The loop runs to the end, so the last hidden element wins: with 1 and 3 hidden out of four,
    // n is 3. isHidden asks about the item itself; isVisible would also be false for shown items
    // whenever the window is not on screen.
    for (int i = 0; i < existing; ++i) {
        const QWidget* item = rich ? static_cast<QWidget*>(window->RTB[i]) : static_cast<QWidget*>(window->PicBox[i]);
        if (item->isHidden())
            n = i;
    }
    // Every element is in use: the next index, never one that is already shown.
    if (n == -1)
        n = std::max<int>(count, existing);
    // n is an index, so a value equal to the limit is already one too many.
    if (n >= (rich ? EditorForm::kMaxTextItems : kMaxPicBoxes))
        return false;

    const QString line = newObjectLine(kind, n, xMm - offsetMm, yMm - offsetMm);
    // A loader that throws ends the attempt before the count is raised.
    try {
        if (rich)
            loadLayoutRtb(ctx, *window, n, line);
        else
            loadLayoutPicBox(ctx, *window, n, line);
    } catch (const std::exception&) {
        return false;
    }
    // The count never falls here. Reusing index 1 while the count is 3 leaves it at 3, and a new
    // index 3 makes it 4.
    count = static_cast<qint16>(std::max<int>(count, n + 1));

    QWidget* object = nullptr;
    if (rich) {
        object = window->RTB[n];
        object->setFocus();
    } else {
        PictureBox* box = window->PicBox[n];
        // A reused box may still hold its old picture and "file" tag. With the tag left on,
        // selectedIsFileImage would take it for an import and painting on it would be refused.
        box->clearPicture();
        box->Tag.clear();
        box->setFocus();
        object = box;
    }
    const QString letter = rich ? QStringLiteral("r") : QStringLiteral("p");
    ctx.page.currentItem = static_cast<qint16>(n);
    ctx.page.selKind = letter;
    recordUndoStep(ctx, *window, rich ? QStringLiteral("ar") : QStringLiteral("ap"), object);
    selectObject(ctx, object, letter, n);
    return true;
}

// Makes object the current one and puts the handle frame round it. The letter and index must be
// those of the same object in its own array, as later steps find it through them.
void selectObject(AppContext& ctx, QWidget* object, const QString& letter, int index)
{
    Form1* window = form1(ctx);
    if (!window || !object)
        return;
    window->selectedObject = object;
    ctx.page.currentItem = static_cast<qint16>(index);
    ctx.page.selKind = letter;
    // The object comes up first and the frame after it, so the handles stay on top.
    object->raise();
    SelectionFrame& frame = *window->AdvSelecta;
    // The frame stands out by one handle size on every side. fitObjectToSelecta takes off the same
    // margin, so selecting and fitting without a drag leaves the object where it was.
    frame.setGeometry(object->geometry().adjusted(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize));
    frame.show();
    frame.raise();
    showObjectDims(ctx, *object);
    // The frame's shape is fixed here, at selection, and not during a drag, so rounding in one
    // move cannot creep into the next. A 400 x 300 frame has a cosine of 0.8 and a sine of 0.6.
    window->selectaAngle = angleOf(static_cast<float>(frame.height()), static_cast<float>(frame.width()));
    // The test reads selKind and currentItem, which were set above.
    if (selectedIsFileImage(ctx))
        frame.showAllowPaintingBut();
    else
        frame.hideAllowPaintingBut();
}

// Only hides the frame and the size label. The selected kind, index and object stay as they were,
// so a caller that wants no current item sets selKind itself, as paperPress does.
void deselectObject(AppContext& ctx)
{
    if (Form1* window = form1(ctx)) {
        window->AdvSelecta->hide();
        window->dimsLabel->hide();
    }
}

// The way back from selectObject: the frame has moved, and the object takes its inside.
void fitObjectToSelecta(AppContext& ctx)
{
    Form1* window = form1(ctx);
    if (!window || !window->selectedObject)
        return;
    QWidget& object = *window->selectedObject;
    object.setGeometry(window->AdvSelecta->geometry().adjusted(kHandleSize, kHandleSize, -kHandleSize, -kHandleSize));
    // The border round the item is a separate widget and has to be fitted again after each change
    // of place.
    const QString& kind = ctx.page.selKind;
    if (kind == QStringLiteral("p"))
        framePicBox(*window, ctx.page.currentItem);
    else if (kind == QStringLiteral("r"))
        frameRtb(*window, ctx.page.currentItem);
    else if (kind == QStringLiteral("t"))
        frameTextBox(*window, ctx.page.currentItem);
    // The item frame stays beneath the handles.
    window->AdvSelecta->raise();
    showObjectDims(ctx, object);
}

QString objectDimsText(const QRect& placement, float pageScale)
{
    auto mm = [pageScale](int pixels) {
        // Rounds down, also below zero: at 3 pixels to the millimetre, 100 pixels show as 33 and
        // -1 pixel as -1. The scale must not be zero.
        return QString::number(static_cast<long long>(std::floor(static_cast<float>(pixels) / pageScale)));
    };
    return QStringLiteral("(%1, %2)   %3 x %4 mm")
        .arg(mm(placement.left()), mm(placement.top()), mm(placement.width()), mm(placement.height()));
}

void showObjectDims(AppContext& ctx, const QWidget& object)
{
    Form1* window = form1(ctx);
    if (!window)
        return;
    QLabel& label = *window->dimsLabel;
    label.setText(objectDimsText(object.geometry(), ctx.page.pageScale));
    // Sized to the new text before it is moved, so its right edge stays 4 pixels left of MinBut
    // whatever the length.
    label.adjustSize();
    label.move(window->MinBut->x() - 4 - label.width(), label.y());
    label.show();
}

// Empties and hides the item and its border but keeps both in their arrays. The indexes of the
// other items therefore hold, and addAdvancedObject can take the hidden box again.
void deleteSelectedObject(AppContext& ctx)
{
    Form1* window = form1(ctx);
    if (!window)
        return;
    const QString& kind = ctx.page.selKind;
    const int i = ctx.page.currentItem;
    if (kind == QStringLiteral("p")) {
        if (PictureBox* box = itemAt(window->PicBox, i)) {
            box->clearPicture();
            box->hide();
        }
        // Looked up apart from the box, as the border array may be shorter.
        if (BorderFrame* frame = itemAt(window->picBorder, i))
            frame->hide();
    } else if (kind == QStringLiteral("r")) {
        if (RichTextItem* box = itemAt(window->RTB, i)) {
            box->setPlainText(QString());
            box->hide();
        }
        if (BorderFrame* frame = itemAt(window->rtbBorder, i))
            frame->hide();
    } else if (kind == QStringLiteral("t")) {
        if (TextItem* box = itemAt(window->TextBox, i)) {
            box->setPlainText(QString());
            box->hide();
        }
        if (BorderFrame* frame = itemAt(window->textBorder, i))
            frame->hide();
    }
}

// ---- pictures -------------------------------------------------------------------

QSize importedPictureSize(QSize picture, QSize page)
{
    // Heights are divided by below, so an empty picture or page ends here with the smallest usable
    // size.
    if (picture.isEmpty() || page.isEmpty())
        return QSize(1, 1);
    const double pageShape = static_cast<double>(page.width()) / page.height();
    const double pictureShape = static_cast<double>(picture.width()) / picture.height();
    int w, h;
    // The side that would run over first is set from the page and the other follows in proportion.
    // On a 600 x 800 page a 400 x 200 picture (0.75 < 2) takes its width from the page and half
    // that as height; a 200 x 400 one takes its height from the page.
    if (pageShape < pictureShape) {
        w = nearestInt(page.width() * kImportScale);
        h = nearestInt(static_cast<double>(picture.height()) * w / picture.width());
    } else {
        h = nearestInt(page.height() * kImportScale);
        w = nearestInt(static_cast<double>(picture.width()) * h / picture.height());
    }
    // A very thin picture could round to nothing on one side, so each side is at least 1.
    return QSize(std::max(1, w), std::max(1, h));
}

void importImage(AppContext& ctx, QPoint at)
{
    Form1* window = form1(ctx);
    if (!window)
        return;
    window->hideRtMenu();
    const QString path = ctx.dialogs.openFileName(
        QStringLiteral("CDimp"), ctx.lang.translate(QStringLiteral("Import Image")), ctx.program.workingDir,
        ctx.lang.translate(QStringLiteral("Pictures")) + QStringLiteral(" (*.bmp *.jpg *.gif *.png)"));
    // Moves and releases left over from closing the dialog would otherwise reach the page as
    // painting. The next press clears the flag. It is set before the test for a cancelled dialog,
    // so it covers that too.
    ctx.program.ignoreMouseUntilDown = true;
    if (path.isEmpty())
        return;
    // The picture is read and sized before a box is made for it, so a file
    // that cannot be read leaves nothing behind.
    QImage picture;
    // A failed read leaves picture null, and the test below gives the one message for both kinds
    // of failure.
    try {
        const QImage read = readPictureFile(path);
        picture = read.scaled(importedPictureSize(read.size(), window->Paper->size()), Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
    } catch (const std::exception&) {
    }
    if (picture.isNull() || !addAdvancedObject(ctx, at.x(), at.y(), 0)) {
        ctx.dialogs.standardMessage(ctx.lang.translate(QString::fromLatin1(kImportFailedMessage)));
        window->hideRtMenu();
        return;
    }
    const int i = ctx.page.currentItem;
    PictureBox* box = window->PicBox[i];
    // The box was made square, so it takes the picture's size before the picture and border are
    // put in.
    box->resize(picture.size());
    box->setImage(picture);
    framePicBox(*window, i);
    // The four letters mark an imported picture, and the path follows from character 4, where
    // reloadImageAtSize reads it.
    box->Tag = QStringLiteral("file") + path;
    // Selected a second time, because the box has changed size since addAdvancedObject and only
    // now carries the tag that brings up the painting button.
    selectObject(ctx, box, QStringLiteral("p"), i);
    recordUndoStep(ctx, *window, QStringLiteral("p"), box);
}

// Fills the box from its file again at the box's present size. Scaling the shown picture instead
// would lose detail with each resize.
void reloadImageAtSize(AppContext& ctx, int index)
{
    Form1* window = form1(ctx);
    PictureBox* box = window ? itemAt(window->PicBox, index) : nullptr;
    if (!box || !box->Tag.startsWith(QStringLiteral("file")))
        return;
    // A file that has gone since its import leaves the box with the picture it has.
    QImage picture;
    try {
        picture = readPictureFile(box->Tag.mid(4));
    } catch (const std::exception&) {
        return;
    }
    // A box with no width or height still asks for one pixel.
    const QSize size(std::max(1, box->width()), std::max(1, box->height()));
    box->clearPicture();
    box->setImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void pasteImageFromClipboard(AppContext& ctx, int x, int y)
{
    Form1* window = form1(ctx);
    // Tested before a box is added, so an empty clipboard leaves no blank box on the page.
    if (!window || ctx.sys.clipboardImage().isNull())
        return;
    if (addAdvancedObject(ctx, x, y, 0))
        window->pastePicture();
}

bool selectedIsFileImage(AppContext& ctx)
{
    Form1* window = form1(ctx);
    if (!window || ctx.page.selKind != QStringLiteral("p"))
        return false;
    const PictureBox* box = itemAt(window->PicBox, ctx.page.currentItem);
    return box && box->Tag.left(4) == QStringLiteral("file");
}

void allowPaintingOnImage(AppContext& ctx)
{
    // An answer left from an earlier question never counts as this one's.
    ctx.program.dialogResult.clear();
    showDialogOnce<YesNoForm>(ctx, ctx.program.dialogResult);
    if (ctx.program.dialogResult != QStringLiteral("Yes"))
        return;
    // Without the tag the picture counts as the child's own: presses paint on it, and a resize no
    // longer reads the file again, which would wipe the painting.
    if (Form1* window = form1(ctx))
        if (PictureBox* box = itemAt(window->PicBox, ctx.page.currentItem))
            box->Tag.clear();
}

void showOverThereHint(AppContext& ctx)
{
    Form1* window = form1(ctx);
    if (!window)
        return;
    ctx.sys.beep();
    QWidget& box = *window->OverThereBox;
    // Starts 8 pixels left of the menu; overThereTick then slides it further left.
    box.move(window->OpsMenu->x() - box.width() - 8, 88);
    // A hint shown again while sliding starts its slide afresh.
    window->overThereTicks = 0;
    box.show();
    box.raise();
    window->overThereTimer->start();
}

void addPictureBoxForWebcam(AppContext& ctx)
{
    Form1* window = form1(ctx);
    // Hidden boxes do not count, so a page whose pictures were all thrown away gets a box again.
    if (window && ctx.program.docKind == kindMyLayout && countVisiblePicBoxes(*window) == 0)
        addAdvancedObject(ctx, 70, 70, 0);
}

// ---- the frame's events ---------------------------------------------------------

void selectaPartPressed(AppContext& ctx, float x, float y, bool bringFrameToFront)
{
    Form1* window = form1(ctx);
    if (!window)
        return;
    // Where in the handle or bar the press fell. Each move subtracts it to learn how far the
    // pointer has gone.
    ctx.program.dragX = static_cast<qint16>(nearestInt(x));
    ctx.program.dragY = static_cast<qint16>(nearestInt(y));
    if (bringFrameToFront)
        window->AdvSelecta->raise();
    // Recorded before any move, so undo leads back to the place before the drag.
    recordPlacementStep(ctx, *window);
}

void selectaHandleMoved(AppContext& ctx, int handle, Qt::MouseButtons buttons, float x, float y)
{
    Form1* window = form1(ctx);
    // Any held button resizes, whereas the move bar answers to the left button alone.
    if (!window || buttons == Qt::NoButton)
        return;
    SelectionFrame& frame = *window->AdvSelecta;
    // Only the bottom right corner of an imported picture keeps the shape; its other handles
    // stretch it.
    const bool proportional = handle == 4 && selectedIsFileImage(ctx);
    // The distance is added to the frame's present geometry and not to where the drag began, so x
    // and y must be measured within the handle that travels with the frame.
    frame.setGeometry(resizeSelectaByHandle(frame.geometry(), handle, x - ctx.program.dragX, y - ctx.program.dragY,
                                            snapRule(ctx), proportional, window->selectaAngle));
    fitObjectToSelecta(ctx);
}

// The file is read once, when the drag ends, and not for each move.
void selectaHandleReleased(AppContext& ctx)
{
    if (selectedIsFileImage(ctx))
        reloadImageAtSize(ctx, ctx.page.currentItem);
}

void selectaBarMoved(AppContext& ctx, Qt::MouseButtons buttons, float x, float y)
{
    Form1* window = form1(ctx);
    // An exact test: a second button held with the left one stops the move.
    if (!window || buttons != Qt::LeftButton)
        return;
    SelectionFrame& frame = *window->AdvSelecta;
    frame.setGeometry(moveSelectaBy(frame.geometry(), x - ctx.program.dragX, y - ctx.program.dragY, snapRule(ctx)));
    fitObjectToSelecta(ctx);
}

// Letting go beyond the page's edge is how an object is thrown away.
void selectaBarReleased(AppContext& ctx)
{
    Form1* window = form1(ctx);
    if (window && selectaWhollyOffPage(window->AdvSelecta->geometry(), window->Paper->size()))
        deleteSelectedObject(ctx);
}

// ---- the frame rules ------------------------------------------------------------

int SnapRule::snap(double v) const { return snapToGrid(nearestInt(v), grid, altDown); }

// Gives the new frame without touching any widget. Handles count clockwise from the top left
// corner: 0 top left, 1 top, 2 top right, 3 right, 4 bottom right, 5 bottom, 6 bottom left, 7
// left. Neither side can go below kMinSelectaSize.
QRect resizeSelectaByHandle(const QRect& frame, int handle, double dx, double dy, const SnapRule& snap,
                            bool proportional, float angle)
{
    constexpr int m = kMinSelectaSize;
    int L = frame.left(), T = frame.top(), W = frame.width(), H = frame.height();
    // Left plus width, one more than QRect::right() would give. R and B are the edges that hold
    // still while the left or top is dragged.
    int R = L + W;
    const int B = T + H;
    auto dragLeft = [&] {
        // The left edge stops at the smallest width short of R, so dragging past the right edge
        // neither turns the frame over nor pushes it along.
        L = minInt(snap.snap(L + dx), R - m);
        W = maxInt(R - L, m);
    };
    auto dragTop = [&] {
        T = minInt(snap.snap(T + dy), B - m);
        H = maxInt(B - T, m);
    };
    // Here the width is snapped and not the edge: with the left at 103 and a width snapped to 60,
    // the right edge lies at 163, off a grid of 10.
    auto dragRight = [&] { W = maxInt(snap.snap(W + dx), m); };
    auto dragBottom = [&] { H = maxInt(snap.snap(H + dy), m); };
    switch (handle) {
    case 0: dragLeft(); dragTop(); break;
    case 1: dragTop(); break;
    case 2: dragTop(); dragRight(); break;
    case 3: dragRight(); break;
    case 4:
        if (proportional) {
            // The dragged corner gives a new diagonal, and the stored angle splits it again. With
            // snapping off, a 400 x 300 frame dragged by (80, 0) has a diagonal of 566 and becomes
            // 453 x 340.
            const int s = snap.snap(std::sqrt((W + dx) * (W + dx) + (H + dy) * (H + dy)));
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
        // Only this handle also puts the right edge on the grid. It has to come first, as dragLeft
        // works out the width from R.
        R = snap.snap(L + W);
        dragLeft();
        break;
    default: break;
    }
    return QRect(L, T, W, H);
}

// Snaps the frame's corner and leaves the size alone. The object's own corner lies one handle size
// further in.
QRect moveSelectaBy(const QRect& frame, double dx, double dy, const SnapRule& snap)
{
    return QRect(snap.snap(frame.left() + dx), snap.snap(frame.top() + dy), frame.width(), frame.height());
}

// The comparisons are strict, so a frame that just touches the edge is kept: one 100 wide stays at
// left = -100 and goes at -101.
bool selectaWhollyOffPage(const QRect& frame, QSize page)
{
    return frame.left() > page.width() || frame.left() < -frame.width() || frame.top() > page.height()
           || frame.top() < -frame.height();
}

}  // namespace quilla

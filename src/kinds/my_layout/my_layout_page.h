// The page of the child's own layout: an empty A4 page on the general editor
// where picture boxes and rich-text boxes are dragged on from the tools
// column, selected, moved and resized through the selection frame, measured
// in millimetres, deleted by dragging them off the page, and where pictures
// are imported from files or pasted from the clipboard.
#pragma once

#include "editor/picture_transfer.h"

#include "page_items/page_item_model.h"
#include "page_items/undo_store.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <qnamespace.h>

class QWidget;

namespace quilla {

struct EditorContext;
class GeneralEditor;
class PageItems;

inline constexpr float kImportScale = 0.5f;  // an imported picture fills this share of the page's limiting side
inline constexpr int kNewObjectMm = 60;      // side of a new object
inline constexpr int kNewObjectOffsetPx = 36; // a new object's corner stands this far up and left of the drop point
inline constexpr const char* kToolDropMimeType = "application/x-quilla-tool";

// Empties the general editor and sets up the page for a new or an opened
// document of the own-layout kind: landscape when layoutChoiceIndex is 0.
void setUpMyLayoutPage(EditorContext& ctx);
void setPortraitA4Page(EditorContext& ctx);
void setLandscapeA4Page(EditorContext& ctx);

// Adds a 60 x 60 mm object near the page point (x, y) and selects it: a
// picture box or a rich-text box. The highest hidden element of its kind is
// reused first. False when nothing was added (another kind, or no index left).
bool addMyLayoutObject(EditorContext& ctx, int x, int y, ObjectKind kind);

// The element line the item readers are given for a new object.
QString newObjectLine(ObjectKind kind, int index, float xMm, float yMm);

// Makes the object current (a picture box or rich-text box with its index) and frames it.
void selectObject(EditorContext& ctx, QWidget* object, ObjectKind kind, int index);
// Hides the frame and the size readout; the current object stays current.
void deselectObject(EditorContext& ctx);
// The selected object takes the frame's place less the margin, and its readout follows.
void fitObjectToSelectionFrame(EditorContext& ctx);
// "(left, top)   width x height mm" of the object, shown left of the minimise button.
void showObjectDimensions(EditorContext& ctx, const QWidget& object);
QString objectDimensionsText(const QRect& placement, float pageScale);
// Throws the current object away: records an undo step that keeps it whole
// (at the place its drag began, when it was dragged off the page), empties
// and hides it and its item frame, takes the frame, the size readout and the
// rich-text row off the screen, and leaves no object current.
void deleteSelectedObject(EditorContext& ctx);
// Undo and Redo of a throw-away: the object emptied and hidden again with its
// frame, or put back whole from the step that recorded it.
void hideThrownAwayObject(EditorContext& ctx, PageItems& window, const UndoStep& step);
void restoreThrownAwayObject(PageItems& window, const UndoStep& step);

// Asks for a picture file and places it, half the page in its limiting
// direction, as a new picture box near the page point at.
void importImage(EditorContext& ctx, QPoint at);
// The size an imported picture of pictureSize takes on a page of pageSize.
QSize importedPictureSize(QSize pictureSize, QSize pageSize);
// Draws an imported picture afresh from its file at its box's present size.
void reloadImageAtSize(EditorContext& ctx, int index);
// Adds a picture box near (x, y) and pastes the clipboard's picture into it;
// nothing when the clipboard holds no picture.
void pasteImageFromClipboard(EditorContext& ctx, int x, int y);
// True when the current object is a picture box holding an imported picture.
bool selectedIsImportedPicture(EditorContext& ctx);
// "Change picture?": Yes makes the imported picture an ordinary one.
void allowPaintingOnImage(EditorContext& ctx);
// Beeps and slides "Drag things on to the page!" beside the tools column.
void showDragOntoPageHint(EditorContext& ctx);
// The webcam's photo needs a picture box: on this kind, when none is
// visible, one is added at (70, 70) first.
void addPictureBoxForWebcam(EditorContext& ctx);

// The general editor's answers to the selection frame's events; x, y: the
// pointer within the pressed handle or bar.
void selectionFramePartPressed(EditorContext& ctx, float x, float y, bool bringFrameToFront);
void selectionFrameHandleMoved(EditorContext& ctx, int handle, Qt::MouseButtons buttons, float x, float y);
void selectionFrameHandleReleased(EditorContext& ctx);
void selectionFrameBarMoved(EditorContext& ctx, Qt::MouseButtons buttons, float x, float y);
void selectionFrameBarReleased(EditorContext& ctx);

// The frame rules. frame: left, top, width, height in page pixels; dx, dy:
// the pointer's offset from the press point within the part. Values being
// dragged snap to the grid unless Alt is down; the frame never gets smaller
// than kMinSelectionFrameSize and a handle never pushes the opposite side.
struct SnapRule {
    int grid = 8;
    bool altDown = false;
    int snap(double v) const;
};
// proportional: the bottom-right handle keeps the diagonal's angle (radians).
QRect resizeSelectionFrameByHandle(const QRect& frame, int handle, double dx, double dy, const SnapRule& snap,
                            bool proportional = false, float angle = 0.0f);
QRect moveSelectionFrameBy(const QRect& frame, double dx, double dy, const SnapRule& snap);
bool selectionFrameWhollyOffPage(const QRect& frame, QSize page);

}  // namespace quilla

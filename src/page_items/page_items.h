// The items of an editor's page: the page widget and its shadow, and the
// picture boxes, text boxes, rich-text boxes, drag handles, frames, the mask
// overlay and the lines and boxes that only appear on paper. Elements are
// child widgets of the page, indexed from 0, made the first time their index
// is needed and hidden when a page is emptied.
//
// The number of items of each kind a page has is the size of its array: the
// layout loader trims the arrays to what the template defines, and the
// child's own layout only ever adds at the end.
#pragma once

#include "page_items/page_fit.h"
#include "page_items/page_item_model.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QVector>

class QWidget;

namespace quilla {

// Element i of an item array, or nullptr when i lies outside it.
template <class T>
T* itemAt(const QVector<T*>& items, int i)
{
    return i >= 0 && i < items.size() ? items[i] : nullptr;
}

class PageItems {
public:
    explicit PageItems(EditorType type) : type_(type) {}
    virtual ~PageItems() = default;
    PageItems(const PageItems&) = delete;
    PageItems& operator=(const PageItems&) = delete;

    // The editor the page belongs to.
    EditorType editorType() const { return type_; }
    // What the page leaves room for as it is fitted to the screen.
    virtual PageRoom pageRoom() const { return {}; }
    // Whether an item of kind (a picture, text or rich-text box) loaded from
    // a layout gets its frame at once.
    virtual bool framesItemsAsLoaded(ObjectKind kind) const
    {
        Q_UNUSED(kind);
        return false;
    }

    PaperSheet* paper = nullptr;
    QWidget* paperShadow = nullptr;
    QVector<PictureBox*> pictureBoxes;
    QVector<TextItem*> textBoxes;
    QVector<RichTextItem*> richTextBoxes;
    QVector<PrintLine> printLines;  // lines that only appear on paper
    QVector<QRectF> printBoxes;     // rectangles that only appear on paper
    QVector<DragHandle*> handles;
    QVector<HandleLine*> handleLines;
    QVector<BorderFrame*> pictureFrames;
    QVector<BorderFrame*> textFrames;
    QVector<BorderFrame*> richTextFrames;
    // The page's one free mask overlay: a template's "mask" element, the
    // round page's live segment.
    MaskOverlay* maskOverlay = nullptr;
    // The overlay that gives picture box i its shape, made when the box's
    // mask picture is loaded (nullptr for a box without one): every masked
    // box shows its own.
    QVector<MaskOverlay*> pictureMasks;
    PictureBox* borderTile = nullptr;  // the border tile being painted, where the window has one
    QImage borderShapeMap;             // the map picture of a shaped page border

    int pictureBoxCount() const { return static_cast<int>(pictureBoxes.size()); }
    int textBoxCount() const { return static_cast<int>(textBoxes.size()); }
    int richTextBoxCount() const { return static_cast<int>(richTextBoxes.size()); }
    int handleCount() const { return static_cast<int>(handles.size()); }
    int printLineCount() const { return static_cast<int>(printLines.size()); }
    int printBoxCount() const { return static_cast<int>(printBoxes.size()); }

    // Element i of an item array: made when i is the next index, nullptr when
    // i would leave a gap or lies beyond the array's limit.
    PictureBox* pictureBoxAt(int i);
    TextItem* textBoxAt(int i);
    RichTextItem* richTextBoxAt(int i);
    DragHandle* handleAt(int i);
    HandleLine* handleLineAt(int i);
    // Frames are made up to i, with no gap left below.
    BorderFrame* frameAt(QVector<BorderFrame*>& frames, int i);
    MaskOverlay& ensureMaskOverlay();
    // The overlay of picture box i, made (hidden) when it has none yet;
    // nullptr for an index beyond the picture boxes' limit.
    MaskOverlay* pictureMaskAt(int i);
    // The overlay of picture box i when it has one, else nullptr.
    MaskOverlay* pictureMask(int i) const { return itemAt(pictureMasks, i); }

    // Keeps the first n elements of each array and destroys the others
    // (with their frames, mask overlays and handle lines), so the arrays hold
    // exactly what a page defines.
    void trimItems(int pictureBoxCount, int textBoxCount, int richTextBoxCount, int handleCount, int printLineCount,
                   int printBoxCount);

    // Largest arrays a page may ask for.
    static constexpr int kMaxTextItems = 100;
    static constexpr int kMaxPrintShapes = 500;

    // The page's place and size in window pixels; its left and top may fall on
    // half pixels, the widgets stand at the nearest whole pixels.
    const QRectF& paperRect() const { return paperRect_; }
    void setPaperRect(const QRectF& rect);
    // The shadow's place and size (8 pixels right of and below the page once placed).
    const QRectF& shadowRect() const { return shadowRect_; }
    void setShadowRect(const QRectF& rect);

    // What the window's own controls take from the screen beside the page:
    // its title bar's height and its left panel's width, pixels.
    virtual int titleBarHeight() const { return 0; }
    virtual int leftPanelWidth() const { return 0; }

    // The colour frames of items are drawn in.
    virtual QColor itemFrameColour() const { return QColor(192, 192, 192); }

protected:
    // An element has just been made, hidden (index i of its array).
    virtual void itemMade(QWidget* item, int i)
    {
        Q_UNUSED(item);
        Q_UNUSED(i);
    }

private:
    EditorType type_;
    QRectF paperRect_;
    QRectF shadowRect_;
};

}  // namespace quilla

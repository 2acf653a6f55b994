// What every editor window has: a borderless window filling the screen, its
// own title bar with the New, Open, Save, Print, Exit and minimise buttons,
// and the page (Paper) with its shadow.
#pragma once

#include "page_items/page_widgets.h"
#include "painting/paint_engine.h"
#include "page_items/page_item_model.h"
#include "shell/document_kind.h"

#include <QCursor>
#include <QRectF>
#include <QVector>
#include <QWidget>

class QMouseEvent;
class QTimer;

namespace quilla {

struct AppContext;
class PictureImage;
class RichTextToolbar;
class ColourDrop;
class PreviewShape;
class PreviewLine;

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    EditorWindow(AppContext& ctx, EditorType which);

    EditorType editorType() const { return editorType_; }
    AppContext& context() const { return ctx_; }

    QWidget* titleBar = nullptr;
    PictureImage* titleBarSheen = nullptr;
    PictureImage* newButton = nullptr;
    PictureImage* openButton = nullptr;
    PictureImage* saveButton = nullptr;
    PictureImage* printButton = nullptr;
    PictureImage* undoButton = nullptr;
    PictureImage* redoButton = nullptr;
    PictureImage* exitButton = nullptr;
    PictureImage* minimiseButton = nullptr;
    QWidget* paper = nullptr;
    QWidget* paperShadow = nullptr;
    QTimer* printButtonHidingTimer = nullptr;
    // The page's items, indexed from 0; an element is made the first time its
    // index is needed, hidden when a page is emptied and reused by the next.
    QVector<PictureBox*> pictureBoxes;
    QVector<TextItem*> textBoxes;
    QVector<RichTextItem*> richTextBoxes;
    QVector<PrintLine> printLines;   // lines that only appear on paper
    QVector<QRectF> printBoxes;       // rectangles that only appear on paper
    QVector<DragHandle*> handles;
    QVector<HandleLine*> handleLines;
    QVector<BorderFrame*> pictureFrames;
    QVector<BorderFrame*> textFrames;
    QVector<BorderFrame*> richTextFrames;
    MaskOverlay* maskOverlay = nullptr;
    PictureBox* borderTile = nullptr;  // the border tile being painted, where the window has one
    // The rich-text row, where the window has one (made by setUpRtbToolbar).
    RichTextToolbar* richTextToolbar = nullptr;
    QWidget* richTextToolbarFiller = nullptr;
    ColourDrop* colourDropDown = nullptr;
    PictureImage* fontButton = nullptr;
    PictureImage* biggerTextButton = nullptr;
    PictureImage* smallerTextButton = nullptr;
    QImage borderShapeMap;              // the map picture of a shaped page border

    // The painting controls every editor window has: the rubber bands of the
    // shape tools (they move into the box being painted), the pointer of
    // every tool and the 25 ms particle timer (off until a particle tool is chosen).
    PreviewShape* shapeBand = nullptr;
    PreviewLine* lineBand = nullptr;
    QVector<QCursor> toolCursors;
    QTimer* particleTimer = nullptr;

    // The surfaces that show the tool's pointer: every picture box of the
    // page, hidden ones too (windows add their own surfaces).
    virtual QVector<QWidget*> paintingSurfaces();
    // Gives every painting surface the pointer of tool.
    void setToolCursor(qint16 tool);
    // A tool was selected: its pointer, the particle timer and the size shown
    // on the tools palette (the rubber band takes its shape from the engine).
    void applyToolSelection(const ToolSelection& selection);
    // The pen sizer of the tools palette shows the size (the palette is the window's own).
    virtual void showToolSize(int size) { Q_UNUSED(size); }

    // Painting on box, a surface of this window. index is the picture box's
    // index (its symmetry settings and the owner of its particles), -1 for a
    // surface without symmetry. A press counts one change; the caller opens the
    // picture menu when the outcome asks for it and records the undo step
    // after the release.
    PressOutcome paintPress(PictureBox* box, int index, QMouseEvent* event);
    void paintMove(PictureBox* box, int index, QMouseEvent* event);
    void paintRelease(PictureBox* box, int index, QMouseEvent* event);
    // The box the rubber bands lie in while painted is pressed on.
    virtual PictureBox* previewContainer(PictureBox* painted) { return painted; }
    // The picture the particles of owner are drawn into; nullptr when there is none.
    virtual PictureBox* particleSurface(int owner);
    // One tick of Timer1: a step of the current particle tool's particles; with
    // any other tool the timer stops itself.
    void particleTimerTick();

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

    // Largest arrays a page may ask for.
    static constexpr int kMaxTextItems = 100;
    static constexpr int kMaxPrintShapes = 500;

    // Undo and Redo of this window (the buttons and Ctrl+Z, Ctrl+Y while the button shows).
    void undo();
    void redo();
    // Called before an undo walk on the page of the child's own layout.
    virtual void prepareForUndoWalk() {}
    // Puts a table cell's picture back; false where the window has no cells.
    virtual bool reapplyCellPicture(int row, int column, const QImage& picture)
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        Q_UNUSED(picture);
        return false;
    }

    // A page item has just been made (the window may want to follow its events).
    virtual void itemCreated(QWidget* item) { Q_UNUSED(item); }

    // Bigger (+2) or smaller (-2) text for the window's own kinds of text
    // object: bubbles, the table's title and cells.
    virtual void stepOwnTextSize(const QString& selKind, int delta)
    {
        Q_UNUSED(selKind);
        Q_UNUSED(delta);
    }

    // The page's place and size in window pixels; its left and top may fall on
    // half pixels, the widgets stand at the nearest whole pixels.
    const QRectF& paperRect() const { return paperRect_; }
    void setPaperRect(const QRectF& rect);
    // The shadow's place and size (8 pixels right of and below the page once placed).
    const QRectF& shadowRect() const { return shadowRect_; }
    void setShadowRect(const QRectF& rect);

    static constexpr int kToolbarHeight = 44;
    static constexpr int kToolsPanelWidth = 106;
    static constexpr int kButtonSize = 40;

signals:
    // A drag handle of the page was pressed, moved or released (y within the handle).
    void handlePressed(int index, int y);
    void handleMoved(int index, int y, bool buttonDown);
    void handleReleased(int index, int y);

protected:
    AppContext& ctx_;
    // A picture button of the title bar with the pressed look; command runs on release.
    PictureImage* addToolbarButton(const QString& name, const QString& art, int left, const QString& tip,
                                   void (*command)(AppContext&));
    void keyPressEvent(QKeyEvent* event) override;
    // Closing the window from outside asks "Exit?" like the Exit button.
    void closeEvent(QCloseEvent* event) override;

private:
    EditorType editorType_;
    QRectF paperRect_;
    QRectF shadowRect_;
};

}  // namespace quilla

// The general page editor: the ten page-like kinds of document.
#pragma once

#include "editor/free_placement.h"
#include "editor/editor_window.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QDropEvent;
class QMouseEvent;
class QTimer;

namespace quilla {

class SelectionFrame;

class Form1 : public EditorForm {
    Q_OBJECT
public:
    explicit Form1(AppContext& ctx);

    // The layout options menu down the right edge: one picture and caption per
    // template of a layouts folder.
    QWidget* OpsMenu = nullptr;
    QVector<PictureImage*> opBut;
    QVector<QLabel*> opDesc;
    QString optionsFolder;  // the folder the menu lists
    QStringList optionFiles;

    static constexpr int kOpsMenuWidth = 88;

    // The logo corner.
    PictureImage* crestPic = nullptr;
    QLabel* progLabel = nullptr;

    // The page of the child's own layout: the tools column at the right edge
    // with the two pictures dragged on to the page and the bin, the selection
    // frame, the size readout in the title bar and the sliding hint.
    QWidget* toolsMenu = nullptr;
    QVector<PictureImage*> toolDrop;  // 0 a picture box, 1 a rich-text box
    PictureImage* ObBin = nullptr;
    PictureImage* crestShade = nullptr;
    QLabel* progLabelOnGrey = nullptr;
    QPixmap dumAddIcon;               // what a tool picture looks like while dragged
    SelectionFrame* AdvSelecta = nullptr;
    QLabel* dimsLabel = nullptr;
    QWidget* OverThereBox = nullptr;
    PictureImage* OverThereImg = nullptr;
    QLabel* OverThereText = nullptr;
    QTimer* overThereTimer = nullptr;
    int overThereTicks = 0;

    QPointer<QWidget> selectedObject;  // the object the frame was last placed round
    float selectaAngle = 0.0f;         // direction of the frame's diagonal when it was placed
    bool clickOnlySelects = false;     // the last press on an item only made it current

    static constexpr int kToolsMenuWidth = 88;
    static constexpr int kOverThereSlide = 25;  // ticks, one pixel each

    // A tool picture dropped at the page point pos.
    void paperDrop(int toolIndex, QPointF pos);
    // One tick of the hint's timer: the hint moves a pixel left, and goes at the last.
    void overThereTick();
    // Puts the clipboard's picture into the current picture box, fitted
    // without distortion, and records the step.
    void pastePicture();

    // Steps the handlers take for the painting tools, the right-click menu,
    // the border editor, the rich-text row and the on-screen keyboard.
    void showPaintTools() {}
    void placeBorderEditor() {}
    void hideRtMenu() {}
    void showRtMenu(int x, int y) { Q_UNUSED(x); Q_UNUSED(y); }
    bool rtMenuShowing() const { return false; }
    void showRtbToolbar();
    void hideRtbToolbar();
    void syncRtbToolbar();
    void hideIWBkeyboard() {}
    void paintMouseDown(int index, QMouseEvent* event);
    void paintMouseMove(int index, QMouseEvent* event);
    void paintMouseUp(int index, QMouseEvent* event);

    void prepareForUndoWalk() override;
    QVector<QWidget*> paintingSurfaces() override;
    PictureBox* previewContainer(PictureBox* painted) override;
    PictureBox* particleSurface(int owner) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void handlePress(int index, int y);
    void handleMove(int index, int y, bool buttonDown);
    void handleRelease(int index, int y);

    void buildFreePlacementTools();
    void watchItem(QObject* item);
    bool paperEvent(QEvent* event);
    void paperPress(QMouseEvent* event);
    void picBoxPress(int index, QMouseEvent* event);
    void picBoxMove(int index, QMouseEvent* event);
    void picBoxRelease(int index, QMouseEvent* event);
    void itemCreated(QWidget* item) override { watchItem(item); }
    void rtbPress(int index);
    void rtbKeyReleased(int index);
    void textPress(int index);
    void textKeyReleased(int index);
    QSet<QObject*> watched_;
    void startToolDrag(int index);
    bool onMyLayout() const;
    bool lastPressOnlySelected() const;
    // The border tile is showing and is the current object.
    bool borderTileSelected() const;
};

// Fills the window's options menu with the templates of a layouts sub-folder;
// false (with the program's message) when the folder or a thumbnail is missing.
bool loadLayoutOptions(AppContext& ctx, Form1& window, const QString& folderName);
// Choosing option index: the page is rebuilt from that template and keeps
// what the child has made.
void reloadLayoutForForm(AppContext& ctx, int index);

}  // namespace quilla

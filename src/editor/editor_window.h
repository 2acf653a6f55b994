// What every editor window has: a borderless window filling the screen, its
// own title bar with the New, Open, Save, Print, Exit and minimise buttons,
// and the page (Paper) with its shadow.
#pragma once

#include "editor/border_editor.h"
#include "page_items/page_fit.h"
#include "page_items/page_items.h"
#include "page_items/undo_store.h"
#include "painting/paint_controls.h"
#include "painting/paint_engine.h"
#include "painting/paint_tools_palette.h"
#include "shell/document_kind.h"

#include <QCursor>
#include <QRectF>
#include <QVector>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

class QLabel;
class QMouseEvent;
class QTimer;

namespace quilla {

struct EditorContext;
class UndoChange;
class ProgramActions;
class PictureImage;
class RichTextToolbar;
class ColourDrop;
class PreviewShape;
class PreviewLine;
class LeftPanel;
class PictureTransfer;
class PictureMenu;
class BorderEditor;
class WhiteboardAids;

// What an editor window has and how the shared tools work on it; each
// editor gives its own to EditorWindow's constructor.
struct EditorParts {
    // The webcam button shows while the webcam is switched on.
    bool webcamButton = true;
    // The bigger and smaller text buttons in the corner.
    bool textSizeButtons = true;
    // A border tile and its editor, standing and behaving as border says.
    bool borderEditor = false;
    BorderEditorRules border;
    // What the picture menu's commands work on: the current picture box or
    // border tile, the border tile always (the banner), the page's one
    // painting (the Anywhere page), or the window's own current picture
    // (ownCurrentPicture: the table's current cell).
    enum class PictureTarget { CurrentItem, BorderTile, Painting, OwnCurrent };
    PictureTarget pictureTarget = PictureTarget::CurrentItem;
    // Ctrl+C and Ctrl+V copy and paste the picture whatever is current (a
    // clipboard without a picture leaves Ctrl+V to the focused text), else
    // only while a picture box is current.
    bool copiesWhateverIsCurrent = false;
    // The pull-down cord hangs this far in from the window's right edge.
    int pullStringInset = 30;
    // The rich-text row stands beside the page (the general editor), else
    // at a fixed place right of the tools panel.
    bool richTextRowBesidePage = false;
    // A colour picked on the rich-text row colours an empty box too (what is
    // typed in it next); else only text that is there.
    bool colourForEmptyRichText = false;
};

class EditorWindow : public QWidget, public PageItems {
    Q_OBJECT
public:
    // A kind of undo step this window puts back when a walk reaches it, and
    // how: one of the changes the editors share, or the kind's own.
    struct UndoPutBack {
        UndoPutBack(UndoKind kind);  // NOLINT: the shared change of kind
        UndoPutBack(UndoKind kind, const UndoChange& change) : kind(kind), change(&change) {}
        UndoKind kind;
        const UndoChange* change;
    };
    // parts: what the window has; stepsPutBack: the kinds of undo step it puts back.
    EditorWindow(EditorContext& ctx, EditorType which, EditorParts parts = {},
                 std::vector<UndoPutBack> stepsPutBack = {});

    const EditorParts& parts() const { return parts_; }


    QWidget* titleBar = nullptr;
    PictureImage* titleBarSheen = nullptr;
    PictureImage* newButton = nullptr;
    PictureImage* openButton = nullptr;
    PictureImage* saveButton = nullptr;
    PictureImage* printButton = nullptr;
    PictureImage* undoButton = nullptr;
    PictureImage* redoButton = nullptr;
    PictureImage* webcamButton = nullptr;  // shown while the webcam is switched on
    PictureImage* exitButton = nullptr;
    PictureImage* minimiseButton = nullptr;
    QTimer* printButtonHidingTimer = nullptr;
    int printButtonMinutesLeft = 0;
    // After printing the print button hides for a number of minutes; the
    // timer counts them down once a minute and shows the button again.
    void hidePrintButtonFor(int minutes);
    void printButtonTimerTick();
    // The rich-text row, where the window has one (made by setUpRichTextToolbar).
    RichTextToolbar* richTextToolbar = nullptr;
    QWidget* richTextToolbarFiller = nullptr;
    ColourDrop* colourDropDown = nullptr;
    PictureImage* fontButton = nullptr;
    PictureImage* biggerTextButton = nullptr;
    PictureImage* smallerTextButton = nullptr;

    // The painting controls every editor window has: the rubber bands of the
    // shape tools (they move into the box being painted), the pointer of
    // every tool and the 25 ms particle timer (running only while a particle
    // tool is chosen and its particles move).
    PreviewShape* shapeBand = nullptr;
    PreviewLine* lineBand = nullptr;
    ToolPointers toolCursors;
    QTimer* particleTimer = nullptr;

    // The surfaces that show the tool's pointer: every picture box of the
    // page, hidden ones too (windows add their own surfaces).
    virtual QVector<QWidget*> paintingSurfaces();
    // Gives every painting surface the pointer of tool.
    void setToolCursor(qint16 tool);
    // A tool was selected: its pointer, the particle timer and the size shown
    // on the tools palette (the rubber band takes its shape from the engine).
    void applyToolSelection(const ToolSelection& selection);
    // New frames take the frame colour of the settings.
    QColor itemFrameColour() const override;


    // The logo corner at the bottom right of the screen: the logo and the
    // program's name left of it.
    PictureImage* logoPicture = nullptr;
    QLabel* programNameLabel = nullptr;

    // The light-blue frame round the page's edit target (selectEditTarget);
    // made when first needed.
    BorderFrame* editTargetFrame = nullptr;
    // The left panel: the felt pens or the paint tools palette, and under it
    // the button that switches to the other.
    LeftPanel* leftPanel = nullptr;
    // The page border's editor, on the windows whose pages can have a painted
    // border (the general editor, the leaflet window and the banner); nullptr
    // on the others.
    BorderEditor* borderEditor = nullptr;
    // The border was stamped again while the editor stays open (the banner
    // draws its preview again).
    virtual void borderRestamped() {}

    // The picture menu: opened at point (in target's own pixels) on a right
    // press on a picture, closed by nearly every other press.
    PictureMenu* pictureMenu = nullptr;
    void showPictureMenu(QWidget* target, QPoint point);
    void closePictureMenu();
    bool pictureMenuShowing() const;
    // An item of the picture menu was chosen; the menu closes after it.
    virtual void pictureMenuItemChosen(int item);
    // The on-screen keyboard, its mini key and the pull-down string.
    WhiteboardAids* whiteboardAids = nullptr;
    // A key of the on-screen keyboard is about to type: a window whose texts
    // are its own gives the focus back to the one being written and answers
    // true; the others answer false and the shared page items take it.
    virtual bool refocusOwnText() { return false; }
    // The on-screen keyboard closes; its mini key shows in its place.
    void hideOnScreenKeyboard();
    bool onScreenKeyboardShowing() const;
    // The webcam button: a photo into the window's current picture.
    virtual void webcamCommand() {}
    // The webcam button shows while the webcam is switched on and the window
    // offers photos (the banner only in its bordered mode).
    virtual bool offersWebcam() const { return parts_.webcamButton; }
    void updateWebcamButton();
    // Whether a felt pen sets the painting colour (the lettering banner's
    // pens colour its letters instead).
    virtual bool feltPenSetsPaintColour() const { return true; }
    // A press on the paint tools palette (a tool, a swatch or the pen sizer):
    // the picture menu closes; the Anywhere page also leaves its typing mode.
    virtual void paintToolsPressed() { closePictureMenu(); }
    // A felt pen was chosen: the painting colour has become its colour.
    virtual void feltColourChanged() {}
    // The window's keys, seen before its controls see them: Ctrl+Z and Ctrl+Y
    // undo and redo, Ctrl+C and Ctrl+V copy and paste the current picture,
    // Ctrl+Shift+O opens the options. True when the key was the window's.
    bool editorKeyDown(const QKeyEvent& event);
    // Asked first for every key: true when the key starts typing on the page
    // (a window where typing starts that way takes the key).
    virtual bool keyStartsTyping(const QKeyEvent& event)
    {
        Q_UNUSED(event);
        return false;
    }
    // Pictures in and out of the current picture.
    PictureTransfer* pictureTransfer = nullptr;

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
    // The key of the picture that particles added on box belong to: the
    // current picture box's index here; a window whose pictures are not
    // picture boxes of its own keys them itself.
    virtual int particleKeyOf(const PictureBox& box) const;
    // The picture the particles of owner are drawn into; nullptr when there is none.
    virtual PictureBox* particleSurface(int owner);
    // One step of the current particle tool's particles on surface, the
    // picture of their owner. Returns the pixels to repaint.
    virtual QRect stepParticles(PaintSurface& surface);
    // One tick of the particle timer: a step of the current particle tool's
    // particles. The timer stops itself once they have nothing left to do
    // (every particle still, or another tool chosen).
    void particleTimerTick();
    // The picture the particles draw into gives its newest undo step what it shows now.
    void recordParticleTrail();
    // Live particles stop before an undo or redo, their trail so far recorded.
    void stopParticlesForUndo();
    // Starts the particle timer when a press or drag has given it particles to move.
    void wakeParticleTimer();

    // Title strip as wide as the screen, Exit at the right edge, minimise to its left.
    void arrangeTitleBar();
    // Picture boxes of the page that are not hidden.
    int visiblePictureBoxCount() const;

    // The options changed: the print button follows the hiding setting (a
    // countdown starts again from nothing), frames drawn in oldFrameColour
    // take the new frame colour, and the whiteboard aids and the webcam button
    // follow their settings.
    void applySettings(const QColor& oldFrameColour);

    // Undo and Redo of this window (the buttons and Ctrl+Z, Ctrl+Y while the button shows).
    void undo();
    void redo();
    // How Undo and Redo walk the undo store on this window.
    struct UndoWalk {
        const char* undoName = "doUndoOtherForm";  // named in the message of a walk that fails
        const char* redoName = "doRedoOtherForm";
        // Never below the first step: a window may walk back without its button.
        bool stopsAtFirstStep = true;
        // What is put back is shown and framed, and a redo leaves the caret of a rich text where it is.
        bool framesItemsPutBack = false;
    };
    virtual UndoWalk undoWalk() const { return {}; }
    // How this window puts back the undo steps of kind when a walk reaches
    // them; none when it does not.
    const UndoChange* undoChangeOf(UndoKind kind) const
    {
        for (const UndoPutBack& step : stepsPutBack_)
            if (step.kind == kind)
                return step.change;
        return nullptr;
    }
    // Called before each undo walk.
    virtual void prepareForUndoWalk() {}

    // The whiteboard tidy-ups around a toolbar button: the picture menu
    // closed (Menu) and, for Open and Save, the on-screen keyboard hidden in
    // favour of its mini key (Keyboard), on the press (after the pressed
    // look) or on the release (before the command), in the order listed; the
    // menu may also close after the command. Each window gives its own; by
    // default every button closes the menu on its release, Open and Save then
    // hide the keyboard, and the font and text size buttons tidy nothing.
    // Own: a button of the window's own, which tidies nothing by default.
    enum class ToolbarButton {
        New, Open, Save, Print, Undo, Redo, Exit, Minimise, Webcam, Font, TextBigger, TextSmaller,
        ShowFeltPens, ShowPaintTools,  // the left panel's two switches
        Own,
    };
    enum class TidyStep { Menu, Keyboard };
    struct ToolbarTidyUp {
        std::vector<TidyStep> onPress;
        std::vector<TidyStep> onRelease;
        bool menuAfterCommand = false;
    };
    virtual ToolbarTidyUp toolbarTidyUp(ToolbarButton button) const;
    // Runs the tidy-ups of button for its press or its release.
    void tidyUpFor(ToolbarButton button, bool press);

    // How the font button works on this window: the text box it opens the
    // font window for (the current one; on the general page the selected one
    // or else the one last edited; the comic strip's hidden scratch box),
    // whether the box keeps undo steps of it, whether the box is fitted
    // again even when the window is cancelled (the leaflet), whether "All"
    // is offered (the circle, the postcard and a table's cells), and whether
    // the picture menu closes after it.
    enum class FontButtonTarget { CurrentBox, SelectedOrLastEdited, ScratchBox };
    struct FontButtonRules {
        FontButtonTarget target = FontButtonTarget::CurrentBox;
        bool recordsUndo = true;
        bool fitsWhateverTheAnswer = false;
        bool offersAllBoxes = false;
        bool closesPictureMenu = false;
    };
    virtual FontButtonRules fontButtonRules() const { return {}; }
    // A window whose font button works on texts of its own runs the whole
    // command and answers true; false leaves it to the rules above.
    virtual bool runOwnFontCommand() { return false; }
    // The picture the picture menu works on where the parts say OwnCurrent.
    virtual PictureBox* ownCurrentPicture() { return nullptr; }
    // Records an undo step of box's picture as it is now (a paste, an
    // import, a photo), of the kind the window keeps for it.
    virtual void recordPictureStep(PictureBox& box);
    // The newest step of box's picture takes what it shows now (the
    // particles of a stroke go on drawing after its step was recorded).
    virtual void bringPictureStepUpToDate(PictureBox& box);
    // The font and colour given to every text box of the page, each fitted again.
    virtual void giveFontToAllTextBoxes(const QFont& font, const QColor& colour);
    // Rich-text box index made current for typing, as a click on it would.
    virtual void selectRichTextForTyping(int index);
    // Whether a picture letterboxed into a box is centred in it (else it
    // stands in the top left corner).
    virtual bool centresLetterboxedPictures() const { return true; }
    // Whether the page's text controls are the rich-text row even on a page
    // without rich-text boxes (else the font button).
    virtual bool alwaysHasRichTextRow() const { return false; }
    // A page item has just been made (the window may want to follow its events).
    virtual void itemCreated(QWidget* item) { Q_UNUSED(item); }

    // Bigger (+2) or smaller (-2) text for the window's own kinds of text
    // object: bubbles, the table's title and cells.
    virtual void stepOwnTextSize(ObjectKind kind, int delta)
    {
        Q_UNUSED(kind);
        Q_UNUSED(delta);
    }

    // The title bar: 40-pixel buttons 4 pixels from its top, 4 below them.
    static constexpr int kToolbarHeight = 44;
    // The left panel is as wide as the paint tools palette, the wider of its two sides.
    static constexpr int kToolsPanelWidth = PaintToolsPalette::kWidth;
    int titleBarHeight() const override { return titleBar->height(); }
    int leftPanelWidth() const override { return kToolsPanelWidth; }
    static constexpr int kButtonSize = 40;

signals:
    // A drag handle of the page was pressed, moved or released (y within the handle).
    void handlePressed(int index, int y);
    void handleMoved(int index, int y, bool buttonDown);
    void handleReleased(int index, int y);

protected:
    EditorContext& ctx_;
    // A picture button of the title bar with the pressed look; command runs on release.
    PictureImage* addToolbarButton(const QString& name, const QString& art, int left, const QString& tip,
                                   ToolbarButton which, std::function<void()> command);
    void runTidySteps(const std::vector<TidyStep>& steps);
    // A drag handle of the page pressed at height y: it becomes current, with
    // a step of where its seam was unless it was current already (that step
    // is the newest), and its drag begins.
    void pressHandle(int index, int y);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A press on the window's background closes the picture menu.
    void mousePressEvent(QMouseEvent* event) override;
    // Painting the border tile. Its first press while another object is
    // current records the tile as it was and makes it current; every press
    // paints, and every release records the tile as it is.
    virtual void borderTilePress(QMouseEvent* event);
    void borderTileMove(QMouseEvent* event);
    void borderTileRelease(QMouseEvent* event);
    // Closing the window from outside asks "Exit?" like the Exit button.
    void closeEvent(QCloseEvent* event) override;

    void itemMade(QWidget* item, int i) override;

private:
    EditorParts parts_;
    std::vector<UndoPutBack> stepsPutBack_;
};

// Sends a painting surface's mouse events to press, move and release; the
// second press of a double click does nothing. True when the event was one
// of them (the surface has taken it).
bool routePaintingMouse(QEvent& event, const std::function<void(QMouseEvent*)>& press,
                        const std::function<void(QMouseEvent*)>& move, const std::function<void(QMouseEvent*)>& release);

// Whether the current document's window shows its felt pens (false without such a window).
bool isFeltPensVisible(EditorContext& ctx);

// Makes tool current on the window of the current document: its size, its
// pointer on every painting surface, the rubber band's shape and the particle
// timer. Changes no picture, counts no change and records no undo step.
void selectPaintTool(EditorContext& ctx, qint16 tool);

}  // namespace quilla

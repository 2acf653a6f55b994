// The two-sided postcard: a card sized to the screen whose writing side
// (side 0) holds a message box, five ruled address lines and a stamp to
// paint, laid out by the postcard template, and whose picture side (side 1)
// is one large picture to paint. The turn button under the card turns it
// over in a short animation.
#pragma once

#include "editor/editor_window.h"
#include "kinds/postcard/postcard_flip.h"
#include "kinds/postcard/postcard_layout_file.h"
#include "kinds/postcard/postcard_print.h"

#include <QLineF>
#include <QVector>
#include <array>

class QTimer;

namespace quilla {

class PaperSheet;
class PresentationTyping;

class PostcardEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit PostcardEditor(EditorContext& ctx);

    // The turn's tick, ms.
    static constexpr int kFlipInterval = 25;
    // The message box and the five address lines.
    static constexpr int kTextLines = 6;
    // Where the template and the stamp frame's picture are, under the data folder's layouts.
    static constexpr const char* kTemplatePath = "postcard/page0.xml";
    static constexpr const char* kStampPath = "postcard/stamp.png";

    // The card for a screen: three quarters of what the title bar and the
    // panels leave, in the proportions of a landscape A4 sheet; its place
    // centred on the screen (on half pixels where the sizes are odd) and
    // its page scale, pixels per millimetre.
    struct CardFit {
        QRectF card;
        double pageScale = 0;
    };
    static CardFit cardFor(int screenWidthPx, int screenHeightPx);

    // Builds a new card: the writing side from the template, the stamp
    // frame, the rules and the centre line, the picture side, the shadow and
    // the turn button; the first undo step holds the stamp. False when the
    // template or the stamp frame's picture cannot be read (the child has
    // seen the program's message and is back at the start screen).
    bool newPostcard();

    // The side showing: 0 the writing side, 1 the picture side; -1 while turning.
    int sideShowing() const;
    // The turn button: the card turns over to its other side.
    void flip();
    // One tick of the running turn (the timer calls it).
    void flipTick();
    bool flipping() const { return flip_.running(); }
    const QImage& flipFrame() const;

    PictureBox* stampBox() const { return itemAt(pictureBoxes, 0); }
    PictureBox* pictureSideBox() const { return itemAt(pictureBoxes, 1); }
    TextItem* line(int i) const { return itemAt(textBoxes, i); }
    const QRect& stampFrame() const { return stampFrameRect_; }
    // The five rules under the address lines, then the centre line.
    const QVector<QLineF>& rules() const { return rules_; }

    // The writing side drawn as it shows, without its background: the stamp
    // frame, the stamp, the six texts and the lines.
    QImage writingSide() const;
    // What printing takes from the card.
    PostcardFaces faces() const;
    // The text styles a saved card brings back, at the page scale of this card.
    void applyTextStyles(const QVector<PostcardTextStyle>& styles);

    // "All" gives the font to every line of the card.
    FontButtonRules fontButtonRules() const override;
    // A photo into the painting of the side showing.
    void webcamCommand() override;
    // A felt pen chosen while some of the current text box's text is
    // selected colours the whole box; a current picture changes no text.
    void feltColourChanged() override;
    ToolbarTidyUp toolbarTidyUp(ToolbarButton button) const override;
    bool refocusOwnText() override;
    QVector<QWidget*> paintingSurfaces() override;

    // Presentation typing: a click on the logo arms it; the next click on a
    // line starts it.
    PresentationTyping* presentationTyping = nullptr;
    void logoClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTemplate(const QString& path);
    void placeStampFrame(const QString& path);
    void placeSides();
    void boxPress(int box, QMouseEvent* event);
    void boxMove(int box, QMouseEvent* event);
    void boxRelease(int box, QMouseEvent* event);
    void lineClicked(int i);
    void lineKeyReleased(int i, const QKeyEvent& key);
    void recordLineStep(int i);
    void showFrame(float angle);
    void endFlip(int side);
    int boxOf(const QObject* watched) const;
    int lineOf(const QObject* watched) const;

    PaperSheet* pictureSide_ = nullptr;  // side 1; the writing side is the page
    QWidget* rulesView_ = nullptr;       // draws the rules and the centre line
    PictureImage* stampFrame_ = nullptr;
    QRect stampFrameRect_;
    QImage stampFramePicture_;
    QVector<QLineF> rules_;
    PictureImage* flipButton_ = nullptr;
    PictureBox* flipView_ = nullptr;    // the turning card
    QTimer* flipTimer_ = nullptr;
    QTimer* presentationTimer_ = nullptr;
    PostcardFlip flip_;
    QImage writingFace_;  // the writing side as drawn when it was left
    QCursor bigPen_;
};

}  // namespace quilla

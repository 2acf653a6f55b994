/*
 * Each segment keeps an upright picture and a text box at the same index, all lying at the top of
 * the page, and showSegment leaves one pair visible. The others are seen through the overlay,
 * which is drawn from their pictures, so a text has to be baked into its picture before it can
 * show there. A turn bakes and trims the live segment, lays one composite of the circle, shows
 * turned copies of it from a timer, and then makes another index live and redraws the overlay. The
 * methods share segments_, live_ and geometry_, which newCircle sets before anything is shown or
 * turned. Mouse and key events of the boxes arrive through eventFilter, which finds the segment
 * they belong to.
 */
#include "kinds/circle/circle_editor.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/font_commands.h"
#include "editor/undo_steps.h"
#include "editor/webcam_command.h"
#include "files/document_check.h"
#include "files/page_export.h"
#include "kinds/circle/circle_drawing.h"
#include "kinds/paper_fitting.h"
#include "kinds/size_choice_dialog.h"
#include "page_items/font_window.h"
#include "page_items/layout_loader.h"
#include "page_items/page_widgets.h"
#include "page_items/text_fitting.h"
#include "shell/picture_image.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <exception>

namespace quilla {

namespace {

constexpr double kTextPoints = 20.25;
constexpr int kRotateButtonSize = 48;

QFont segmentFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kTextPoints);
    return font;
}

// A step of the font button put back: the segments' fonts.
class CircleFontsChange : public UndoChange {
public:
    void putBack(EditorContext&, EditorWindow& window, const UndoStep& s, bool) const override
    {
        // The cast holds because this change is handed over in CircleEditor's constructor alone,
        // so the window it is given back is a circle editor.
        static_cast<CircleEditor&>(window).putFontsBack(s);
    }
};

// One object without state serves all circle editors, as putBack is told which window to act on.
const UndoChange& circleFontsChange()
{
    static const CircleFontsChange change;
    return change;
}

}  // namespace

// Returned by reference so that askSegmentCount can store the answer. The value is shared by all
// circle editors and lasts as long as the program runs.
int& CircleEditor::lastSegmentCount()
{
    static int count = kFirstSegmentCount;
    return count;
}

// Makes the overlay, the turning view, the buttons and the timer, but no segments: newCircle has
// to run before the circle can be shown or turned, since it sets the geometry and makes the boxes.
CircleEditor::CircleEditor(EditorContext& ctx)
    // The segments' pictures, and the fonts the font button gave.
    : EditorWindow(ctx, EditorType::Circle, {}, {UndoKind::Picture, {UndoKind::Text, circleFontsChange()}})
{
    // Lets eventFilter close the picture menu on a press on the bare page.
    paper->installEventFilter(this);

    MaskOverlay& overlay = ensureMaskOverlay();
    overlay.setObjectName(QStringLiteral("maskCtrl"));
    overlay.setMouseTracking(true);
    overlay.hide();
    // Any mouse button turns the circle.
    connect(&overlay, &MaskOverlay::mousePressed, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) { pressOnCircle(nearestInt(x), nearestInt(y)); });
    connect(&overlay, &MaskOverlay::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float) { overlayMoved(nearestInt(x)); });

    turnView_ = new PictureBox(paper);
    turnView_->setObjectName(QStringLiteral("turningCircle"));
    // While the circle turns, presses fall through the moving picture to whatever lies beneath it.
    // The overlay and the live boxes are hidden by then, so no press on the circle can start
    // another turn.
    turnView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    turnView_->hide();

    bigPen_ = ctx.art.pointer(QStringLiteral("cursor_big_pen"), QSize(32, 32), QPoint(2, 30));
    turnClockwise_ = ctx.art.pointer(QStringLiteral("cursor_turn_clockwise"), QSize(32, 32), QPoint(16, 16));
    turnAnticlockwise_ = ctx.art.pointer(QStringLiteral("cursor_turn_anticlockwise"), QSize(32, 32), QPoint(16, 16));

    auto makeRotateButton = [this, &ctx](const char* name, const char* art, bool clockwise) {
        auto* button = new PictureImage(paper);
        button->setObjectName(QString::fromLatin1(name));
        button->setPicture(ctx.art.picture(QString::fromLatin1(art), QSize(kRotateButtonSize, kRotateButtonSize)));
        button->resize(kRotateButtonSize, kRotateButtonSize);
        button->setCursor(Qt::PointingHandCursor);
        // These two handlers outlive the constructor, so they hold the button and the direction by
        // value, whereas ctx is used by reference only while the button is being made.
        connect(button, &PictureImage::pressed, this, [this, button] { ctx_.pressed.pressButton(*button); });
        connect(button, &PictureImage::released, this, [this, button, clockwise] {
            ctx_.pressed.releaseButton(*button);
            closePictureMenu();
            turnByButton(clockwise);
        });
        return button;
    };
    rotateAnticlockwise_ = makeRotateButton("rotCCWbut", "circle_rotate_anticlockwise", false);
    rotateClockwise_ = makeRotateButton("rotCWbut", "circle_rotate_clockwise", true);

    turnTimer_ = new QTimer(this);
    turnTimer_->setObjectName(QStringLiteral("rotTimer"));
    turnTimer_->setInterval(kTurnInterval);
    connect(turnTimer_, &QTimer::timeout, this, &CircleEditor::turnTick);

    ctx.page.currentKind = ObjectKind::TextBox;
}

// Null for an index outside the present circle, even where a box exists: after 12 segments and
// then 4, index 7 still has its hidden box but gives null here. Callers rely on this to skip such
// leftovers.
PictureBox* CircleEditor::segmentPicture(int segment) const
{
    return segment >= 0 && segment < segments_ ? itemAt(pictureBoxes, segment) : nullptr;
}

TextItem* CircleEditor::segmentText(int segment) const
{
    return segment >= 0 && segment < segments_ ? itemAt(textBoxes, segment) : nullptr;
}

// The order matters. A running turn is stopped first, as its composite belongs to the old circle.
// The geometry is worked out from the fitted paper and the clamped count, the boxes are placed by
// that geometry, and live_ is 0 before the overlay is drawn, because the drawing leaves the live
// segment out. showSegment comes last, as it needs the boxes and raises the overlay over them.
void CircleEditor::newCircle(int segments)
{
    turnTimer_->stop();
    turn_.stop();
    turnView_->hide();
    segments_ = std::clamp(segments, kMinSegments, kMaxSegments);
    fitPaperToWindow(ctx_, *this, 297, 210);
    geometry_ = circleGeometry(paper->size(), segments_);
    buildSegments();
    live_ = 0;
    redrawWholeCircle();
    placeRotateButtons();
    showSegment(0);
}

void CircleEditor::askSegmentCount()
{
    const SizeChoice choice = askDocumentSize(ctx_, SizeChoicePage::Circle);
    // The window closes only through OK; whatever it answers, the circle is built again.
    if (choice.answer == DialogAnswer::Yes)
        lastSegmentCount() = std::clamp(choice.segments, kMinSegments, kMaxSegments);
    newCircle(lastSegmentCount());
}

// Sets up what stays with a segment for good; buildSegments places it anew for each circle. The
// placeholder is set before the shrinking is connected, so that first text does not trigger it.
void CircleEditor::makeSegment(int segment)
{
    PictureBox* picture = pictureBoxAt(segment);
    picture->setObjectName(QStringLiteral("circPic%1").arg(segment));
    picture->installEventFilter(this);
    TextItem* text = textBoxAt(segment);
    text->setObjectName(QStringLiteral("TextBox%1").arg(segment));
    text->setFrameStyle(0);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setFont(segmentFont());
    text->setTextColour(Qt::black);
    text->setTextAlignment(2);
    text->setCharacterLimit(kMaxSegmentTextCharacters);
    text->setPlainText(QString::fromUtf16(kTextPlaceholder));
    // The text shrinks a point at a time while it does not fit its box.
    connect(text, &QTextEdit::textChanged, text, [text] { adjustTextBoxFontSize(*text); });
    text->installEventFilter(this);
    // A text edit receives mouse presses on its viewport and keys on itself, so both are watched.
    text->viewport()->installEventFilter(this);
}

void CircleEditor::buildSegments()
{
    const QRectF& t = geometry_.segmentText;
    for (int i = 0; i < segments_; ++i) {
        // Boxes are made in rising order and only where one is lacking, so a picture and its text
        // keep the same index in both lists.
        if (i >= pictureBoxes.size() || i >= textBoxes.size())
            makeSegment(i);
        PictureBox* picture = pictureBoxes[i];
        picture->setGeometry(QRect(geometry_.segmentPlace, geometry_.segmentPicture));
        picture->clearPicture();
        TextItem* text = textBoxes[i];
        text->setGeometry(nearestInt(t.left()), nearestInt(t.top()), nearestInt(t.width()), kSegmentTextHeight);
        text->hide();
        picture->setCursor(bigPen_);
        picture->hide();
    }
    // Segments of a larger circle before stay as they are, hidden.
    for (int i = segments_; i < pictureBoxes.size(); ++i)
        pictureBoxes[i]->hide();
    for (int i = segments_; i < textBoxes.size(); ++i)
        textBoxes[i]->hide();
}

// Sets the buttons 4 pixels left and right of the overlay, a quarter down the page. On a page of
// 1000 x 700 with an overlay 600 wide, the left one goes to 500 - 300 - 48 - 4 = 148, the right
// one to 500 + 300 + 4 = 804, both at y 175.
void CircleEditor::placeRotateButtons()
{
    const int overlayWidth = geometry_.overlay.width();
    const double w = paper->width(), h = paper->height();
    rotateAnticlockwise_->move(nearestInt(w / 2 - overlayWidth / 2.0 - kRotateButtonSize - 4), nearestInt(h / 4));
    rotateClockwise_->move(nearestInt(w / 2 + overlayWidth / 2.0 + 4), rotateAnticlockwise_->y());
    rotateAnticlockwise_->show();
    rotateClockwise_->show();
    rotateAnticlockwise_->raise();
    rotateClockwise_->raise();
}

void CircleEditor::showSegment(int segment)
{
    live_ = std::clamp(segment, 0, segments_ - 1);
    // recordFontStep later looks up its undo step by this index, so it has to follow live_.
    ctx_.page.currentIndex = static_cast<qint16>(live_);
    for (int i = 0; i < segments_; ++i) {
        pictureBoxes[i]->setVisible(i == live_);
        textBoxes[i]->setVisible(i == live_);
    }
    // The text has to lie above its own picture, and the overlay above both, so that its
    // see-through wedge frames them.
    textBoxes[live_]->raise();
    maskOverlay->raise();
    PictureBox* picture = pictureBoxes[live_];
    // Undo and redo never reach into another segment.
    sizeUndoForPictureBox(ctx_, *picture);
    if (ctx_.paint.paintToolsShowing)
        selectPaintTool(ctx_, ctx_.program.currentTool);
    // Recorded after the store was emptied, so this picture is the state the first stroke can be
    // undone to.
    recordUndoStep(ctx_, *this, UndoKind::Picture, picture);
}

// Gives copies cut to the same size, so drawing in a box afterwards does not change a picture
// already taken. A missing box gives a null image rather than being left out, which keeps the
// index equal to the segment.
QVector<QImage> CircleEditor::segmentPictures() const
{
    QVector<QImage> pictures;
    const QRect part(QPoint(0, 0), geometry_.segmentPicture);
    for (int i = 0; i < segments_; ++i) {
        const PictureBox* picture = segmentPicture(i);
        pictures.push_back(picture ? picture->image().copy(part) : QImage());
    }
    return pictures;
}

void CircleEditor::bakeText(int segment)
{
    PictureBox* picture = segmentPicture(segment);
    TextItem* text = segmentText(segment);
    if (!picture || !text)
        return;
    // Nothing is set back into the box afterwards, so the drawing has to land in pixels that shown
    // shares with it; update() merely repaints them. The text's place is the difference of two
    // positions on the paper: a picture at (300, 50) and a text at (340, 80) give (40, 30). This
    // works for hidden boxes too.
    QImage shown = picture->visiblePart();
    bakeSegmentText(shown, text->pos() - picture->pos(), *text);
    picture->update();
}

// A segment lacking a box gets an empty entry, so entry i stays segment i. The entries point to
// the text boxes themselves and must not be used after those are gone.
QVector<CircleSegmentText> CircleEditor::printTexts() const
{
    QVector<CircleSegmentText> texts;
    for (int i = 0; i < segments_; ++i) {
        const PictureBox* picture = segmentPicture(i);
        const TextItem* text = segmentText(i);
        texts.push_back(picture && text ? CircleSegmentText{text, text->pos() - picture->pos()} : CircleSegmentText{});
    }
    return texts;
}

void CircleEditor::bakeAndTrimLiveSegment()
{
    // Baking goes first, so that trimming also cuts off whatever part of the text reaches outside
    // the wedge.
    bakeText(live_);
    if (PictureBox* picture = segmentPicture(live_)) {
        QImage shown = picture->visiblePart();
        trimToTopWedge(shown, geometry_.radius, segments_);
        picture->update();
    }
}

// Reads live_ to know which segment to leave out, so live_ must already be the new one. If no
// picture can be drawn, the overlay stays as it was.
void CircleEditor::redrawWholeCircle()
{
    const BusyPointer busy(ctx_.sys);
    const QImage overlay = circleOverlayPicture(segmentPictures(), live_, geometry_.radius);
    if (overlay.isNull())
        return;
    maskOverlay->setGeometry(geometry_.overlay);
    maskOverlay->setPicture(overlay);
    maskOverlay->show();
    maskOverlay->raise();
}

void CircleEditor::turnByButton(bool clockwise) { startTurn(buttonTurn(clockwise, segments_)); }

// A press for which clickTurn gives no start is ignored.
void CircleEditor::pressOnCircle(int x, int y)
{
    if (const auto start = clickTurn(x, y, maskOverlay->width(), geometry_.radius))
        startTurn(*start);
}

void CircleEditor::overlayMoved(int x)
{
    // The pointer shows which way a press there turns the circle.
    maskOverlay->setCursor(x > maskOverlay->width() / 2.0 ? turnAnticlockwise_ : turnClockwise_);
}

// Expects a built circle, as the live boxes are used without a check. If a turn is dropped
// halfway, live_ has not moved yet, because endTurn alone changes it for a turn, so the new turn
// sets out from the segment that was live before.
void CircleEditor::startTurn(CircleTurnStart start)
{
    try {
        // A turn still running is dropped: the circle starts again from rest.
        turnTimer_->stop();
        segmentPicture(live_)->hide();
        segmentText(live_)->hide();
        // The composite is laid from the pictures alone, so the live text would vanish during the
        // turn if it were not baked first.
        bakeAndTrimLiveSegment();
        composite_ = circleComposite(segmentPictures(), live_, geometry_.radius, true);
        if (composite_.isNull())
            throw std::runtime_error("the circle could not be drawn");
        maskOverlay->hide();
        turn_.start(start);
        showTurnFrame(0);
        // A start that leaves nothing to run gets no tick to finish it, so it is ended here at
        // once, with the same segment live, which brings the boxes and the overlay back.
        if (turn_.running())
            turnTimer_->start();
        else
            endTurn(0);
    } catch (const std::exception&) {
        restAfterFailure();
    }
}

// Runs from the timer, and exceptions must not travel out through Qt's event handling, so a failed
// frame is caught here and the circle put to rest.
void CircleEditor::turnTick()
{
    try {
        const CircleTurn::Tick tick = turn_.tick(segments_);
        // A tick that finds no turn running and none just ended has nothing to draw, so the timer
        // stops itself.
        if (!tick.ended && !turn_.running()) {
            turnTimer_->stop();
            return;
        }
        showTurnFrame(tick.frame);
        if (tick.ended) {
            // The last step need not land on the goal, so the exact target is drawn as well. It is
            // read before endTurn stops the turn.
            showTurnFrame(turn_.target());
            endTurn(tick.segmentsOn);
        }
    } catch (const std::exception&) {
        restAfterFailure();
    }
}

// Throws when no frame can be made; startTurn and turnTick both catch that. The view is 2r wide
// and centred on the page: with r = 300 on a page 1000 wide it starts at x = 200.
void CircleEditor::showTurnFrame(int degrees)
{
    const QImage frame = circleTurnFrame(composite_, geometry_.radius, degrees);
    if (frame.isNull())
        throw std::runtime_error("the turning circle could not be drawn");
    const int r = geometry_.radius;
    turnView_->setGeometry(nearestInt(paper->width() / 2.0 - r), nearestInt(paper->height() / 2.0 - r), 2 * r, 2 * r);
    turnView_->setImage(frame);
    turnView_->show();
    turnView_->raise();
    // Raised after the view so that the buttons are never covered by the moving circle.
    rotateAnticlockwise_->raise();
    rotateClockwise_->raise();
}

const QImage& CircleEditor::turnFrame() const { return turnView_->image(); }

void CircleEditor::endTurn(int segmentsOn)
{
    // Has to come before live_ changes, so that it treats the segment that is leaving the top.
    bakeAndTrimLiveSegment();
    // The remainder of a negative number is negative in C++, hence the added segments_. With 4
    // segments, live 0 and -1 on: -1 % 4 = -1, plus 4 is 3, so segment 3 is live. From 3 and 1 on,
    // 4 % 4 gives 0.
    live_ = ((live_ + segmentsOn) % segments_ + segments_) % segments_;
    turnTimer_->stop();
    turn_.stop();
    redrawWholeCircle();
    showSegment(live_);
    turnView_->hide();
}

// Draws nothing anew: it shows the live boxes and the overlay's present picture again, so a
// drawing that failed is not tried a second time.
void CircleEditor::restAfterFailure()
{
    turnTimer_->stop();
    turn_.stop();
    turnView_->hide();
    if (PictureBox* picture = segmentPicture(live_))
        picture->show();
    if (TextItem* text = segmentText(live_))
        text->show();
    maskOverlay->show();
    maskOverlay->raise();
}

// Changes the page as well as reading it, since paint outside the live wedge is wiped. A text is
// given twice, drawn into the picture and as plain characters, so it can still be edited after
// loading. The size stored is the one the text has now, after any shrinking.
CircleDocument CircleEditor::document()
{
    bakeAndTrimLiveSegment();
    CircleDocument circle;
    circle.segments = segments_;
    circle.live = live_;
    circle.paper = paper->size();
    const QVector<QImage> pictures = segmentPictures();
    for (int i = 0; i < segments_; ++i) {
        CircleDocument::Segment part;
        part.picture = pictures[i];
        if (const TextItem* text = segmentText(i)) {
            part.text = text->toPlainText();
            part.style = {text->font().family(), text->font().pointSizeF(), bgrFromColour(text->textColour())};
        }
        circle.parts.push_back(part);
    }
    return circle;
}

void CircleEditor::applyDocument(const CircleDocument& circle)
{
    newCircle(circle.segments);
    // The count was clamped by newCircle, so both limits are needed. Parts beyond the circle are
    // passed over, and segments without a part stay as newCircle left them.
    for (int i = 0; i < segments_ && i < circle.parts.size(); ++i) {
        const CircleDocument::Segment& part = circle.parts[i];
        TextItem* text = textBoxes[i];
        // The box's present font fills in what the document lacks: an empty name keeps the family,
        // and a size of 0 keeps the size.
        QFont font = text->font();
        if (!part.style.fontName.isEmpty())
            font.setFamily(part.style.fontName);
        // Never larger than the segment's text box keeps a text.
        if (part.style.pointSize > 0)
            font.setPointSizeF(std::min(part.style.pointSize, largestBoxTextPoints(text->height())));
        text->setFont(font);
        text->setTextColour(colourFromBgr(part.style.colour));
        // Set after the font, because the change of text starts the shrinking, which has to
        // measure with the font that was loaded.
        text->setPlainText(part.text);
        if (!part.picture.isNull())
            loadPictureFit(*pictureBoxes[i], part.picture);
    }
    redrawWholeCircle();
    // newCircle already recorded a first undo step with the blank picture. Showing segment 0 again
    // empties the store and makes the loaded picture the first step.
    showSegment(0);
}

QImage CircleEditor::pagePicture()
{
    HiddenForPicture aids;
    aids.hide(rotateAnticlockwise_);
    aids.hide(rotateClockwise_);
    // Takes the focus from the text so that its caret is not in the picture.
    paper->setFocus();
    return paper->grab().toImage();
}

EditorWindow::FontButtonRules CircleEditor::fontButtonRules() const
{
    FontButtonRules rules;
    rules.offersAllBoxes = true;
    rules.closesPictureMenu = true;
    return rules;
}

bool CircleEditor::runOwnFontCommand()
{
    TextItem* box = segmentText(live_);
    if (!box)
        return true;
    // The font window runs its own event loop, in which this editor may be destroyed. After it, no
    // member is touched until the guard has been checked.
    const QPointer<CircleEditor> guard(this);
    recordFontStep();
    const bool yes = openFontWindow(ctx_, *box) == DialogAnswer::Yes;
    if (!guard)
        return true;
    if (yes) {
        // Shrinks the live text before its font is passed on, so "All" hands round the size that
        // fits here.
        adjustTextBoxFontSize(*box);
        if (ctx_.fontChoice.fontApplyToAll) {
            const BusyPointer busy(ctx_.sys);
            giveFontToAllTextBoxes(box->font(), box->textColour());
        }
        recordFontStep();
    }
    closePictureMenu();
    return true;
}

void CircleEditor::recordFontStep()
{
    TextItem* box = segmentText(live_);
    if (!box)
        return;
    recordUndoStep(ctx_, *this, UndoKind::Text, box);
    // Finds the step just recorded and adds the fonts of all segments, as the font window may
    // change more than the live one. Position i in the list is segment i, which putFontsBack
    // depends on; a missing text still takes up its place.
    if (UndoStep* step = ctx_.undo.newestStepOf(UndoKind::Text, ctx_.page.currentIndex)) {
        step->textFonts.clear();
        for (int i = 0; i < segments_; ++i) {
            const TextItem* text = segmentText(i);
            step->textFonts.push_back(text ? fontSettingsOf(*text) : FontSettings{});
        }
    }
}

// Segments whose font already matches are skipped, and the circle is redrawn once at the end, if
// at all. When 6 segments were recorded and the live font alone changed, five compare equal, the
// live box takes its font, nothing is baked and the overlay is left alone.
void CircleEditor::putFontsBack(const UndoStep& step)
{
    bool changed = false;
    const auto takeFont = [&](int segment, const FontSettings& font) {
        TextItem* text = segmentText(segment);
        if (!text)
            return;
        if (fontSettingsOf(*text) == font)
            return;
        applyFontSettings(*text, font);
        // The live text shows in its box; it is baked as the circle turns.
        if (segment != live_) {
            bakeText(segment);
            changed = true;
        }
    };
    // A step without the list holds a single font, which goes to the segment it was recorded for.
    if (step.textFonts.empty())
        takeFont(step.objectIndex, step.font());
    for (int i = 0; i < static_cast<int>(step.textFonts.size()); ++i)
        takeFont(i, step.textFonts[static_cast<std::size_t>(i)]);
    if (changed)
        redrawWholeCircle();
}

void CircleEditor::giveFontToAllTextBoxes(const QFont& font, const QColor& colour)
{
    for (int i = 0; i < segments_; ++i) {
        TextItem* text = segmentText(i);
        if (!text)
            continue;
        takeFontAndColour(*text, font, colour);
        // Each text is fitted on its own, since a size that suits a short text may be too large
        // for a longer one. It is baked after that, so its picture gets the final size.
        adjustTextBoxFontSize(*text);
        bakeText(i);
    }
    redrawWholeCircle();
}

void CircleEditor::webcamCommand()
{
    if (PictureBox* picture = segmentPicture(live_))
        takePhotoInto(ctx_, *this, *picture, true);
}

// currentKind tells which was pressed last, the text (textClicked) or the picture (segmentPress),
// so choosing a pen while painting does not recolour the text.
void CircleEditor::feltColourChanged()
{
    TextItem* text = segmentText(live_);
    if (ctx_.page.currentKind == ObjectKind::TextBox && text && text->textCursor().hasSelection())
        text->setTextColour(colourFromBgr(ctx_.paint.paintColour));
}

EditorWindow::ToolbarTidyUp CircleEditor::toolbarTidyUp(ToolbarButton button) const
{
    switch (button) {
    case ToolbarButton::Open:
    case ToolbarButton::Save:
        return {{TidyStep::Keyboard}, {TidyStep::Menu}, false};
    case ToolbarButton::ShowFeltPens:
        return {{TidyStep::Menu}, {}, false};
    case ToolbarButton::Font:
        return {{}, {}, true};
    case ToolbarButton::TextBigger:
    case ToolbarButton::TextSmaller:
    case ToolbarButton::Webcam:
    case ToolbarButton::Own:
        return {};
    default:
        return {{}, {TidyStep::Menu}, false};
    }
}

bool CircleEditor::refocusOwnText()
{
    // While the circle turns, the live text is hidden and is not given the focus.
    if (TextItem* text = segmentText(live_); text && text->isVisible())
        text->setFocus();
    return true;
}

// Returns -1 for hidden leftovers of a larger circle and for foreign objects, and then leaves text
// unwritten.
int CircleEditor::segmentOf(const QObject* watched, bool* text) const
{
    // Events can arrive while makeSegment has made a picture but not yet its text, so the shorter
    // list sets the limit.
    const int made = std::min<int>({segments_, static_cast<int>(pictureBoxes.size()), static_cast<int>(textBoxes.size())});
    for (int i = 0; i < made; ++i) {
        if (watched == pictureBoxes[i]) {
            *text = false;
            return i;
        }
        if (watched == textBoxes[i] || watched == textBoxes[i]->viewport()) {
            *text = true;
            return i;
        }
    }
    return -1;
}

void CircleEditor::segmentPress(int segment, QMouseEvent* event)
{
    PictureBox* picture = pictureBoxes[segment];
    // A press on a picture ends the waiting; until then segmentMove and segmentRelease do nothing,
    // so the tail of an earlier press cannot paint.
    ctx_.program.ignoreMouseUntilDown = false;
    picture->setCursor(toolCursors.value(ctx_.program.currentTool));
    ctx_.page.currentKind = ObjectKind::PictureBox;
    const PressOutcome outcome = paintPress(picture, -1, event);
    if (outcome.openPictureMenu)
        showPictureMenu(picture, QPoint(nearestInt(event->position().x()), nearestInt(event->position().y())));
    else
        closePictureMenu();
}

void CircleEditor::segmentMove(int segment, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown || event->buttons() == Qt::NoButton)
        return;
    paintMove(pictureBoxes[segment], -1, event);
}

// The step is recorded once the stroke is finished, so a whole stroke is undone at once.
void CircleEditor::segmentRelease(int segment, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown)
        return;
    PictureBox* picture = pictureBoxes[segment];
    paintRelease(picture, -1, event);
    // A right release opens the picture menu: no step while it shows.
    if (!pictureMenuShowing())
        recordUndoStep(ctx_, *this, UndoKind::Picture, picture);
}

void CircleEditor::textClicked(int segment)
{
    // Only the placeholder itself is cleared: what the child typed stays.
    clearPlaceholder(*textBoxes[segment]);
    ctx_.page.currentKind = ObjectKind::TextBox;
    closePictureMenu();
}

// The filter runs before the box handles the event. For a text it returns false, so typing and
// caret placing go on as usual, except for a key that would overfill the text, which is swallowed.
bool CircleEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == paper) {
        if (event->type() == QEvent::MouseButtonPress)
            closePictureMenu();
        return EditorWindow::eventFilter(watched, event);
    }
    bool text = false;
    const int segment = segmentOf(watched, &text);
    if (segment < 0)
        return EditorWindow::eventFilter(watched, event);
    if (text) {
        TextItem* box = textBoxes[segment];
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == box && keyWouldOverfill(*box, static_cast<QKeyEvent&>(*event), kMaxTypedCharacters))
                return true;
            break;
        case QEvent::MouseButtonPress:
            textClicked(segment);
            break;
        case QEvent::KeyRelease:
            // The viewport is watched too, so keys are taken from the box alone and one stroke is
            // not counted twice.
            if (watched == box)
                ctx_.program.countChange();
            break;
        default:
            break;
        }
        return false;
    }
    return routePaintingMouse(
        *event, [&](QMouseEvent* e) { segmentPress(segment, e); }, [&](QMouseEvent* e) { segmentMove(segment, e); },
        [&](QMouseEvent* e) { segmentRelease(segment, e); });
}

}  // namespace quilla

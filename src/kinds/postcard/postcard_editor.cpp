/*
 * Runs a two-sided card: the writing side on paper, with its text lines and stamp, and the picture
 * side on a second sheet of the same size. newPostcard loads the template, places both sides and
 * records the first undo step; a turn needs the items it makes. After that eventFilter turns
 * mouse, key and focus events into painting, typing and undo steps, with the context's currentKind
 * and currentIndex naming the item in use. flip swaps the sides through a timer that draws frames
 * until endFlip shows the other sheet, and undo starts afresh with each turn.
 */
#include "kinds/postcard/postcard_editor.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "editor/editor_context.h"
#include "editor/undo_steps.h"
#include "editor/webcam_command.h"
#include "kinds/kind_set_up.h"
#include "kinds/presentation_typing.h"
#include "page_items/layout_loader.h"
#include "page_items/line_xml.h"
#include "page_items/page_widgets.h"
#include "page_items/text_drawing.h"
#include "page_items/text_fitting.h"
#include "shell/picture_image.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

namespace quilla {

namespace {

// The picture side's painting leaves 10 mm of the card round it.
constexpr double kPictureMarginMm = 10;
// The stamp frame stands 3 mm round the stamp's painting.
constexpr double kStampFrameMm = 3;
// The centre line runs from 5 mm below the card's top to 5 mm above its bottom.
constexpr double kCentreLineTopMm = 5;
constexpr double kCentreLineBottomMm = 205;
// The turn button stands this far below the card's shadow.
constexpr int kFlipButtonGap = 32;
constexpr int kShadowOffset = 8;
// Undo keeps this many steps after a turn.
constexpr int kUndoLevels = 20;

// The rules and the centre line, drawn on the writing side under its items.
class CardRules : public QWidget {
public:
    explicit CardRules(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("aLines"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setLines(const QVector<QLineF>& lines)
    {
        lines_ = lines;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        for (const QLineF& line : lines_)
            painter.drawLine(line);
    }

private:
    QVector<QLineF> lines_;
};

}  // namespace

// Finds the largest 297 by 210 mm card within three quarters of the free screen, centred on the
// screen. For 1280 by 800, w is 885 and h 522; 885 / 522 is wider than 297 / 210, so the height
// decides: 522 high, floor(738.26) = 738 wide, pageScale 522 / 210 = 2.486 pixels per millimetre,
// top left at (271, 139).
PostcardEditor::CardFit PostcardEditor::cardFor(int screenWidthPx, int screenHeightPx)
{
    const int w = nearestInt((screenWidthPx - 100) * 0.75);
    const int h = nearestInt((screenHeightPx - 104) * 0.75);
    CardFit fit;
    double width = 0, height = 0;
    // With h at 0 or below the width decides, before anything is divided by h.
    if (h <= 0 || 297.0 / 210.0 >= double(w) / h) {
        width = w;
        height = std::floor(210.0 / 297.0 * w);
        fit.pageScale = w / 297.0;
    } else {
        height = h;
        width = std::floor(297.0 / 210.0 * h);
        fit.pageScale = h / 210.0;
    }
    fit.card = QRectF(screenWidthPx / 2.0 - width / 2.0, screenHeightPx / 2.0 - height / 2.0, width, height);
    return fit;
}

PostcardEditor::PostcardEditor(EditorContext& ctx)
    : EditorWindow(ctx, EditorType::Postcard, {}, {UndoKind::Picture, UndoKind::Text})
{
    paper->installEventFilter(this);
    pictureSide_ = new PaperSheet(this);
    pictureSide_->setObjectName(QStringLiteral("PaperPage1"));
    pictureSide_->hide();
    pictureSide_->installEventFilter(this);

    rulesView_ = new CardRules(paper);
    stampFrame_ = new PictureImage(paper);
    stampFrame_->setObjectName(QStringLiteral("StampBG"));
    stampFrame_->setStretch(true);
    stampFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);

    flipView_ = new PictureBox(this);
    flipView_->setObjectName(QStringLiteral("aniPic"));
    flipView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    flipView_->hide();

    flipButton_ = new PictureImage(this);
    flipButton_->setObjectName(QStringLiteral("flipBut"));
    flipButton_->setPicture(ctx.art.picture(QStringLiteral("postcard_flip"), QSize(64, 48)));
    flipButton_->resize(64, 48);
    flipButton_->setCursor(Qt::PointingHandCursor);
    flipButton_->hide();
    connect(flipButton_, &PictureImage::pressed, this, [this] {
        ctx_.pressed.pressButton(*flipButton_);
        closePictureMenu();
    });
    connect(flipButton_, &PictureImage::released, this, [this] {
        ctx_.pressed.releaseButton(*flipButton_);
        flip();
    });

    flipTimer_ = new QTimer(this);
    flipTimer_->setObjectName(QStringLiteral("flipTimer"));
    flipTimer_->setInterval(kFlipInterval);
    connect(flipTimer_, &QTimer::timeout, this, &PostcardEditor::flipTick);

    presentationTimer_ = new QTimer(this);
    presentationTimer_->setObjectName(QStringLiteral("presTimer"));
    presentationTimer_->setInterval(40);
    presentationTyping = new PresentationTyping(ctx, *this, *presentationTimer_);
    connect(logoPicture, &PictureImage::clicked, this, &PostcardEditor::logoClicked);

    bigPen_ = ctx.art.pointer(QStringLiteral("cursor_big_pen"), QSize(32, 32), QPoint(2, 30));
}

void PostcardEditor::logoClicked() { presentationTyping->logoGesture(); }

// Sizes the card before loading, because the stamp frame and the centre line are measured with
// drawScale. A template that cannot be used shows the layout problem and returns false, before the
// rules, the sides and the undo are set up.
bool PostcardEditor::newPostcard()
{
    const CardFit fit = cardFor(ctx_.program.screenWidthPx, ctx_.program.screenHeightPx);
    setPaperRect(fit.card);
    setShadowRect(fit.card.translated(kShadowOffset, kShadowOffset));
    ctx_.page.pageScale = static_cast<float>(fit.pageScale);
    // Taken from the paper's whole-pixel width, so it can differ a little from pageScale: a card
    // 738 by 522 gives 2.4848 here and 2.4857 there.
    ctx_.program.drawScale = static_cast<float>(paper->width() / 297.0);
    try {
        loadTemplate(layoutsFolder(ctx_, QString::fromLatin1(kTemplatePath)));
        // Checked before anything reads the stamp or indexes the lines up to kTextLines - 1.
        if (textBoxes.size() < kTextLines || pictureBoxes.isEmpty())
            throw LayoutError("the postcard's template lacks its lines or its stamp");
        placeStampFrame(layoutsFolder(ctx_, QString::fromLatin1(kStampPath)));
    } catch (const std::exception&) {
        showLayoutProblem(ctx_);
        return false;
    }
    const float scale = ctx_.program.drawScale;
    rules_.clear();
    for (int i = 1; i < kTextLines; ++i) {
        const QRect box = textBoxes[i]->geometry();
        const double y = box.top() + box.height() + 1;
        rules_.push_back(QLineF(box.left(), y, box.left() + box.width(), y));
        if (i >= 2)
            textBoxes[i]->setPlainText(QString());
    }
    const double middle = paper->width() / 2.0;
    rules_.push_back(QLineF(middle, kCentreLineTopMm * scale, middle, kCentreLineBottomMm * scale));
    rulesView_->setGeometry(paper->rect());
    static_cast<CardRules*>(rulesView_)->setLines(rules_);
    rulesView_->lower();
    placeSides();
    ctx_.page.currentIndex = 0;
    // The undo is sized to the box before the first step goes in, as in boxPress; that step is the
    // untouched stamp, for undo to come back to.
    sizeUndoForPictureBox(ctx_, *stampBox());
    recordUndoStep(ctx_, *this, UndoKind::Picture, stampBox());
    return true;
}

// Reads the template line by line, one tag to a line, and lets tags it does not know go by. An
// unreadable file throws, and newPostcard catches it.
void PostcardEditor::loadTemplate(const QString& path)
{
    ctx_.page.borderMode = 0;
    ctx_.program.layoutPath = path;
    const auto bytes = readWholeFile(path);
    if (!bytes)
        throw LayoutError("the postcard's template cannot be read");
    for (const QString& line : lineXmlLines(*bytes)) {
        const QString tag = getXmlTag(line);
        if (tag == QStringLiteral("layout")) {
            ctx_.page.layoutWidthMm = getXmlAttrInt(line, u"width");
            ctx_.page.layoutHeightMm = getXmlAttrInt(line, u"height");
        } else if (tag == QStringLiteral("textbox")) {
            loadLayoutTextBox(ctx_, *this, itemIndexOf(line), line);
        } else if (tag == QStringLiteral("picbox")) {
            loadLayoutPictureBox(ctx_, *this, itemIndexOf(line), line);
        }
    }
    for (int i = 0; i < textBoxes.size(); ++i) {
        TextItem* text = textBoxes[i];
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (i > 0)
            text->setLineWrapMode(QTextEdit::NoWrap);
        // Keys and focus reach the text item, mouse presses its viewport, so both are watched.
        text->installEventFilter(this);
        text->viewport()->installEventFilter(this);
        connect(text, &QTextEdit::textChanged, text, [text] { adjustTextBoxFontSize(*text); });
    }
}

// The frame's rectangle and scaled picture are kept because writingSide and faces use them again.
// At a scale of 2 the margin is 6 pixels, so a stamp box of 60 by 80 gets a frame of 72 by 92.
void PostcardEditor::placeStampFrame(const QString& path)
{
    PictureBox* stamp = stampBox();
    const float scale = ctx_.program.drawScale;
    const QRect box = stamp->geometry();
    const int margin = nearestInt(kStampFrameMm * scale);
    stampFrameRect_ = QRect(box.left() - margin, box.top() - margin, box.width() + 2 * margin, box.height() + 2 * margin);
    const QImage picture = readPictureFile(path);
    stampFramePicture_ = picture.scaled(stampFrameRect_.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    stampFrame_->setGeometry(stampFrameRect_);
    stampFrame_->setPicture(QPixmap::fromImage(stampFramePicture_));
    stampFrame_->show();
    stampFrame_->stackUnder(stamp);
    stamp->installEventFilter(this);
    stamp->setCursor(bigPen_);
}

// Gives the picture side the card's own place and moves picture box 1 onto it, then leaves the
// writing side showing. At a pageScale of 2 the box stands at (20, 20) and measures 554 by 380.
void PostcardEditor::placeSides()
{
    pictureSide_->setGeometry(paper->geometry());
    PictureBox* picture = pictureBoxAt(1);
    picture->setParent(pictureSide_);
    const double scale = ctx_.page.pageScale;
    picture->setGeometry(nearestInt(kPictureMarginMm * scale), nearestInt(kPictureMarginMm * scale),
                         nearestInt((297 - 2 * kPictureMarginMm) * scale), nearestInt((210 - 2 * kPictureMarginMm) * scale));
    picture->clearPicture();
    picture->setCursor(bigPen_);
    picture->installEventFilter(this);
    // setParent hid the box; this lets it appear together with its sheet.
    picture->show();
    pictureSide_->hide();
    paper->show();
    paperShadow->show();
    flipView_->setGeometry(paper->x(), paper->y(), paper->width() + kShadowOffset, paper->height() + kShadowOffset);
    const int shadowBottom = paperShadow->y() + paperShadow->height();
    flipButton_->move(ctx_.program.screenWidthPx / 2 - flipButton_->width() / 2, shadowBottom + kFlipButtonGap);
    flipButton_->show();
    flipButton_->raise();
}

// Gives 0 for the writing side, 1 for the picture side and -1 during a turn, when neither sheet is
// shown.
int PostcardEditor::sideShowing() const
{
    if (flip_.running())
        return -1;
    return pictureSide_->isVisible() ? 1 : 0;
}

// Draws the side from its items rather than from the screen. The stamp goes over its frame, and
// only the part of its image that fits its box is taken. The items' places are relative to the
// paper, so they serve unchanged as places in the face.
QImage PostcardEditor::writingSide() const
{
    QImage face(paper->size(), QImage::Format_RGB32);
    face.fill(Qt::white);
    QPainter painter(&face);
    painter.drawImage(stampFrameRect_, stampFramePicture_);
    if (const PictureBox* stamp = stampBox())
        painter.drawImage(stamp->geometry().topLeft(), stamp->image(), QRect(QPoint(), stamp->size()));
    for (int i = 0; i < std::min<int>(kTextLines, textBoxes.size()); ++i) {
        const TextItem* text = textBoxes[i];
        writeTextBox(CopyMark::Kept, nullptr, *text, painter, text->x(), text->y(), 1.0f, text->width(), 1.0f);
    }
    painter.setPen(Qt::black);
    for (const QLineF& rule : rules_)
        painter.drawLine(rule);
    return face;
}

// Hides the side in view, shows the first frame at once and leaves the rest to flipTick. A call
// during a turn does nothing.
void PostcardEditor::flip()
{
    if (flip_.running())
        return;
    flipButton_->hide();
    const int from = pictureSide_->isVisible() ? 1 : 0;
    if (from == 0) {
        // Drawn only on leaving the writing side; the turn back uses the same face again. A new
        // card starts on the writing side, so the face exists before the first turn back.
        writingFace_ = writingSide();
        paper->hide();
    } else {
        pictureSide_->hide();
    }
    flip_.start(from, ctx_.editor.pageTurnStep);
    showFrame(flip_.angle());
    // Nothing done on one side can be undone on the other.
    ctx_.undo.resetUndo(kUndoLevels);
    updateUndoButtons(ctx_, *this);
    flipTimer_->start();
}

void PostcardEditor::flipTick()
{
    const PostcardFlip::Tick tick = flip_.tick();
    // The last angle is drawn too, before endFlip puts the real sheet in its place.
    showFrame(tick.angle);
    if (tick.ended)
        endFlip(tick.side);
}

void PostcardEditor::showFrame(float angle)
{
    QImage& frame = flipView_->image();
    const PictureBox* picture = pictureSideBox();
    drawPostcardFlipFrame(frame, angle, paper->size(), writingFace_, picture->image().copy(QRect(QPoint(), picture->size())),
                          picture->geometry());
    flipView_->update();
    flipView_->show();
    flipView_->raise();
}

const QImage& PostcardEditor::flipFrame() const { return flipView_->image(); }

void PostcardEditor::endFlip(int side)
{
    flipTimer_->stop();
    paper->setVisible(side == 0);
    pictureSide_->setVisible(side == 1);
    paperShadow->show();
    flipButton_->show();
    flipButton_->raise();
    flipView_->hide();
    ctx_.page.currentIndex = static_cast<qint16>(side);
    // flip emptied the undo, so this is the first step for the new side. The side's number is also
    // the index of its picture box.
    recordUndoStep(ctx_, *this, UndoKind::Picture, pictureBoxes[side]);
}

// The pictures are cut to the size of their boxes. The texts are pointers to the live items, so
// the result shows later edits and must not outlive the editor's lines.
PostcardFaces PostcardEditor::faces() const
{
    PostcardFaces faces;
    faces.side = paper->size();
    faces.stampFrame = stampFrameRect_;
    faces.stampFramePicture = stampFramePicture_;
    if (const PictureBox* stamp = stampBox()) {
        faces.stamp = stamp->geometry();
        faces.stampPicture = stamp->image().copy(QRect(QPoint(), stamp->size()));
    }
    if (const PictureBox* picture = pictureSideBox()) {
        faces.picture = picture->geometry();
        faces.picturePicture = picture->image().copy(QRect(QPoint(), picture->size()));
    }
    for (const TextItem* text : textBoxes)
        faces.texts.push_back(text);
    faces.lines = rules_;
    return faces;
}

// Skips a style whose index has no line. A size of 0 or less and an empty font name keep what the
// line has; bold, italic, underline, alignment and colour are set each time. A size of 12 at a
// pageScale of 2.5 asks for 30 points.
void PostcardEditor::applyTextStyles(const QVector<PostcardTextStyle>& styles)
{
    for (const PostcardTextStyle& style : styles) {
        TextItem* text = line(style.index);
        if (!text)
            continue;
        QFont font = text->font();
        // Never larger than the line's box keeps a text (nor than 1000 points).
        if (style.size > 0)
            font.setPointSizeF(std::min(style.size * static_cast<double>(ctx_.page.pageScale),
                                        largestBoxTextPoints(text->height())));
        if (!style.fontName.isEmpty())
            font.setFamily(style.fontName);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        font.setUnderline(style.underline);
        text->setFont(font);
        text->setTextAlignment(style.align);
        text->setTextColour(colourFromBgr(style.colour));
    }
}

EditorWindow::FontButtonRules PostcardEditor::fontButtonRules() const
{
    FontButtonRules rules;
    rules.offersAllBoxes = true;
    return rules;
}

void PostcardEditor::webcamCommand()
{
    const int side = pictureSide_->isVisible() ? 1 : 0;
    ctx_.page.currentIndex = static_cast<qint16>(side);
    if (PictureBox* target = itemAt(pictureBoxes, side))
        takePhotoInto(ctx_, *this, *target);
}

void PostcardEditor::feltColourChanged()
{
    // currentIndex counts lines only while a text box is current; for a picture it would pick an
    // unrelated line.
    if (ctx_.page.currentKind != ObjectKind::TextBox)
        return;
    TextItem* text = line(ctx_.page.currentIndex);
    if (text && text->textCursor().hasSelection())
        text->setTextColour(colourFromBgr(ctx_.paint.paintColour));
}

EditorWindow::ToolbarTidyUp PostcardEditor::toolbarTidyUp(ToolbarButton button) const
{
    switch (button) {
    case ToolbarButton::New:
        return {{}, {TidyStep::Menu}, false};
    case ToolbarButton::Open:
    case ToolbarButton::Save:
        return {{TidyStep::Menu, TidyStep::Keyboard}, {}, false};
    case ToolbarButton::Print:
    case ToolbarButton::Undo:
    case ToolbarButton::Redo:
    case ToolbarButton::Minimise:
    case ToolbarButton::ShowFeltPens:
    case ToolbarButton::Font:
    case ToolbarButton::Webcam:
        return {{TidyStep::Menu}, {}, false};
    default:
        return {};
    }
}

// True means a text line is current, even when it is hidden and takes no focus.
bool PostcardEditor::refocusOwnText()
{
    if (ctx_.page.currentKind != ObjectKind::TextBox)
        return false;
    if (TextItem* text = line(ctx_.page.currentIndex); text && text->isVisible())
        text->setFocus();
    return true;
}

QVector<QWidget*> PostcardEditor::paintingSurfaces() { return EditorWindow::paintingSurfaces(); }

int PostcardEditor::boxOf(const QObject* watched) const
{
    for (int i = 0; i < pictureBoxes.size(); ++i)
        if (watched == pictureBoxes[i])
            return i;
    return -1;
}

int PostcardEditor::lineOf(const QObject* watched) const
{
    for (int i = 0; i < textBoxes.size(); ++i)
        if (watched == textBoxes[i] || watched == textBoxes[i]->viewport())
            return i;
    return -1;
}

// A press ends the time in which moves and releases are ignored. On a change of box the undo is
// sized and the box made current before recording, so the step kept is the picture before this
// stroke. The outcome of paintPress then decides whether the picture menu opens or closes.
void PostcardEditor::boxPress(int box, QMouseEvent* event)
{
    PictureBox* picture = pictureBoxes[box];
    ctx_.program.ignoreMouseUntilDown = false;
    if (ctx_.page.currentKind != ObjectKind::PictureBox || ctx_.page.currentIndex != box) {
        // The first press on a box makes it current and keeps its picture
        // as it was; it paints at once all the same.
        sizeUndoForPictureBox(ctx_, *picture);
        ctx_.page.currentKind = ObjectKind::PictureBox;
        ctx_.page.currentIndex = static_cast<qint16>(box);
        recordUndoStep(ctx_, *this, UndoKind::Picture, picture);
    }
    picture->setCursor(toolCursors.value(ctx_.program.currentTool));
    const PressOutcome outcome = paintPress(picture, box, event);
    if (outcome.openPictureMenu)
        showPictureMenu(picture, QPoint(nearestInt(event->position().x()), nearestInt(event->position().y())));
    else
        closePictureMenu();
}

void PostcardEditor::boxMove(int box, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown || event->buttons() == Qt::NoButton)
        return;
    paintMove(pictureBoxes[box], box, event);
}

void PostcardEditor::boxRelease(int box, QMouseEvent* event)
{
    if (ctx_.program.ignoreMouseUntilDown)
        return;
    PictureBox* picture = pictureBoxes[box];
    paintRelease(picture, box, event);
    // One step for a whole stroke, and none while the picture menu is open.
    if (!pictureMenuShowing())
        recordUndoStep(ctx_, *this, UndoKind::Picture, picture);
}

// Points currentIndex at line i while the step is recorded and then puts it back, since the item
// in use may be another one.
void PostcardEditor::recordLineStep(int i)
{
    const qint16 current = ctx_.page.currentIndex;
    ctx_.page.currentIndex = static_cast<qint16>(i);
    recordUndoStep(ctx_, *this, UndoKind::Text, textBoxes[i]);
    ctx_.page.currentIndex = current;
}

// Sets the kind only; currentIndex is set by the FocusIn case in eventFilter.
void PostcardEditor::lineClicked(int i)
{
    // Only the placeholder itself is cleared: "abc" and what was typed stay.
    clearPlaceholder(*textBoxes[i]);
    ctx_.page.currentKind = ObjectKind::TextBox;
    closePictureMenu();
    presentationTyping->textBoxClicked(i);
}

void PostcardEditor::lineKeyReleased(int i, const QKeyEvent& key)
{
    recordLineStep(i);
    ctx_.program.countChange();
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (enter && i >= 1 && i <= 4) {
        // The step just recorded goes again, and the typing moves on to the next line.
        undoOnWindow(ctx_, *this);
        // Moving the focus runs the FocusOut and FocusIn cases of eventFilter, which record a step
        // for the line left and one for the line entered.
        textBoxes[i + 1]->setFocus();
    }
}

bool PostcardEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == paper || watched == pictureSide_) {
        if (event->type() == QEvent::MouseButtonPress)
            closePictureMenu();
        return EditorWindow::eventFilter(watched, event);
    }
    if (const int i = lineOf(watched); i >= 0) {
        TextItem* text = textBoxes[i];
        switch (event->type()) {
        case QEvent::KeyPress:
            // The address lines hold one line each: Enter breaks none.
            if (watched == text && i > 0) {
                const int code = static_cast<QKeyEvent&>(*event).key();
                if (code == Qt::Key_Return || code == Qt::Key_Enter)
                    return true;
            }
            break;
        case QEvent::MouseButtonPress:
            lineClicked(i);
            break;
        case QEvent::FocusIn:
            if (watched == text) {
                ctx_.page.currentKind = ObjectKind::TextBox;
                ctx_.page.currentIndex = static_cast<qint16>(i);
                recordLineStep(i);
            }
            break;
        case QEvent::FocusOut:
            if (watched == text)
                recordLineStep(i);
            break;
        case QEvent::KeyRelease:
            if (watched == text)
                lineKeyReleased(i, static_cast<QKeyEvent&>(*event));
            break;
        default:
            break;
        }
        return false;
    }
    const int box = boxOf(watched);
    if (box < 0)
        return EditorWindow::eventFilter(watched, event);
    return routePaintingMouse(
        *event, [&](QMouseEvent* e) { boxPress(box, e); }, [&](QMouseEvent* e) { boxMove(box, e); },
        [&](QMouseEvent* e) { boxRelease(box, e); });
}

}  // namespace quilla

/*
 * User input changes one record, banner_, and redrawBanner turns that record and the painted tile
 * into the preview picture. Once constructed, the window is given its banner by setUpBanner or
 * openBanner, which set the controls, place the preview and choose the mode. From then on the
 * handlers for text, font, thickness, palette and pens store their value in banner_ and redraw.
 * The tile is the exception: it lives in the border tile widget, and document() copies it in when
 * the whole banner is wanted. The mode decides which drawing is used and which controls show.
 */
#include "kinds/banner/banner_editor.h"

#include "common/fonts.h"
#include "common/misc.h"
#include "common/numbers.h"
#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/left_panel.h"
#include "editor/rich_text_toolbar.h"
#include "editor/undo_steps.h"
#include "editor/webcam_command.h"
#include "kinds/banner/banner_drawing.h"
#include "page_items/page_widgets.h"
#include "painting/border_magnifier.h"
#include "painting/felt_pens.h"
#include "shell/picture_image.h"
#include "shell/system_services.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <array>

namespace quilla {

namespace {

// The text panel's own font, which also measures the banner's text.
QFont panelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(14.25);
    return font;
}

// The palette's two rows of twelve swatches, 13 pixels square, 17 apart.
constexpr std::array<QRgb, 24> kPaletteColours = {
    0xD00000, 0xEF0000, 0xFF0000, 0xFF8000, 0xC04000, 0xFFC040, 0xFFDF00, 0xFFFF00, 0x008000, 0x00FF00, 0x00C000, 0x008080,
    0x8080FF, 0x0000C0, 0x000080, 0x0000FF, 0x800080, 0xC000C0, 0xFF00FF, 0xFF80FF, 0x804000, 0xC00000, 0xC0C0C0, 0x000000};
// The last of the twelve columns starts at 17 * 11 = 187 and is 13 wide, which ends exactly at
// 200. The second row ends at 18 + 13 = 31, inside the 33.
constexpr QSize kPaletteSize(200, 33);

}  // namespace

BannerEditor::BannerEditor(EditorContext& ctx)
    : EditorWindow(ctx, EditorType::Banner, parts(), {UndoKind::BorderTile})
{
    // The preview is the banner's own picture: no page shadow, no font button.
    paperShadow->hide();
    fontButton->hide();
    paper->installEventFilter(this);
    buildTextPanel();

    hintBox = new QWidget(this);
    hintBox->setObjectName(QStringLiteral("OverThereBox"));
    fillBackground(*hintBox, Qt::white);
    hintBox->setGeometry(QRect(kHintAt - QPoint(2, 0), QSize(153, 33)));
    auto* pointer = new PictureImage(hintBox);
    pointer->setObjectName(QStringLiteral("OverThereImg"));
    pointer->setPicture(ctx.art.picture(QStringLiteral("hint_point_left"), QSize(32, 32)));
    pointer->setGeometry(0, 0, 32, 32);
    auto* words = new QLabel(QStringLiteral("Type in here!"), hintBox);
    words->setObjectName(QStringLiteral("OverThereText"));
    words->setFont(panelFont());
    words->adjustSize();
    words->move(32, 4);
    hintBox->hide();
    hintTimer = new QTimer(this);
    hintTimer->setObjectName(QStringLiteral("overThereTimer"));
    hintTimer->setInterval(kHintInterval);
    connect(hintTimer, &QTimer::timeout, this, &BannerEditor::hintTick);
    // Comes last, so that the panel and the hint already exist when the window is handed over.
    ctx.lang.localiseWindow(*this);
}

void BannerEditor::buildTextPanel()
{
    textPanel = new QWidget(this);
    textPanel->setObjectName(QStringLiteral("AbcHolder"));
    fillBackground(*textPanel, Qt::white);
    textPanel->setGeometry(QRect(kTextPanelAt, QSize(213, 161)));
    textPanel->installEventFilter(this);

    auto* bar = new PictureImage(textPanel);
    bar->setObjectName(QStringLiteral("TextTopBar"));
    bar->setStretch(true);
    bar->setPicture(ctx_.art.picture(QStringLiteral("text_panel_bar"), QSize(214, 23)));
    bar->setGeometry(0, 0, 214, 23);
    auto* caption = new QLabel(QStringLiteral("Abc"), textPanel);
    caption->setObjectName(QStringLiteral("Label3"));
    QFont bold(QStringLiteral("Arial"), 12);
    bold.setBold(true);
    caption->setFont(bold);
    caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    caption->adjustSize();
    caption->move(4, 2);

    bannerText = new QLineEdit(textPanel);
    bannerText->setObjectName(QStringLiteral("BannerText"));
    bannerText->setFont(panelFont());
    bannerText->setGeometry(4, 36, 202, 33);
    bannerText->setMaxLength(BannerDocument::kMaxTextLength);
    bannerText->setText(banner_.text);
    bannerText->installEventFilter(this);
    // textEdited is sent for the user's typing only, not for setText or clear. The handler can
    // therefore put text back without calling itself, and code that sets the text must update
    // banner_ and redraw by itself.
    connect(bannerText, &QLineEdit::textEdited, this, &BannerEditor::textEdited);

    fontList = new QComboBox(textPanel);
    fontList->setObjectName(QStringLiteral("FontNameCombo"));
    fontList->setFont(panelFont());
    fontList->setGeometry(4, 80, 203, fontList->sizeHint().height());
    // activated is sent for a choice the user makes, so showFontName can set the current entry
    // without causing a redraw.
    connect(fontList, &QComboBox::activated, this, [this] {
        banner_.fontName = fontList->currentText();
        redrawBanner();
    });

    // The thickness strip, under the palette in the same place.
    thinButton = new PictureImage(textPanel);
    thinButton->setObjectName(QStringLiteral("Image1"));
    thinButton->setPicture(ctx_.art.picture(QStringLiteral("line_thin"), QSize(22, 22)));
    thinButton->setGeometry(4, 124, 22, 22);
    thicknessBar = new QScrollBar(Qt::Horizontal, textPanel);
    thicknessBar->setObjectName(QStringLiteral("thickScroll"));
    thicknessBar->setGeometry(32, 124, 133, 21);
    thicknessBar->setRange(BannerDocument::kThinnest, BannerDocument::kThickest);
    thicknessBar->setPageStep(1);
    // Set before the connection below, so that building the panel draws nothing.
    thicknessBar->setValue(banner_.thickness);
    connect(thicknessBar, &QScrollBar::valueChanged, this, [this](int value) {
        banner_.thickness = value;
        redrawBanner();
    });
    thickButton = new PictureImage(textPanel);
    thickButton->setObjectName(QStringLiteral("Image2"));
    thickButton->setPicture(ctx_.art.picture(QStringLiteral("line_thick"), QSize(22, 22)));
    thickButton->setGeometry(172, 124, 22, 22);
    // Both end buttons only move the bar; its valueChanged then stores the thickness and redraws.
    // When the bar is already at that end nothing changes and nothing is drawn.
    connect(thinButton, &PictureImage::clicked, this, [this] { thicknessBar->setValue(thicknessBar->minimum()); });
    connect(thickButton, &PictureImage::clicked, this, [this] { thicknessBar->setValue(thicknessBar->maximum()); });

    palette = new PictureImage(textPanel);
    palette->setObjectName(QStringLiteral("dumPal"));
    palette->setPicture(QPixmap::fromImage(palettePicture()));
    // At 200 by 33 from (4, 120) the palette covers the whole thickness strip, which spans 4 to
    // 194 across and 124 to 146 down. Hiding or showing the palette is thus enough to swap the
    // two.
    palette->setGeometry(QRect(QPoint(4, 120), kPaletteSize));
    connect(palette, &PictureImage::pressed, this,
            [this](QMouseEvent* event) { paletteTouched(event->position().toPoint()); });
}

QImage BannerEditor::palettePicture()
{
    QImage picture(kPaletteSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Colour 13, for example, falls in column 1 of the second row, at (17, 18). The table's values
    // carry no alpha, which QColor ignores when built from a QRgb, so the swatches come out
    // opaque.
    for (int i = 0; i < int(kPaletteColours.size()); ++i)
        painter.fillRect(QRect(17 * (i % 12), i < 12 ? 1 : 18, 13, 13), QColor(kPaletteColours[std::size_t(i)]));
    return picture;
}

// Takes the left edge from where the paper stands, so the paper must be moved to its column first.
// With the left edge at 112 and a screen 1920 wide, the preview is 1920 - 16 - 112 = 1792 wide.
// The height is left for redrawBanner to set.
void BannerEditor::placePreview()
{
    const int left = paper->x();
    const int width = std::max(1, ctx_.program.screenWidthPx - 16 - left);
    paper->setGeometry(left, borderEditor->frame->height(), width, paper->height());
}

void BannerEditor::showFontName()
{
    // The list shows the banner's font, a name the list does not have too
    // (a font not installed here is drawn with the nearest one there is),
    // under the font's own name: a stored name comes back in lower case.
    fillFontList(*fontList);
    // MatchFixedString ignores case, so a stored "arial" finds "Arial", and the list's spelling is
    // then written back to the banner.
    int listed = fontList->findText(banner_.fontName, Qt::MatchFixedString);
    if (listed < 0) {
        banner_.fontName = fontsOwnName(banner_.fontName);
        fontList->insertItem(0, banner_.fontName);
        listed = 0;
    }
    banner_.fontName = fontList->itemText(listed);
    fontList->setCurrentIndex(listed);
}

void BannerEditor::setUpBanner()
{
    showFontName();
    paper->move(kTextPanelAt.x(), paper->y());
    placePreview();
    // The layout choice counts from 0 and the modes from 1.
    setBannerMode(ctx_.program.layoutChoiceIndex + 1);
    redrawBanner();
    if (bannerText->isVisible())
        bannerText->setFocus();
}

void BannerEditor::openBanner(const BannerDocument& stored)
{
    banner_ = stored;
    // The tile has to go onto the widget because document() reads it from there and overwrites the
    // one in banner_. A banner stored without a tile leaves the widget's picture as it is.
    if (!stored.tile.isNull())
        borderTile->setImage(stored.tile);
    showFontName();
    {
        // Without the blocker the bar would redraw at once, while the text box and the mode's
        // controls still belong to the previous banner.
        const QSignalBlocker quiet(thicknessBar);
        thicknessBar->setValue(banner_.thickness);
    }
    bannerText->setText(banner_.text);
    // Setting the text does not run textEdited, so a refusal left over from the previous banner is
    // cleared here.
    textFull_ = false;
    paper->move(kTextPanelAt.x(), paper->y());
    placePreview();
    setBannerMode(banner_.mode);
    redrawBanner();
    if (bannerText->isVisible())
        bannerText->setFocus();
}

void BannerEditor::setBannerMode(int mode)
{
    // Stored first, because bordered(), the webcam button and the drawing all read the mode from
    // here.
    banner_.mode = mode;
    if (!bordered()) {
        borderEditor->hide();
        palette->hide();
        undoButton->hide();
        redoButton->hide();
        // The pens are brought forward before the switch buttons go, since they colour the letters
        // in this mode. The undo buttons go too, as the steps this editor puts back are those of
        // the tile.
        leftPanel->switchToFeltPens();
        leftPanel->switchButtonsHolder->hide();
    } else {
        palette->show();
        palette->raise();
        borderEditor->show();
        leftPanel->switchButtonsHolder->show();
        updateUndoButtons(ctx_, *this);
    }
    // Photos go into the tile, so the webcam offers itself with the tile only.
    updateWebcamButton();
    redrawBanner();
}

std::optional<double> BannerEditor::printerPageRatio()
{
    // The printing system can be slow to answer: it is asked once, away from
    // the window, and the answer draws the banner again.
    const QString printer = ctx_.print.printerName;
    if (paperAskedOf_ != printer) {
        // Noted before asking: an answer given at once is checked against this name, and redraws
        // made while waiting do not ask again.
        paperAskedOf_ = printer;
        pageRatio_.reset();
        // True only while the request is being made. An answer arriving inside that call sees it
        // set and leaves the drawing to the caller; a later one finds it false and redraws.
        const QScopedValueRollback asking(askingPaper_, true);
        ctx_.sys.askPrinters(PrinterQuestion{true, printer}, this, [this, printer](const PrinterAnswer& answer) {
            // The printer was changed while this answer was on its way, so it no longer applies.
            if (paperAskedOf_ != printer)
                return;
            const QSizeF page = answer.paper;
            // A page of 210 by 297 gives about 0.707. A page with no width or no height counts as
            // no answer, which also keeps the division from a zero.
            const std::optional<double> ratio =
                page.width() > 0 && page.height() > 0 ? std::optional<double>(page.width() / page.height()) : std::nullopt;
            if (ratio == pageRatio_)
                return;
            pageRatio_ = ratio;
            // An answer given at once is drawn by the redraw that asked.
            if (!askingPaper_ && !bordered())
                redrawBanner();
        });
    }
    return pageRatio_;
}

// The paper's width goes in and its height comes out: the drawing fits the present width, and the
// paper is then made as high as the picture. An empty text clears the picture and leaves the
// paper's size alone.
void BannerEditor::redrawBanner()
{
    const BusyPointer busy(ctx_.sys);  // while the preview is drawn
    const BannerDocument banner = document();
    const std::optional<BannerPreview> preview =
        bordered() ? drawBorderedPreview(banner, paper->width())
                   : drawLetteringPreview(banner, paper->width(), ctx_.program.screenHeightPx, printerPageRatio());
    if (!preview) {
        paper->setBorderPicture(QImage());
        return;
    }
    // On a small screen the lettering stands under the text panel.
    if (!bordered() && ctx_.program.screenHeightPx <= 600)
        paper->move(paper->x(), textPanel->y() + textPanel->height() + 16);
    paper->resize(paper->width(), preview->picture.height());
    paper->setBorderPicture(preview->picture);
}

BannerDocument BannerEditor::document() const
{
    BannerDocument banner = banner_;
    // Cropped to the widget's size, and a copy of its own, so later painting does not alter a
    // document already handed out.
    banner.tile = borderTile ? borderTile->image().copy(QRect(QPoint(), borderTile->size())) : QImage();
    return banner;
}

void BannerEditor::textEdited()
{
    QString text = bannerText->text().left(BannerDocument::kMaxTextLength);
    // Once the box has filled, nothing more goes in, a narrow letter neither:
    // the banner keeps what was typed up to the point it filled.
    if (textFull_ && text.size() > banner_.text.size()) {
        // The caret goes back by as many characters as are refused. With "ABCD" full and X typed
        // after B, the box holds "ABXCD" with the caret at 3, and 3 - 1 = 2 puts it after B again.
        const int caret = std::max(0, bannerText->cursorPosition() - static_cast<int>(text.size() - banner_.text.size()));
        bannerText->setText(banner_.text);
        bannerText->setCursorPosition(std::min(caret, static_cast<int>(banner_.text.size())));
        ctx_.sys.beep();
        return;
    }
    if (text.size() < banner_.text.size())
        textFull_ = false;
    // The text stays narrower than its box: each character that makes it
    // reach the box's width is taken off again, with a beep.
    const QFontMetricsF metrics(panelFont());
    bool cut = false;
    // Characters come off the end wherever the new one was typed, so an insertion in the middle
    // pushes out the last letters. The loop is needed because a paste can be too wide by several.
    while (!text.isEmpty() && metrics.horizontalAdvance(text) >= bannerText->width()) {
        text.chop(1);
        cut = true;
    }
    if (cut) {
        textFull_ = true;
        bannerText->setText(text);
        bannerText->setCursorPosition(static_cast<int>(text.size()));
        ctx_.sys.beep();
    }
    banner_.text = text;
    redrawBanner();
}

void BannerEditor::pointOverThere()
{
    ctx_.sys.beep();
    // A second request while the hint slides puts it back without starting the count again.
    hintBox->move(kHintAt);
    hintBox->show();
    hintBox->raise();
    hintTimer->start();
}

// The 25 steps take the box from 354 to 329 in about 0.8 seconds. The count goes back to 0 only
// here, so a hint asked for again after 10 steps restarts at 354 but hides after 15 more, at 339.
void BannerEditor::hintTick()
{
    hintBox->move(hintBox->x() - 1, hintBox->y());
    if (++hintStep_ >= kHintTicks) {
        hintStep_ = 0;
        hintBox->hide();
        hintTimer->stop();
    }
}

// Reads the colour from the same picture the palette shows, so the swatches and the places that
// answer a press cannot drift apart. A press at (20, 20) lands on colour 13. White marks the gaps,
// so it cannot be offered as a swatch.
void BannerEditor::paletteTouched(QPoint point)
{
    const QImage picture = palettePicture();
    if (!picture.rect().contains(point))
        return;
    const QColor colour = picture.pixelColor(point);
    if (colour == QColor(Qt::white))
        return;
    banner_.letterColour = colour;
    redrawBanner();
}

void BannerEditor::feltColourChanged()
{
    // With the border, the pens set the colour for painting the tile, and the letters take theirs
    // from the palette.
    if (bordered())
        return;
    // The lettering's pens colour the letters: the left button their bodies, the right their outlines.
    const QColor pen = leftPanel->feltPens->currentColour();
    if (ctx_.paint.feltRightClick)
        banner_.outlineColour = pen;
    else
        banner_.fillColour = pen;
    redrawBanner();
}

void BannerEditor::webcamCommand()
{
    if (borderTile && bordered())
        takePhotoInto(ctx_, *this, *borderTile);
}

PictureBox* BannerEditor::particleSurface(int owner)
{
    Q_UNUSED(owner);
    return borderTile;
}

bool BannerEditor::refocusOwnText()
{
    if (bannerText->isVisible())
        bannerText->setFocus();
    return true;
}

EditorWindow::ToolbarTidyUp BannerEditor::toolbarTidyUp(ToolbarButton button) const
{
    switch (button) {
    case ToolbarButton::New:
    case ToolbarButton::Print:
    case ToolbarButton::Undo:
    case ToolbarButton::Redo:
        return {{TidyStep::Menu}, {}, false};
    case ToolbarButton::Open:
        return {{TidyStep::Menu, TidyStep::Keyboard}, {}, false};
    case ToolbarButton::Save:
        return {{TidyStep::Menu}, {TidyStep::Keyboard}, false};
    case ToolbarButton::Webcam:
        return {{}, {TidyStep::Menu}, false};
    default:
        return {};
    }
}

void BannerEditor::previewPressed()
{
    if (bordered())
        borderEditor->close();
    closePictureMenu();
    if (banner_.text.isEmpty() || banner_.text == QStringLiteral("Abc"))
        pointOverThere();
}

// The watched widgets get false back, so they still handle the event themselves: the click that
// clears the placeholder also places the caret.
bool BannerEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == paper) {
        if (event->type() == QEvent::MouseButtonPress)
            previewPressed();
        return false;
    }
    if (watched == textPanel) {
        if (event->type() == QEvent::MouseButtonPress)
            closePictureMenu();
        return false;
    }
    if (watched == bannerText) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The placeholder goes at the first click.
            if (bannerText->text() == QStringLiteral("Abc")) {
                bannerText->clear();
                // Clearing the box does not run textEdited, so the banner's own text is emptied
                // and redrawn by hand.
                banner_.text.clear();
                redrawBanner();
            }
            closePictureMenu();
        } else if (event->type() == QEvent::KeyRelease) {
            ctx_.program.countChange();
        }
        return false;
    }
    return EditorWindow::eventFilter(watched, event);
}

}  // namespace quilla

/*
 * Shows the modal window where a kind of document is picked from tiles and, for kinds that have
 * templates, a template from a second panel laid over the tiles. The pictures and captions are
 * plain widgets, so their presses arrive through one event filter, which finds the tile or
 * template by an index property. Each choice is stored at once in the program state, from which OK
 * and a double click on a template start the document. Every way out takes the window down first
 * and only then calls the program's actions, so code after that point works on locals and not on
 * members.
 */
#include "shell/start_screen.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "shell/dialog_frame.h"
#include "shell/document_kind.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "shell/program_actions.h"
#include "shell/shell_context.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace quilla {

namespace {

// The position in this table is the tile index. The cells, the caption widths and documentKinds()
// are read with the same index, so a kind added or moved in one must be added or moved in all.
const char* const kTileArt[StartScreen::kTiles] = {
    "tile_simple", "tile_circle",  "tile_table",       "tile_shapes", "tile_postcard",
    "tile_booklet", "tile_comicstrip", "tile_card",    "tile_multi",  "tile_layouts",
    "tile_news",   "tile_anywhere", "tile_certificate", "tile_sign",   "tile_display",
    "tile_leaflet", "tile_borders", "tile_mylayout",    "tile_posters"};

// Row and column (from 1) of each tile in the panel; the Sign tile has none.
const QPoint kTileCell[StartScreen::kTiles] = {
    {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
    {5, 2}, {6, 2}, {1, 3}, {0, 0}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {2, 3}};
// Cells count from 1, so (0, 0) can never be a place in the panel and serves as the mark for a
// tile without one.
const QPoint kNoCell(0, 0);

// The width of each tile's caption, centred under its tile: the comic
// strip's is wider for its longer name.
const int kCaptionWidth[StartScreen::kTiles] = {81, 81, 81, 81, 81, 81, 89, 81, 81, 81,
                                                81, 81, 81, 81, 81, 81, 81, 81, 81};

const QColor kFrameBlue(0, 0, 192);
const QColor kDarkGrey(64, 64, 64);

QFont boldArial(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// An invalid background (QColor()) leaves the widget unfilled, so a label shows what lies behind
// it. A valid one needs auto-fill switched on as well, since a plain child widget does not
// otherwise paint its palette's window colour.
void setColours(QWidget* w, const QColor& text, const QColor& background)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(boldArial(12));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
    setColours(label, Qt::black, Qt::white);
    return label;
}

}  // namespace

// The order matters: the panels are built before the event filters go in, because backArrow is
// made by buildLayoutPanel, and the first choice is made only when the tiles and their outline
// exist. Without a window frame there is no system title bar, so moving and closing are handled in
// eventFilter.
StartScreen::StartScreen(ShellContext& ctx)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), faces_(ctx.art)
{
    setObjectName(QStringLiteral("splashNew"));
    setWindowTitle(QStringLiteral("Brushbay"));
    setFixedSize(742, 522);
    setColours(this, Qt::black, QColor(192, 192, 192));

    titleBarPicture = addArtPicture(ctx.art, this, QStringLiteral("Image2"), QStringLiteral("start_title"),
                                    QRect(0, 0, 742, 61));

    programNameLabel = new QLabel(QStringLiteral("Quillora"), this);
    programNameLabel->setObjectName(QStringLiteral("Label2"));
    programNameLabel->setFont(boldArial(36));
    setColours(programNameLabel, Qt::white, QColor());
    programNameLabel->setGeometry(8, 2, 579, 56);

    // A picture and not a button: it has no clicked signal, and its press and release are answered
    // in eventFilter.
    exitButton = new PictureImage(this);
    exitButton->setObjectName(QStringLiteral("maxExitBut"));
    exitButton->setStretch(true);
    exitButton->setPicture(ctx.art.picture(QStringLiteral("close_box"), QSize(37, 37)));
    exitButton->setGeometry(692, 12, 37, 37);
    exitButton->setToolTip(QStringLiteral("Exit"));

    // The thin border along the left, right and bottom edges.
    const QRect borders[] = {{0, 60, 6, 462}, {736, 60, 6, 459}, {0, 516, 742, 6}};
    const char* borderNames[] = {"Image3", "Image4", "Image5"};
    for (int i = 0; i < 3; ++i) {
        auto* strip = new QWidget(this);
        strip->setObjectName(QString::fromLatin1(borderNames[i]));
        setColours(strip, Qt::black, QColor(0, 0, 128));
        strip->setGeometry(borders[i]);
    }

    buildTiles();
    buildLayoutPanel();

    okButton = makeAnswerButton(this, QStringLiteral("ok_but"), QStringLiteral("OK"), QRect(620, 76, 105, 73));
    cancelButton = makeAnswerButton(this, QStringLiteral("cancel_but"), QStringLiteral("Cancel"), QRect(620, 168, 105, 73));
    // The kind is read at the moment of the click, so OK starts whatever selectKindChoice stored
    // last.
    connect(okButton, &QToolButton::clicked, this, [this] { startDocument(ctx_.program.chosenKindIndex); });
    connect(cancelButton, &QToolButton::clicked, this, &StartScreen::leave);

    videosButton = new QToolButton(this);
    videosButton->setObjectName(QStringLiteral("videosBut"));
    videosButton->setGeometry(620, 380, 105, 45);
    videosButton->setIconSize(QSize(105, 45));
    videosButton->setIcon(QIcon(ctx.art.picture(QStringLiteral("videos_button"), QSize(105, 45))));
    videosButton->setToolTip(QStringLiteral("Videos"));
    videosButton->setAutoRaise(true);
    // Stays hidden until the end of the constructor, where it is shown only if the viewer's file
    // is there.
    videosButton->hide();
    connect(videosButton, &QToolButton::clicked, this,
            [this] { ctx_.sys.startDetached(viewerPath(ctx_.sys.programFolder())); });

    versionLabel = new QLabel(this);
    versionLabel->setObjectName(QStringLiteral("verLabel"));
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8.25);
    versionLabel->setFont(small);
    setColours(versionLabel, kDarkGrey, QColor());
    versionLabel->setGeometry(16, 446, 137, 17);

    logoPicture = new PictureImage(this);
    logoPicture->setObjectName(QStringLiteral("Image1"));
    logoPicture->setStretch(true);
    logoPicture->setPicture(ctx.art.picture(QStringLiteral("logo"), QSize(104, 40)));
    logoPicture->setGeometry(624, 452, 104, 40);

    taglineLabel = new QLabel(QStringLiteral("Made for young children to write, paint and print."), this);
    taglineLabel->setObjectName(QStringLiteral("LabeltFIXLANG"));
    taglineLabel->setFont(small);
    setColours(taglineLabel, kDarkGrey, QColor());
    taglineLabel->setGeometry(12, 492, 290, 21);

    websiteLabel = new QLabel(QStringLiteral("quillora.example"), this);
    websiteLabel->setObjectName(QStringLiteral("Label1"));
    websiteLabel->setFont(small);
    setColours(websiteLabel, kDarkGrey, QColor());
    websiteLabel->setGeometry(624, 492, 105, 17);

    animationTimer = new QTimer(this);
    animationTimer->setObjectName(QStringLiteral("Timer1"));
    animationTimer->setInterval(100);
    connect(animationTimer, &QTimer::timeout, this, &StartScreen::animateButtons);
    animationTimer->start();

    // The tiles and template slots got their filters when they were built; these are the remaining
    // pictures and labels that answer the mouse.
    for (QWidget* w : {static_cast<QWidget*>(titleBarPicture), static_cast<QWidget*>(programNameLabel),
                       static_cast<QWidget*>(exitButton), static_cast<QWidget*>(backArrow)})
        w->installEventFilter(this);

    // The window's load.
    ctx.lang.localiseWindow(*this);
    // Set after the window has been localised, so this text is the one that stands.
    versionLabel->setText(versionText(QStringLiteral(QUILLA_VERSION)));
    // Puts the outline on the first tile and resets the stored kind to 0, so OK has a valid choice
    // before anything is clicked.
    selectKindChoice(0);
    videosButton->setVisible(QFileInfo(viewerPath(ctx.sys.programFolder())).isFile());
    if (ctx.lang.isLoaded())
        videosButton->setIcon(QIcon(ctx.art.picture(QStringLiteral("videos_button_notext"), QSize(105, 45))));

    // Centres the window by the screen size held in the program state, which must be filled in
    // before this window is made. On a 1920 by 1080 screen the corner lands at (589, 279).
    move((ctx.program.screenWidthPx - width()) / 2, (ctx.program.screenHeightPx - height()) / 2);
}

// Makes a picture and a caption for each kind. Both carry the same tileIndex, which is how
// eventFilter treats the pair as one button.
void StartScreen::buildTiles()
{
    kindPanel = new QWidget(this);
    kindPanel->setObjectName(QStringLiteral("picTypeHolder"));
    kindPanel->setGeometry(20, 76, 585, 349);
    setColours(kindPanel, Qt::black, Qt::white);

    for (int i = 0; i < kTiles; ++i) {
        const auto& kind = documentKinds()[static_cast<size_t>(i)];
        // The Sign tile has no cell: it is only reached by opening a Sign.
        const bool offPanel = kTileCell[i] == kNoCell;
        // A tile without a cell is still created, as a hidden child of the window, so that the
        // arrays have no gaps and a kind's index always finds its widgets.
        QWidget* parent = offPanel ? static_cast<QWidget*>(this) : kindPanel;
        // x is the column and y the row. Tile 6, at {1, 2}, gets its picture at x = 12, y = 12 +
        // 116 = 128.
        const int c = kTileCell[i].x(), r = kTileCell[i].y();

        auto* img = new PictureImage(parent);
        img->setObjectName(QStringLiteral("picTypeImg%1").arg(i));
        img->setStretch(true);
        img->setPicture(ctx_.art.picture(QString::fromLatin1(kTileArt[i]), QSize(72, 72)));
        img->setProperty("tileIndex", i);
        img->setCursor(Qt::PointingHandCursor);

        const int captionWidth = kCaptionWidth[i];
        // Extra width is shared between both sides to keep the caption centred. Tile 6 is 89 wide,
        // 8 more than the usual 81, so it starts at 8 - 4 = 4 and ends 4 pixels further right than
        // an ordinary caption would.
        const QRect descRect(8 + 96 * (c - 1) - (captionWidth - 81) / 2, 84 + 116 * (r - 1), captionWidth, 25);
        QLabel* desc = caption(parent, QStringLiteral("picTypeDesc%1").arg(i), QString::fromLatin1(kind.caption), descRect);
        desc->setProperty("tileIndex", i);
        desc->setCursor(Qt::PointingHandCursor);

        if (offPanel) {
            // Below the panel, and never shown: a Sign is only reached by opening one.
            img->setGeometry(640, 430, 72, 72);
            desc->setGeometry(636, 500, 81, 25);
            setColours(desc, QColor(255, 128, 0), Qt::white);
            img->hide();
            desc->hide();
        } else {
            img->setGeometry(12 + 96 * (c - 1), 12 + 116 * (r - 1), 72, 72);
        }
        img->installEventFilter(this);
        desc->installEventFilter(this);
        kindTiles[static_cast<size_t>(i)] = img;
        kindCaptions[static_cast<size_t>(i)] = desc;
    }

    kindOutline = new SelectionOutline(kindPanel, kFrameBlue, 4);
    kindOutline->setObjectName(QStringLiteral("Selecta"));
    // The height set here is kept by selectKindChoice, which changes only the place and width. It
    // runs from 4 pixels above the picture to the foot of the caption: in the first row from 8 to
    // 8 + 101 = 109, where the caption ends (84 + 25).
    kindOutline->setGeometry(0, 0, 89, 101);
    kindOutline->raise();
}

// The panel has the same rectangle as the tile panel and covers it when shown, so hiding it is
// enough to bring the tiles back. Its slots are made once, empty, and filled anew by
// showKindLayouts for each kind.
void StartScreen::buildLayoutPanel()
{
    layoutPanel = new QWidget(this);
    layoutPanel->setObjectName(QStringLiteral("subChoiceHolder"));
    layoutPanel->setGeometry(20, 76, 585, 349);
    setColours(layoutPanel, Qt::black, Qt::white);

    chosenKindPicture = new PictureImage(layoutPanel);
    chosenKindPicture->setObjectName(QStringLiteral("SectionPic"));
    chosenKindPicture->setStretch(true);
    chosenKindPicture->setGeometry(12, 12, 72, 72);

    chosenKindCaption = new QLabel(layoutPanel);
    chosenKindCaption->setObjectName(QStringLiteral("SectionDesc"));
    chosenKindCaption->setFont(boldArial(20.25));
    chosenKindCaption->setGeometry(100, 48, 300, 32);

    auto* line2 = new QWidget(layoutPanel);
    line2->setObjectName(QStringLiteral("Line2"));
    setColours(line2, Qt::black, kDarkGrey);
    line2->setGeometry(100, 84, 469, 1);

    for (int i = 0; i < kLayoutSlots; ++i) {
        // Five slots to a row: slot 7 is column 2, row 1, so its picture stands at (100 + 192, 112
        // + 120) = (292, 232).
        const int c = i % 5, r = i / 5;
        auto* img = new PictureImage(layoutPanel);
        img->setObjectName(QStringLiteral("subImg%1").arg(i));
        img->setStretch(true);
        img->setGeometry(100 + 96 * c, 112 + 120 * r, 72, 72);
        img->setProperty("layoutIndex", i);
        img->setCursor(Qt::PointingHandCursor);
        // A child hidden explicitly stays hidden when its parent is shown, so showing the panel
        // does not bring up unused slots.
        img->hide();
        QLabel* desc = caption(layoutPanel, QStringLiteral("subDesc%1").arg(i), QString(),
                               QRect(96 + 96 * c, 184 + 120 * r, 81, 25));
        desc->setProperty("layoutIndex", i);
        desc->setCursor(Qt::PointingHandCursor);
        desc->hide();
        img->installEventFilter(this);
        desc->installEventFilter(this);
        layoutThumbnails[static_cast<size_t>(i)] = img;
        layoutCaptions[static_cast<size_t>(i)] = desc;
    }

    layoutOutline = new SelectionOutline(layoutPanel, kFrameBlue, 4);
    layoutOutline->setObjectName(QStringLiteral("subSelecta"));
    layoutOutline->setGeometry(0, 0, 89, 101);

    backArrow = new PictureImage(layoutPanel);
    backArrow->setObjectName(QStringLiteral("back2MainArrow"));
    backArrow->setStretch(true);
    backArrow->setPicture(ctx_.art.picture(QStringLiteral("back_arrow"), QSize(52, 40)));
    backArrow->setGeometry(22, 292, 52, 40);
    backArrow->setToolTip(QStringLiteral("Back"));
    backArrow->setCursor(Qt::PointingHandCursor);

    layoutPanel->hide();
}

QString StartScreen::versionText(const QString& version)
{
    QStringList parts;
    for (const QString& part : version.split(u'.'))
        parts << QString::number(part.toInt());
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    return QStringLiteral("version ") + parts.mid(0, 3).join(u'.');
}

// Used both for the check that shows the Videos button and for starting the viewer, so the two
// cannot disagree about the path.
QString StartScreen::viewerPath(const QString& programFolder)
{
    return cleanPath(programFolder + QStringLiteral("/videos/reelview"));
}

// An index out of range is ignored and the earlier choice stays.
void StartScreen::selectKindChoice(int i)
{
    if (i < 0 || i >= kTiles)
        return;
    QLabel* desc = kindCaptions[static_cast<size_t>(i)];
    PictureImage* img = kindTiles[static_cast<size_t>(i)];
    // The left edge and width follow the caption, the top follows the picture, so the outline fits
    // a wider caption too: for tile 6 it is 89 + 8 = 97 wide instead of 89.
    kindOutline->setGeometry(desc->x() - 4, img->y() - 4, desc->width() + 8, kindOutline->height());
    kindOutline->setProperty("tag", i);
    kindOutline->raise();
    ctx_.program.chosenKindIndex = static_cast<qint16>(i);
}

// Fills the template panel for kind k and brings it to the front. A missing folder, a folder
// without templates or an unreadable thumbnail gives a message and false, with the screen and the
// stored choices left as they were. k is not checked here: it must be a valid tile index, and the
// kind should have a subfolder.
bool StartScreen::showKindLayouts(int k)
{
    const QString tag = QString::fromLatin1(documentKinds()[static_cast<size_t>(k)].subFolder);
    const QString folder = cleanPath(ctx_.program.dataFolder + QStringLiteral("/layouts/") + tag);
    auto fail = [this] {
        showInfo(ctx_, ctx_.lang.translate(
                           QStringLiteral("Sorry. There are some layout files missing. Please re-install Quillora")));
        return false;
    };
    if (!QFileInfo(folder).isDir())
        return fail();
    // The sorted order is also the slot order: files_[i] belongs to slot i. Templates beyond
    // kLayoutSlots get no slot and cannot be chosen here.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty())
        return fail();

    // Every thumbnail is read before anything on screen changes.
    std::array<QPixmap, kLayoutSlots> thumbs;
    for (int i = 0; i < kLayoutSlots && i < files.size(); ++i) {
        // Each template needs a .bmp picture beside it in the same folder; a single one that
        // cannot be read keeps the whole panel from opening.
        QImageReader reader(cleanPath(folder + u'/' + fileTitle(files[i]) + QStringLiteral(".bmp")));
        const QImage image = reader.read();
        if (image.isNull())
            return fail();
        thumbs[static_cast<size_t>(i)] = QPixmap::fromImage(image);
    }

    // From here on nothing can fail. Both members must be set before selectLayoutChoice(0) below,
    // which checks its index against files_ and builds the path from folder_.
    folder_ = folder;
    files_ = files;
    chosenKindPicture->setPicture(kindTiles[static_cast<size_t>(k)]->picture());
    chosenKindCaption->setText(kindCaptions[static_cast<size_t>(k)]->text());
    // Every slot is visited, not just the used ones, so that a kind with few templates does not
    // leave those of the kind shown before on screen.
    for (int i = 0; i < kLayoutSlots; ++i) {
        const bool used = i < files.size();
        if (used) {
            layoutThumbnails[static_cast<size_t>(i)]->setPicture(thumbs[static_cast<size_t>(i)]);
            layoutCaptions[static_cast<size_t>(i)]->setText(fileTitle(files[i]));
        }
        layoutThumbnails[static_cast<size_t>(i)]->setVisible(used);
        layoutCaptions[static_cast<size_t>(i)]->setVisible(used);
    }
    layoutPanel->show();
    layoutPanel->raise();
    selectLayoutChoice(0);
    return true;
}

// Frames slot k and stores its index and full path together, so the two always name the same
// template. The test against files_ turns away slots that hold no template at present.
void StartScreen::selectLayoutChoice(int k)
{
    if (k < 0 || k >= kLayoutSlots || k >= files_.size())
        return;
    QLabel* desc = layoutCaptions[static_cast<size_t>(k)];
    PictureImage* img = layoutThumbnails[static_cast<size_t>(k)];
    layoutOutline->setGeometry(desc->x() - 4, img->y() - 4, desc->width() + 8, layoutOutline->height());
    layoutOutline->setProperty("tag", k);
    layoutOutline->raise();
    backArrow->raise();
    ctx_.program.layoutChoiceIndex = static_cast<qint16>(k);
    ctx_.program.chosenLayoutPath = cleanPath(folder_ + u'/' + files_[k]);
}

void StartScreen::animateButtons()
{
    faces_.advance(okButton, cancelButton);
}

// Ends the modal run first, then has the registry drop the window; an instance the registry does
// not hold is only hidden. Callers must fetch what they need from the members beforehand and treat
// the window as gone afterwards. The result is Accepted for Cancel and Exit too, so it does not
// tell the ways out apart.
void StartScreen::unloadSelf()
{
    animationTimer->stop();
    done(QDialog::Accepted);
    if (ctx_.forms.find<StartScreen>() == this)
        ctx_.forms.unload<StartScreen>();
    else
        hide();
}

// Takes the window away before the offer to save appears. kind is passed by value and the actions
// are fetched first, so nothing is read from the window after unloadSelf. ctx_.actions must have
// been set by then, as it starts out null.
void StartScreen::startDocument(int kind)
{
    ProgramActions& actions = *ctx_.actions;  // this window is on its way out
    unloadSelf();
    // Closing the offer, or a save that did not happen, keeps the work on screen.
    const DialogAnswer saved = actions.offerToSave();
    if (saved == DialogAnswer::Cancelled || saved == DialogAnswer::Error)
        return;
    actions.startDocument(kind);
}

// The common way out for Cancel, the exit picture and closing the window. With an editor on show,
// only this screen goes and the work continues. Without one, leaving means ending the program, so
// the exit question follows.
void StartScreen::leave()
{
    // Copied to a local because ctx_ is a member and is not to be read once unloadSelf has run.
    ShellContext& ctx = ctx_;
    ProgramActions& actions = *ctx.actions;
    if (actions.editorShowing()) {
        unloadSelf();
        return;
    }
    unloadSelf();
    actions.confirmExit();
    // The child chose to stay and no editor is showing, so the start screen comes back; otherwise
    // the program would run on without a window.
    if (!ctx.exiting)
        actions.showStartScreen();
}

void StartScreen::closeEvent(QCloseEvent* event)
{
    // Leaving closes the window itself; a hidden window has nothing to answer.
    if (!isVisible()) {
        event->accept();
        return;
    }
    // Refusing the event keeps Qt from closing the window by itself; leave then takes it down,
    // with the exit question where one is due.
    event->ignore();
    leave();
}

void StartScreen::showEvent(QShowEvent* event)
{
    // hideEvent stops the timer, so a window shown again needs it started here; on the first
    // showing it is already running and merely begins a new interval.
    animationTimer->start();
    QDialog::showEvent(event);
    emit shown();
}

void StartScreen::hideEvent(QHideEvent* event)
{
    // A hidden window has no buttons to animate, so the timer rests until the next showing.
    animationTimer->stop();
    QDialog::hideEvent(event);
}

void StartScreen::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.fillRect(16, 444, 713, 1, kDarkGrey);  // the rule above the foot of the window
}

// Answers the mouse for the widgets that are not real buttons. Returning true keeps the event from
// the widget itself; events other than the mouse ones tested here go on to the base class.
bool StartScreen::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseMove)
        return QDialog::eventFilter(watched, event);
    // Both casts rely on what came before: only mouse events get past the test above, and this
    // class installs the filter on widgets alone.
    auto* e = static_cast<QMouseEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);

    if (watched == titleBarPicture || watched == programNameLabel) {
        if (type == QEvent::MouseButtonPress) {
            ctx_.program.dragStartX = static_cast<qint16>(nearestInt(e->position().x()));
            ctx_.program.dragStartY = static_cast<qint16>(nearestInt(e->position().y()));
        } else if (type == QEvent::MouseMove && e->buttons() != Qt::NoButton) {
            // Positions are relative to the dragged widget, which moves along with the window, so
            // the start point needs no update. Pressed at (100, 20) and moved to (130, 25), the
            // window shifts by (30, 5) and the pointer is back at (100, 20) within the widget.
            move(pos() + QPoint(nearestInt(e->position().x()) - ctx_.program.dragStartX,
                                nearestInt(e->position().y()) - ctx_.program.dragStartY));
        }
        return true;
    }
    if (watched == exitButton || watched == backArrow) {
        if (type == QEvent::MouseButtonPress) {
            ctx_.pressed.pressButton(*widget);
        } else if (type == QEvent::MouseButtonRelease) {
            // The look is restored before the action, because leave may take the window and this
            // widget with it. After that call only the return follows.
            ctx_.pressed.releaseButton(*widget);
            if (watched == exitButton)
                leave();
            else
                layoutPanel->hide();
        }
        return true;
    }

    // A property that was never set gives an invalid QVariant, which is how tiles, template slots
    // and other widgets are told apart.
    const QVariant tile = widget->property("tileIndex");
    const QVariant layout = widget->property("layoutIndex");
    if (!tile.isValid() && !layout.isValid())
        return QDialog::eventFilter(watched, event);
    const int i = tile.isValid() ? tile.toInt() : layout.toInt();
    // Whichever of the two was pressed, both the picture and its caption are looked up, so that
    // they go down and come up together.
    QWidget* img = tile.isValid() ? static_cast<QWidget*>(kindTiles[static_cast<size_t>(i)])
                                  : static_cast<QWidget*>(layoutThumbnails[static_cast<size_t>(i)]);
    QWidget* desc = tile.isValid() ? static_cast<QWidget*>(kindCaptions[static_cast<size_t>(i)])
                                   : static_cast<QWidget*>(layoutCaptions[static_cast<size_t>(i)]);
    switch (type) {
    case QEvent::MouseButtonPress:
        ctx_.pressed.pressButton(*img);
        ctx_.pressed.pressButtonMoved(*desc);
        break;
    case QEvent::MouseButtonRelease:
        ctx_.pressed.releaseButton(*img);
        ctx_.pressed.releaseButtonMoved(*desc);
        if (tile.isValid()) {
            selectKindChoice(i);
            // subFolder is a C string, and an empty one means the kind has no templates; the
            // choice then ends with the outline on the tile.
            if (*documentKinds()[static_cast<size_t>(i)].subFolder)
                showKindLayouts(i);
        } else {
            selectLayoutChoice(i);
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (tile.isValid()) {
            selectKindChoice(i);
            // A kind with templates is not started from its tile, since a template has to be
            // picked first; the release of the first click has already tried to open the panel for
            // it.
            if (!*documentKinds()[static_cast<size_t>(i)].subFolder)
                startDocument(i);
        } else {
            // Stored before the start, so that the template path is the one under the pointer. The
            // kind is still the one whose panel is open, because the tiles are covered meanwhile.
            selectLayoutChoice(i);
            startDocument(ctx_.program.chosenKindIndex);
        }
        break;
    // Mouse moves over tiles and slots need no answer, but are still kept from the widgets by the
    // return below.
    default:
        break;
    }
    return true;
}

}  // namespace quilla

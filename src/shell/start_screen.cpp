#include "shell/start_screen.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "files/document_files.h"
#include "app/app_context.h"
#include "shell/dialog_frame.h"
#include "shell/document_kind.h"
#include "app/dispatch.h"
#include "app/entry_points.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "app/startup.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace quilla {

namespace {

const char* const kTileArt[splashNew::kTiles] = {
    "tile_simple", "tile_circle",  "tile_table",       "tile_shapes", "tile_postcard",
    "tile_booklet", "tile_comicstrip", "tile_card",    "tile_multi",  "tile_layouts",
    "tile_news",   "tile_anywhere", "tile_certificate", "tile_sign",   "tile_display",
    "tile_leaflet", "tile_borders", "tile_mylayout",    "tile_posters"};

// Row and column (from 1) of each tile in the panel; the Sign tile has none.
const QPoint kTileCell[splashNew::kTiles] = {
    {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
    {5, 2}, {6, 2}, {1, 3}, {0, 0}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {2, 3}};

const QColor kFrameBlue(0, 0, 192);
const QColor kDarkGrey(64, 64, 64);

QFont boldArial(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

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

SelectionOutline::SelectionOutline(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SelectionOutline::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int t = 4;
    p.fillRect(0, 0, width(), t, kFrameBlue);
    p.fillRect(0, height() - t, width(), t, kFrameBlue);
    p.fillRect(0, 0, t, height(), kFrameBlue);
    p.fillRect(width() - t, 0, t, height(), kFrameBlue);
}

splashNew::splashNew(AppContext& ctx)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), faces_(ctx.art)
{
    setObjectName(QStringLiteral("splashNew"));
    setWindowTitle(QStringLiteral("Brushbay"));
    setFixedSize(742, 522);
    setColours(this, Qt::black, QColor(192, 192, 192));

    Image2 = new PictureImage(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setStretch(true);
    Image2->setPicture(ctx.art.picture(QStringLiteral("start_title"), QSize(742, 61)));
    Image2->setGeometry(0, 0, 742, 61);

    Label2 = new QLabel(QStringLiteral("Quillora"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(boldArial(36));
    setColours(Label2, Qt::white, QColor());
    Label2->setGeometry(8, 2, 579, 56);

    maxExitBut = new PictureImage(this);
    maxExitBut->setObjectName(QStringLiteral("maxExitBut"));
    maxExitBut->setStretch(true);
    maxExitBut->setPicture(ctx.art.picture(QStringLiteral("close_box"), QSize(37, 37)));
    maxExitBut->setGeometry(692, 12, 37, 37);
    maxExitBut->setToolTip(QStringLiteral("Exit"));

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

    ok_but = makeAnswerButton(this, QStringLiteral("ok_but"), QStringLiteral("OK"), QRect(620, 76, 105, 73));
    cancel_but = makeAnswerButton(this, QStringLiteral("cancel_but"), QStringLiteral("Cancel"), QRect(620, 168, 105, 73));
    connect(ok_but, &QToolButton::clicked, this, [this] { openAction(ctx_.program.chosenKindIndex); });
    connect(cancel_but, &QToolButton::clicked, this, &splashNew::leaveAction);

    videosBut = new QToolButton(this);
    videosBut->setObjectName(QStringLiteral("videosBut"));
    videosBut->setGeometry(620, 380, 105, 45);
    videosBut->setIconSize(QSize(105, 45));
    videosBut->setIcon(QIcon(ctx.art.picture(QStringLiteral("videos_button"), QSize(105, 45))));
    videosBut->setToolTip(QStringLiteral("Videos"));
    videosBut->setAutoRaise(true);
    videosBut->hide();
    connect(videosBut, &QToolButton::clicked, this,
            [this] { ctx_.sys.startDetached(viewerPath(ctx_.sys.programFolder())); });

    verLabel = new QLabel(this);
    verLabel->setObjectName(QStringLiteral("verLabel"));
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8.25);
    verLabel->setFont(small);
    setColours(verLabel, kDarkGrey, QColor());
    verLabel->setGeometry(16, 446, 137, 17);

    Image1 = new PictureImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setPicture(ctx.art.picture(QStringLiteral("logo"), QSize(104, 40)));
    Image1->setGeometry(624, 452, 104, 40);

    LabeltFIXLANG = new QLabel(QStringLiteral("Made for young children to write, paint and print."), this);
    LabeltFIXLANG->setObjectName(QStringLiteral("LabeltFIXLANG"));
    LabeltFIXLANG->setFont(small);
    setColours(LabeltFIXLANG, kDarkGrey, QColor());
    LabeltFIXLANG->setGeometry(12, 492, 290, 21);

    Label1 = new QLabel(QStringLiteral("quillora.example"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(small);
    setColours(Label1, kDarkGrey, QColor());
    Label1->setGeometry(624, 492, 105, 17);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &splashNew::animateButtons);
    Timer1->start();

    for (QWidget* w : {static_cast<QWidget*>(Image2), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(maxExitBut), static_cast<QWidget*>(back2MainArrow)})
        w->installEventFilter(this);

    // The window's load.
    ctx.lang.localiseForm(*this);
    verLabel->setText(versionText(QStringLiteral(QUILLA_VERSION)));
    selectKindChoice(0);
    videosBut->setVisible(QFileInfo(viewerPath(ctx.sys.programFolder())).isFile());
    if (ctx.lang.langLoaded())
        videosBut->setIcon(QIcon(ctx.art.picture(QStringLiteral("videos_button_notext"), QSize(105, 45))));

    move((ctx.program.screenWidthPx - width()) / 2, (ctx.program.screenHeightPx - height()) / 2);
}

void splashNew::buildTiles()
{
    picTypeHolder = new QWidget(this);
    picTypeHolder->setObjectName(QStringLiteral("picTypeHolder"));
    picTypeHolder->setGeometry(20, 76, 585, 349);
    setColours(picTypeHolder, Qt::black, Qt::white);

    for (int i = 0; i < kTiles; ++i) {
        const auto& kind = documentKinds()[static_cast<size_t>(i)];
        const bool sign = i == kindSign;
        QWidget* parent = sign ? static_cast<QWidget*>(this) : picTypeHolder;
        const int c = kTileCell[i].x(), r = kTileCell[i].y();

        auto* img = new PictureImage(parent);
        img->setObjectName(QStringLiteral("picTypeImg%1").arg(i));
        img->setStretch(true);
        img->setPicture(ctx_.art.picture(QString::fromLatin1(kTileArt[i]), QSize(72, 72)));
        img->setProperty("tileIndex", i);
        img->setCursor(Qt::PointingHandCursor);

        QRect descRect = QRect(8 + 96 * (c - 1), 84 + 116 * (r - 1), 81, 25);
        if (i == kindComicStrip)
            descRect = QRect(4, 200, 89, 25);
        QLabel* desc = caption(parent, QStringLiteral("picTypeDesc%1").arg(i), QString::fromLatin1(kind.caption), descRect);
        desc->setProperty("tileIndex", i);
        desc->setCursor(Qt::PointingHandCursor);

        if (sign) {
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
        picTypeImg[static_cast<size_t>(i)] = img;
        picTypeDesc[static_cast<size_t>(i)] = desc;
    }

    Selecta = new SelectionOutline(picTypeHolder);
    Selecta->setObjectName(QStringLiteral("Selecta"));
    Selecta->setGeometry(0, 0, 89, 101);
    Selecta->raise();
}

void splashNew::buildLayoutPanel()
{
    subChoiceHolder = new QWidget(this);
    subChoiceHolder->setObjectName(QStringLiteral("subChoiceHolder"));
    subChoiceHolder->setGeometry(20, 76, 585, 349);
    setColours(subChoiceHolder, Qt::black, Qt::white);

    SectionPic = new PictureImage(subChoiceHolder);
    SectionPic->setObjectName(QStringLiteral("SectionPic"));
    SectionPic->setStretch(true);
    SectionPic->setGeometry(12, 12, 72, 72);

    SectionDesc = new QLabel(subChoiceHolder);
    SectionDesc->setObjectName(QStringLiteral("SectionDesc"));
    SectionDesc->setFont(boldArial(20.25));
    SectionDesc->setGeometry(100, 48, 300, 32);

    auto* line2 = new QWidget(subChoiceHolder);
    line2->setObjectName(QStringLiteral("Line2"));
    setColours(line2, Qt::black, kDarkGrey);
    line2->setGeometry(100, 84, 469, 1);

    for (int i = 0; i < kLayoutSlots; ++i) {
        const int c = i % 5, r = i / 5;
        auto* img = new PictureImage(subChoiceHolder);
        img->setObjectName(QStringLiteral("subImg%1").arg(i));
        img->setStretch(true);
        img->setGeometry(100 + 96 * c, 112 + 120 * r, 72, 72);
        img->setProperty("layoutIndex", i);
        img->setCursor(Qt::PointingHandCursor);
        img->hide();
        QLabel* desc = caption(subChoiceHolder, QStringLiteral("subDesc%1").arg(i), QString(),
                               QRect(96 + 96 * c, 184 + 120 * r, 81, 25));
        desc->setProperty("layoutIndex", i);
        desc->setCursor(Qt::PointingHandCursor);
        desc->hide();
        img->installEventFilter(this);
        desc->installEventFilter(this);
        subImg[static_cast<size_t>(i)] = img;
        subDesc[static_cast<size_t>(i)] = desc;
    }

    subSelecta = new SelectionOutline(subChoiceHolder);
    subSelecta->setObjectName(QStringLiteral("subSelecta"));
    subSelecta->setGeometry(0, 0, 89, 101);

    back2MainArrow = new PictureImage(subChoiceHolder);
    back2MainArrow->setObjectName(QStringLiteral("back2MainArrow"));
    back2MainArrow->setStretch(true);
    back2MainArrow->setPicture(ctx_.art.picture(QStringLiteral("back_arrow"), QSize(52, 40)));
    back2MainArrow->setGeometry(22, 292, 52, 40);
    back2MainArrow->setToolTip(QStringLiteral("Back"));
    back2MainArrow->setCursor(Qt::PointingHandCursor);

    subChoiceHolder->hide();
}

QString splashNew::versionText(const QString& version)
{
    QStringList parts;
    for (const QString& part : version.split(u'.'))
        parts << QString::number(part.toInt());
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    return QStringLiteral("version ") + parts.mid(0, 3).join(u'.');
}

QString splashNew::viewerPath(const QString& programFolder)
{
    return cleanPath(programFolder + QStringLiteral("/videos/reelview"));
}

void splashNew::selectKindChoice(int i)
{
    if (i < 0 || i >= kTiles)
        return;
    QLabel* desc = picTypeDesc[static_cast<size_t>(i)];
    PictureImage* img = picTypeImg[static_cast<size_t>(i)];
    Selecta->setGeometry(desc->x() - 4, img->y() - 4, desc->width() + 8, Selecta->height());
    Selecta->setProperty("tag", i);
    Selecta->raise();
    ctx_.program.chosenKindIndex = static_cast<qint16>(i);
}

bool splashNew::showKindLayouts(int k)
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
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty())
        return fail();

    // Every thumbnail is read before anything on screen changes.
    std::array<QPixmap, kLayoutSlots> thumbs;
    for (int i = 0; i < kLayoutSlots && i < files.size(); ++i) {
        QImageReader reader(cleanPath(folder + u'/' + fileTitle(files[i]) + QStringLiteral(".bmp")));
        reader.setAllocationLimit(64);
        const QImage image = reader.read();
        if (image.isNull())
            return fail();
        thumbs[static_cast<size_t>(i)] = QPixmap::fromImage(image);
    }

    folder_ = folder;
    files_ = files;
    SectionPic->setPicture(picTypeImg[static_cast<size_t>(k)]->picture());
    SectionDesc->setText(picTypeDesc[static_cast<size_t>(k)]->text());
    for (int i = 0; i < kLayoutSlots; ++i) {
        const bool used = i < files.size();
        if (used) {
            subImg[static_cast<size_t>(i)]->setPicture(thumbs[static_cast<size_t>(i)]);
            subDesc[static_cast<size_t>(i)]->setText(fileTitle(files[i]));
        }
        subImg[static_cast<size_t>(i)]->setVisible(used);
        subDesc[static_cast<size_t>(i)]->setVisible(used);
    }
    subChoiceHolder->show();
    subChoiceHolder->raise();
    selectLayoutChoice(0);
    return true;
}

void splashNew::selectLayoutChoice(int k)
{
    if (k < 0 || k >= kLayoutSlots || k >= files_.size())
        return;
    QLabel* desc = subDesc[static_cast<size_t>(k)];
    PictureImage* img = subImg[static_cast<size_t>(k)];
    subSelecta->setGeometry(desc->x() - 4, img->y() - 4, desc->width() + 8, subSelecta->height());
    subSelecta->setProperty("tag", k);
    subSelecta->raise();
    back2MainArrow->raise();
    ctx_.program.layoutChoiceIndex = static_cast<qint16>(k);
    ctx_.program.chosenLayoutPath = cleanPath(folder_ + u'/' + files_[k]);
}

void splashNew::animateButtons()
{
    faces_.advance(ok_but, cancel_but);
}

void splashNew::unloadSelf()
{
    Timer1->stop();
    done(QDialog::Accepted);
    if (ctx_.forms.find<splashNew>() == this)
        ctx_.forms.unload<splashNew>();
    else
        hide();
}

void splashNew::openAction(int kind)
{
    AppContext& ctx = ctx_;  // this window is on its way out
    unloadSelf();
    const auto saved = offerSave(ctx);
    // Closing the offer, or a save that did not happen, keeps the work on screen.
    if (ctx.program.dialogResult == QStringLiteral("cancelled"))
        return;
    if (saved && *saved != SaveOutcome::Saved)
        return;
    openDocKind(ctx, kind);
}

void splashNew::leaveAction()
{
    AppContext& ctx = ctx_;
    if (anyEditorVisible(ctx)) {
        unloadSelf();
        return;
    }
    unloadSelf();
    confirmExit(ctx);
    if (!ctx.exiting)
        showStartScreen(ctx);
}

void splashNew::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.fillRect(16, 444, 713, 1, kDarkGrey);  // the rule above the foot of the window
}

bool splashNew::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseMove)
        return QDialog::eventFilter(watched, event);
    auto* e = static_cast<QMouseEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);

    if (watched == Image2 || watched == Label2) {
        if (type == QEvent::MouseButtonPress) {
            ctx_.program.dragX = static_cast<qint16>(nearestInt(e->position().x()));
            ctx_.program.dragY = static_cast<qint16>(nearestInt(e->position().y()));
        } else if (type == QEvent::MouseMove && e->buttons() != Qt::NoButton) {
            move(pos() + QPoint(nearestInt(e->position().x()) - ctx_.program.dragX,
                                nearestInt(e->position().y()) - ctx_.program.dragY));
        }
        return true;
    }
    if (watched == maxExitBut || watched == back2MainArrow) {
        if (type == QEvent::MouseButtonPress) {
            ctx_.pressed.pressButton(*widget);
        } else if (type == QEvent::MouseButtonRelease) {
            ctx_.pressed.releaseButton(*widget);
            if (watched == maxExitBut)
                leaveAction();
            else
                subChoiceHolder->hide();
        }
        return true;
    }

    const QVariant tile = widget->property("tileIndex");
    const QVariant layout = widget->property("layoutIndex");
    if (!tile.isValid() && !layout.isValid())
        return QDialog::eventFilter(watched, event);
    const int i = tile.isValid() ? tile.toInt() : layout.toInt();
    QWidget* img = tile.isValid() ? static_cast<QWidget*>(picTypeImg[static_cast<size_t>(i)])
                                  : static_cast<QWidget*>(subImg[static_cast<size_t>(i)]);
    QWidget* desc = tile.isValid() ? static_cast<QWidget*>(picTypeDesc[static_cast<size_t>(i)])
                                   : static_cast<QWidget*>(subDesc[static_cast<size_t>(i)]);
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
            if (*documentKinds()[static_cast<size_t>(i)].subFolder)
                showKindLayouts(i);
        } else {
            selectLayoutChoice(i);
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (tile.isValid()) {
            selectKindChoice(i);
            if (!*documentKinds()[static_cast<size_t>(i)].subFolder)
                openAction(i);
        } else {
            selectLayoutChoice(i);
            openAction(ctx_.program.chosenKindIndex);
        }
        break;
    default:
        break;
    }
    return true;
}

}  // namespace quilla

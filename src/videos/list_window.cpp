/*
 * Builds the list window and keeps its four fixed rows in step with the chosen group and the
 * scroll bar. Choosing a group leads through chooseGroup to listMovies, which stores the folder,
 * its movies and their kind, resets the bar and calls fillRows. Scrolling calls fillRows alone,
 * which works from that stored state. A row's button carries the path of its movie, and playRow
 * reads it from there when the button is clicked.
 */
#include "videos/list_window.h"

#include "common/fonts.h"
#include "common/misc.h"
#include "videos/player_window.h"
#include "videos/viewer_system.h"
#include "videos/viewer_widgets.h"
#include "videos/window_translation.h"

#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace quilla::videos {

namespace {

// The designed places, in pixels (the design's twips / 15).
constexpr int kRowStep = 76;
constexpr QSize kPreviewSize{96, 72};
constexpr QSize kButtonPicture{40, 30};


}  // namespace

// The widget pointers have no initial values, and listing a folder uses the rows, the scroll bar
// and the labels. So the widgets are all made first and a folder is listed only near the end.
ListWindow::ListWindow(ViewerSystem& system, QWidget* parent) : QWidget(parent), system_(system)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Reelview"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    fillBackground(*this, Qt::white);
    resize(kSize);
    const QSize screen = system_.screenSize();
    // On a 1024 x 768 screen this gives the position 246, 167.
    move((screen.width() - kSize.width()) / 2, (screen.height() - kSize.height()) / 2);

    toolBar = new TitleStrip(TitleStrip::Dragging::MovesWindow, this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setGeometry(0, 0, width(), 36);
    titleLabel = new QLabel(QStringLiteral("Tinkerbox - videos"), toolBar);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(8, 8, 289, 25);
    titleLabel->setFont(arialFont(14.25));
    titleLabel->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    // Presses on the label drag the window like the strip.
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    exitButton = new PictureButton(QStringLiteral("reelview_exit"), QSize(28, 28), toolBar);
    exitButton->setObjectName(QStringLiteral("exitButton"));
    exitButton->setToolTip(QStringLiteral("Exit"));
    exitButton->move(toolBar->width() - 6 - exitButton->width(), 4);
    connect(exitButton, &PictureButton::pressed, this, [this] { pressedLook_.pressButtonMoved(*exitButton); });
    connect(exitButton, &PictureButton::released, this, [this] {
        pressedLook_.releaseButtonMoved(*exitButton);
        system_.quit();
    });

    groupList = new QComboBox(this);
    groupList->setObjectName(QStringLiteral("groupList"));
    groupList->setGeometry(16, 52, 433, 30);
    groupList->setFont(arialFont(14.25));

    rowsFrame = new QWidget(this);
    rowsFrame->setObjectName(QStringLiteral("rowsFrame"));
    rowsFrame->setGeometry(16, 84, 512, 347);
    fillBackground(*rowsFrame, Qt::white);

    videoPicture_ = viewerPicture(QStringLiteral("reelview_video"), kButtonPicture);
    activityPicture_ = viewerPicture(QStringLiteral("reelview_activity"), kButtonPicture);
    for (int i = 0; i < kActivityRows; ++i) {
        // The rows start at 32, 108, 184 and 260; the last picture ends at 332, inside the frame's
        // height of 347.
        const int top = 32 + kRowStep * i;
        auto* picture = new QLabel(rowsFrame);
        picture->setObjectName(QStringLiteral("previewPicture%1").arg(i));
        picture->setGeometry(0, top, kPreviewSize.width(), kPreviewSize.height());
        previewPictures[static_cast<size_t>(i)] = picture;

        auto* title = new QLabel(rowsFrame);
        title->setObjectName(QStringLiteral("rowTitle%1").arg(i));
        title->setGeometry(104, top, 249, 21);
        title->setFont(arialFont(12, true));
        rowTitles[static_cast<size_t>(i)] = title;

        auto* description = new QLabel(rowsFrame);
        description->setObjectName(QStringLiteral("rowDescription%1").arg(i));
        description->setGeometry(104, top + 20, 249, 53);
        description->setFont(arialFont(9.75));
        description->setWordWrap(true);
        description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        rowDescriptions[static_cast<size_t>(i)] = description;

        auto* button = new QToolButton(rowsFrame);
        button->setObjectName(QStringLiteral("rowButton%1").arg(i));
        button->setGeometry(368, top + 4, 89, 65);
        button->setFont(arialFont(12, true));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(kButtonPicture);
        button->hide();
        // The button is tied to its row, not to a movie; which movie it plays is looked up at the
        // click.
        connect(button, &QToolButton::clicked, this, [this, i] { playRow(i); });
        rowButtons[static_cast<size_t>(i)] = button;
    }

    scrollBar = new QScrollBar(Qt::Vertical, rowsFrame);
    scrollBar->setObjectName(QStringLiteral("scrollBar"));
    scrollBar->setGeometry(488, 20, 25, 327);
    // One step less than the four rows shown, so the last row becomes the first: after movies 0 to
    // 3 come 3 to 6.
    scrollBar->setSingleStep(3);
    scrollBar->setPageStep(3);
    scrollBar->hide();
    // The handler uses focusSink, which is made further down, so the bar's value must not change
    // before then.
    connect(scrollBar, &QScrollBar::valueChanged, this, [this] {
        fillRows();
        focusSink->setFocus();
    });

    noVideosLabel = new QLabel(QStringLiteral("No help videos are installed."), rowsFrame);
    noVideosLabel->setObjectName(QStringLiteral("noVideosLabel"));
    // Covers the place of the first row, from the pictures' left edge to the buttons' right edge
    // (368 + 89 = 457).
    noVideosLabel->setGeometry(0, 32, 457, kPreviewSize.height());
    noVideosLabel->setFont(arialFont(12, true));
    noVideosLabel->setAlignment(Qt::AlignCenter);
    noVideosLabel->setWordWrap(true);
    noVideosLabel->hide();

    videoCaption = new QLabel(QStringLiteral("Video"), this);
    videoCaption->setObjectName(QStringLiteral("videoCaption"));
    videoCaption->hide();
    showCaption = new QLabel(QStringLiteral("Show"), this);
    showCaption->setObjectName(QStringLiteral("showCaption"));
    showCaption->hide();
    // Below the window's edge: it only holds the focus.
    focusSink = new QPushButton(this);
    focusSink->setObjectName(QStringLiteral("focusSink"));
    // It lies outside the window's height of 434 instead of being hidden, because a hidden widget
    // cannot take the focus.
    focusSink->setGeometry(304, 500, 8, 8);

    const QString viewerFolder = system_.viewerFolder();
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged. The
    // signal is connected only afterwards, so the first group is listed once, by the direct call
    // below.
    groupList->addItems(groupNames(viewerFolder));
    connect(groupList, &QComboBox::currentIndexChanged, this, &ListWindow::chooseGroup);
    // The first group, or the movies of the viewer's own folder when it has none.
    if (groupList->count() > 0)
        chooseGroup(0);
    else
        listMovies(viewerFolder);
    translateWindowFromFile(*this, viewerFolder);
}

// When the index differs from the current one, only the drop-down is changed; its signal calls
// this method again with both equal, and that second call lists the group. Calling it with the
// current index lists the folder afresh.
void ListWindow::chooseGroup(int index)
{
    // The drop-down reports -1 when it has no selection.
    if (index < 0 || index >= groupList->count())
        return;
    if (groupList->currentIndex() != index) {
        groupList->setCurrentIndex(index);  // lists the group through its signal
        return;
    }
    listMovies(system_.viewerFolder() + u'/' + groupList->itemText(index));
}

// The folder, movies and kind must be stored before fillRows, which reads all three.
void ListWindow::listMovies(const QString& folder)
{
    folder_ = folder;
    movies_ = movieFiles(folder);
    activities_ = isActivityFolder(folder);
    const ListScroll scroll = listScroll(static_cast<int>(movies_.size()));
    {
        // The rows are filled once, below, not by the bar's signal.
        const QSignalBlocker quiet(scrollBar);
        scrollBar->setValue(0);
        scrollBar->setMaximum(scroll.maximum);
    }
    scrollBar->setVisible(scroll.visible);
    noVideosLabel->setVisible(movies_.isEmpty());
    // Needed even without the blocker: a bar already at 0 emits nothing when it is set to 0 again.
    fillRows();
}

// Writes every row, also those past the end of the list, whose empty values wipe the text, picture
// and button left from the previous position.
void ListWindow::fillRows()
{
    // The bar's value is the index of the movie in the top row: at 2 the rows show movies 2 to 5.
    const auto rows = activityRows(folder_, movies_, scrollBar->value());
    for (int i = 0; i < kActivityRows; ++i) {
        const ActivityRow& row = rows[static_cast<size_t>(i)];
        QToolButton* button = rowButtons[static_cast<size_t>(i)];
        rowTitles[static_cast<size_t>(i)]->setText(row.title);
        rowDescriptions[static_cast<size_t>(i)]->setText(row.description);
        setRowPicture(i, row.previewPath);
        // Stored with the button so that playRow starts the movie the row shows, without working
        // out the index again.
        button->setProperty("moviePath", row.moviePath);
        button->setVisible(!row.moviePath.isEmpty());
        button->setText(activities_ ? showCaption->text() : videoCaption->text());
        button->setIcon(activities_ ? activityPicture_ : videoPicture_);
    }
    // The first fill runs in the constructor, before the window is shown, and leaves the focus
    // alone.
    if (isVisible())
        focusSink->setFocus();
}

void ListWindow::setRowPicture(int row, const QString& previewPath)
{
    QLabel* picture = previewPictures[static_cast<size_t>(row)];
    QImage image;
    if (!previewPath.isEmpty()) {
        QImageReader reader(previewPath);
        // The reader delivers the picture at exactly 96 x 72, so one of other proportions is
        // stretched to fit.
        reader.setScaledSize(kPreviewSize);
        image = reader.read();
    }
    // A picture that cannot be read shows as an empty place.
    if (image.isNull())
        picture->clear();
    else
        picture->setPixmap(QPixmap::fromImage(image));
}

void ListWindow::playRow(int row)
{
    if (row < 0 || row >= kActivityRows)
        return;
    const QString path = rowButtons[static_cast<size_t>(row)]->property("moviePath").toString();
    // An empty path belongs to a row whose button is hidden; playRow is public and can be called
    // for such a row too.
    if (path.isEmpty())
        return;
    // The player lives on the stack with this window as parent. It is destroyed on return, which
    // also removes it from the parent's children, so it is not deleted twice.
    PlayerWindow player(system_, activities_, this);
    player.openVideo(path);
    show();
}

void ListWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Pale pink band behind the drop-down, with its rules.
    painter.fillRect(QRect(0, 40, width(), 44), QColor(0xfd, 0xe4, 0xec));
    // The two rules cover the band's first and last two pixels, 40 to 41 and 82 to 83; rowsFrame
    // starts right below, at 84.
    painter.fillRect(QRect(0, 40, width(), 2), QColor(0xf4, 0xa6, 0xc0));
    painter.fillRect(QRect(0, 82, width(), 2), QColor(0xf4, 0xa6, 0xc0));
    // A frame of three lines, darkest outside.
    const QColor blues[] = {QColor(0x0b, 0x2a, 0x6b), QColor(0x3d, 0x66, 0xb8), QColor(0x9d, 0xb8, 0xea)};
    const int right = width() - 1, bottom = height() - 1;
    // Each pass moves one pixel inwards: the left line goes from 0 to 2, the right from 530 to
    // 528, the bottom from 433 to 431. There is no top line, as the title strip covers that edge.
    // rowsFrame ends at 527 and 430, just inside; a larger one would paint over the lines.
    for (int j = 0; j < 3; ++j) {
        painter.setPen(blues[j]);
        painter.drawLine(j, 0, j, bottom - j);
        painter.drawLine(right - j, 0, right - j, bottom - j);
        painter.drawLine(j, bottom - j, right - j, bottom - j);
    }
}

}  // namespace quilla::videos

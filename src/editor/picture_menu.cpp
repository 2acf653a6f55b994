/*
 * Lays out four rows of icon and caption on a hidden panel and turns the mouse events on them into
 * the chosen signal. The menu filters the events of its own labels and icons: a move puts the
 * highlight on the row, a press starts the pressed look, and a release ends that look and emits
 * the item's number. A choice does not hide the menu, so the code that opens it with openAt has to
 * see to its closing.
 */
#include "editor/picture_menu.h"

#include "common/misc.h"
#include "common/pressed_look.h"
#include "shell/artwork.h"
#include "shell/picture_image.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace quilla {

namespace {

// The rows from top to bottom: the item, its caption and icon, and the tops
// of its caption and icon.
struct Row {
    PictureMenu::Item item;
    const char* caption;
    const char* icon;
    int labelTop, iconTop;
};
// Item numbers do not follow the row order: Cut is 3 and stands first. Rows are 37 pixels apart,
// and the last caption covers 118 to 149, which leaves pixel row 150 of the 151-pixel panel for
// its bottom edge.
constexpr Row kRows[PictureMenu::kItems] = {
    {PictureMenu::Cut, "  Cut", "menu_cut", 7, 3},
    {PictureMenu::Copy, "  Copy", "menu_copy", 44, 40},
    {PictureMenu::Paste, "  Paste", "menu_paste", 81, 77},
    {PictureMenu::Import, "  Import...", "menu_import", 118, 114},
};

const QColor kMenuColour(240, 240, 240);

// The highlight: a navy frame, through which the mouse reaches the item.
class MenuHighlight : public QWidget {
public:
    explicit MenuHighlight(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(0, 0, 128), 2));
        // The 2-pixel pen straddles its line, so the rectangle is drawn one pixel in; otherwise
        // half the stroke would be clipped.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

}  // namespace

PictureMenu::PictureMenu(const Artwork& art, PressedLook& pressedLook, QWidget* window)
    : QWidget(window), pressedLook_(pressedLook)
{
    setObjectName(QStringLiteral("RtMenu"));
    resize(kSize);
    fillBackground(*this, Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(14.25);
    for (const Row& row : kRows) {
        auto* label = new QLabel(QString::fromLatin1(row.caption), this);
        label->setObjectName(QStringLiteral("RtClkMenu%1").arg(row.item));
        label->setFont(font);
        label->setGeometry(36, row.labelTop, 113, 32);
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        fillBackground(*label, kMenuColour);
        // Without tracking, moves would arrive only while a button is down and the highlight would
        // not follow a hovering mouse.
        label->setMouseTracking(true);
        label->installEventFilter(this);
        auto* icon = new PictureImage(this);
        icon->setObjectName(QStringLiteral("RtClkIcon%1").arg(row.item));
        icon->setArtwork(art, QString::fromLatin1(row.icon), QSize(32, 32));
        icon->setGeometry(4, row.iconTop, 32, 32);
        icon->setMouseTracking(true);
        icon->installEventFilter(this);
        labels[row.item] = label;
        icons[row.item] = icon;
    }
    highlight = new MenuHighlight(this);
    highlight->setObjectName(QStringLiteral("highlightBox"));
    highlight->hide();
    hide();
}

void PictureMenu::setItemEnabled(Item item, bool enabled)
{
    labels[item]->setEnabled(enabled);
    icons[item]->setEnabled(enabled);
    // A disabled icon shows faintly, as its caption does.
    if (enabled) {
        // Setting an effect, or null, deletes the one the icon had, so repeated calls pile nothing
        // up.
        icons[item]->setGraphicsEffect(nullptr);
    } else {
        auto* faint = new QGraphicsOpacityEffect(icons[item]);
        faint->setOpacity(0.35);
        icons[item]->setGraphicsEffect(faint);
    }
}

void PictureMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool PictureMenu::itemEnabled(Item item) const
{
    return labels[item]->isEnabled();
}

void PictureMenu::openAt(QPoint point, QSize screen)
{
    // Each axis flips by itself: on a screen 1024 wide, x 900 gives 900 + 160 = 1060, so the menu
    // moves to 740 and ends at the point.
    if (point.x() + width() > screen.width())
        point.rx() -= width();
    if (point.y() + height() > screen.height())
        point.ry() -= height();
    move(point);
    highlight->hide();
    show();
    raise();
}

int PictureMenu::itemOf(QObject* control) const
{
    for (int i = 0; i < kItems; ++i)
        if (control == labels[i] || control == icons[i])
            return i;
    return -1;
}

void PictureMenu::highlightItem(int item)
{
    const QRect area = labels[item]->geometry();
    const QRect wanted(1, area.top() - 2, 156, area.height() + 3);
    // Written only when it changes, so the frame does not flicker.
    if (highlight->geometry() != wanted)
        highlight->setGeometry(wanted);
    if (highlight->isHidden()) {
        highlight->show();
        highlight->raise();
    }
}

bool PictureMenu::eventFilter(QObject* watched, QEvent* event)
{
    const int item = itemOf(watched);
    if (item < 0)
        return QWidget::eventFilter(watched, event);
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
    // A press on a disabled item is swallowed as well, so it does not pass on to the menu or the
    // window below.
    case QEvent::MouseButtonPress:
        if (control->isEnabled())
            pressedLook_.pressButton(*control);
        return true;
    case QEvent::MouseMove:
        highlightItem(item);
        return false;
    case QEvent::MouseButtonRelease:
        if (!control->isEnabled())
            return true;
        // The look ends before the signal goes out, since a handler may close the menu or open a
        // dialog.
        pressedLook_.releaseButton(*control);
        emit chosen(item);
        return true;
    default:
        return false;
    }
}

}  // namespace quilla

// The yardstick of bench/launch_time.sh: a bare Qt window the size of
// Quilla's start screen, measured with the same probe. Another size can be
// asked for as WIDTHxHEIGHT (bench/reelview_launch_time.sh does).
//
// With "--opens" it is the yardstick of bench/editor_open_time.sh instead: a
// double click on it opens a second window the size of the screen (object
// name "openedWindow", watched by the paint probe), and a click on that one
// closes it again.
//
// With "--opens-dialog" it is the yardstick of bench/print_dialog_time.sh: a
// click on it opens a modal dialog the size of the print dialog, without a
// title bar (object name "openedDialog", watched by the paint probe).
//
// With "--animates" it is the yardstick of bench/idle_start_screen.sh: two
// small pictures in it change ten times a second, each drawn from frames
// made once, which is the least any program showing the answer faces does.
#include "common/launch_probe.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QTimer>
#include <QSize>
#include <QStringList>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

namespace {

// The window a double click opens, closed by a click.
class OpenedWindow : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override { hide(); }
};

// The window that opens it on a double click, or with opensDialog the
// dialog on a click.
class OpeningWindow : public QWidget {
public:
    explicit OpeningWindow(bool opensDialog) : opensDialog_(opensDialog)
    {
        opened_.setObjectName(QStringLiteral("openedWindow"));
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        if (opensDialog_)
            return;
        opened_.setWindowTitle(QStringLiteral("Opened window"));
        opened_.setGeometry(0, 0, 1024, 768);
        opened_.show();
        opened_.activateWindow();
    }
    // On the release, as the program's buttons act.
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (!opensDialog_ || dialog_)
            return;
        dialog_ = std::make_unique<QDialog>(this, Qt::Dialog | Qt::FramelessWindowHint);
        dialog_->setObjectName(QStringLiteral("openedDialog"));
        dialog_->resize(262, 234);
        dialog_->setModal(true);
        dialog_->show();
    }

private:
    bool opensDialog_;
    OpenedWindow opened_;
    std::unique_ptr<QDialog> dialog_;
};

// A 48-pixel picture that shows the next of eight frames drawn once at each
// tick, repainting only itself.
class AnimatedPicture : public QWidget {
public:
    AnimatedPicture(QWidget* parent, QTimer& ticks) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(48, 48);
        for (int i = 0; i < 8; ++i) {
            QPixmap frame(48, 48);
            frame.fill(Qt::white);
            QPainter p(&frame);
            p.setBrush(QColor::fromHsv(i * 45, 200, 230));
            p.drawEllipse(4 + i, 4, 40 - i, 40);
            frames_.push_back(frame);
        }
        connect(&ticks, &QTimer::timeout, this, [this] {
            shown_ = (shown_ + 1) % frames_.size();
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, frames_[shown_]); }

private:
    QList<QPixmap> frames_;
    qsizetype shown_ = 0;
};

}  // namespace

int main(int argc, char* argv[])
{
    quilla::LaunchProbe::mark("main");
    QApplication app(argc, argv);
    quilla::LaunchProbe::mark("app");
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const bool opensDialog = mode == QStringLiteral("--opens-dialog");
    const bool opens = mode == QStringLiteral("--opens") || opensDialog;
    OpeningWindow window(opensDialog);
    // Both pictures move on one timer, ten times a second, as the faces do.
    QTimer ticks;
    if (mode == QStringLiteral("--animates")) {
        (new AnimatedPicture(&window, ticks))->move(200, 400);
        (new AnimatedPicture(&window, ticks))->move(480, 400);
        ticks.start(100);
    }
    QSize size(742, 522);
    std::unique_ptr<quilla::PaintProbe> paintProbe;
    if (opens) {
        paintProbe = std::make_unique<quilla::PaintProbe>(quilla::PaintProbe::requestedClasses());
    } else if (!mode.isEmpty() && !mode.startsWith(u'-')) {
        const QStringList parts = mode.split(u'x');
        if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }
    window.resize(size);
    window.setWindowTitle(QStringLiteral("Bare window"));
    // Measured, it ends at its first paint; otherwise it stays until closed
    // (bench/idle_start_screen.sh leaves it alone beside the start screen).
    std::unique_ptr<quilla::LaunchProbe> probe;
    if (quilla::LaunchProbe::requested() && !opens)
        probe = std::make_unique<quilla::LaunchProbe>([&window](QObject* o) { return o == &window; });
    window.show();
    return QApplication::exec();
}

// The yardstick of bench/launch_time.sh: a bare Qt window the size of
// Quilla's start screen, measured with the same probe. Another size can be
// asked for as WIDTHxHEIGHT (bench/reelview_launch_time.sh does).
#include "common/launch_probe.h"

#include <QApplication>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <memory>

int main(int argc, char* argv[])
{
    quilla::LaunchProbe::mark("main");
    QApplication app(argc, argv);
    quilla::LaunchProbe::mark("app");
    QWidget window;
    QSize size(742, 522);
    if (argc > 1) {
        const QStringList parts = QString::fromLatin1(argv[1]).split(u'x');
        if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }
    window.resize(size);
    window.setWindowTitle(QStringLiteral("Bare window"));
    // Measured, it ends at its first paint; otherwise it stays until closed
    // (bench/idle_start_screen.sh leaves it alone beside the start screen).
    std::unique_ptr<quilla::LaunchProbe> probe;
    if (quilla::LaunchProbe::requested())
        probe = std::make_unique<quilla::LaunchProbe>([&window](QObject* o) { return o == &window; });
    window.show();
    return QApplication::exec();
}

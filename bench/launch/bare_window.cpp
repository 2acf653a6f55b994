// The yardstick of bench/launch_time.sh: a bare Qt window the size of
// Quilla's start screen, measured with the same probe.
#include "common/launch_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    quilla::LaunchProbe::mark("main");
    QApplication app(argc, argv);
    quilla::LaunchProbe::mark("app");
    QWidget window;
    window.resize(742, 522);
    quilla::LaunchProbe probe([&window](QObject* o) { return o == &window; });
    window.show();
    return QApplication::exec();
}

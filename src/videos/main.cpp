// Reelview, the help-video viewer: lists the help videos and activities of
// its folder and plays the chosen Flash movie full-screen. The start screen
// of Quilla starts it without arguments; it reads no command line.
#include "common/font_warm_up.h"
#include "common/fonts.h"
#include "common/launch_probe.h"
#include "videos/list_window.h"
#include "videos/viewer_system.h"

#include <QApplication>

#include <memory>
#include <unistd.h>

int main(int argc, char* argv[])
{
    const bool probing = quilla::LaunchProbe::requested();
    if (probing)
        quilla::LaunchProbe::mark("main");
    // The web engine's sandbox cannot run for root; the player then runs without it.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The player's web view draws in software. So the application needs no
    // shared GL context, whose making would hold up the list by a tenth of a
    // second on every start.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    quilla::FontWarmUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("reelview"));
    QApplication::setOrganizationName(QStringLiteral("quilla"));

    // bench/reelview_launch_time.sh: the time the list window first reaches the screen.
    std::unique_ptr<quilla::LaunchProbe> probe;
    if (probing) {
        quilla::LaunchProbe::mark("app");
        probe = std::make_unique<quilla::LaunchProbe>(
            [](QObject* o) { return qobject_cast<quilla::videos::ListWindow*>(o) != nullptr; });
    }

    quilla::registerFontSubstitutions();
    quilla::videos::DesktopViewerSystem system;
    quilla::videos::ListWindow list(system);
    list.show();
    return QApplication::exec();
}

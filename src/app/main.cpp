#include "app/app_context.h"
#include "app/startup.h"
#include "common/font_warm_up.h"
#include "common/launch_probe.h"
#include "editor/editor_window.h"
#include "shell/start_screen.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[])
{
    const bool probing = quilla::LaunchProbe::requested();
    if (probing)
        quilla::LaunchProbe::mark("main");
    // The font configuration is read while the application object connects
    // to the display; the start screen's first text then finds it ready.
    quilla::FontWarmUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("quilla"));
    QApplication::setOrganizationName(QStringLiteral("quilla"));

    // bench/launch_time.sh: the time the start screen first reaches the screen;
    // bench/document_open_time.sh: with a document named, the time its editor does.
    std::unique_ptr<quilla::LaunchProbe> probe;
    if (probing) {
        quilla::LaunchProbe::mark("app");
        const bool documentNamed = QApplication::arguments().size() > 1;
        probe = std::make_unique<quilla::LaunchProbe>([documentNamed](QObject* o) {
            return documentNamed ? qobject_cast<quilla::EditorWindow*>(o) != nullptr
                                 : qobject_cast<quilla::StartScreen*>(o) != nullptr;
        });
    }

    // bench/editor_open_time.sh and the like: when chosen windows first reach the screen.
    std::unique_ptr<quilla::PaintProbe> paintProbe;
    if (const QStringList watched = quilla::PaintProbe::requestedClasses(); !watched.isEmpty())
        paintProbe = std::make_unique<quilla::PaintProbe>(watched);

    quilla::QtSystemServices system;
    quilla::AppContext ctx(system);
    return quilla::runProgram(ctx, QApplication::arguments().mid(1));
}

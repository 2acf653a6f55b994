/*
 * Connects the viewer to the real desktop through Qt. The search for a sound settings program
 * takes its lookup as a function, so the same loop works with the real path search or with a
 * substitute. Movie players come from a library loaded at run time: the first request loads it and
 * keeps the outcome, and later requests reuse that. When there is no maker, a plain black widget
 * takes the player's place.
 */
#include "videos/viewer_system.h"

#include "common/misc.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace quilla::videos {

const std::vector<ProgramCall>& soundSettingsCandidates()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order is the order of preference.
    static const std::vector<ProgramCall> candidates = {
        {QStringLiteral("pavucontrol"), {}},
        {QStringLiteral("pavucontrol-qt"), {}},
        {QStringLiteral("mate-volume-control"), {}},
        {QStringLiteral("xfce4-pulseaudio-plugin-settings"), {}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("sound")}},
        {QStringLiteral("kcmshell6"), {QStringLiteral("kcm_pulseaudio")}},
        {QStringLiteral("kcmshell5"), {QStringLiteral("kcm_pulseaudio")}},
    };
    return candidates;
}

std::optional<ProgramCall> findSoundSettingsProgram(const std::function<QString(const QString&)>& findExecutable)
{
    for (const ProgramCall& candidate : soundSettingsCandidates()) {
        const QString path = findExecutable(candidate.program);
        // The found path replaces the bare name while the arguments stay: "gnome-control-center"
        // becomes its full path, still with "sound".
        if (!path.isEmpty())
            return ProgramCall{path, candidate.arguments};
    }
    return std::nullopt;
}

namespace {

// Without the player module: a black area with no movie.
class NoMoviePlayer : public MoviePlayer {
public:
    // The parent owns widget_ through Qt's parent and child rule, so this class does not delete
    // it.
    explicit NoMoviePlayer(QWidget* parent) : widget_(new QWidget(parent))
    {
        fillBackground(*widget_, Qt::black);
    }
    QWidget* widget() override { return widget_; }
    void load(const QString&) override {}
    void play() override {}
    void stop() override {}
    bool isPlaying() const override { return false; }
    int totalFrames() const override { return 0; }
    int currentFrame() const override { return 0; }
    bool canGoToFrame() const override { return false; }
    void goToFrame(int) override {}
    void setZoom(int) override {}

private:
    QWidget* widget_;
};

using MakePlayer = MoviePlayer* (*)(const QString& viewerFolder, QWidget* parent);

// The player module's maker, loaded once; nothing when the module is missing
// or cannot be loaded.
MakePlayer playerModuleMaker(const QString& viewerFolder)
{
    // The lambda runs on the first call only, so a later call with another folder gets the same
    // maker. A failed load is remembered too and is not tried again.
    static const MakePlayer maker = [&viewerFolder]() -> MakePlayer {
        // QLibrary's destructor does not unload the library, so the maker stays callable after
        // module goes out of scope.
        QLibrary module(cleanPath(viewerFolder + QStringLiteral("/help/reelview_ruffle.so")));
        if (!module.load()) {
            qWarning("reelview: no movie player: %s", qPrintable(module.errorString()));
            return nullptr;
        }
        // resolve gives null when the symbol is absent, which callers treat like a missing module.
        // The compiler cannot check the cast: MakePlayer must match the module's function exactly.
        return reinterpret_cast<MakePlayer>(module.resolve("reelviewMakeRufflePlayer"));
    }();
    return maker;
}

}  // namespace

QString DesktopViewerSystem::viewerFolder() const { return QCoreApplication::applicationDirPath(); }

QSize DesktopViewerSystem::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

std::unique_ptr<MoviePlayer> DesktopViewerSystem::makePlayer(QWidget* parent)
{
    // The maker returns a raw pointer, and the unique_ptr takes ownership of it at once.
    if (const MakePlayer make = playerModuleMaker(viewerFolder()))
        return std::unique_ptr<MoviePlayer>(make(viewerFolder(), parent));
    return std::make_unique<NoMoviePlayer>(parent);
}

std::optional<ProgramCall> DesktopViewerSystem::soundSettingsProgram() const
{
    return findSoundSettingsProgram([](const QString& name) { return QStandardPaths::findExecutable(name); });
}

void DesktopViewerSystem::startProgram(const ProgramCall& call) { QProcess::startDetached(call.program, call.arguments); }

void DesktopViewerSystem::quit() { QApplication::quit(); }

}  // namespace quilla::videos

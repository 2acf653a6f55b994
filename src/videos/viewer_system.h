// What the viewer asks of the desktop, given to its windows so that tests
// can answer in its place: its folder, the screen, the movie player, the
// sound settings program and the way out.
#pragma once

#include "videos/movie_player.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace quilla::videos {

// A program to start, with its arguments.
struct ProgramCall {
    QString program;
    QStringList arguments;
    bool operator==(const ProgramCall&) const = default;
};

// The desktop's sound settings programs, in the order they are tried.
const std::vector<ProgramCall>& soundSettingsCandidates();
// The first candidate that findExecutable finds (as a full path), if any.
std::optional<ProgramCall> findSoundSettingsProgram(const std::function<QString(const QString&)>& findExecutable);

class ViewerSystem {
public:
    virtual ~ViewerSystem() = default;
    // The viewer's own folder: its groups are the sub-folders.
    virtual QString viewerFolder() const = 0;
    virtual QSize screenSize() const = 0;
    // A player showing its movie in a widget of parent.
    virtual std::unique_ptr<MoviePlayer> makePlayer(QWidget* parent) = 0;
    virtual std::optional<ProgramCall> soundSettingsProgram() const = 0;
    virtual void startProgram(const ProgramCall& call) = 0;
    virtual void quit() = 0;
};

// The real desktop: the executable's folder, the primary screen, Ruffle in a
// web view from the player module in the viewer's "help" folder (or a player
// without a movie when the module is missing), programs started without
// waiting.
class DesktopViewerSystem : public ViewerSystem {
public:
    QString viewerFolder() const override;
    QSize screenSize() const override;
    std::unique_ptr<MoviePlayer> makePlayer(QWidget* parent) override;
    std::optional<ProgramCall> soundSettingsProgram() const override;
    void startProgram(const ProgramCall& call) override;
    void quit() override;
};

}  // namespace quilla::videos

// The movie player as a module of its own, "help/reelview_ruffle.so" in the
// viewer's folder: the viewer loads it when a movie is chosen, so the web
// engine's libraries are not loaded while the list starts.
#include "videos/ruffle_player.h"

extern "C" Q_DECL_EXPORT quilla::videos::MoviePlayer* reelviewMakeRufflePlayer(const QString& viewerFolder,
                                                                                QWidget* parent)
{
    return new quilla::videos::RufflePlayer(viewerFolder, parent);
}

/*
 * Feeds the search a pretend set of installed names through a lookup function, so the result does
 * not depend on the machine running the test.
 */
#include "videos/viewer_system.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace quilla::videos;

TEST(SoundSettings, FirstInstalledProgramInOrderOrNone)
{
    QSet<QString> installed;
    auto find = [&installed](const QString& name) {
        return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    };
    EXPECT_FALSE(findSoundSettingsProgram(find)) << "none installed: the volume button is hidden";

    installed = {"gnome-control-center", "pavucontrol-qt"};
    // With both names present, the order of preference decides.
    EXPECT_EQ(findSoundSettingsProgram(find), (ProgramCall{"/usr/bin/pavucontrol-qt", {}}));
    installed = {"gnome-control-center"};
    EXPECT_EQ(findSoundSettingsProgram(find), (ProgramCall{"/usr/bin/gnome-control-center", {"sound"}}));
}

// The real player: the test movie in Ruffle's page, as the viewer plays it.
// Skips, saying why, when the viewer was built without the web engine, when
// Ruffle's files are missing (npm could not install them) or when the web
// engine cannot start on this machine.
#include "viewer_fixtures.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#ifdef REELVIEW_HAS_WEBENGINE
#include "videos/ruffle_player.h"

#include <unistd.h>

// Before the test program makes its application: the web view draws in
// software and runs without its sandbox for root, as in the viewer.
static const bool webEngineSetUp = [] {
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging --log-level=3");
    return true;
}();

#if defined(__SANITIZE_ADDRESS__)
// The web engine's own (uninstrumented) code frees some of its objects with a
// sized delete of another type, which AddressSanitizer stops on when the page
// closes; that check is left out for this test program. Settings given in
// ASAN_OPTIONS still win.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif
#endif

using namespace quilla::videos::test;

TEST(RufflePlayerSmoke, TestMoviePlaysAndReportsItsFrameCount)
{
#ifndef REELVIEW_HAS_WEBENGINE
    GTEST_SKIP() << "Reelview was built without Qt WebEngine: no movie player to try";
#else
    using quilla::videos::RufflePlayer;
    const QString folder = QStringLiteral(REELVIEW_FOLDER);
    if (!RufflePlayer::filesPresent(folder))
        GTEST_SKIP() << "Ruffle's files are not in " << folder.toStdString()
                     << "/help (npm ci did not install them): the real player is not tried";

    QTemporaryDir dir;
    const QString movie = dir.path() + QStringLiteral("/60.Sixty.swf");
    writeFile(movie, tinySwf(60, 12.0, true));

    QWidget host;
    host.resize(400, 300);
    RufflePlayer player(folder, &host);
    player.widget()->setGeometry(0, 0, 400, 300);
    host.show();
    player.load(movie);
    player.setZoom(100);

    if (!QTest::qWaitFor([&] { return player.pageLoaded() || player.pageFailed(); }, 60000) || player.pageFailed())
        GTEST_SKIP() << "the web engine did not start or could not show the player page";
    const bool counted = QTest::qWaitFor([&] { return player.totalFrames() > 0; }, 60000);
    ASSERT_TRUE(counted) << "no frame count from Ruffle; the page says: " << player.pageError().toStdString();
    EXPECT_EQ(player.totalFrames(), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 10000)) << "the movie plays as it loads";

    player.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 10000));
#endif
}

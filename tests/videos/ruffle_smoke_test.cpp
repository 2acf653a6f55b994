// The real player: the test movie in Ruffle's page, as the viewer plays it.
// Skips, saying why, when the viewer was built without the web engine, when
// Ruffle's files are missing (npm could not install them) or when the web
// engine cannot start on this machine.
#include "viewer_fixtures.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <string>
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

#ifdef REELVIEW_HAS_WEBENGINE
namespace {

using quilla::videos::RufflePlayer;

// A real player in a host window, as the player window makes it.
struct RealPlayer {
    RealPlayer() : player(QStringLiteral(REELVIEW_FOLDER), &host)
    {
        host.resize(400, 300);
        player.widget()->setGeometry(0, 0, 400, 300);
        host.show();
    }
    QWidget host;
    RufflePlayer player;
};

// Why the real player cannot be tried here, or nothing when it can.
std::optional<std::string> whyNoRealPlayer()
{
    const QString folder = QStringLiteral(REELVIEW_FOLDER);
    if (!RufflePlayer::filesPresent(folder))
        return "Ruffle's files are not in " + folder.toStdString() +
               "/help (npm ci did not install them): the real player is not tried";
    return std::nullopt;
}

// Loads the movie and waits for the page: why the real player cannot be
// tried here, or nothing when the page is up.
std::optional<std::string> loadMovie(RufflePlayer& player, const QString& movie)
{
    player.load(movie);
    player.setZoom(100);
    if (!QTest::qWaitFor([&] { return player.pageLoaded() || player.pageFailed(); }, 60000) || player.pageFailed())
        return "the web engine did not start or could not show the player page";
    return std::nullopt;
}

bool framesCounted(const RufflePlayer& player)
{
    return QTest::qWaitFor([&] { return player.totalFrames() > 0; }, 60000);
}

}  // namespace
#endif

TEST(RufflePlayerSmoke, TestMoviePlaysAndReportsItsFrameCount)
{
#ifndef REELVIEW_HAS_WEBENGINE
    GTEST_SKIP() << "Reelview was built without Qt WebEngine: no movie player to try";
#else
    if (const auto why = whyNoRealPlayer())
        GTEST_SKIP() << *why;
    QTemporaryDir dir;
    const QString movie = dir.path() + QStringLiteral("/60.Sixty.swf");
    writeFile(movie, tinySwf(60, 12.0, true));
    RealPlayer real;
    RufflePlayer& player = real.player;
    if (const auto why = loadMovie(player, movie))
        GTEST_SKIP() << *why;
    ASSERT_TRUE(framesCounted(player)) << "no frame count from Ruffle; the page says: " << player.pageError().toStdString();
    EXPECT_EQ(player.totalFrames(), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 10000)) << "the movie plays as it loads";

    // Stop rests the timeline and Play goes on with it; Ruffle itself runs all along.
    player.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 10000));
    QTest::qWait(300);
    EXPECT_FALSE(player.isPlaying()) << "the timeline stays stopped";
    EXPECT_TRUE(player.playerRunning());
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 10000));
    QTest::qWait(300);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(player.playerRunning());
#endif
}

// The end halt rests the movie's timeline on its next-to-last frame and
// leaves Ruffle running, whatever the movie: one of one or two frames, one
// that rests on a stop frame of its own, one that runs to its end. A movie
// that rests by itself is not halted at all, and Play starts it again.
TEST(RufflePlayerSmoke, TheEndHaltRestsTheTimelineAndNeverFreezesThePlayer)
{
#ifndef REELVIEW_HAS_WEBENGINE
    GTEST_SKIP() << "Reelview was built without Qt WebEngine: no movie player to try";
#else
    if (const auto why = whyNoRealPlayer())
        GTEST_SKIP() << *why;
    struct Case {
        const char* name;
        int frames;
        double rate;
        int stopFrame;
        int restingFrame;  // where the count rests; -1: it keeps playing
    };
    const Case cases[] = {
        {"one frame", 1, 12.0, 0, 0},
        {"two frames", 2, 12.0, 0, 0},
        {"its own stop on frame 1", 8, 4.0, 1, 0},
        {"runs to its end", 12, 24.0, 0, 10},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString movie = dir.path() + QStringLiteral("/%1.swf").arg(c.frames * 100 + c.stopFrame);
        writeFile(movie, tinySwf(c.frames, c.rate, false, c.stopFrame));
        RealPlayer real;
        RufflePlayer& player = real.player;
        if (const auto why = loadMovie(player, movie))
            GTEST_SKIP() << *why;
        ASSERT_TRUE(framesCounted(player)) << player.pageError().toStdString();
        EXPECT_EQ(player.totalFrames(), c.frames);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.playerRunning(); }, 10000));
        // Well past the movie's own length, and past the end halt.
        QTest::qWait(static_cast<int>(1000 * c.frames / c.rate) + 1500);
        EXPECT_TRUE(player.playerRunning()) << "Ruffle is not suspended at the end";
        EXPECT_EQ(player.currentFrame(), c.restingFrame);
        if (c.frames > 1) {
            EXPECT_FALSE(player.isPlaying()) << "the timeline rests";
        }
        if (c.stopFrame > 0) {
            player.play();
            EXPECT_TRUE(QTest::qWaitFor([&] { return player.currentFrame() > 0; }, 10000)) << "Play goes on";
            EXPECT_TRUE(player.playerRunning());
        }
    }
#endif
}

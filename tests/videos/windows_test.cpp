/*
 * Builds the list and player windows against a pretend desktop and a temporary folder, then checks
 * their layout, texts, grabbed pixels and requests to the desktop. Each test sets up the folder
 * and the system before it makes a window, since the window takes its screen size, translations
 * and programs from them. Once showVideo has run, lastPlayer gives the test the fake player, whose
 * frame it sets by hand. The timers' handlers are called directly, so no test has to wait for a
 * timer.
 */
#include "videos/list_window.h"
#include "videos/player_window.h"
#include "videos/viewer_widgets.h"

#include "viewer_fixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla::videos;
using namespace quilla::videos::test;

namespace {

// Each test gets a fresh fixture, so files that one test adds to the folder are gone in the next.
struct ViewerWindows : ::testing::Test {
    ViewerWindows() { system.folder = viewer.path(); }
    ViewerFolder viewer;
    FakeViewerSystem system;
};

QColor pixelAt(const QImage& image, QPoint at) { return image.pixelColor(at); }

}  // namespace

TEST_F(ViewerWindows, ListShowsTheGroupsAndTheFirstGroupsRows)
{
    ListWindow list(system);
    list.show();
    // Across, (1024 - 531) / 2 is 246.5, cut to 246; down, (768 - 434) / 2 is 167.
    EXPECT_EQ(list.geometry(), QRect(246, 167, 531, 434)) << "centred on the screen";
    // The folder also holds help and Form1.txt, and neither may count as a group.
    ASSERT_EQ(list.groupList->count(), 2);
    EXPECT_EQ(list.groupList->itemText(0), "art");
    EXPECT_EQ(list.groupList->itemText(1), "maths");
    EXPECT_EQ(list.currentFolder(), viewer.in("art"));
    EXPECT_EQ(list.rowTitles[1]->text(), "2. Shapes");
    EXPECT_EQ(list.rowDescriptions[1]->text(), "02.Shapes");
    EXPECT_FALSE(list.scrollBar->isVisible()) << "three movies";
    EXPECT_FALSE(list.rowButtons[3]->isVisible());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(list.rowButtons[static_cast<size_t>(i)]->isVisible());
        EXPECT_EQ(list.rowButtons[static_cast<size_t>(i)]->text(), "Film") << "translated from Form1.txt";
    }

    const QImage shot = grabAndSave(list, "reelview_list_art");
    // Row 2's preview picture is red, row 1 has none (white).
    const QPoint frame = list.rowsFrame->pos();
    // The rows start 32 pixels down the frame and are 76 high; 36 more reaches into the preview
    // picture. Row 2 is therefore probed at 32 + 76 + 36 = 144.
    EXPECT_EQ(pixelAt(shot, frame + QPoint(48, 32 + 76 + 36)), QColor(Qt::red));
    EXPECT_EQ(pixelAt(shot, frame + QPoint(48, 32 + 36)), QColor(Qt::white));
    EXPECT_EQ(pixelAt(shot, QPoint(200, 20)), QColor(0x12, 0x30, 0x7a)) << "the title strip";
    EXPECT_EQ(pixelAt(shot, QPoint(0, 200)), QColor(0x0b, 0x2a, 0x6b)) << "the frame's outer line";
}

TEST_F(ViewerWindows, ActivitiesGroupShowsShowButtonsAndScrollsFromFourMovies)
{
    ListWindow list(system);
    list.show();
    list.groupList->setCurrentIndex(1);
    EXPECT_EQ(list.currentFolder(), viewer.in("maths"));
    EXPECT_TRUE(list.scrollBar->isVisible());
    // Four movies with three to a full view leave one step to scroll.
    EXPECT_EQ(list.scrollBar->maximum(), 1);
    // Form1.txt has no pair for "Show", so the word stays as it is.
    EXPECT_EQ(list.rowButtons[0]->text(), "Show");
    EXPECT_EQ(list.rowTitles[2]->text(), "3. Counting, fast");
    // Title and description come from p12a.zqk. The comma inside the quoted title must not split
    // it.
    EXPECT_EQ(list.rowDescriptions[2]->text(), "Count to ten (p12)");

    const QImage shot = grabAndSave(list, "reelview_list_maths");
    const QPoint frame = list.rowsFrame->pos();
    EXPECT_EQ(pixelAt(shot, frame + QPoint(48, 32 + 2 * 76 + 36)), QColor(Qt::blue));

    // An arrow of the scroll bar moves by three entries, as far as the end.
    list.scrollBar->triggerAction(QScrollBar::SliderSingleStepAdd);
    // A step of three from 0 is held at the maximum of 1, so the rows now start at the second
    // movie and the fourth row is left empty.
    EXPECT_EQ(list.scrollBar->value(), 1);
    EXPECT_EQ(list.rowTitles[0]->text(), "2. Take");
    EXPECT_TRUE(list.rowTitles[3]->text().isEmpty());
    EXPECT_FALSE(list.rowButtons[3]->isVisible());

    // Back to a group of three: the scroll bar goes and the list starts at the top.
    list.groupList->setCurrentIndex(0);
    EXPECT_FALSE(list.scrollBar->isVisible());
    EXPECT_EQ(list.scrollBar->value(), 0);
    EXPECT_EQ(list.rowTitles[0]->text(), "1. Colours");
    EXPECT_EQ(list.rowButtons[0]->text(), "Film");
}

TEST_F(ViewerWindows, NoGroupsListsTheViewersOwnMoviesAndABrokenPictureLeavesAnEmptyPlace)
{
    ViewerFolder flat;
    // Clears away the groups the constructor wrote. The path stays the same, and writeFile makes
    // the folder again.
    QDir(flat.path()).removeRecursively();
    writeFile(flat.in("01.Hello.swf"), tinySwf(4));
    writeFile(flat.in("01.Hello.bmp"), "BM not really a picture");
    system.folder = flat.path();
    ListWindow list(system);
    EXPECT_EQ(list.groupList->count(), 0);
    EXPECT_EQ(list.rowTitles[0]->text(), "1. Hello");
    EXPECT_TRUE(list.previewPictures[0]->pixmap().isNull());
    // The button carries its row's movie as a property, so the path must be the full one.
    EXPECT_EQ(list.rowButtons[0]->property("moviePath").toString(), flat.in("01.Hello.swf"));
}

TEST_F(ViewerWindows, WithNoMoviesTheListSaysNoHelpVideosAreInstalled)
{
    EXPECT_FALSE(ListWindow(system).noVideosLabel->isVisibleTo(nullptr)) << "not while there are movies";

    ViewerFolder empty;
    QDir(empty.path()).removeRecursively();
    QDir().mkpath(empty.in("help"));  // the viewer's own files only
    system.folder = empty.path();
    {
        ListWindow list(system);
        list.show();
        EXPECT_EQ(list.groupList->count(), 0);
        ASSERT_TRUE(list.noVideosLabel->isVisible());
        EXPECT_EQ(list.noVideosLabel->text(), "No help videos are installed.");
        const QImage shot = grabAndSave(list, "reelview_list_no_videos");
        // Dark writing where the first row would be, and nowhere else in the rows.
        const QRect words = list.noVideosLabel->geometry().translated(list.rowsFrame->pos());
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (list.rowsFrame->geometry().contains(x, y) && shot.pixelColor(x, y).lightness() < 128) {
                    EXPECT_TRUE(words.contains(x, y)) << x << ", " << y;
                    ++ink;
                }
        // Without this count a blank label would pass, because the loop complains only about dark
        // pixels in the wrong place.
        EXPECT_GT(ink, 100);
    }

    // Translated like the window's other words.
    writeFile(empty.in("Form1.txt"), "\"No help videos are installed.\",\"Keine Hilfefilme da.\"\r\n");
    // A new window is needed, as the first was made before the file existed. This one is never
    // shown, so the translation must be done by the end of construction.
    ListWindow translated(system);
    EXPECT_EQ(translated.noVideosLabel->text(), "Keine Hilfefilme da.");
}

TEST_F(ViewerWindows, PlayerSitsCentredWithItsControlBarUnderIt)
{
    system.soundSettings = ProgramCall{"/usr/bin/pavucontrol", {}};
    PlayerWindow window(system, false);
    window.showVideo(viewer.in("art/02.Shapes.swf"));
    FakePlayer& player = *system.lastPlayer;
    EXPECT_EQ(player.loaded, viewer.in("art/02.Shapes.swf"));
    EXPECT_EQ(player.zoom, 100);
    EXPECT_EQ(window.geometry(), QRect(0, 0, 1024, 768));
    // Centred: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84. The control bar follows at 84 +
    // 600 = 684.
    EXPECT_EQ(player.widget()->geometry(), QRect(112, 84, 800, 600));
    EXPECT_EQ(window.controlBar->geometry(), QRect(112, 684, 800, 40));
    EXPECT_TRUE(window.controlBar->isVisible());
    EXPECT_EQ(window.volumeButton->pos(), QPoint(760, 8));
    EXPECT_TRUE(window.volumeButton->isVisible());
    EXPECT_EQ(window.exitButton->x(), 994);
    EXPECT_EQ(window.exitButton->toolTip(), "Close video");
    EXPECT_EQ(window.windowTitle(), "Tinkerbox video") << "the words of its title strip";
    EXPECT_TRUE(window.positionTimer.isActive());
    EXPECT_EQ(window.positionTimer.interval(), 1024);
    EXPECT_EQ(window.endTimer.interval(), 50);

    player.frame = 2;
    window.positionTick();
    // The movie has five frames, and 664 is the distance the knob can travel.
    EXPECT_EQ(window.knob->x(), knobLeftForFrame(2, 5, 664));

    const QImage shot = grabAndSave(window, "reelview_player");
    EXPECT_EQ(pixelAt(shot, QPoint(50, 400)), QColor(Qt::black));
    EXPECT_EQ(pixelAt(shot, QPoint(500, 400)), QColor(0x30, 0x90, 0xe0)) << "the movie";
    // Points on the bar are given from its own corner, so 112 and 684 are added to reach them in
    // the window's picture.
    EXPECT_EQ(pixelAt(shot, QPoint(112 + 4, 684 + 20)), QColor(0xc0, 0xc0, 0xc0)) << "the control bar";
    EXPECT_EQ(pixelAt(shot, QPoint(112 + 64 + 300, 684 + 8 + 10)), QColor(0xe4, 0xe4, 0xe4)) << "the track";

    // The volume button starts the desktop's sound settings.
    QTest::mousePress(window.volumeButton, Qt::LeftButton);
    QTest::mouseRelease(window.volumeButton, Qt::LeftButton);
    ASSERT_EQ(system.started.size(), 1u);
    EXPECT_EQ(system.started[0].program, "/usr/bin/pavucontrol");
    EXPECT_EQ(window.volumeButton->pos(), QPoint(760, 8)) << "back from its pressed look";
}

TEST_F(ViewerWindows, PlayerControlsWorkThroughThePointer)
{
    PlayerWindow window(system, false);
    window.showVideo(viewer.in("art/01.Colours.swf"));
    FakePlayer& player = *system.lastPlayer;
    // The file has only five frames. A hundred make small moves of the knob show up as different
    // frames.
    player.frames = 100;
    EXPECT_TRUE(player.isPlaying());

    QTest::mousePress(window.stopButton, Qt::LeftButton);
    EXPECT_EQ(window.stopButton->pos(), QPoint(10, 10)) << "pressed look";
    QTest::mouseRelease(window.stopButton, Qt::LeftButton);
    EXPECT_FALSE(player.isPlaying());
    QTest::mousePress(window.playButton, Qt::LeftButton);
    QTest::mouseRelease(window.playButton, Qt::LeftButton);
    EXPECT_TRUE(player.isPlaying());

    // A click on the track half-way along puts the knob and the movie there.
    QTest::mousePress(window.sliderHolder, Qt::LeftButton, {}, QPoint(340, 12));
    // The knob's left edge goes 8 pixels left of the click: 340 - 8 = 332. That is half of the 664
    // pixels of travel, hence frame 50 of 100.
    EXPECT_EQ(window.knob->x(), 332);
    EXPECT_EQ(player.currentFrame(), 50);

    // Dragging the knob: the position timer rests while it is held.
    auto send = [](QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        // The button that changed and the buttons held are given separately, because a drag needs
        // a move event with no changed button while the left one is still down.
        QMouseEvent event(type, QPointF(at), to->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &event);
    };
    send(window.knob, QEvent::MouseButtonPress, {8, 12}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(window.positionTimer.isActive());
    EXPECT_FALSE(player.isPlaying());
    send(window.knob, QEvent::MouseMove, {58, 12}, Qt::NoButton, Qt::LeftButton);
    // The pointer moves from 8 to 58 within the knob, so the knob goes from 332 to 382. Then 382 /
    // 664 * 100 is about 57.5, cut to frame 57.
    EXPECT_EQ(window.knob->x(), 382);
    EXPECT_EQ(player.currentFrame(), 57);
    send(window.knob, QEvent::MouseButtonRelease, {8, 12}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(window.positionTimer.isActive());
    // The movie was playing before the press paused it, and letting go sets it off again.
    EXPECT_TRUE(player.isPlaying());

    // The last frame halts the movie on the one before.
    player.frame = 99;
    window.endTick();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.currentFrame(), 98);

    QTest::mousePress(window.exitButton, Qt::LeftButton);
    QTest::mouseRelease(window.exitButton, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(ViewerWindows, ActivitiesSmallScreensAndNoSoundSettings)
{
    system.screen = QSize(800, 600);
    // The file must be there before the window is made. Its name is what ties it to the player
    // window, as Form1.txt is tied to the list.
    writeFile(viewer.in("videoForm.txt"), "\"Close video\",\"Zu\"\r\n\"Tinkerbox video\",\"Spieler\"\r\n");
    PlayerWindow window(system, true);
    window.showVideo(viewer.in("maths/p13.swf"));
    FakePlayer& player = *system.lastPlayer;
    // On this screen the movie is 600 by 450, again centred: (800 - 600) / 2 = 100 and (600 - 450)
    // / 2 = 75.
    EXPECT_EQ(player.widget()->geometry(), QRect(100, 75, 600, 450));
    EXPECT_EQ(player.zoom, 200);
    EXPECT_FALSE(window.controlBar->isVisible()) << "activities play without the control bar";
    // Asked relative to the bar, since the bar itself is hidden and a plain isVisible() would be
    // false whatever the button's own state.
    EXPECT_FALSE(window.volumeButton->isVisibleTo(window.controlBar)) << "no sound settings program";
    EXPECT_EQ(window.exitButton->toolTip(), "Zu");
    EXPECT_EQ(window.windowTitle(), "Spieler");
    EXPECT_EQ(window.titleLabel->text(), "Spieler") << "the title strip and the window's title say the same";
    player.frame = 4;
    // Frame 4 is the last of five, so the movie is halted on frame 3 even though there is no
    // control bar.
    window.endTick();
    EXPECT_EQ(player.currentFrame(), 3);
    EXPECT_FALSE(player.isPlaying());
    const QImage shot = grabAndSave(window, "reelview_player_activity_800x600");
    EXPECT_EQ(pixelAt(shot, QPoint(120, 540)), QColor(Qt::black)) << "where a control bar would be";
}

TEST_F(ViewerWindows, NotAMovieLeavesThePlayerEmptyAndTheKnobAtTheStart)
{
    writeFile(viewer.in("art/04.Broken.swf"), "this is not a movie");
    PlayerWindow window(system, false);
    window.showVideo(viewer.in("art/04.Broken.swf"));
    FakePlayer& player = *system.lastPlayer;
    EXPECT_TRUE(player.loaded.isEmpty()) << "not handed to the player";
    EXPECT_EQ(player.totalFrames(), 0);
    // With no frames there is no position to work out, so both ticks and the click on the track
    // must leave the knob and the movie alone.
    window.positionTick();
    window.endTick();
    QTest::mousePress(window.sliderHolder, Qt::LeftButton, {}, QPoint(400, 12));
    EXPECT_EQ(window.knob->x(), 0);
    // goTos counts every call, so it would also reveal a jump to frame 0, which the frame number
    // alone would not.
    EXPECT_EQ(player.goTos, 0);
}

TEST_F(ViewerWindows, TitleStripDragsTheListAndItsCloseButtonEndsTheViewer)
{
    ListWindow list(system);
    list.show();
    const QPoint start = list.pos();
    // A press on the title's text drags the window like the strip itself.
    QWidget* under = list.childAt(list.titleLabel->geometry().center());
    // childAt passes over widgets that let the mouse through, so finding the strip here shows that
    // the title label does not catch the press.
    ASSERT_EQ(under, list.toolBar);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 12), list.toolBar->mapToGlobal(QPointF(40, 12)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.toolBar, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 32), list.toolBar->mapToGlobal(QPointF(70, 32)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.toolBar, &move);
    // The window moves by the pointer's way from press to move: 70 - 40 = 30 across and 32 - 12 =
    // 20 down.
    EXPECT_EQ(list.pos(), start + QPoint(30, 20));

    EXPECT_EQ(list.exitButton->x(), 531 - 6 - 28);
    QTest::mousePress(list.exitButton, Qt::LeftButton);
    EXPECT_EQ(system.quits, 0) << "it ends when the button is let go";
    QTest::mouseRelease(list.exitButton, Qt::LeftButton);
    // The fake system only counts the request to quit, so the test can go on after it.
    EXPECT_EQ(system.quits, 1);
}

/*
 * Checks the two halves of translating a window: reading pairs of texts from bytes, and replacing
 * the texts of a window's controls with them. The last test joins both through a file whose name
 * comes from the window's object name.
 */
#include "videos/window_translation.h"

#include "viewer_fixtures.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace quilla::videos;
using namespace quilla::videos::test;

TEST(WindowTranslation, PairsInFileOrderWithAnOddLastTextDropped)
{
    // The literal is split after \xdf because the e that follows is a hex digit and would be read
    // as part of the escape.
    const TranslationPairs pairs =
        translationPairsFromBytes("\"Video\",\"Film\"\r\nShow, Zeigen\r\n\"Close video\",\"Schlie\xdf" "en\"\r\n\"odd\"");
    // Seven texts make three pairs, and the seventh, "odd", has no partner.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], (std::pair<QString, QString>{"Video", "Film"}));
    EXPECT_EQ(pairs[1], (std::pair<QString, QString>{"Show", "Zeigen"}));
    EXPECT_EQ(pairs[2].second, QString::fromUtf8("Schließen")) << "Windows-1252";
    EXPECT_TRUE(translationPairsFromBytes("").empty());
    EXPECT_EQ(translationFilePath("/opt/q/videos/", "Form1"), "/opt/q/videos/Form1.txt");
}

TEST(WindowTranslation, ExactChainedAndFixedLanguageControlsKeepTheirTexts)
{
    QWidget window;
    window.setWindowTitle("Form3");
    auto* button = new QPushButton("Video", &window);
    button->setToolTip("Close video");
    auto* label = new QLabel("Video", &window);
    auto* spaced = new QLabel("Video ", &window);
    auto* fixed = new QLabel("Video", &window);
    fixed->setObjectName("captionFIXLANG");
    fixed->setToolTip("Close video");
    auto* picture = new QLabel(&window);
    QPixmap dot(4, 4);
    dot.fill(Qt::red);
    picture->setPixmap(dot);

    // Pairs apply in order to the current text, so "Video" becomes "Film" and then "Movie". The
    // other way round it would stop at "Film".
    applyTranslations(window, {{"Video", "Film"},
                               {"Film", "Movie"},      // changed again by a later pair
                               {"Close video", "Zu"},
                               {"Form3", "Player"},
                               {"nothing", "matches"},
                               {"", "empty"}});
    EXPECT_EQ(button->text(), "Movie");
    EXPECT_EQ(label->text(), "Movie");
    EXPECT_EQ(button->toolTip(), "Zu");
    EXPECT_EQ(spaced->text(), "Video ") << "spaces count";
    EXPECT_EQ(fixed->text(), "Video");
    EXPECT_EQ(fixed->toolTip(), "Close video");
    EXPECT_EQ(window.windowTitle(), "Player");
    EXPECT_FALSE(picture->pixmap().isNull()) << "a picture has no caption to replace";
}

TEST(WindowTranslation, FileNamedAfterTheWindowAndMissingOrBadFilesChangeNothing)
{
    ViewerFolder viewer;
    QWidget window;
    window.setObjectName("Form1");
    auto* label = new QLabel("Video", &window);
    translateWindowFromFile(window, viewer.path());
    EXPECT_EQ(label->text(), "Film");

    window.setObjectName("videoForm");  // no file of that name
    label->setText("Video");
    translateWindowFromFile(window, viewer.path());
    EXPECT_EQ(label->text(), "Video");

    // The length is given because the bytes start with a zero, which would otherwise end the
    // string at once and leave an empty file.
    writeFile(viewer.in("videoForm.txt"), QByteArray("\x00\xff\"\r\n,,\"", 8));
    translateWindowFromFile(window, viewer.path());
    EXPECT_EQ(label->text(), "Video");
}

/*
 * Checks how a folder of movies turns into the groups, titles and rows of the activity list, and
 * what is read from a movie's first bytes. The folder tests build a fresh ViewerFolder, with the
 * groups art and maths, and add the odd files they need. The list of movieFiles is what
 * activityRows takes, so its order decides the numbers in the titles. The header test needs no
 * folder and works on bytes from tinySwf.
 */
#include "common/misc.h"
#include "videos/activity_list.h"
#include "videos/swf_header.h"

#include "viewer_fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quilla::videos;
using namespace quilla::videos::test;

TEST(ActivityGroups, SubFoldersLessHelpInAlphabeticalOrder)
{
    ViewerFolder viewer;
    EXPECT_EQ(groupNames(viewer.path()), (QStringList{"art", "maths"}));

    // Only "help" exactly is the viewer's own; "Help" is a group like any other.
    QDir(viewer.path()).mkdir(QStringLiteral("Help"));
    // With Help and Zoo beside art and maths the order shows that case is ignored: by character
    // code both capitals would come first.
    QDir(viewer.path()).mkdir(QStringLiteral("Zoo"));
    EXPECT_EQ(groupNames(viewer.path()), (QStringList{"art", "Help", "maths", "Zoo"}));

    EXPECT_TRUE(groupNames(viewer.in("no such folder")).isEmpty());
    EXPECT_TRUE(groupNames(viewer.in("art")).isEmpty()) << "a folder without sub-folders";
}

TEST(ActivityGroups, MoviesAreTheSwfFilesOfTheFolder)
{
    ViewerFolder viewer;
    writeFile(viewer.in("maths/notes.txt"), "not a movie");
    // The ending is matched with its case: this file is missing from the list expected below.
    writeFile(viewer.in("maths/06.Upper.SWF"), tinySwf(2));
    EXPECT_EQ(movieFiles(viewer.in("maths")),
              (QStringList{viewer.in("maths/04.Add.swf"), viewer.in("maths/05.Take.swf"), viewer.in("maths/p12a.swf"),
                           viewer.in("maths/p13.swf")}));
    EXPECT_TRUE(movieFiles(viewer.in("nothing here")).isEmpty());
    EXPECT_TRUE(isActivityFolder(viewer.in("maths")));
    // Movies alone do not make an activity folder: art holds three.
    EXPECT_FALSE(isActivityFolder(viewer.in("art")));
}

// The two steps run in turn: fileTitle drops the folder and the last extension, then
// textAfterFirstDot cuts up to the first dot left. So "/videos.old/1.2.3.swf" gives "1.2.3" and
// then "2.3"; the dot in the folder's name plays no part. A name without a dot comes back whole.
TEST(ActivityNames, FileNameAndDotRules)
{
    struct Case {
        const char* text;
        const char* withoutExtension;
        const char* afterFirstDot;
    } cases[] = {
        {"/videos/art/03.Counting.swf", "03.Counting", "Counting"},
        {"a.b.c", "a.b", "b"},
        {"plain", "plain", "plain"},
        {"..", ".", ""},
        {"/videos/p12a.swf", "p12a", "p12a"},
        {"/videos.old/1.2.3.swf", "1.2.3", "2.3"},
    };
    for (const Case& c : cases) {
        const QString name = quilla::fileTitle(QString::fromLatin1(c.text));
        EXPECT_EQ(name, QString::fromLatin1(c.withoutExtension)) << c.text;
        EXPECT_EQ(textAfterFirstDot(name), QString::fromLatin1(c.afterFirstDot)) << c.text;
    }
}

// The title's number is the index plus one. In a description file the first field is the title,
// the second the description, and a third is passed over. Without a file both come from the name.
// The bracketed name goes with a small p followed by a digit, which is why P5 and pa have none.
TEST(ActivityNames, TitlesAndDescriptionsFromNamesAndDescriptionFiles)
{
    ViewerFolder viewer;
    const QString maths = viewer.in("maths");
    writeFile(viewer.in("maths/q7b.zqk"), "Title only\r\n");
    writeFile(viewer.in("maths/p9.zqk"), "\"Nine\",\"Nine things, counted\",\"ignored\"\r\n");
    // The folder counts as an existing description file, so the part letter is dropped, but it
    // yields no text: title and description keep just their fixed parts, "1. " and " (p20)".
    QDir(maths).mkdir(QStringLiteral("p20c.zqk"));  // there, but cannot be read
    struct Case {
        const char* folder;
        const char* name;
        int index;
        const char* title;
        const char* description;
    } cases[] = {
        {"art", "02.Shapes", 1, "2. Shapes", "02.Shapes"},
        // A part letter after a digit is dropped from the bracketed name when a description file exists.
        {"maths", "p12a", 2, "3. Counting, fast", "Count to ten (p12)"},
        {"art", "p12a", 4, "5. p12a", "p12a (p12a)"},
        {"maths", "p9", 0, "1. Nine", "Nine things, counted (p9)"},
        {"maths", "q7b", 0, "1. Title only", ""},
        {"maths", "p20c", 0, "1. ", " (p20)"},
        {"art", "P5", 0, "1. P5", "P5"},
        {"art", "pa", 0, "1. pa", "pa"},
    };
    for (const Case& c : cases) {
        const Description text =
            activityText(viewer.in(QString::fromLatin1(c.folder)), QString::fromLatin1(c.name), c.index);
        EXPECT_EQ(text.title, QString::fromLatin1(c.title)) << c.name;
        EXPECT_EQ(text.description, QString::fromLatin1(c.description)) << c.name;
    }
}

// The scroll maximum is the number of movies less three, not less the four rows: 4 gives 1 and 10
// gives 7.
TEST(ActivityRows, FourRowsScrollFromThreeMovies)
{
    EXPECT_FALSE(listScroll(0).visible);
    EXPECT_EQ(listScroll(0).maximum, 0);
    EXPECT_FALSE(listScroll(3).visible);
    EXPECT_TRUE(listScroll(4).visible);
    EXPECT_EQ(listScroll(4).maximum, 1);
    EXPECT_EQ(listScroll(10).maximum, 7);

    ViewerFolder viewer;
    const QString maths = viewer.in("maths");
    const QStringList movies = movieFiles(maths);
    ASSERT_EQ(movies.size(), 4);
    // Starting at 1, row 0 shows the second movie and is numbered by its place in the whole list,
    // hence "2. Take". The fourth movie lands in row 2, and row 3 lies past the end and stays
    // blank.
    auto rows = activityRows(maths, movies, 1);
    EXPECT_EQ(rows[0].title, "2. Take");
    EXPECT_EQ(rows[1].title, "3. Counting, fast");
    EXPECT_EQ(rows[1].previewPath, viewer.in("maths/p12a.bmp"));
    EXPECT_EQ(rows[1].moviePath, viewer.in("maths/p12a.swf"));
    EXPECT_EQ(rows[2].title, "4. p13");
    EXPECT_TRUE(rows[0].previewPath.isEmpty()) << "no picture beside 05.Take";
    EXPECT_FALSE(rows[3].filled);
    EXPECT_TRUE(rows[3].title.isEmpty() && rows[3].moviePath.isEmpty());

    const QString art = viewer.in("art");
    rows = activityRows(art, movieFiles(art), 0);
    EXPECT_TRUE(rows[2].filled);
    EXPECT_FALSE(rows[3].filled) << "three movies fill three rows";
}

TEST(SwfHeader, ReadsFrameCountAndRateOfMoviesAndRefusesTheRest)
{
    for (bool compressed : {false, true}) {
        const auto header = readSwfHeader(tinySwf(7, 24.5, compressed));
        ASSERT_TRUE(header) << compressed;
        EXPECT_EQ(header->compression, compressed ? SwfHeader::Compression::Zlib : SwfHeader::Compression::None);
        EXPECT_EQ(header->version, 10);
        EXPECT_EQ(header->frameCount, 7);
        EXPECT_DOUBLE_EQ(header->frameRate.value_or(0), 24.5);
    }
    const QByteArray swf = tinySwf(3);
    // The length in the header covers the whole file, header included.
    EXPECT_EQ(readSwfHeader(swf)->fileLength, static_cast<quint32>(swf.size()));

    // The first eight bytes are never compressed, so signature, version and length can be read
    // even here. The filler after them is not real LZMA data; the header is still accepted, with
    // the frame count left empty.
    QByteArray lzma = swf.left(8);
    lzma[0] = 'Z';
    const auto lzmaHeader = readSwfHeader(lzma + QByteArray(20, '\x5d'));
    ASSERT_TRUE(lzmaHeader);
    EXPECT_FALSE(lzmaHeader->frameCount) << "not unpacked";

    QByteArray badLength = swf;
    // Bytes 4 to 7 hold the file length; zero is less than the header itself.
    badLength[4] = badLength[5] = badLength[6] = badLength[7] = 0;
    // A compressed movie's first eight bytes, followed by a body that is not zlib data.
    QByteArray badZlib = tinySwf(3, 12, true).left(8) + QByteArray(30, '\x01');
    // The GIF bytes contain zeros, so their size of 10 is given; without it the array would end at
    // the first zero. The twelve-byte piece breaks off inside the fields after the length.
    for (const QByteArray& notAMovie : {QByteArray(), QByteArray("FWS"), QByteArray("GIF89a\x01\x00\x01\x00", 10),
                                        swf.left(12), badLength, badZlib, QByteArray("<html>not a movie</html>")})
        EXPECT_FALSE(readSwfHeader(notAMovie)) << notAMovie.toHex().toStdString();
}

// The round page's layout file both ways, with no windows.
#include "files/page_layout_file.h"
#include "kinds/circle/circle_layout_file.h"
#include "support/layout_lines.h"

#include <gtest/gtest.h>
#include <limits>

using namespace quilla;
using test::lines;

namespace {

// A circle of segments on a page paperWidth pixels wide, every segment in style.
CircleDocument circleOf(int segments, int paperWidth, const CircleTextStyle& style = {})
{
    CircleDocument circle;
    circle.segments = segments;
    circle.paper = QSize(paperWidth, paperWidth * 210 / 297);
    circle.parts.fill(CircleDocument::Segment{QImage(), QString(), style}, segments);
    return circle;
}

// Four segments on a page of 3 pixels per millimetre: the new circle's
// style, a red, a white and a green text.
CircleDocument fourSegments()
{
    CircleDocument circle = circleOf(4, 891);
    circle.parts[1].style = {QStringLiteral("Comic Sans MS"), 24, 0xFF};
    circle.parts[2].style = {QStringLiteral("Verdana"), 36, 0xFFFFFF};
    circle.parts[3].style = {QStringLiteral("Arial"), 10, 0x8000};
    return circle;
}

// fourSegments' file, line by line as the program writes it: each line
// followed by an empty one, two blanks before "colour".
const QByteArray kFourSegmentsFile = "<layout name='usermade' numsegments='4'>\r\n\r\n"
                                     "<textbox name='tb0' size='7' font='Arial'  colour='0'/>\r\n\r\n"
                                     "<textbox name='tb1' size='8' font='Comic Sans MS'  colour='FF'/>\r\n\r\n"
                                     "<textbox name='tb2' size='12' font='Verdana'  colour='FFFFFF'/>\r\n\r\n"
                                     "<textbox name='tb3' size='3' font='Arial'  colour='8000'/>\r\n\r\n"
                                     "</layout>\r\n\r\n";

}  // namespace

TEST(CircleLayoutFile, TheFileHoldsTheSegmentCountAndEachSegmentsFontRelativeToThePage)
{
    const CircleDocument circle = fourSegments();
    EXPECT_EQ(writeCircleLayout(circle), kFourSegmentsFile);

    // Read where the page scale is 3: the stored sizes times 3, names in lower case.
    const CircleDocument read = readCircleLayout(kFourSegmentsFile, 3.0);
    ASSERT_EQ(read.segments, 4);
    ASSERT_EQ(read.parts.size(), 4);
    EXPECT_EQ(read.live, 0);
    const double sizes[] = {21, 24, 36, 9};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CircleDocument::Segment& got = read.parts[i];
        EXPECT_EQ(got.style.fontName, circle.parts[i].style.fontName.toLower());
        EXPECT_EQ(got.style.pointSize, sizes[i]);
        EXPECT_EQ(got.style.colour, circle.parts[i].style.colour);
        EXPECT_TRUE(got.picture.isNull());
        EXPECT_TRUE(got.text.isEmpty());
    }
    EXPECT_TRUE(read.paper.isEmpty());

    // Lower-case names, as the reader gives them, write again to the same bytes.
    QByteArray lower = kFourSegmentsFile;
    for (const char* name : {"Arial", "Comic Sans MS", "Verdana"})
        lower.replace(name, QByteArray(name).toLower());
    CircleDocument again = readCircleLayout(lower, 3.0);
    again.paper = circle.paper;
    EXPECT_EQ(writeCircleLayout(again), lower);
}

TEST(CircleLayoutFile, SizesAreWholePointsOverThePageScaleAndColoursHexadecimal)
{
    struct Case {
        int paperWidth;  // pixels; the page scale is its width / 297
        double points;
        const char* stored;
    };
    const Case cases[] = {
        {742, 20, "8"},      // a page scale a hair below 2.5
        {743, 20, "8"},      // and a hair above
        {297, 20.5, "20"},   // whole points first, halves to even
        {297, 21.5, "22"},
        {297, 20.25, "20"},  // the new segment's size
        {1188, 10, "3"},     // 2.5 millimetres: halves up, as page lengths are stored
        {1188, 6, "2"},      // 1.5
        {891, 0, "0"},       // no size reads back as the default
    };
    for (const Case& c : cases) {
        const CircleDocument circle = circleOf(2, c.paperWidth, {QStringLiteral("Arial"), c.points, 0});
        const QByteArray want = QByteArray("size='") + c.stored + "' font";
        EXPECT_TRUE(writeCircleLayout(circle).contains(want)) << c.points << " points on a page " << c.paperWidth
                                                              << " wide";
    }
    // Stored as 8, opened where the page scale is 3, a text of 20 points gets 24.
    const QByteArray twenty = writeCircleLayout(circleOf(2, 742, {QStringLiteral("Arial"), 20, 0}));
    const CircleDocument opened = readCircleLayout(twenty, 3);
    EXPECT_EQ(opened.parts[0].style.pointSize, 24);

    struct Colour {
        quint32 value;
        const char* stored;
    };
    const Colour colours[] = {{0, "0"}, {0xFFFFFF, "FFFFFF"}, {0xFF, "FF"}, {0xFF0000, "FF0000"}, {0x0A0B0C, "A0B0C"}};
    for (const Colour& c : colours) {
        const QByteArray file = writeCircleLayout(circleOf(2, 891, {QStringLiteral("Arial"), 20, c.value}));
        EXPECT_TRUE(file.contains(QByteArray("  colour='") + c.stored + "'/>")) << c.stored;
        EXPECT_EQ(readCircleLayout(file, 3).parts[1].style.colour, c.value) << c.stored;
    }
}

TEST(CircleLayoutFile, NamesInAnyCaseAreReadOtherElementsSkippedAndUnsetPartsKeepTheDefault)
{
    const CircleTextStyle base{QStringLiteral("arial"), 12, 0x123};
    const CircleDocument circle =
        readCircleLayout(lines({"<LAYOUT NAME='usermade' NUMSEGMENTS='5'>",
                                "<TEXTBOX NAME='TB1' SIZE='10' FONT='Comic Sans MS' COLOUR='ff'/>",
                                "<picbox name='pb0' x='1' y='2' width='3' height='4' />",
                                "<textbox name='tb2' font=''  colour='0'/>",  // no size, no font
                                "<textbox name='tb3' size='-4' font='Verdana'  colour='FFFFFF'/>",
                                "<textbox name='tb4' size='32767' font='Arial'  colour='1'/>",
                                "<multi reps='9' />", "</LAYOUT>"}),
                         2.0, base);
    ASSERT_EQ(circle.segments, 5);
    ASSERT_EQ(circle.parts.size(), 5);
    struct Want {
        const char* font;
        double size;
        quint32 colour;
    };
    const Want want[] = {
        {"arial", 12, 0x123},                     // no line of its own
        {"comic sans ms", 20, 0xFF},              // 10 x 2
        {"arial", 12, 0},                         // no size: the default's
        {"verdana", 12, 0xFFFFFF},                // a size below 1: the default's
        {"arial", kMaxCirclePointSize, 1},        // a size beyond the largest
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(circle.parts[i].style.fontName, QString::fromLatin1(want[i].font));
        EXPECT_EQ(circle.parts[i].style.pointSize, want[i].size);
        EXPECT_EQ(circle.parts[i].style.colour, want[i].colour);
    }

    // The new circle's style where nothing else is said; a small page keeps sizes at 1 point or more.
    const CircleDocument plain =
        readCircleLayout(lines({"<layout numsegments='2'>", "<textbox name='tb1' size='1' colour='0'/>"}), 0.25);
    EXPECT_EQ(plain.parts[0].style.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(plain.parts[0].style.pointSize, 20.25);
    EXPECT_EQ(plain.parts[0].style.colour, 0u);
    EXPECT_EQ(plain.parts[1].style.pointSize, 1);

    // A later layout line starts the circle afresh.
    const CircleDocument afresh =
        readCircleLayout(lines({"<layout numsegments='6'>", "<textbox name='tb5' size='9' colour='ff'/>",
                                "<layout numsegments='3'>", "<textbox name='tb1' size='4' colour='ff00'/>"}),
                         1.0);
    ASSERT_EQ(afresh.parts.size(), 3);
    EXPECT_EQ(afresh.parts[0].style.colour, 0u);
    EXPECT_EQ(afresh.parts[1].style.colour, 0xFF00u);
}

TEST(CircleLayoutFile, AFontNameWithAnApostropheIsWrittenAsItIsAndTheRestOfItsLineStillReads)
{
    // As the other layout files keep font names: unchanged. The name reads
    // back up to its apostrophe; the line's size and colour are not lost.
    const QByteArray file = writeCircleLayout(circleOf(2, 891, {QStringLiteral("Tom's Hand"), 30, 0xFF}));
    EXPECT_TRUE(file.contains("<textbox name='tb0' size='10' font='Tom's Hand'  colour='FF'/>\r\n\r\n"));
    const CircleDocument read = readCircleLayout(file, 3);
    EXPECT_EQ(read.parts[0].style.fontName, QStringLiteral("tom"));
    EXPECT_EQ(read.parts[0].style.pointSize, 30);
    EXPECT_EQ(read.parts[0].style.colour, 0xFFu);
}

TEST(CircleLayoutFile, AFileThatCannotMakeACircleIsRefusedWhole)
{
    struct Case {
        const char* what;
        QByteArray file;
    };
    const char* segment = "<textbox name='tb0' size='7' font='Arial'  colour='0'/>";
    const Case refused[] = {
        {"no segments", lines({"<layout name='usermade' numsegments='0'>", "</layout>"})},
        {"one segment", lines({"<layout name='usermade' numsegments='1'>", "</layout>"})},
        {"13 segments", lines({"<layout name='usermade' numsegments='13'>", "</layout>"})},
        {"-4 segments", lines({"<layout name='usermade' numsegments='-4'>", "</layout>"})},
        {"no segment count", lines({"<layout name='usermade'>", "</layout>"})},
        {"a count beyond 16 bits", lines({"<layout name='usermade' numsegments='99999'>", "</layout>"})},
        {"a count not closed", lines({"<layout name='usermade' numsegments='4>", "</layout>"})},
        {"a count that is no number", lines({"<layout name='usermade' numsegments='four'>", "</layout>"})},
        {"a later layout line with 13", lines({"<layout numsegments='4'>", "<layout numsegments='13'>"})},
        {"a segment before the layout line", lines({segment, "<layout name='usermade' numsegments='4'>"})},
        {"no layout line", lines({segment, "</layout>"})},
        {"an empty file", QByteArray()},
        {"segment 4 of 4", lines({"<layout numsegments='4'>", "<textbox name='tb4' size='7' colour='0'/>"})},
        {"segment -1", lines({"<layout numsegments='4'>", "<textbox name='tb-1' size='7' colour='0'/>"})},
        {"a segment without a name", lines({"<layout numsegments='4'>", "<textbox size='7' colour='0'/>"})},
        {"a name without a number", lines({"<layout numsegments='4'>", "<textbox name='tbx' size='7' colour='0'/>"})},
        {"an empty colour", lines({"<layout numsegments='4'>", "<textbox name='tb1' size='7' colour=''/>"})},
        {"no colour", lines({"<layout numsegments='4'>", "<textbox name='tb1' size='7' font='Arial'/>"})},
        {"a colour that is not hexadecimal",
         lines({"<layout numsegments='4'>", "<textbox name='tb1' size='7' colour='red'/>"})},
        {"a colour beyond 24 bits",
         lines({"<layout numsegments='4'>", "<textbox name='tb1' size='7' colour='1000000'/>"})},
        {"a size beyond 16 bits", lines({"<layout numsegments='4'>", "<textbox name='tb1' size='99999' colour='0'/>"})},
    };
    for (const Case& c : refused)
        EXPECT_THROW(readCircleLayout(c.file, 3.0), LayoutFileError) << c.what;
    const QByteArray good = lines({"<layout numsegments='4'>", segment});
    EXPECT_NO_THROW(readCircleLayout(good, 3.0));
    for (double scale : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(readCircleLayout(good, scale), LayoutFileError) << "page scale " << scale;

    // Nor is such a circle written.
    for (int segments : {0, 1, 13}) {
        CircleDocument circle = circleOf(std::max(segments, 1), 891);
        circle.segments = segments;
        EXPECT_THROW(writeCircleLayout(circle), LayoutFileError) << segments << " segments";
    }
    CircleDocument short_ = circleOf(4, 891);
    short_.parts.removeLast();
    EXPECT_THROW(writeCircleLayout(short_), LayoutFileError) << "a part short";
    CircleDocument pageless = circleOf(4, 891);
    pageless.paper = QSize();
    EXPECT_THROW(writeCircleLayout(pageless), LayoutFileError) << "no page";
}

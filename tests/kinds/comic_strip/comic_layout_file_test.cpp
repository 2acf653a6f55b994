// The comic strip's layout file both ways, with no windows.
#include "files/page_layout_file.h"
#include "kinds/comic_strip/comic_geometry.h"
#include "kinds/comic_strip/comic_layout_file.h"
#include "support/layout_lines.h"

#include <gtest/gtest.h>

using namespace quilla;
using test::lines;

namespace {

// A new bubble's size on a 1024 pixels wide screen.
const QSize kNewBubble(400, 300);

// Three panels on a page of 3 pixels per millimetre, none on a whole
// millimetre: 10.3, 19.7, 88.3 and 170.3 millimetres and so on.
ComicDocument threePanels()
{
    ComicDocument comic;
    comic.widthMm = 297;
    comic.heightMm = 210;
    comic.pageScale = 3;
    comic.panels = {QRect(31, 59, 265, 511), QRect(314, 61, 263, 509), QRect(597, 60, 264, 510)};
    comic.pictures.resize(3);
    return comic;
}

// threePanels with a speech bubble of two lines, a thought bubble with an
// apostrophe in its text and a caption, in slots 1, 2 and 4 (the bubble of
// slot 3 was thrown away).
ComicDocument threeBubbles()
{
    ComicDocument comic = threePanels();
    ComicBubble speech;
    speech.slot = 1;
    speech.type = BubbleType::Speech;
    speech.panel = 0;
    speech.centre = QPoint(200, 150);
    speech.tail = QPoint(140, 195);
    speech.sizeHandle = QPoint(242, 182);
    speech.size = QSize(238, 181);
    speech.text = QStringLiteral("Hello\nthere");
    speech.fontName = QStringLiteral("Comic Sans MS");
    speech.pointSize = 12.75;
    speech.colour = 0xFF;
    ComicBubble thought = speech;
    thought.slot = 2;
    thought.type = BubbleType::Thought;
    thought.panel = 2;
    thought.centre = QPoint(120, 100);
    thought.tail = QPoint(60, 150);
    thought.sizeHandle = QPoint(162, 132);
    thought.text = QStringLiteral("Tom's idea");
    thought.fontName = QStringLiteral("Arial");
    thought.pointSize = 6;
    thought.colour = 0;
    ComicBubble caption = speech;
    caption.slot = 4;
    caption.type = BubbleType::Caption;
    caption.panel = 1;
    caption.sizeHandle = QPoint(260, 195);
    caption.size = QSize(240, 180);
    caption.text = QStringLiteral("Later that day");
    caption.fontName = QStringLiteral("Verdana");
    caption.pointSize = 14;
    caption.colour = 0x0A0B0C;
    comic.bubbles = {speech, thought, caption};
    return comic;
}

// The page and panel lines of threePanels, written out by hand: the header
// followed by an empty line, the panel lines without empty lines between
// them.
const QByteArray kThreePanelsHead = "<layout name='usermade' width='297' height='210' numpicboxes='3'>\r\n"
                                    "\r\n"
                                    "<picbox name='pb0' x='10' y='20' width='88' height='170' />\r\n"
                                    "<picbox name='pb1' x='105' y='20' width='88' height='170' />\r\n"
                                    "<picbox name='pb2' x='199' y='20' width='88' height='170' />\r\n";
const QByteArray kClosing = "</layout>\r\n\r\n";

// threeBubbles' bubble lines: each followed by an empty line, two blanks
// before "handcx".
const QByteArray kThreeBubbleLines =
    "<bubble name='bu1' cx='200' cy='150' type='0' text='Hello{ENTER}there' parentindex='0'  handcx='140' "
    "handcy='195' szhandcx='242' szhandcy='182' font='Comic Sans MS' size='12.75' colour='FF' />\r\n\r\n"
    "<bubble name='bu2' cx='120' cy='100' type='1' text='Tom\"s idea' parentindex='2'  handcx='60' "
    "handcy='150' szhandcx='162' szhandcy='132' font='Arial' size='6' colour='0' />\r\n\r\n"
    "<bubble name='bu4' cx='200' cy='150' type='2' text='Later that day' parentindex='1'  handcx='140' "
    "handcy='195' szhandcx='260' szhandcy='195' font='Verdana' size='14' colour='A0B0C' />\r\n\r\n";

// A file of threePanels' page and panels with these bubble lines.
QByteArray withBubbles(std::initializer_list<const char*> bubbleLines)
{
    return kThreePanelsHead + lines(bubbleLines) + kClosing;
}

void expectSameBubble(const ComicBubble& got, const ComicBubble& want)
{
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.panel, want.panel);
    EXPECT_EQ(got.centre, want.centre);
    EXPECT_EQ(got.tail, want.tail);
    EXPECT_EQ(got.sizeHandle, want.sizeHandle);
    EXPECT_EQ(got.size, want.size);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.fontName, want.fontName);
    EXPECT_EQ(got.pointSize, want.pointSize);
    EXPECT_EQ(got.colour, want.colour);
}

}  // namespace

TEST(ComicLayoutFile, AStripIsWrittenAsItsPagePanelsAndVisibleBubbles)
{
    EXPECT_EQ(writeComicLayout(threePanels(), u'.'), kThreePanelsHead + kClosing);
    EXPECT_EQ(writeComicLayout(threeBubbles(), u'.'), kThreePanelsHead + kThreeBubbleLines + kClosing);

    // Under a decimal comma only the size's point changes; line breaks
    // written as CR LF or a lone CR are line breaks too.
    QByteArray comma = kThreePanelsHead + kThreeBubbleLines + kClosing;
    comma.replace("size='12.75'", "size='12,75'");
    EXPECT_EQ(writeComicLayout(threeBubbles(), u','), comma);
    for (const char* text : {"Hello\r\nthere", "Hello\rthere"}) {
        ComicDocument returns = threeBubbles();
        returns.bubbles[0].text = QString::fromLatin1(text);
        EXPECT_EQ(writeComicLayout(returns, u'.'), kThreePanelsHead + kThreeBubbleLines + kClosing);
    }
}

TEST(ComicLayoutFile, OpeningRecreatesTheBubblesInFileOrderWithSizesFromTheirSizeHandles)
{
    const ComicDocument written = threeBubbles();
    const QByteArray file = kThreePanelsHead + kThreeBubbleLines + kClosing;
    const ComicDocument read = readComicLayout(file, 3, kNewBubble);
    EXPECT_EQ(read.widthMm, 297);
    EXPECT_EQ(read.heightMm, 210);
    EXPECT_EQ(read.pageScale, 3);
    // Whole millimetres times 3: 10.3 millimetres went to 10, and so on.
    const QVector<QRect> panels = {QRect(30, 60, 264, 510), QRect(315, 60, 264, 510), QRect(597, 60, 264, 510)};
    EXPECT_EQ(read.panels, panels);
    ASSERT_EQ(read.pictures.size(), 3);
    for (const QImage& picture : read.pictures)
        EXPECT_TRUE(picture.isNull());

    // Three bubbles in the slots a fresh strip gives them; a font of 6
    // points comes back as 8, one of 12.75 as 13; names in lower case; the
    // line break and the apostrophe as they were.
    ASSERT_EQ(read.bubbles.size(), 3);
    const double points[] = {13, 8, 14};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ComicBubble want = written.bubbles[i];
        want.fontName = want.fontName.toLower();
        want.pointSize = points[i];
        EXPECT_EQ(read.bubbles[i].slot, i + 1);
        expectSameBubble(read.bubbles[i], want);
    }
    // The speech bubble's handle 42 and 32 pixels off its centre make it
    // 4 x 42 / cos(pi/4) = 237.59 and 4 x 32 / sin(pi/4) = 181.02 pixels,
    // whole pixels 238 x 181 round its centre (200, 150); the thought
    // bubble's the same. The caption's handle (60, 45) off makes it
    // 240 x 180 with its top left corner at (80, 60).
    EXPECT_EQ(read.bubbles[0].size, QSize(238, 181));
    EXPECT_EQ(read.bubbles[1].size, QSize(238, 181));
    const ComicBubble& caption = read.bubbles[2];
    EXPECT_EQ(caption.size, QSize(240, 180));
    EXPECT_EQ(caption.centre - QPoint(caption.size.width() / 2, caption.size.height() / 2), QPoint(80, 60));

    // A decimal comma's fraction is dropped: 12,75 comes back as 12.
    QByteArray comma = file;
    comma.replace("size='12.75'", "size='12,75'");
    EXPECT_EQ(readComicLayout(comma, 3, kNewBubble).bubbles[0].pointSize, 12);

    // Opened where the page scale differs, the panels follow the page (they
    // are kept in millimetres) and the bubbles keep their pixels.
    const ComicDocument smaller = readComicLayout(file, 2, kNewBubble);
    EXPECT_EQ(smaller.panels[0], QRect(20, 40, 176, 340));
    ASSERT_EQ(smaller.bubbles.size(), 3);
    for (int i = 0; i < 3; ++i)
        expectSameBubble(smaller.bubbles[i], read.bubbles[i]);

    // What was read writes again as it was, the names less their empty
    // slot and their capitals, the sizes in whole points.
    QByteArray again = file;
    again.replace("bu4", "bu3").replace("Comic Sans MS", "comic sans ms").replace("Arial", "arial");
    again.replace("Verdana", "verdana").replace("size='12.75'", "size='13'").replace("size='6'", "size='8'");
    EXPECT_EQ(writeComicLayout(read, u'.'), again);

    // A text beyond Windows-1252 is written as UTF-8 and comes back.
    ComicDocument russian = written;
    russian.bubbles[0].text = QStringLiteral("Привет\n你好 🙂");
    const QByteArray utf8 = writeComicLayout(russian, u'.');
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(readComicLayout(utf8, 3, kNewBubble).bubbles[0].text, russian.bubbles[0].text);
}

TEST(ComicLayoutFile, UnusableFontsAndColoursKeepTheNewBubblesAndOversizedSidesTheLargestTheEditorMakes)
{
    const ComicDocument comic = readComicLayout(
        withBubbles({
            // No font, no size, a colour that is not hexadecimal.
            "<bubble name='bu1' cx='100' cy='100' type='0' text='a' parentindex='0'  handcx='0' handcy='0' "
            "szhandcx='142' szhandcy='132' font='' colour='red' />",
            // A size beyond the largest, a colour beyond 24 bits, names in
            // capitals; a caption 2400 wide.
            "<BUBBLE NAME='BU2' CX='100' CY='100' TYPE='2' text='b' PARENTINDEX='2'  HANDCX='0' HANDCY='0' "
            "SZHANDCX='700' SZHANDCY='103' FONT='Arial' SIZE='999' COLOUR='1000000' />",
            // Captions 2048 and 2052 wide, from a larger screen or no screen
            // at all, and 12 high, the least.
            "<bubble cx='0' cy='0' type='2' parentindex='1' szhandcx='512' szhandcy='3' size='8.5' colour='ff' />",
            "<bubble cx='0' cy='0' type='2' parentindex='1' szhandcx='513' szhandcy='30' colour='ff' />",
            "<bubble cx='0' cy='0' type='0' parentindex='1' szhandcx='50' szhandcy='30000' colour='ff' />",
        }),
        3, kNewBubble);
    ASSERT_EQ(comic.bubbles.size(), 5);
    // The panels are 264 x 510 pixels: a caption's handle goes at most
    // 0.45 x 264 + 8 right of its centre and 0.25 x 510 + 8 below it, so the
    // editor makes bubbles of at most 4 x 127 = 508 by 4 x 136 = 544 pixels
    // (speech at most 379 x 283, a new bubble 400 x 300).
    struct Want {
        const char* font;
        double points;
        quint32 colour;
        QSize size;
    };
    const Want want[] = {
        {"", 8, 0, QSize(238, 181)},
        {"arial", kMaxBubblePointSize, 0, QSize(508, 12)},
        {"", 8, 0xFF, QSize(508, 12)},
        {"", 8, 0xFF, QSize(508, 120)},
        {"", 8, 0xFF, QSize(283, 543)},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(comic.bubbles[i].fontName, QString::fromLatin1(want[i].font));
        EXPECT_EQ(comic.bubbles[i].pointSize, want[i].points);
        EXPECT_EQ(comic.bubbles[i].colour, want[i].colour);
        EXPECT_EQ(comic.bubbles[i].size, want[i].size);
    }
    // A bubble cut down has its size handle where the editor puts it on a
    // bubble of the largest size, and the size that handle gives (283 x 544
    // puts it at (50, 96), which gives 283 x 543): it writes and reads back
    // as it is. One that was not cut keeps the file's handle.
    EXPECT_EQ(comic.bubbles[4].sizeHandle, QPoint(50, 96));
    EXPECT_EQ(comic.bubbles[0].sizeHandle, QPoint(142, 132));
    const ComicDocument again = readComicLayout(writeComicLayout(comic, u'.'), 3, kNewBubble);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(again.bubbles[i].size, comic.bubbles[i].size) << i;
        EXPECT_EQ(again.bubbles[i].sizeHandle, comic.bubbles[i].sizeHandle) << i;
    }

    // The new bubble's size follows the screen; the largest bubble the
    // panels: a new bubble's where the panels are small.
    EXPECT_EQ(comicNewBubbleSize(800), QSize(240, 180));
    EXPECT_EQ(comicNewBubbleSize(801), kNewBubble);
    EXPECT_EQ(largestBubble({QRect(0, 0, 264, 510)}, kNewBubble), QSize(508, 544));
    EXPECT_EQ(largestBubble({QRect(0, 0, 264, 510), QRect(0, 0, 600, 100)}, kNewBubble), QSize(1112, 651));
    EXPECT_EQ(largestBubble({QRect(0, 0, 100, 100)}, kNewBubble), kNewBubble);
    EXPECT_EQ(largestBubble({}, QSize(240, 180)), QSize(240, 180));
}

TEST(ComicLayoutFile, AFileWithBubblesTheStripCannotHoldIsRefused)
{
    struct Case {
        const char* what;
        QByteArray file;
    };
    const QByteArray many = [] {
        QByteArray out = kThreePanelsHead;
        for (int i = 0; i <= kMaxComicBubbles; ++i)
            out += "<bubble cx='0' cy='0' type='2' parentindex='0' szhandcx='10' szhandcy='10' />\r\n";
        return out + kClosing;
    }();
    const Case refused[] = {
        {"a bubble in panel 7 of 3",
         withBubbles({"<bubble cx='9' cy='9' type='0' parentindex='7' szhandcx='60' szhandcy='60' />"})},
        {"a bubble in panel 3 of 3",
         withBubbles({"<bubble cx='9' cy='9' type='0' parentindex='3' szhandcx='60' szhandcy='60' />"})},
        {"a bubble in panel -1",
         withBubbles({"<bubble cx='9' cy='9' type='0' parentindex='-1' szhandcx='60' szhandcy='60' />"})},
        {"a bubble of type 5", withBubbles({"<bubble cx='9' cy='9' type='5' parentindex='0' szhandcx='60' szhandcy='60' />"})},
        {"a bubble of type -1",
         withBubbles({"<bubble cx='9' cy='9' type='-1' parentindex='0' szhandcx='60' szhandcy='60' />"})},
        // 4 x 2 / cos(pi/4) = 11.3 pixels wide; a caption 8 high; one
        // whose handle is above its centre; one with no handle.
        {"a speech bubble 11 pixels wide",
         withBubbles({"<bubble cx='9' cy='9' type='0' parentindex='0' szhandcx='11' szhandcy='60' />"})},
        {"a caption 8 pixels high",
         withBubbles({"<bubble cx='9' cy='9' type='2' parentindex='0' szhandcx='60' szhandcy='11' />"})},
        {"a bubble of negative height",
         withBubbles({"<bubble cx='9' cy='90' type='1' parentindex='0' szhandcx='60' szhandcy='60' />"})},
        {"a bubble without a size handle", withBubbles({"<bubble cx='9' cy='9' type='0' parentindex='0' />"})},
        {"a bubble before the layout line",
         "<bubble cx='9' cy='9' type='0' parentindex='0' szhandcx='60' szhandcy='60' />\r\n" + kThreePanelsHead
             + kClosing},
        {"a centre beyond 16 bits",
         withBubbles({"<bubble cx='99999' cy='9' type='0' parentindex='0' szhandcx='60' szhandcy='60' />"})},
        {"a font size beyond 16 bits",
         withBubbles({"<bubble cx='9' cy='9' type='0' parentindex='0' szhandcx='60' szhandcy='60' size='40000' />"})},
        {"a tail that is not closed", withBubbles({"<bubble cx='9' cy='9' type='0' parentindex='0' handcx='1 />"})},
        {"more bubbles than a strip holds", many},
        // What the editor's template loader refuses.
        {"no layout line", "<picbox name='pb0' x='1' y='1' width='9' height='9' />\r\n"},
        {"a panel missing", "<layout width='297' height='210' numpicboxes='2'>\r\n"
                            "<picbox name='pb0' x='1' y='1' width='9' height='9' />\r\n"},
        {"a page 5 millimetres wide", "<layout width='5' height='210' numpicboxes='0'>\r\n"},
        {"an empty file", QByteArray()},
    };
    for (const Case& c : refused)
        EXPECT_ANY_THROW(readComicLayout(c.file, 3, kNewBubble)) << c.what;
    EXPECT_THROW(readComicLayout(kThreePanelsHead + kClosing, 0, kNewBubble), LayoutFileError) << "no scale";
    // Speech 17 pixels wide (4 x 3 / cos(pi/4)) and a caption 12 high are not refused.
    EXPECT_NO_THROW(readComicLayout(
        withBubbles({"<bubble cx='9' cy='9' type='0' parentindex='0' szhandcx='12' szhandcy='12' />",
                     "<bubble cx='9' cy='9' type='2' parentindex='2' szhandcx='12' szhandcy='12' />"}),
        3, kNewBubble));

    // Nor is a strip written that could not be read.
    struct Broken {
        const char* what;
        void (*spoil)(ComicDocument&);
    };
    const Broken broken[] = {
        {"no page scale", [](ComicDocument& c) { c.pageScale = 0; }},
        {"a page 5 millimetres high", [](ComicDocument& c) { c.heightMm = 5; }},
        {"82 panels", [](ComicDocument& c) { c.panels.resize(82); }},
        {"a bubble in panel 3 of 3", [](ComicDocument& c) { c.bubbles[1].panel = 3; }},
        {"a bubble of type 3", [](ComicDocument& c) { c.bubbles[1].type = static_cast<BubbleType>(3); }},
        {"too many bubbles", [](ComicDocument& c) { c.bubbles.resize(kMaxComicBubbles + 1); }},
    };
    for (const Broken& b : broken) {
        ComicDocument comic = threeBubbles();
        b.spoil(comic);
        EXPECT_THROW(writeComicLayout(comic, u'.'), LayoutFileError) << b.what;
    }
}

/*
 * Checks how a layout file becomes a page: fitting the paper to the screen, reading the items,
 * building or reusing their widgets, and refusing what cannot be shown. Loader tests write a small
 * template into a test folder, load it through loadGeneralLayout or loadLayout, and compare the
 * general editor and the per-box values in ctx.page with the millimetres in the text times
 * ctx.page.pageScale. A template refused for its counts must leave the earlier page alone, and a
 * refusal by loadGeneralLayout also brings a message and the start screen. The last tests cover
 * mask overlays and the frames around boxes.
 */
#include "kinds/general_page/general_page_room.h"
#include "page_items/layout_loader.h"

#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/general_page/layout_options.h"
#include "page_items/drag_handles.h"
#include "page_items/item_frames.h"
#include "page_items/page_fit.h"
#include "shell/modal_dialogs.h"
#include "support/fake_system.h"

#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include "common/numbers.h"
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

TEST(PageFit, PagesFillTheFreeAreaByTheLimitingSide)
{
    // 1024 x 768 with a 106 px tools panel and a 44 px title bar: the free area is 798 x 676.
    struct Case {
        int screenW, screenH;
        DocumentKind kind;
        int widthMm, heightMm;
        // Worked for the first row: 676 / 297 gives 2.276 pixels per millimetre, so the width is
        // the whole part of 210 x 2.276 = 477.98, and the left edge is 106 + (798 - 477) / 2 =
        // 266.5.
        double left, top;
        int width, height;
    } cases[] = {
        {1024, 768, kindLayouts, 210, 297, 266.5, 52, 477, 676},  // height-limited, 8 below the bar
        {1024, 768, kindNews, 210, 297, 266.5, 82, 477, 676},     // 30 lower where a text row can show
        {1024, 768, kindPosters, 210, 297, 266.5, 82, 477, 676},
        {1024, 768, kindSimple, 210, 297, 310.5, 52, 477, 676},   // 88 more room
        {1024, 768, kindMulti, 210, 297, 145.5, 52, 477, 676},    // 242 less room
        {600, 900, kindLayouts, 210, 297, 122, 184, 374, 528},    // narrow: width-limited, centred in height
        {600, 900, kindNews, 210, 297, 122, 184, 374, 528},       // no 30 then
        {1024, 768, kindLayouts, 297, 210, 122, 100, 798, 564},
    };
    for (const Case& c : cases) {
        // On the 600-pixel screen 374 pixels are free in width, so the height is the whole part of
        // 374 / 210 x 297 = 528.94. A page limited by its width starts 16 pixels right of the
        // panel, at 106 + 16 = 122.
        const PageFit fit = fitPageToScreen(generalPageRoom(c.kind), c.screenW, c.screenH, c.widthMm, c.heightMm, 106, 44);
        EXPECT_EQ(fit.paper.size(), QSizeF(c.width, c.height)) << c.kind << " " << c.screenW;
        EXPECT_DOUBLE_EQ(fit.paper.left(), c.left) << c.kind << " " << c.screenW;
        EXPECT_DOUBLE_EQ(fit.paper.top(), c.top) << c.kind << " " << c.screenW;
        EXPECT_EQ(fit.shadow, fit.paper.translated(8, 8));
    }
}

namespace {

class LoaderTest : public ::testing::Test {
protected:
    // Declared first because ctx and infos are references taken from it, and members are built in
    // the order they are declared.
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    QStringList& infos = desk.infos;

    void SetUp() override
    {
        ctx.program.dataFolder = desk.path("data");
        ctx.program.documentKind = kindLayouts;
    }
    GeneralEditor& form() { return static_cast<GeneralEditor&>(loadEditor(ctx, EditorType::General)); }
    QString write(const QString& name, const QString& body)
    {
        const QString path = desk.path(QStringLiteral("data/layouts/test/") + name);
        QString text = body;
        // Templates are written in Latin-1 with carriage return and line feed, so the bodies in
        // the tests can use a plain line feed.
        text.replace(u'\n', QStringLiteral("\r\n"));
        writeFile(path, text.toLatin1());
        return path;
    }
    bool failedWithMessage() const
    {
        // Both lists run from the start of the test, so this holds after one failed load and not
        // after two.
        return infos == QStringList{QString::fromLatin1(kLayoutProblemMessage)}
               && ctx.dialogs.shownDialogs().count(QStringLiteral("splashNew")) == 1;
    }
    static void writeMask(const QString& path, int w, int h)
    {
        // See-through on the left half, opaque white on the right.
        QImage mask(w, h, QImage::Format_RGB32);
        mask.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so the drawing is complete
        // before the save. PNG keeps the key colour exact, which a lossy format would not.
        QPainter(&mask).fillRect(0, 0, w / 2, h, MaskOverlay::kSeeThrough);
        mask.save(path, "PNG");
    }
};

// The items differ in what they leave out: tb1 has neither text, font nor colour, and ln0 has no
// thickness, which brings out the defaults. Colours are hexadecimal with red in the lowest byte,
// so ff is red and ff0000 is blue.
const char* kPage =
    "<layout width='210' height='297' NumPicBoxes='2' NumTextBoxes='2' numRTBs='1' numHandles='1' numLines='1' numBoxes='1'>\n"
    "<picbox name='pb0' x='10' y='10' width='190' height='120' symmType='3' numRots='6' reptType='1' repOx='2' numHreps='3' repWidth='10'/>\n"
    "< picbox name='pb1' x='10' y='200' width='90' height='80'/>\n"
    "<textbox name='tb0' x='10' y='130' width='190' height='60' size='10' font='COMIC SANS MS' bold='t' align='2' colour='ff' text='Once{ENTER}upon a time'/>\n"
    "<textbox name='tb1' x='110' y='200' width='90' height='80'/>\n"
    "<rtb name='rt0' x='10' y='250' width='90' height='30' size='8' colour='ff0000' italic='T' text=''/>\n"
    "<handle name='hn0' iXmm='105' iYmm='130' minYmm='60' maxYmm='180' boxesAbove='p00' boxesBelow='t00'/>\n"
    "<line name='ln0' x1='10' y1='290' x2='200' y2='290'/>\n"
    "<box name='bx0' x1='5' y1='5' x2='205' y2='292'/>\n"
    "<pens/>\n"
    "</layout>\n";

}  // namespace

TEST_F(LoaderTest, BuildsEveryItemAtItsPlaceWithDefaultsForWhatIsMissing)
{
    ASSERT_TRUE(loadGeneralLayout(ctx, write("page.xml", kPage)));
    GeneralEditor& f = form();
    const float s = ctx.page.pageScale;
    // The page is limited by its height here: 676 free pixels over 297 mm give about 2.276 pixels
    // per millimetre, the factor behind the places below.
    ASSERT_FLOAT_EQ(s, 676.0f / 297);
    EXPECT_EQ(f.pictureBoxCount(), 2);
    EXPECT_EQ(f.textBoxCount(), 2);
    EXPECT_EQ(f.richTextBoxCount(), 1);
    EXPECT_EQ(f.handleCount(), 1);
    EXPECT_EQ(f.printLineCount(), 1);
    EXPECT_EQ(f.printBoxCount(), 1);
    EXPECT_EQ(ctx.program.layoutPath, desk.path("data/layouts/test/page.xml"));

    // Places and sizes drop the fraction, each by itself: 10 mm is 22.76 pixels and becomes 22,
    // 190 mm is 432.45 and becomes 432.
    EXPECT_EQ(f.pictureBoxes[0]->geometry(), QRect(int(10 * s), int(10 * s), int(190 * s), int(120 * s)));
    EXPECT_TRUE(f.pictureBoxes[1]->isVisible()) << "a blank after < still names a picture box";
    EXPECT_EQ(ctx.page.symmetryTypes[0], 3);
    EXPECT_EQ(ctx.page.rotationCounts[0], 6);
    EXPECT_EQ(ctx.page.horizontalRepeatCounts[0], 3);
    // Repeat widths are rounded instead, so the same 10 mm becomes 23 here.
    EXPECT_EQ(ctx.page.repeatWidths[0], nearestInt(10 * s));

    TextItem* story = f.textBoxes[0];
    EXPECT_EQ(story->toPlainText(), QStringLiteral("Once\nupon a time"));
    EXPECT_EQ(story->font().family(), QStringLiteral("Comic Sans MS"));
    EXPECT_TRUE(story->font().bold());
    EXPECT_DOUBLE_EQ(story->font().pointSizeF(), 10 * s);
    EXPECT_EQ(story->textColour(), QColor(255, 0, 0));
    EXPECT_EQ(story->textAlignment(), 2);

    TextItem* plain = f.textBoxes[1];
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("Abc"));
    EXPECT_EQ(plain->font().family(), QStringLiteral("Arial")) << "no font: the box keeps its own";
    EXPECT_EQ(plain->textColour(), f.palette().color(QPalette::Text)) << "no colour: the box keeps its own";

    RichTextItem* rich = f.richTextBoxes[0];
    // An empty text attribute gives the same placeholder as a missing one.
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("Abc"));
    // Rich text carries its look in the characters and not in the widget's font, so the format is
    // taken from the first fragment of the first block.
    const QTextCharFormat format = rich->document()->begin().begin().fragment().charFormat();
    EXPECT_TRUE(format.fontItalic());
    EXPECT_EQ(format.foreground().color(), QColor(0, 0, 255));

    EXPECT_EQ(f.printLines[0].thickness, 1) << "no thickness reads as 1";
    // Lines and boxes for print keep their fractions, hence the tolerance; 200 mm is about 455.2
    // pixels.
    EXPECT_NEAR(f.printLines[0].line.x2(), 200 * s, 1e-3);
    EXPECT_NEAR(f.printBoxes[0].width(), 200 * s, 1e-3);

    // Frames lie one pixel outside their items.
    EXPECT_EQ(f.pictureFrames[0]->geometry(), f.pictureBoxes[0]->geometry().adjusted(-1, -1, 1, 1));
    EXPECT_EQ(f.textFrames[1]->geometry(), f.textBoxes[1]->geometry().adjusted(-1, -1, 1, 1));
    EXPECT_EQ(f.richTextFrames[0]->colour(), QColor(192, 192, 192));
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(LoaderTest, LoadingTwiceReusesTheWidgetsAndAShorterPageKeepsOnlyItsOwnItems)
{
    const QString path = write("page.xml", kPage);
    ASSERT_TRUE(loadGeneralLayout(ctx, path));
    GeneralEditor& f = form();
    const QList<QWidget*> before = {f.pictureBoxes[0], f.pictureBoxes[1], f.textBoxes[0], f.richTextBoxes[0], f.handles[0]};
    const QRect geometry = f.pictureBoxes[1]->geometry();
    ASSERT_TRUE(loadGeneralLayout(ctx, path));
    EXPECT_EQ((QList<QWidget*>{f.pictureBoxes[0], f.pictureBoxes[1], f.textBoxes[0], f.richTextBoxes[0], f.handles[0]}), before);
    EXPECT_EQ(f.pictureBoxes.size(), 2);
    EXPECT_EQ(f.pictureBoxes[1]->geometry(), geometry);

    // QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching a dead box.
    const QPointer<PictureBox> second = f.pictureBoxes[1];
    ASSERT_TRUE(loadGeneralLayout(ctx, write("one.xml", "<layout width='210' height='297' NumPicBoxes='1'>\n"
                                                 "<picbox name='pb0' x='10' y='10' width='50' height='50'/>\n")));
    // The arrays are the page's counts: one picture box, nothing else.
    EXPECT_EQ(f.pictureBoxes[0], before[0]) << "the first box is reused";
    EXPECT_EQ(f.pictureBoxCount(), 1);
    EXPECT_EQ(f.pictureFrames.size(), 1);
    EXPECT_EQ(f.textBoxCount(), 0);
    EXPECT_EQ(f.richTextBoxCount(), 0);
    EXPECT_EQ(f.handleCount(), 0);
    EXPECT_EQ(f.handleLines.size(), 0);
    EXPECT_EQ(f.printLineCount(), 0);
    EXPECT_EQ(f.printBoxCount(), 0);
    EXPECT_TRUE(second.isNull()) << "the box the new page does not have is gone";
    EXPECT_EQ(ctx.page.symmetryTypes[1], 0);
}

TEST_F(LoaderTest, BadTemplatesStopWithTheMessageAndTheStartScreen)
{
    // None of these bodies has a closing layout tag, but that is not what gets them refused: other
    // tests load templates without one.
    struct Case {
        const char* what;
        const char* body;
    } cases[] = {
        {"picture box 81", "<layout width='210' height='297' NumPicBoxes='1'>\n<picbox name='pb81' x='1' y='1' width='9' height='9'/>\n"},
        {"zero page height", "<layout width='210' height='0'>\n"},
        {"negative page width", "<layout width='-5' height='100'>\n"},
        {"gap in the boxes", "<layout width='210' height='297' NumTextBoxes='1'>\n<textbox name='tb3' x='1' y='1' width='9' height='9'/>\n"},
        {"a huge index", "<layout width='210' height='297'>\n<line name='ln30000' x1='1'/>\n"},
        {"counts beyond the items", "<layout width='210' height='297' NumPicBoxes='3'>\n<picbox name='pb0' x='1' y='1' width='9' height='9'/>\n"},
        {"count out of range", "<layout width='210' height='297' NumTextBoxes='5000'>\n"},
        {"handle 21", "<layout width='210' height='297'>\n<handle name='hn21' iXmm='5' iYmm='5'/>\n"},
        {"handle naming a missing box", "<layout width='210' height='297' NumPicBoxes='1' numHandles='1'>\n<picbox name='pb0' x='1' y='1' width='9' height='9'/>\n<handle name='hn0' iXmm='5' iYmm='10' boxesAbove='p00' boxesBelow='t04'/>\n"},
        {"rich text without colour", "<layout width='210' height='297' numRTBs='1'>\n<rtb name='rt0' x='1' y='1' width='9' height='9' size='8'/>\n"},
        {"value not closed", "<layout width='210' height='297' NumPicBoxes='1'>\n<picbox name='pb0' x='1\n"},
        {"missing mask picture", "<layout width='210' height='297' NumPicBoxes='1'>\n<picbox name='pb0' x='1' y='1' width='9' height='9' hasMaskPic='t'/>\n"},
        {"missing border map", "<layout width='210' height='297'>\n<bordermap edgeW='10' edgeH='10' wsf='1' hsf='1'/>\n"},
        {"a page of 1 x 1 mm", "<layout width='1' height='1'>\n"},
        {"a page of 9 mm", "<layout width='9' height='297'>\n"},
        {"a page of 2001 mm", "<layout width='210' height='2001'>\n"},
        {"a repeat beyond 16 bits", "<layout width='10' height='10' NumPicBoxes='1'>\n<picbox name='pb0' x='1' y='1' width='5' height='5' reptType='1' repOx='30000'/>\n"},
        {"a border edge beyond 16 bits", "<layout width='10' height='10'>\n<borderpattern edgeW='30000' edgeH='1' width='1' height='1'/>\n"},
    };
    // In the last two cases 30000 would fit a signed 16-bit number by itself, whose top is 32767;
    // it goes past that once multiplied by the large scale of a page only 10 mm high.
    for (const Case& c : cases) {
        // A new desktop for each case starts the messages and dialog counts at nothing, so exactly
        // one of each can be asked for.
        FakeDesktop fresh;
        AppContext& x = *fresh.ctx;
        const QStringList& messages = fresh.infos;
        const QString path = fresh.path("bad.xml");
        writeFile(path, QByteArray(c.body).replace("\n", "\r\n"));
        EXPECT_FALSE(loadGeneralLayout(x, path)) << c.what;
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(kLayoutProblemMessage)}) << c.what;
        EXPECT_EQ(x.dialogs.shownDialogs().count(QStringLiteral("splashNew")), 1) << c.what;
    }
    EXPECT_FALSE(loadGeneralLayout(ctx, desk.path("nowhere.xml")));
    EXPECT_TRUE(failedWithMessage());
}

TEST_F(LoaderTest, ATemplateWhoseCountsDisagreeWithItsItemsChangesNothing)
{
    ASSERT_TRUE(loadGeneralLayout(ctx, write("page.xml", kPage)));
    GeneralEditor& f = form();
    const QList<QWidget*> items = {f.pictureBoxes[0], f.pictureBoxes[1], f.textBoxes[0], f.textBoxes[1], f.richTextBoxes[0]};
    const QString layoutPath = ctx.program.layoutPath;
    const QString firstText = f.textBoxes[0]->toPlainText();
    // Kept because the cases below declare 100 x 100 mm: if the paper were fitted before the
    // counts were checked, its geometry would differ from this.
    const QRect paper = f.paper->geometry();

    // Writing tb0 twice matches the declared number 2, so a tally of the lines is not enough: the
    // indices must also be distinct.
    const struct {
        const char* what;
        const char* body;
    } cases[] = {
        {"five declared, one defined", "<layout width='100' height='100' NumPicBoxes='5'>\n<picbox name='pb0' x='1' y='1' width='9' height='9'/>\n"},
        {"one declared, two defined", "<layout width='100' height='100' NumPicBoxes='1'>\n<picbox name='pb0' x='1' y='1' width='9' height='9'/>\n<picbox name='pb1' x='1' y='1' width='9' height='9'/>\n"},
        {"the same box twice", "<layout width='100' height='100' NumTextBoxes='2'>\n<textbox name='tb0' x='1' y='1' width='9' height='9'/>\n<textbox name='tb0' x='1' y='1' width='9' height='9'/>\n"},
        {"lines declared, none defined", "<layout width='100' height='100' numLines='2'>\n"},
        {"no layout line", "<picbox name='pb0' x='1' y='1' width='9' height='9'/>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LayoutResult result = loadLayout(ctx, f, write("bad.xml", QString::fromLatin1(c.body)));
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.problem.isEmpty());
        EXPECT_EQ((QList<QWidget*>{f.pictureBoxes[0], f.pictureBoxes[1], f.textBoxes[0], f.textBoxes[1], f.richTextBoxes[0]}), items);
        EXPECT_EQ(f.pictureBoxCount(), 2);
        EXPECT_EQ(f.textBoxCount(), 2);
        EXPECT_EQ(f.printLineCount(), 1);
        EXPECT_TRUE(f.pictureBoxes[1]->isVisible());
        EXPECT_EQ(f.textBoxes[0]->toPlainText(), firstText);
        EXPECT_EQ(ctx.program.layoutPath, layoutPath);
        EXPECT_EQ(f.paper->geometry(), paper);
    }
}

TEST_F(LoaderTest, ItemsStayWithinThePage)
{
    ASSERT_TRUE(loadGeneralLayout(ctx, write("huge.xml", "<layout width='210' height='297' NumPicBoxes='2' NumTextBoxes='1' numRTBs='1'>\n"
                                                         "<picbox name='pb0' x='0' y='0' width='4000' height='4000'/>\n"
                                                         "<picbox name='pb1' x='30000' y='-30000' width='50' height='50'/>\n"
                                                         "<textbox name='tb0' x='100' y='100' width='30000' height='20' size='30000'/>\n"
                                                         "<rtb name='rt0' x='10' y='10' width='20' height='30000' size='8' colour='0'/>\n")));
    GeneralEditor& f = form();
    const QRect page(QPoint(0, 0), f.paper->size());
    EXPECT_EQ(f.pictureBoxes[0]->geometry(), page) << "no larger than the page";
    EXPECT_LE(f.pictureBoxes[0]->image().width() * f.pictureBoxes[0]->image().height(), 2 * page.width() * page.height());
    // Growing the box by one pixel lets a box that was pushed back to just touch the page's edge
    // count as on it.
    EXPECT_TRUE(page.intersects(f.pictureBoxes[1]->geometry().adjusted(-1, -1, 1, 1))) << "no item lies wholly off the page";
    EXPECT_LE(f.textBoxes[0]->width(), page.width());
    EXPECT_LE(f.textBoxes[0]->font().pointSizeF(), 1000);
    // No larger than a line its box keeps: fitting it would start far below.
    EXPECT_LE(f.textBoxes[0]->font().pointSizeF(), largestBoxTextPoints(f.textBoxes[0]->height()));
    // The box is 20 mm high, about 45 pixels, so a size of 30000 has to come down to what one line
    // of that height can take.
    EXPECT_LT(f.textBoxes[0]->font().pointSizeF(), 100);
    EXPECT_LE(f.richTextBoxes[0]->height(), page.height());
}

TEST_F(LoaderTest, TheMessageComesWithTheNormalPointer)
{
    // Starts at a value other than the expected 0, so a message that never appears fails the check
    // instead of passing.
    int depthAtMessage = -1;
    // The depth is read while the message is open, because by the time the load returns the
    // pointer may have changed again.
    ctx.dialogs.scriptAction(QStringLiteral("infoForm"), [&](QDialog&) { depthAtMessage = desk.system.busyPointerDepth; });
    desk.system.setBusyPointer(true);  // a document being set up shows the hourglass
    EXPECT_FALSE(loadGeneralLayout(ctx, desk.path("nowhere.xml")));
    EXPECT_EQ(depthAtMessage, 0);
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(QStringLiteral("splashNew")), 1);
}

namespace {

// The mask overlay shown over picture box i of the page, if any.
MaskOverlay* maskOver(GeneralEditor& f, int i)
{
    // Overlays are matched by geometry, since one lies exactly over its box. Hidden ones are
    // passed over because an overlay may stay on the paper without being in use.
    for (MaskOverlay* mask : f.paper->findChildren<MaskOverlay*>())
        if (!mask->isHidden() && mask->geometry() == f.pictureBoxes[i]->geometry())
            return mask;
    return nullptr;
}

}  // namespace

TEST_F(LoaderTest, EveryMaskedBoxShowsItsShapeWithoutItsPaintingChanged)
{
    // The unmasked box in the middle shows that masks go by box index and not by their order among
    // the masked boxes.
    const QString path = write("x.xml", "<layout width='210' height='297' NumPicBoxes='3'>\n"
                                        "<picbox name='pb0' x='10' y='10' width='80' height='50' hasMaskPic='t'/>\n"
                                        "<picbox name='pb1' x='100' y='10' width='50' height='50'/>\n"
                                        "<picbox name='pb2' x='10' y='70' width='100' height='60' hasMaskPic='t'/>\n");
    // A mask is found beside the template under its base name and the box index: x.xml and box 2
    // give x2.png. Both masks are smaller than their boxes, so they have to be stretched.
    writeMask(desk.path("data/layouts/test/x0.png"), 20, 10);
    writeMask(desk.path("data/layouts/test/x2.png"), 40, 30);
    ASSERT_TRUE(loadGeneralLayout(ctx, path));
    GeneralEditor& f = form();
    f.show();
    EXPECT_EQ(maskOver(f, 1), nullptr) << "a box without a mask has no overlay";
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ctx.page.hasMaskPicture[i]);
        MaskOverlay* mask = maskOver(f, i);
        ASSERT_NE(mask, nullptr) << "the earlier box keeps its shape too";
        EXPECT_EQ(mask->picture().size(), f.pictureBoxes[i]->size()) << "stretched to the box";
        // See-through (and click-through) on the left, covering on the right.
        const int w = mask->width(), h = mask->height();
        // Quarter points are used because they lie well away from the middle, where the two halves
        // meet and stretching could blur the edge.
        EXPECT_FALSE(mask->mask().contains(QPoint(w / 4, h / 2)));
        EXPECT_TRUE(mask->mask().contains(QPoint(3 * w / 4, h / 2)));
        // image() hands out the box's own picture, so filling it changes the painting directly,
        // and update() asks for the repaint that brings it to the screen.
        f.pictureBoxes[i]->image().fill(Qt::green);
        f.pictureBoxes[i]->update();
    }

    // On screen each box shows its painting through the see-through half and
    // the mask's white over the other; the paintings stay whole underneath,
    // and paper gets the same shape from them.
    const QImage shot = screenshot(f, QStringLiteral("two_masked_boxes"));
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        PictureBox* box = f.pictureBoxes[i];
        const QPoint left(box->width() / 4, box->height() / 2), right(3 * box->width() / 4, box->height() / 2);
        EXPECT_EQ(shot.pixelColor(box->mapTo(&f, left)), QColor(Qt::green));
        EXPECT_EQ(shot.pixelColor(box->mapTo(&f, right)), QColor(Qt::white));
        EXPECT_EQ(box->image().pixelColor(right), QColor(Qt::green)) << "the mask is never drawn into the painting";
        // For paper the mask is combined into a returned image, and the painting is read again
        // below to show that it was not changed.
        const QImage onPaper = pictureWithMask(ctx, f, i);
        EXPECT_EQ(onPaper.pixelColor(left), QColor(Qt::green));
        EXPECT_EQ(onPaper.pixelColor(right), QColor(Qt::white));
        EXPECT_EQ(box->image().pixelColor(right), QColor(Qt::green));
    }

    // The same template again reuses each box's overlay.
    MaskOverlay* first = maskOver(f, 0);
    ASSERT_TRUE(loadGeneralLayout(ctx, path));
    EXPECT_EQ(maskOver(f, 0), first);
    // A page of one plain box keeps no shape from the last.
    ASSERT_TRUE(loadGeneralLayout(ctx, write("y.xml", "<layout width='210' height='297' NumPicBoxes='1'>\n"
                                                      "<picbox name='pb0' x='10' y='10' width='80' height='50'/>\n")));
    EXPECT_EQ(maskOver(f, 0), nullptr);
}

TEST(MaskOverlayShape, OnlyTheExactKeyColourIsSeeThrough)
{
    // The first and last pixels have the key colour, and the two between differ from it by one
    // step in one channel, red and then blue, so any tolerance in the comparison would show.
    QImage picture(4, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, QColor(1, 1, 255));
    picture.setPixelColor(1, 0, QColor(2, 1, 255));
    picture.setPixelColor(2, 0, QColor(1, 1, 254));
    picture.setPixelColor(3, 0, QColor(1, 1, 255));
    const QRegion region = opaqueRegion(picture, MaskOverlay::kSeeThrough);
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(1, 0)));
    EXPECT_TRUE(region.contains(QPoint(2, 0)));
    EXPECT_FALSE(region.contains(QPoint(3, 0)));
}

TEST_F(LoaderTest, EmptyingAFreshPageHidesTheFirstElementsAndSetsThePlaceholders)
{
    GeneralEditor& f = form();
    // Changed from the placeholder so that finding Abc afterwards proves the text was reset.
    f.textBoxes[0]->setPlainText(QStringLiteral("hello"));
    f.textBoxes[0]->show();
    f.pictureBoxes[0]->show();
    clearPageItems(f);
    EXPECT_FALSE(f.textBoxes[0]->isVisible());
    EXPECT_EQ(f.textBoxes[0]->toPlainText(), QStringLiteral("Abc"));
    EXPECT_EQ(f.richTextBoxes[0]->toPlainText(), QStringLiteral("Abc"));
    EXPECT_FALSE(f.pictureBoxes[0]->isVisible());
    EXPECT_FALSE(f.maskOverlay->isVisible());
    // An entry may be null where a box has no overlay, and that counts as hidden too.
    for (MaskOverlay* mask : f.pictureMasks)
        EXPECT_TRUE(!mask || !mask->isVisible());
}

TEST_F(LoaderTest, FramesAreMadeOnDemandAndFollowTheirItems)
{
    GeneralEditor& f = form();
    // Asking for boxes 0 to 3 makes them but adds no frames, since those wait for framePictureBox;
    // the count below is still one.
    for (int i = 0; i < 4; ++i)
        f.pictureBoxAt(i);
    f.pictureBoxes[3]->setGeometry(10, 20, 100, 50);
    EXPECT_EQ(f.pictureFrames.size(), 1);
    framePictureBox(f, 3);
    // Framing box 3 fills the list up to its index, so a frame's place in the list stays the index
    // of its box.
    ASSERT_EQ(f.pictureFrames.size(), 4);
    EXPECT_FALSE(f.pictureFrames[2]->isVisible()) << "frames below it are made too, hidden";
    EXPECT_EQ(f.pictureFrames[3]->geometry(), QRect(9, 19, 102, 52));
    f.pictureBoxes[3]->move(30, 40);
    ctx.settings.useDarkerFrameColour = true;
    // The second call finds the frame already made and sets its place and colour anew from the box
    // and the current setting, so no fifth frame appears and the grey goes to 128.
    framePictureBox(f, 3);
    EXPECT_EQ(f.pictureFrames.size(), 4);
    EXPECT_EQ(f.pictureFrames[3]->geometry(), QRect(29, 39, 102, 52));
    EXPECT_EQ(f.pictureFrames[3]->colour(), QColor(128, 128, 128));
}

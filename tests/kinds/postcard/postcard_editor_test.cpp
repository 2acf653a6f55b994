// The postcard as a child uses it: the card sized to the screen, the
// writing side from the template with its rules and stamp frame, the turn
// over to the picture side and back, the lines and the painting boxes, the
// felt pen and the card on paper.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "common/numbers.h"
#include "editor/undo_steps.h"
#include "kinds/document_kind_family.h"
#include "kinds/postcard/postcard_editor.h"
#include "kinds/presentation_typing.h"
#include "page_items/layout_loader.h"
#include "page_items/page_widgets.h"
#include "painting/webcam_dialog.h"
#include "printing/print_surface.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Opens a new postcard before each test on a pretended screen of 1024 by 768, so that sizes don't
// depend on the machine. Tests that need another screen or data folder change it and call start
// again.
class PostcardTest : public EditorFixture {
protected:
    PostcardEditor* card = nullptr;

    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        start();
    }
    // Replaces the card, so lines and boxes taken from the earlier one must be fetched again. The
    // window is made active because Qt gives the keyboard focus only within the active window, and
    // the tests of the Enter key ask for it.
    void start()
    {
        startNewDocument(ctx, kindPostcard);
        card = static_cast<PostcardEditor*>(findEditor(ctx, EditorType::Postcard));
        ASSERT_NE(card, nullptr);
        QApplication::setActiveWindow(card);
    }
    // Turns the card over and lets the turn run out; the ticks it took.
    int ticksToTurn()
    {
        // A press and a release on the turn button start the turn, and the loop then drives the
        // ticks itself instead of waiting for a timer. That makes the count exact. The limit of
        // 400 ends a turn that never finishes; the longest one expected here takes 180 ticks.
        sendMouse(button(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        sendMouse(button(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
        int ticks = 0;
        while (card->flipping() && ticks < 400) {
            card->flipTick();
            ++ticks;
        }
        return ticks;
    }
    // Looked up by object name at each call, so it belongs to the present card even after start
    // has made a new one.
    PictureImage* button() const { return card->findChild<PictureImage*>(QStringLiteral("flipBut")); }
    // Sends both halves of a keystroke straight to the widget, whether or not it has the focus.
    void key(QWidget* to, int code, const QString& text = QString())
    {
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(to, &down);
        QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(to, &up);
    }
};

}  // namespace

TEST(PostcardCard, TheCardIsThreeQuartersOfTheScreenInA4Proportions)
{
    struct Case {
        int screenWidth, screenHeight;
        QRectF card;
        double pageScale;
    };
    // The card is centred: (1280 - 885) / 2 = 197.5 and (1024 - 625) / 2 = 199.5. The page scale
    // is the deciding side in pixels over the same side of a landscape A4 sheet in millimetres,
    // 297 for the width or 210 for the height. The other side follows and loses its fraction: 732
    // * 297 / 210 = 1035.26 gives 1035.
    const Case cases[] = {
        {1280, 1024, QRectF(197.5, 199.5, 885, 625), 885.0 / 297},  // the width decides
        {1920, 1080, QRectF(442.5, 174, 1035, 732), 732.0 / 210},   // the height decides
    };
    for (const Case& c : cases) {
        const PostcardEditor::CardFit fit = PostcardEditor::cardFor(c.screenWidth, c.screenHeight);
        EXPECT_EQ(fit.card, c.card) << c.screenWidth;
        EXPECT_DOUBLE_EQ(fit.pageScale, c.pageScale) << c.screenWidth;
    }
    EXPECT_NEAR(885.0 / 297, 2.980, 0.001);
    EXPECT_NEAR(732.0 / 210, 3.486, 0.001);
    // Dropping that fraction makes the two directions differ slightly, 1035 / 297 against 732 /
    // 210. The next test meets both numbers, as the draw scale and the page scale.
    EXPECT_NEAR(1035.0 / 297, 3.485, 0.001);
}

TEST_F(PostcardTest, ANewCardHasItsLinesRuledItsStampFramedAndItsPictureSideWithin10Mm)
{
    ctx.program.screenWidthPx = 1920;
    ctx.program.screenHeightPx = 1080;
    // The card takes its size from the screen when it is started, so the one from SetUp has to be
    // replaced.
    start();
    EXPECT_EQ(card->paperRect(), QRectF(442.5, 174, 1035, 732));
    EXPECT_NEAR(ctx.page.pageScale, 3.486, 0.001);
    EXPECT_NEAR(ctx.program.drawScale, 3.485, 0.001);
    ASSERT_EQ(card->textBoxes.size(), PostcardEditor::kTextLines);
    EXPECT_EQ(card->line(0)->toPlainText(), QStringLiteral("Abc"));
    EXPECT_EQ(card->line(1)->toPlainText(), QStringLiteral("Abc"));
    for (int i = 2; i < 6; ++i)
        EXPECT_TRUE(card->line(i)->toPlainText().isEmpty()) << i;
    ASSERT_EQ(card->rules().size(), 6);
    // Rule i belongs to line i + 1, since the message has no rule. It lies at top + height + 1: a
    // box at 100 that is 20 high has its rule at 121. QRect::bottom() would be 119, because it
    // names the last row inside.
    for (int i = 0; i < 5; ++i) {
        const QRect box = card->line(i + 1)->geometry();
        EXPECT_EQ(card->rules()[i], QLineF(box.left(), box.top() + box.height() + 1, box.left() + box.width(),
                                          box.top() + box.height() + 1))
            << i;
    }
    // The sixth rule is the one between message and address, at half the paper's width.
    EXPECT_EQ(card->rules()[5].x1(), card->paper->width() / 2.0);
    // At this draw scale 3 * 3.485 is 10.45, so the frame stands 10 pixels outside the stamp on
    // each side.
    const int margin = nearestInt(3 * ctx.program.drawScale);
    EXPECT_EQ(card->stampFrame(), card->stampBox()->geometry().adjusted(-margin, -margin, margin, margin));
    // Ten millimetres are left free on each side of a 297 by 210 card, which leaves 277 by 190. At
    // a page scale of 3.4857 that makes (35, 35, 966, 662).
    EXPECT_EQ(card->pictureSideBox()->geometry(),
              QRect(nearestInt(10 * ctx.page.pageScale), nearestInt(10 * ctx.page.pageScale),
                    nearestInt(277 * ctx.page.pageScale), nearestInt(190 * ctx.page.pageScale)));
    EXPECT_EQ(button()->y(), card->paperShadow->y() + card->paperShadow->height() + 32);
    EXPECT_EQ(card->sideShowing(), 0);
    const UndoStep* first = ctx.undo.find(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->kind == UndoKind::Picture && first->objectIndex == 0) << "the first step holds the stamp";
    EXPECT_TRUE(desk.infos.isEmpty());
}

// Makes pictures to be looked at. The checks themselves cover just the side reached and that the
// last picture exists.
TEST_F(PostcardTest, LooksLikeAPostcardOnItsWritingSideAndMidTurn)
{
    card->line(0)->setPlainText(QStringLiteral("Dear Gran,\nwe went to the sea."));
    card->line(1)->setPlainText(QStringLiteral("Gran Jones"));
    card->line(2)->setPlainText(QStringLiteral("1 Hill Road"));
    card->stampBox()->image().fill(QColor(255, 120, 0));
    card->pictureSideBox()->image().fill(QColor(80, 160, 255));
    screenshot(*card, QStringLiteral("postcard_writing_side"));
    ticksToTurn();
    ASSERT_EQ(card->sideShowing(), 1);
    screenshot(*card, QStringLiteral("postcard_picture_side"));
    // The turn back is started by hand because ticksToTurn would run it to its end, and the
    // picture is wanted partway through.
    sendMouse(button(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    sendMouse(button(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    for (int i = 0; i < 24; ++i)
        card->flipTick();
    const QImage mid = screenshot(*card, QStringLiteral("postcard_mid_turn"));
    EXPECT_FALSE(mid.isNull());
}

TEST_F(PostcardTest, ATurnEmptiesUndoAndLeavesOneStepOfTheNewSide)
{
    struct Case {
        int pageTurnStep;
        int ticks;
    };
    // 1 and 2 would give no step at all: the card still turns.
    const Case cases[] = {{15, 36}, {45, 12}, {25, 23}, {2, 180}, {1, 180}};
    for (const Case& c : cases) {
        start();
        ctx.editor.pageTurnStep = static_cast<qint16>(c.pageTurnStep);
        EXPECT_EQ(ticksToTurn(), c.ticks) << c.pageTurnStep;
        EXPECT_EQ(card->sideShowing(), 1) << c.pageTurnStep;
        EXPECT_FALSE(button()->isHidden());
        // The one step left is the starting state of the new side, so there is nothing to go back
        // to and both buttons are hidden.
        EXPECT_EQ(ctx.undo.lastStep, 1);
        EXPECT_TRUE(card->undoButton->isHidden());
        EXPECT_TRUE(card->redoButton->isHidden());
        EXPECT_EQ(ticksToTurn(), c.ticks) << c.pageTurnStep << " back";
        EXPECT_EQ(card->sideShowing(), 0);
    }
}

TEST_F(PostcardTest, OnlyThePlaceholderIsClearedByAClick)
{
    TextItem* message = card->line(0);
    // Sent to the viewport because that is where a Qt text editor gets its mouse events.
    sendMouse(message->viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(message->toPlainText().isEmpty());
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::TextBox);
    TextItem* first = card->line(1);
    // Differs from the placeholder "Abc" just in its first letter, so the text is compared with
    // regard to case and a child's own words stay.
    first->setPlainText(QStringLiteral("abc"));
    sendMouse(first->viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(first->toPlainText(), QStringLiteral("abc"));
}

TEST_F(PostcardTest, EnterMovesToTheNextAddressLineButNotPastTheLast)
{
    TextItem* second = card->line(2);
    second->setFocus();
    // Lets the change of focus be dealt with before the keys arrive.
    QCoreApplication::processEvents();
    key(second, Qt::Key_A, QStringLiteral("a"));
    key(second, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(second->toPlainText(), QStringLiteral("a")) << "the line break goes again";
    EXPECT_TRUE(card->line(3)->hasFocus());
    // The last line has no next one, so the focus must stay and not go round to the first.
    TextItem* last = card->line(5);
    last->setFocus();
    QCoreApplication::processEvents();
    key(last, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(last->hasFocus());
}

TEST_F(PostcardTest, TheFirstPressOnTheStampPaintsAndKeepsItsPictureBefore)
{
    PictureBox* stamp = card->stampBox();
    // Just the part of the image as large as the box is examined, since that is what shows. It
    // must start blank, or the check after undoing would prove nothing.
    ASSERT_TRUE(isBlank(stamp->image().copy(QRect(QPoint(), stamp->size()))));
    const QPoint middle(stamp->width() / 2, stamp->height() / 2);
    // No move is sent between press and release, so the mark comes from a click alone.
    sendMouse(stamp, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    sendMouse(stamp, QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(isBlank(stamp->image().copy(QRect(QPoint(), stamp->size()))));
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
    // Works because the stamp was stored before the first paint, so a single undo brings back the
    // blank picture.
    undoOnWindow(ctx, *card);
    EXPECT_TRUE(isBlank(stamp->image().copy(QRect(QPoint(), stamp->size()))));
}

TEST_F(PostcardTest, AFeltPenRecoloursOnlyACurrentTextBoxWithASelection)
{
    TextItem* first = card->line(1);
    first->setPlainText(QStringLiteral("Gran"));
    QTextCursor cursor = first->textCursor();
    cursor.setPosition(0);
    // Selects the first two letters, "Gr". Without a selection the test could not tell a wrong
    // kind of item from having nothing to colour.
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    first->setTextCursor(cursor);
    // The red part is in the lowest byte here, the reverse of the usual RRGGBB order.
    ctx.paint.paintColour = 0x0000FF;  // red
    // The picture side's painting is current, with index 1.
    ctx.page.currentKind = ObjectKind::PictureBox;
    // The same number is also that of the first address line. The kind must therefore be checked
    // along with the index, or the pen would recolour text while a painting is current.
    ctx.page.currentIndex = 1;
    card->feltColourChanged();
    EXPECT_EQ(first->textColour(), QColor(Qt::black));
    ctx.page.currentKind = ObjectKind::TextBox;
    card->feltColourChanged();
    EXPECT_EQ(first->textColour(), QColor(Qt::red));
}

TEST_F(PostcardTest, AMissingStampPictureGivesTheMessageAndTheStartScreen)
{
    const QString data = desk.path(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/layouts/postcard"));
    // The template is copied without stamp.png, so the layout can be read but its picture is not
    // found.
    ASSERT_TRUE(QFile::copy(ctx.program.dataFolder + QStringLiteral("/layouts/postcard/page0.xml"),
                            data + QStringLiteral("/layouts/postcard/page0.xml")));
    ctx.program.dataFolder = data;
    desk.infos.clear();
    // Called directly and not through start(), which requires a postcard editor to be open
    // afterwards.
    startNewDocument(ctx, kindPostcard);
    EXPECT_EQ(desk.infos, QStringList{QString::fromLatin1(kLayoutProblemMessage)});
}

TEST_F(PostcardTest, ATemplatesOtherLinesChangeNothing)
{
    // The places are noted before the card is replaced. The second list is made in the same order,
    // line boxes first and then the stamp, so the two can be compared as they are.
    const QList<QRect> before = [&] {
        QList<QRect> places;
        for (const TextItem* text : card->textBoxes)
            places << text->geometry();
        places << card->stampBox()->geometry();
        return places;
    }();
    const QString data = desk.path(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/layouts/postcard"));
    QByteArray layout = readFile(ctx.program.dataFolder + QStringLiteral("/layouts/postcard/page0.xml"));
    // Puts a handle and a line just before the closing tag. The postcard must take neither into
    // its lists, and its own boxes must stay where they were.
    layout.replace("</layout>", "<handle name='hd0' x='40' y='40' />\r\n<line name='ln0' x1='0' y1='0' x2='100' y2='100' />\r\n</layout>");
    writeFile(data + QStringLiteral("/layouts/postcard/page0.xml"), layout);
    // The stamp has to be there as well, or the start would end with the problem message.
    ASSERT_TRUE(QFile::copy(ctx.program.dataFolder + QStringLiteral("/layouts/postcard/stamp.png"),
                            data + QStringLiteral("/layouts/postcard/stamp.png")));
    ctx.program.dataFolder = data;
    start();
    QList<QRect> after;
    for (const TextItem* text : card->textBoxes)
        after << text->geometry();
    after << card->stampBox()->geometry();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(card->handles.isEmpty());
    EXPECT_TRUE(card->printLines.isEmpty());
}

TEST_F(PostcardTest, ItPrintsFromItsWindowOnOnePortraitSheet)
{
    card->line(0)->setPlainText(QStringLiteral("Hello"));
    RecordingSurface surface;
    ctx.print.numCopies = 1;
    // Goes through the table of document kinds, so it also checks that a postcard is printed by
    // its own printing code.
    ASSERT_TRUE(documentKindFamily(kindPostcard).print(ctx, kindPostcard, surface));
    EXPECT_FALSE(surface.isLandscape());
    EXPECT_EQ(surface.callsOf(PrintCall::Image).size(), 3) << "the stamp frame, the stamp and the picture side";
    // Five address rules, the centre line and the fold make seven. The first six are the ones in
    // rules(); the fold is found on paper alone.
    EXPECT_EQ(surface.callsOf(PrintCall::Line).size(), 7) << "the rules, the centre line and the fold";
}

TEST_F(PostcardTest, PresentationTypingWritesTheAddressIntoTheClickedLine)
{
    // The click on the logo must come first: it arms the typing, and the click on a line then uses
    // that up and chooses where the text goes.
    ctx.editor.presentationModeAllowed = true;
    // A single click on the logo arms it, with a beep.
    const int beeps = desk.system.beeps;
    QTest::mouseClick(card->logoPicture, Qt::LeftButton);
    ASSERT_TRUE(ctx.editor.presentationModeArmed);
    EXPECT_EQ(desk.system.beeps, beeps + 1);
    TextItem* first = card->line(1);
    sendMouse(first->viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(ctx.editor.presentationModeArmed);
    const QString sample = presentationText(kindPostcard, 1);
    ASSERT_FALSE(sample.isEmpty());
    // Two calls more than there are letters, to show that typing stops at the end of the sample
    // and adds nothing. The click has cleared the placeholder, so the line holds the sample alone.
    for (int i = 0; i < sample.size() + 2; ++i)
        card->presentationTyping->typeNextCharacter();
    EXPECT_EQ(first->toPlainText(), sample);
}

TEST_F(PostcardTest, APhotoGoesIntoThePaintingOfTheSideShowing)
{
    // The answer is set up before the command, because the dialog is opened and pressed within
    // webcamCommand.
    ctx.dialogs.scriptAction(QStringLiteral("webCamForm"),
                             [](QDialog& d) { static_cast<WebcamDialog&>(d).okButton->click(); });
    ticksToTurn();
    ASSERT_EQ(card->sideShowing(), 1);
    card->webcamCommand();
    EXPECT_EQ(card->pictureSideBox()->importTag, QStringLiteral("webcampic"));
    // The stamp belongs to the other side, so it must be left as it was.
    EXPECT_TRUE(isBlank(card->stampBox()->image().copy(QRect(QPoint(), card->stampBox()->size()))));
}

TEST_F(PostcardTest, TheMirrorsOfAnEarlierPageNeverPaintOnThePictureSide)
{
    // A page whose two boxes paint mirrored, then a new postcard.
    const QString mirrors = desk.path(QStringLiteral("mirrors.xml"));
    writeFile(mirrors, "<layout width='210' height='297' NumPicBoxes='2' NumTextBoxes='0'>\r\n"
                       "<picbox name='pb0' x='10' y='10' width='190' height='130' symmType='1' hasMaskPic='f'/>\r\n"
                       "<picbox name='pb1' x='10' y='150' width='190' height='130' symmType='1' hasMaskPic='f'/>\r\n"
                       "</layout>\r\n");
    ctx.program.chosenLayoutPath = mirrors;
    startNewDocument(ctx, kindLayouts);
    // Makes sure the earlier page really left a mirror at index 1, the index the picture side uses
    // too. Without it the test would pass for no reason.
    ASSERT_EQ(ctx.page.symmetryTypes[1], 1) << desk.infos.join(u'|').toStdString();
    start();
    ticksToTurn();
    ASSERT_EQ(card->sideShowing(), 1);
    PictureBox* picture = card->pictureSideBox();
    const QPoint from(40, 40), to(100, 60);
    sendMouse(picture, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(picture, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(picture, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    screenshot(*card, QStringLiteral("postcard_picture_side_after_mirrors"));
    const QImage shown = picture->image().copy(QRect(QPoint(), picture->size()));
    // The box around the stroke, widened by 20 for the thickness of the brush: from (20, 20) to
    // (120, 80). A mirrored copy would fall outside it, in another part of the picture.
    const QRect stroke = QRect(from, to).adjusted(-20, -20, 20, 20);
    int painted = 0, elsewhere = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != qRgb(255, 255, 255))
                ++(stroke.contains(x, y) ? painted : elsewhere);
    EXPECT_GT(painted, 100);
    EXPECT_EQ(elsewhere, 0) << "no mirrored copy";
}

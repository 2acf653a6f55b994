// The fit dialog: its previews' places and pixels as the window shows them,
// every way of answering it, and its texts.
#include "painting/fit_picture_dialog.h"

#include "shell/picture_image.h"
#include "support/dialog_answers.h"
#include "support/fake_system.h"

#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace quilla;
using namespace quilla::test;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kGrey(192, 192, 192);
const QColor kMagenta(255, 0, 255);
// The order matters: the crop test expects entries 1 and 2, the middle stripes, to survive and
// entries 0 and 3 to be cut away.
const QColor kStripes[4] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255), QColor(255, 220, 0)};

// Four stripes of equal width across a wide picture (down a tall one):
// red, green, blue and yellow, none of them white.
QImage stripedPicture(QSize size)
{
    // A new QImage holds undefined pixels, so the stripes have to cover it completely. They do
    // when the long side divides by 4, as the 400 used in these tests does; 402 would leave
    // unpainted columns, since 402 / 4 is cut to 100.
    QImage picture(size, QImage::Format_RGB32);
    QPainter p(&picture);
    // A square picture counts as wide and gets its stripes side by side.
    const bool wide = size.width() >= size.height();
    for (int i = 0; i < 4; ++i) {
        if (wide)
            p.fillRect(i * size.width() / 4, 0, size.width() / 4, size.height(), kStripes[i]);
        else
            p.fillRect(0, i * size.height() / 4, size.width(), size.height() / 4, kStripes[i]);
    }
    return picture;
}

QImage plainPicture(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Counts exact matches only, so a pixel blended by scaling counts for neither of its colours.
// QRect's bottom() and right() are the last row and column inside the area, hence the <= in both
// loops.
int countPixels(const QImage& image, const QRect& area, QColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

class FitPictureDialogTest : public ::testing::Test {
protected:
    // Declared before ctx because members are initialised in that order and ctx is bound to what
    // desk holds. The fixture is built anew for each test, so scripts and translations do not
    // carry over.
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
};

}  // namespace

TEST_F(FitPictureDialogTest, PreviewsTakeTheBoxsShapeCentredUnderTheirPanels)
{
    // Longest side 200; centred on (130, 212) and (368, 212), a half pixel to the even neighbour.
    const struct {
        // The preview's long side is 200 and the other follows the target's shape: 300 x 100 gives
        // 100 * 200 / 300 = 66.7, so 67. Its left edge is then 130 - 100 = 30.
        QSize target;
        QRect letterbox, crop;
    } cases[] = {
        {{300, 100}, {30, 178, 200, 67}, {268, 178, 200, 67}},   // top 178.5
        {{100, 300}, {96, 112, 67, 200}, {334, 112, 67, 200}},   // left 96.5 and 334.5
        {{150, 150}, {30, 112, 200, 200}, {268, 112, 200, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.width() << " x " << c.target.height());
        // A magenta picture of the box's own shape fills both previews exactly.
        FitPictureDialog d(ctx, plainPicture(c.target * 2, kMagenta), c.target);
        d.show();
        EXPECT_EQ(d.letterboxPreview->geometry(), c.letterbox);
        EXPECT_EQ(d.cropPreview->geometry(), c.crop);
        EXPECT_EQ(d.letterboxPicture(), d.cropPicture()) << "the box's shape looks the same both ways";

        // The previews' geometry addresses the grabbed image directly, because both are measured
        // from the window's top left corner.
        const QImage shot = d.grab().toImage();
        for (const QRect& r : {c.letterbox, c.crop}) {
            // For a 200 x 67 preview this count is 13400. The wider count below must give the same
            // number, which shows that the extra one-pixel rim holds no magenta.
            EXPECT_EQ(countPixels(shot, r, kMagenta), r.width() * r.height());
            // Nothing magenta just outside the preview.
            EXPECT_EQ(countPixels(shot, r.adjusted(-1, -1, 1, 1), kMagenta), r.width() * r.height());
        }
    }
}

TEST_F(FitPictureDialogTest, LetterboxPreviewShowsTheWholePictureBetweenWhiteBands)
{
    // A 400 x 100 picture in a 200 x 150 box: the picture, halved, fills rows
    // 50 to 99 of the 200 x 150 preview, each stripe 50 pixels wide.
    FitPictureDialog d(ctx, stripedPicture({400, 100}), {200, 150});
    d.show();
    const QImage shot = d.grab().toImage();
    const QRect place = d.letterboxPreview->geometry();
    // Stops here if the place is wrong, since the comparison below would then look at the wrong
    // pixels. The top is 212 - 75 = 137.
    ASSERT_EQ(place, QRect(30, 137, 200, 150));

    // The expected preview is painted by hand instead of scaled, so the dialog's own scaling is
    // what gets tested. Halving 400 x 100 gives 200 x 50, which leaves (150 - 50) / 2 = 50 white
    // rows above and below.
    QImage expected(200, 150, QImage::Format_RGB32);
    expected.fill(kWhite);
    for (int i = 0; i < 4; ++i)
        for (int y = 50; y < 100; ++y)
            for (int x = i * 50; x < i * 50 + 50; ++x)
                expected.setPixelColor(x, y, kStripes[i]);
    // Both sides are brought to one pixel format, so that the comparison is about colours and not
    // about how the grab stores them.
    EXPECT_EQ(shot.copy(place).convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(FitPictureDialogTest, CropPreviewFillsItselfWithThePicturesMiddle)
{
    // In the first case the picture must grow to 600 x 150 to fill a 200 x 150 preview. Its
    // stripes are then 150 wide, and the middle 200 columns, 200 to 399, meet the second and third
    // stripes at column 300, half each.
    const struct {
        const char* name;
        QSize picture, target;
        QColor firstHalf, secondHalf;  // the middle two stripes, split across the preview
    } cases[] = {
        {"wide picture in a wide box", {400, 100}, {200, 150}, kStripes[1], kStripes[2]},
        {"tall picture in a wide box", {100, 400}, {300, 100}, kStripes[1], kStripes[2]},
        {"wide picture in a tall box", {400, 300}, {100, 300}, kStripes[1], kStripes[2]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FitPictureDialog d(ctx, stripedPicture(c.picture), c.target);
        d.show();
        const QImage shot = d.grab().toImage();
        const QRect crop = d.cropPreview->geometry();
        const QRect letterbox = d.letterboxPreview->geometry();
        EXPECT_EQ(countPixels(shot, crop, kWhite), 0) << "the crop leaves no band";
        EXPECT_GT(countPixels(shot, letterbox, kWhite), 0) << "the letterbox does";
        // The outer stripes are cut away; the middle two share the preview.
        EXPECT_EQ(countPixels(shot, crop, kStripes[0]) + countPixels(shot, crop, kStripes[3]), 0);
        // The split follows the picture's shape and not the box's: the tall picture in the wide
        // box shows green above blue.
        const bool wide = c.picture.width() > c.picture.height();
        // Two pixels in from the edge is still well inside the first half, even in the 67-pixel
        // direction.
        const QPoint early = wide ? QPoint(crop.left() + 2, crop.center().y()) : QPoint(crop.center().x(), crop.top() + 2);
        const QPoint late = wide ? QPoint(crop.right() - 2, crop.center().y()) : QPoint(crop.center().x(), crop.bottom() - 2);
        EXPECT_EQ(shot.pixelColor(early), c.firstHalf);
        EXPECT_EQ(shot.pixelColor(late), c.secondHalf);
        const int half = crop.width() * crop.height() / 2;
        // The slack covers an odd size and a blended seam. A 200 x 67 preview split across its
        // rows has 33 or 34 rows of a colour, 6600 or 6800 pixels against a half of 6700, and the
        // slack there is 267.
        EXPECT_NEAR(countPixels(shot, crop, c.firstHalf), half, crop.width() + crop.height());
    }
}

namespace {

// A press on one control, then its release far away, over the window's body.
void pressThenReleaseElsewhere(QWidget* control, Qt::MouseButton button)
{
    QTest::mousePress(control, button, {}, control->rect().center());
    // The position is relative to the control, so this lies to the left of it. The event still
    // goes to the control, as Qt sends a release to the widget that took the press.
    QTest::mouseRelease(control, button, {}, QPoint(-150, 120));
}

}  // namespace

TEST_F(FitPictureDialogTest, PressingAPreviewOrItsCaptionPressesThePreviewAndTheReleaseAnswers)
{
    using Pick = std::function<QWidget*(FitPictureDialog&)>;
    using Preview = std::function<PictureImage*(FitPictureDialog&)>;
    const Preview letterbox = [](FitPictureDialog& d) { return d.letterboxPreview; };
    const Preview crop = [](FitPictureDialog& d) { return d.cropPreview; };
    // The pressed control and the preview that moves are separate fields because they differ for
    // the captions: a press on a caption must shift the preview above it.
    const struct {
        const char* name;
        Pick pressed;
        Preview moves;
        Qt::MouseButton button;
        QString answer;
    } cases[] = {
        {"letterbox preview", [](FitPictureDialog& d) { return d.letterboxPreview; }, letterbox, Qt::LeftButton, "Yes"},
        {"Letterbox caption", [](FitPictureDialog& d) { return d.letterboxCaption; }, letterbox, Qt::LeftButton, "Yes"},
        {"crop preview", [](FitPictureDialog& d) { return d.cropPreview; }, crop, Qt::LeftButton, "No"},
        {"Crop caption", [](FitPictureDialog& d) { return d.cropCaption; }, crop, Qt::LeftButton, "No"},
        {"crop preview, right button", [](FitPictureDialog& d) { return d.cropPreview; }, crop, Qt::RightButton, "No"},
        {"Letterbox caption, right button", [](FitPictureDialog& d) { return d.letterboxCaption; }, letterbox,
         Qt::RightButton, "Yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FitPictureDialog d(ctx, stripedPicture({400, 100}), {300, 100});
        d.show();
        // Clears the answer before the press, so that the "none" expected while the button is down
        // shows that pressing alone decides nothing.
        clearAnswer(d);
        QWidget* control = c.pressed(d);
        PictureImage* preview = c.moves(d);
        PictureImage* other = preview == d.letterboxPreview ? d.cropPreview : d.letterboxPreview;
        // The places are noted before the press because the pressed look shifts the preview by (2,
        // 2), and the release has to bring it back exactly here.
        const QPoint previewAt = preview->pos(), otherAt = other->pos();
        const QPoint captionsAt[2] = {d.letterboxCaption->pos(), d.cropCaption->pos()};

        QTest::mousePress(control, c.button, {}, control->rect().center());
        EXPECT_EQ(preview->pos(), previewAt + QPoint(2, 2)) << "the preview takes the pressed look";
        EXPECT_EQ(other->pos(), otherAt);
        EXPECT_EQ(d.letterboxCaption->pos(), captionsAt[0]) << "captions stay put";
        EXPECT_EQ(d.cropCaption->pos(), captionsAt[1]);
        EXPECT_EQ(answerOf(d), QStringLiteral("none"));
        EXPECT_TRUE(d.isVisible());
        // Runs while the button is still held, as the release would undo the pressed look and
        // close the window.
        if (c.button == Qt::LeftButton && control == d.cropCaption)
            screenshot(d, QStringLiteral("fit_picture_dialog_crop_pressed"));

        // Let go outside the control, the press still counts; a dialog that needed the release
        // over the control would fail here.
        QTest::mouseRelease(control, c.button, {}, QPoint(-150, 120));
        EXPECT_EQ(preview->pos(), previewAt);
        EXPECT_EQ(answerOf(d), c.answer);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(FitPictureDialogTest, PanelsAndTheCloseBoxAnswerAndNothingElseDoes)
{
    // The two panel clicks land near opposite corners, (6, 6) and (214, 250) in a panel of 221 x
    // 257. With this 100 x 300 target the previews are 67 wide, so both points lie on the bare
    // panel.
    const struct {
        const char* name;
        std::function<void(FitPictureDialog&)> act;
        QString answer;  // "none": the window stays open
    } cases[] = {
        {"letterbox panel", [](FitPictureDialog& d) { QTest::mouseClick(d.letterboxButton, Qt::LeftButton, {}, {6, 6}); },
         "Yes"},
        {"crop panel", [](FitPictureDialog& d) { QTest::mouseClick(d.cropButton, Qt::LeftButton, {}, {214, 250}); },
         "No"},
        {"space on the focused crop panel",
         [](FitPictureDialog& d) {
             // The key goes straight to the button, but focus is set first so that the case
             // matches a child who has tabbed there.
             d.cropButton->setFocus();
             QTest::keyClick(d.cropButton, Qt::Key_Space);
         },
         "No"},
        {"Enter on the focused letterbox panel",
         [](FitPictureDialog& d) {
             d.letterboxButton->setFocus();
             QTest::keyClick(d.letterboxButton, Qt::Key_Return);
         },
         "Yes"},
        {"close box, released outside", [](FitPictureDialog& d) { pressThenReleaseElsewhere(d.closeBox, Qt::LeftButton); },
         "cancelled"},
        {"closed by the desktop", [](FitPictureDialog& d) { d.close(); }, "cancelled"},
        {"Esc is not a way out", [](FitPictureDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, "none"},
        {"a press on the heading", [](FitPictureDialog& d) { pressThenReleaseElsewhere(d.headingLabel, Qt::LeftButton); },
         "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FitPictureDialog d(ctx, stripedPicture({400, 100}), {100, 300});
        d.show();
        clearAnswer(d);
        c.act(d);
        EXPECT_EQ(answerOf(d), c.answer);
        // One check serves both outcomes: an answer must have closed the window, and "none" must
        // have left it open.
        EXPECT_EQ(d.isVisible(), c.answer == QStringLiteral("none"));
    }
}

TEST_F(FitPictureDialogTest, CloseBoxSitsFiveFromTheEndAndTakesThePressedLook)
{
    FitPictureDialog d(ctx, stripedPicture({400, 100}), {200, 150});
    d.show();
    ASSERT_NE(d.closeBox, nullptr);
    // The right edge is 477 + 19 = 496, five short of the window's width of 501.
    EXPECT_EQ(d.closeBox->geometry(), QRect(477, 5, 19, 19));
    clearAnswer(d);
    QTest::mousePress(d.closeBox, Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(d.closeBox->pos(), QPoint(479, 7));
    EXPECT_TRUE(d.isVisible());
    QTest::mouseRelease(d.closeBox, Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(d.closeBox->pos(), QPoint(477, 5));
    EXPECT_EQ(answerOf(d), QStringLiteral("cancelled"));
}

TEST_F(FitPictureDialogTest, AskingGivesTheChildsChoiceFromAFreshWindow)
{
    const QImage picture = stripedPicture({400, 100});
    const struct {
        const char* name;
        std::function<void(FitPictureDialog&)> act;  // empty: the dialog is left unscripted
        PictureFit fit;
    } cases[] = {
        {"letterbox preview", [](FitPictureDialog& d) { pressThenReleaseElsewhere(d.letterboxPreview, Qt::LeftButton); },
         PictureFit::Letterbox},
        {"crop caption", [](FitPictureDialog& d) { pressThenReleaseElsewhere(d.cropCaption, Qt::LeftButton); },
         PictureFit::Crop},
        {"crop panel", [](FitPictureDialog& d) { d.cropButton->click(); }, PictureFit::Crop},
        {"close box", [](FitPictureDialog& d) { pressThenReleaseElsewhere(d.closeBox, Qt::LeftButton); },
         PictureFit::Cancel},
        {"closed by the desktop", [](FitPictureDialog& d) { d.close(); }, PictureFit::Cancel},
        {"never answered", nullptr, PictureFit::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives outside the script because the script fills it by reference while askPictureFit()
        // runs, and it is read afterwards.
        QSize previewSeen;
        if (c.act) {
            ctx.dialogs.scriptAction(QStringLiteral("impOpsForm"), [&](QDialog& shown) {
                // The cast is unchecked, so the scripted name must stay the one under which
                // FitPictureDialog is shown.
                auto& d = static_cast<FitPictureDialog&>(shown);
                d.show();
                // Read before the action, which may answer and close the dialog.
                previewSeen = d.cropPicture().size();
                c.act(d);
            });
        }
        EXPECT_EQ(askPictureFit(ctx, picture, {300, 100}), c.fit);
        if (c.act) {
            // Also proves that the script ran: a QSize left untouched is (-1, -1). The 300 x 100
            // target gives the 200 x 67.
            EXPECT_EQ(previewSeen, QSize(200, 67));
        }
        // No window may stay loaded after an answer, or the next question could meet the state of
        // the last one.
        EXPECT_FALSE(ctx.forms.isLoaded<FitPictureDialog>());
    }
    // One showing for each of the six cases, the unscripted one included. The count has to come
    // before the loop below, which asks again.
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(QStringLiteral("impOpsForm")), 6);

    // Scripted answers map back the same way.
    const std::pair<DialogAnswer, PictureFit> answers[] = {{DialogAnswer::Yes, PictureFit::Letterbox},
                                                           {DialogAnswer::No, PictureFit::Crop},
                                                           {DialogAnswer::Cancelled, PictureFit::Cancel},
                                                           {DialogAnswer::Error, PictureFit::Cancel}};
    // Error has no fit of its own and ends as Cancel, so a failed dialog never picks a way of
    // fitting.
    for (const auto& [answer, fit] : answers) {
        ctx.dialogs.scriptAnswer(QStringLiteral("impOpsForm"), answer);
        EXPECT_EQ(askPictureFit(ctx, picture, {300, 100}), fit);
    }
}

TEST_F(FitPictureDialogTest, TheHeadingIsTranslatedAndTheCaptionsAreNot)
{
    // The table does hold translations for both captions. Without them the captions would stay
    // English anyway and the checks below would prove nothing.
    ctx.lang.loadFromBytes("\"Fit picture\",\"Ajuster l'image\"\r\n\"Letterbox\",\"Bandes\"\r\n\"Crop\",\"Rogner\"\r\n");
    FitPictureDialog d(ctx, stripedPicture({400, 100}), {200, 150});
    d.show();
    screenshot(d, QStringLiteral("fit_picture_dialog_translated"));
    EXPECT_EQ(d.headingLabel->text(), QStringLiteral("Ajuster l'image"));
    // sizeHint() is the room the label's text asks for, so a narrower label would clip it.
    EXPECT_GE(d.headingLabel->width(), d.headingLabel->sizeHint().width()) << "the longer heading is not cut off";
    EXPECT_EQ(d.letterboxCaption->text(), QStringLiteral("Letterbox"));
    EXPECT_EQ(d.cropCaption->text(), QStringLiteral("Crop"));
    EXPECT_EQ(d.titleLabel->text(), QStringLiteral("Quillora"));
}

TEST_F(FitPictureDialogTest, TheWindowShowsTwoClearChoices)
{
    FitPictureDialog d(ctx, stripedPicture({400, 100}), {300, 200});
    d.show();
    const QImage shot = screenshot(d, QStringLiteral("fit_picture_dialog"));
    // The fixed points read below make sense only at this size, so a wrong size ends the test.
    ASSERT_EQ(shot.size(), QSize(501, 387));
    EXPECT_EQ(ctx.art.drawnFromSvg(), 0) << "the close box comes from the build's pictures";
    // The minimum counts of dark pixels below depend on the letters' shapes, so another font ends
    // the test here.
    ASSERT_EQ(QFontInfo(d.letterboxCaption->font()).family(), QStringLiteral("Liberation Sans"));

    // The body is light grey, outside the panels and below the heading.
    for (const QPoint& p : {QPoint(10, 80), QPoint(250, 200), QPoint(490, 370), QPoint(300, 60)})
        EXPECT_EQ(shot.pixelColor(p), kGrey) << p.x() << ", " << p.y();
    // The close box is red on the navy title bar.
    const QColor boxRed = shot.pixelColor(477 + 4, 5 + 9);
    // Loose bounds allow for shading on the box. The pixel read is 4 across and 9 down inside it.
    EXPECT_GT(boxRed.red(), 180);
    EXPECT_LT(boxRed.blue(), 100);
    // The heading and both captions are written in dark letters.
    auto darkPixels = [&](const QRect& area) {
        // The grey body has a lightness of 192, far above the limit of 80, so it adds nothing to
        // the count.
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += shot.pixelColor(x, y).lightness() < 80;
        return n;
    };
    EXPECT_GT(darkPixels(d.headingLabel->geometry()), 150);
    EXPECT_GT(darkPixels(d.letterboxCaption->geometry()), 60);
    // The floor is lower than for the other caption because "Crop" has fewer letters to draw.
    EXPECT_GT(darkPixels(d.cropCaption->geometry()), 30);
    // Each caption lies on its panel, under its preview.
    for (const auto& [panel, preview, caption] :
         {std::tuple{d.letterboxButton, d.letterboxPreview, static_cast<QWidget*>(d.letterboxCaption)},
          std::tuple{d.cropButton, d.cropPreview, static_cast<QWidget*>(d.cropCaption)}}) {
        EXPECT_TRUE(panel->geometry().contains(preview->geometry()));
        EXPECT_TRUE(panel->geometry().contains(caption->geometry()));
        // bottom() is the preview's last row, so the caption may start on the very next one.
        EXPECT_LT(preview->geometry().bottom(), caption->geometry().top());
    }
    // The panel's middle column is 20 + 110 = 130, and the other's is 258 + 110 = 368, the columns
    // the previews are centred on. Moving a panel means moving its preview too.
    EXPECT_EQ(d.letterboxButton->geometry(), QRect(20, 100, 221, 257));
    EXPECT_EQ(d.cropButton->geometry(), QRect(258, 100, 221, 257));
}

// The size-choice window: its counts within 2 to 12, its previews, its
// leaflet sizes, and what OK answers.
#include "app/app_context.h"
#include "kinds/size_choice_dialog.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// How many of the picture's rows (across) or columns (down) are wholly black.
int blackLines(const QImage& picture, bool across)
{
    // Lines are rows when looking across and columns when looking down. A line counts only if each
    // of its pixels is pure black, and it is left at the first that is not; a line two pixels
    // thick would count twice.
    const int lines = across ? picture.height() : picture.width();
    const int length = across ? picture.width() : picture.height();
    int count = 0;
    for (int i = 0; i < lines; ++i) {
        bool black = true;
        for (int j = 0; j < length && black; ++j)
            black = (across ? picture.pixel(j, i) : picture.pixel(i, j)) == qRgb(0, 0, 0);
        count += black ? 1 : 0;
    }
    return count;
}

// Opens the real size window through askDocumentSize and answers it from a script, so a test sees
// both the window's inside and the choice it hands back.
class SizeChoiceTest : public EditorFixture {
protected:
    // Runs the window on page, doing what the child does in it.
    SizeChoice run(SizeChoicePage page, std::function<void(SizeChoiceDialog&)> child)
    {
        // The script has to be in place before the window is asked for. It must end by pressing a
        // button of the window, as the tests do with OK.
        ctx.dialogs.scriptAction(QStringLiteral("choiceForm"),
                                 [child](QDialog& d) { child(static_cast<SizeChoiceDialog&>(d)); });
        return askDocumentSize(ctx, page);
    }
    static bool shown(SizeChoiceDialog& d, const char* name)
    {
        // isHidden() tells whether the button itself was hidden, so it also works while its window
        // is not on the screen. The name must exist, for the result of findChild is used
        // unchecked.
        return !d.findChild<PictureImage*>(QString::fromLatin1(name))->isHidden();
    }
};

}  // namespace

TEST(SizeChoicePreviews, TheTableHasOneLineMoreThanItsRowsAndColumns)
{
    struct Case {
        int rows, columns;
    };
    // The least and the greatest table, and two with unequal counts, which would show rows and
    // columns mixed up: 3 x 7 must give 4 lines across and 8 down.
    for (const Case c : {Case{4, 6}, Case{2, 2}, Case{12, 12}, Case{3, 7}}) {
        const QImage preview = tableChoicePreview(QSize(120, 120), c.rows, c.columns);
        EXPECT_EQ(blackLines(preview, true), c.rows + 1) << c.rows << " x " << c.columns;
        EXPECT_EQ(blackLines(preview, false), c.columns + 1) << c.rows << " x " << c.columns;
    }
}

TEST(SizeChoicePreviews, TheCircleShowsOneSegmentCentredStraightUp)
{
    const QImage four = circleChoicePreview(QSize(120, 120), 4);
    // The centre is at (60, 60), so this point lies halfway up to the rim. Four segments with one
    // centred at the top have their radii on the diagonals, which leaves it white.
    EXPECT_EQ(four.pixel(60, 30), qRgb(255, 255, 255)) << "no radius straight up: a segment's middle";
    EXPECT_EQ(four.pixel(60, 0), qRgb(0, 0, 0)) << "the rim";
    const QImage two = circleChoicePreview(QSize(120, 120), 2);
    EXPECT_NE(two.pixel(30, 60), qRgb(255, 255, 255)) << "two segments: the boundary runs across";
}

TEST_F(SizeChoiceTest, TheCircleStartsAtFourAndItsButtonsStopAtTwoAndTwelve)
{
    const SizeChoice choice = run(SizeChoicePage::Circle, [](SizeChoiceDialog& d) {
        EXPECT_EQ(d.segments(), 4);
        EXPECT_TRUE(d.cancelButton == nullptr || d.cancelButton->isHidden()) << "no Cancel";
        d.show();
        const QImage shot = screenshot(d, QStringLiteral("size_choice_circle"));
        EXPECT_EQ(shot.size(), d.size());
        // From 4, two removals reach the least count, where the remove button goes away and the
        // add button stays.
        d.removeSegment();
        d.removeSegment();
        EXPECT_EQ(d.segments(), 2);
        EXPECT_FALSE(shown(d, "remSegsBut"));
        EXPECT_TRUE(shown(d, "addSegsBut"));
        // Ten more lead from 2 exactly to 12, the greatest count; the five removals below then
        // leave 7, which OK must hand back.
        for (int i = 0; i < 10; ++i)
            d.addSegment();
        EXPECT_EQ(d.segments(), 12);
        EXPECT_FALSE(shown(d, "addSegsBut"));
        for (int i = 0; i < 5; ++i)
            d.removeSegment();
        d.okButton->click();
    });
    EXPECT_EQ(choice.answer, DialogAnswer::Yes);
    EXPECT_EQ(choice.segments, 7);
    // A new window starts at 4 again, whatever the last one chose.
    run(SizeChoicePage::Circle, [](SizeChoiceDialog& d) {
        EXPECT_EQ(d.segments(), 4);
        d.okButton->click();
    });
}

TEST_F(SizeChoiceTest, TheTablePageCountsRowsAndColumns)
{
    const SizeChoice choice = run(SizeChoicePage::Table, [](SizeChoiceDialog& d) {
        EXPECT_EQ(d.rows(), 4);
        EXPECT_EQ(d.columns(), 6);
        d.show();
        screenshot(d, QStringLiteral("size_choice_table"));
        d.addRow();
        d.removeColumn();
        // Five rows have 6 lines across, and five columns have 6 lines down. The preview is asked
        // again after the changes, so it must have followed them.
        EXPECT_EQ(blackLines(d.preview(), true), 6);
        EXPECT_EQ(blackLines(d.preview(), false), 6);
        d.okButton->click();
    });
    EXPECT_EQ(choice.rows, 5);
    EXPECT_EQ(choice.columns, 5);
}

TEST_F(SizeChoiceTest, TheSmallLeafletsPictureChoosesSmall)
{
    SizeChoice choice = run(SizeChoicePage::Leaflet, [](SizeChoiceDialog& d) {
        EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("leafSzOp0"))->isChecked());
        // The press and the release both go to the picture and not to the radio button, which must
        // follow it.
        sendMouse(d.findChild<PictureImage*>(QStringLiteral("leafSzPic1")), QEvent::MouseButtonPress, QPoint(5, 5),
                  Qt::LeftButton, Qt::LeftButton);
        sendMouse(d.findChild<PictureImage*>(QStringLiteral("leafSzPic1")), QEvent::MouseButtonRelease, QPoint(5, 5),
                  Qt::LeftButton, Qt::NoButton);
        EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("leafSzOp1"))->isChecked());
        d.okButton->click();
    });
    EXPECT_EQ(choice.leafletStyle, QStringLiteral("6s"));
    // Nothing is chosen this time, so the answer is that of the option checked at the start. It
    // also shows that the small size from the window before is not remembered.
    choice = run(SizeChoicePage::Leaflet, [](SizeChoiceDialog& d) { d.okButton->click(); });
    EXPECT_EQ(choice.leafletStyle, QStringLiteral("6b"));
}

// Pictures in and out of a page: the picture menu a right press opens, copy,
// cut, paste and a picture brought in from a file, with the undo steps they
// record and the files they refuse.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/border_editor.h"
#include "editor/edit_target.h"
#include "editor/left_panel.h"
#include "editor/picture_menu.h"
#include "editor/picture_transfer.h"
#include "editor/undo_steps.h"
#include "kinds/general_page/general_editor.h"
#include "painting/paint_tools.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// A picture of 400 x 100 in four stripes: red, green, blue and black.
QImage stripes()
{
    // RGB32 has no transparency, so pixels compare directly with qRgb values. The shape of 4 to 1
    // differs from both the picture box (200 x 150) and the square border tile, so letterboxing
    // and cropping give results that can be told apart.
    QImage picture(400, 100, QImage::Format_RGB32);
    QPainter p(&picture);
    const QColor colours[4] = {Qt::red, Qt::green, Qt::blue, Qt::black};
    for (int i = 0; i < 4; ++i)
        p.fillRect(i * 100, 0, 100, 100, colours[i]);
    return picture;
}

class PictureMenuTest : public EditorFixture {
protected:
    GeneralEditor* f = nullptr;
    PictureBox* box = nullptr;

    void SetUp() override
    {
        // The base class comes first because it prepares what the rest of this method uses. The
        // window is looked up after startNewDocument, which loads it.
        EditorFixture::SetUp();
        startNewDocument(ctx, kindSimple);
        f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
        ASSERT_NE(f, nullptr);
        box = f->pictureBoxes[0];
        box->resize(200, 150);
        // The paint tools: a right press on a picture opens the menu.
        f->leftPanel->switchToPaintTools();
        // The box is the current picture, blank, as its first press leaves it.
        box->clearPicture();
        selectEditTarget(ctx, *f, ObjectKind::PictureBox, 0);
        // Records the blank picture as a starting step, so that undoing a later paste has an
        // earlier state to return to.
        recordUndoStep(ctx, *f, UndoKind::Picture, box);
        // While this flag is set, mouse input is ignored up to the next press. It is cleared so
        // that a test starts from ordinary mouse handling.
        ctx.program.ignoreMouseUntilDown = false;
    }
    void rightPress(QWidget* target, QPoint at)
    {
        // The last argument is the set of buttons held after the event: the right one on the
        // press, none on the release.
        sendMouse(target, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        sendMouse(target, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    }
    void choose(PictureMenu::Item item)
    {
        QTest::mouseClick(f->pictureMenu->labels[item], Qt::LeftButton, {}, QPoint(20, 10));
    }
    // The copy matters. visiblePart gives an image that shares the box's pixels, as the tests use
    // when they paint through it, so without a copy a picture kept for comparison could change
    // along with the box.
    QImage shown() const { return box->visiblePart().copy(); }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = desk.path(name);
        writeFile(path, bytes);
        return path;
    }
};

}  // namespace

TEST_F(PictureMenuTest, ARightPressOnAPictureOpensTheMenuThereAndFlipsAtTheScreensEdges)
{
    rightPress(box, {30, 40});
    ASSERT_TRUE(f->pictureMenuShowing());
    // The press point is given in the box's coordinates and the menu is placed in the window's, so
    // the point is mapped before comparing.
    EXPECT_EQ(f->pictureMenu->pos(), box->mapTo(f, QPoint(30, 40)));
    EXPECT_EQ(f->pictureMenu->size(), QSize(160, 151));
    EXPECT_TRUE(isBlank(shown())) << "the right press paints nothing";
    // The item under the mouse is framed.
    sendMouse(f->pictureMenu->icons[PictureMenu::Paste], QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(f->pictureMenu->highlight->isHidden());
    EXPECT_EQ(f->pictureMenu->highlight->geometry(), QRect(1, 81 - 2, 156, 35));

    // A point closer than the menu's size to the right or bottom edge.
    struct Case {
        QPoint at;
        QPoint corner;
    } cases[] = {
        {{1024 - 160, 300}, {1024 - 160, 300}},      // fits exactly
        {{1024 - 159, 300}, {1024 - 159 - 160, 300}},  // opens to the left
        {{300, 768 - 150}, {300, 768 - 150 - 151}},    // opens upwards
        {{1000, 700}, {840, 549}},                     // both in a corner
    };
    // Called with window points directly, so the corners can be tested without a picture lying
    // there. The menu is 160 x 151: at x 864 it ends exactly at 1024 and stays, at 865 it would
    // end at 1025 and opens at 865 - 160 = 705. At y 618 it would end at 769, past 768, and opens
    // at 467.
    for (const Case& c : cases) {
        f->showPictureMenu(f, c.at);
        EXPECT_EQ(f->pictureMenu->pos(), c.corner) << c.at.x() << ", " << c.at.y();
    }
    // Any press elsewhere on the page closes it.
    sendMouse(f->paper, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(f->pictureMenuShowing());
}

TEST_F(PictureMenuTest, PasteIsOfferedOnlyWithAPictureOnTheClipboard)
{
    rightPress(box, {30, 40});
    EXPECT_FALSE(f->pictureMenu->itemEnabled(PictureMenu::Paste)) << "text or nothing on the clipboard";
    EXPECT_TRUE(f->pictureMenu->itemEnabled(PictureMenu::Copy));
    EXPECT_TRUE(f->pictureMenu->itemEnabled(PictureMenu::Cut));
    EXPECT_TRUE(f->pictureMenu->itemEnabled(PictureMenu::Import));
    // A press on the disabled Paste does nothing and the menu stays.
    choose(PictureMenu::Paste);
    EXPECT_TRUE(f->pictureMenuShowing());

    desk.system.clipboard = stripes();
    // The menu is opened again after the clipboard has changed, and it is this new opening that
    // must offer Paste.
    rightPress(box, {30, 40});
    EXPECT_TRUE(f->pictureMenu->itemEnabled(PictureMenu::Paste));
}

TEST_F(PictureMenuTest, PasteLetterboxesThePictureAsOneStepThatUndoRemoves)
{
    desk.system.clipboard = stripes();
    const int steps = ctx.undo.currentStep;
    rightPress(box, {30, 40});
    choose(PictureMenu::Paste);
    EXPECT_FALSE(f->pictureMenuShowing()) << "the menu closes after its item";

    // 400 x 100 scaled to the box's width of 200 is 50 high, and (150 - 50) / 2 leaves 50 white
    // rows above and below. Rows 49 and 100 are therefore the nearest white ones. Each stripe is
    // 50 wide, so x 10 lies in red and x 190 in black.
    const QImage after = shown();
    EXPECT_EQ(after.pixel(10, 49), qRgb(255, 255, 255));
    EXPECT_EQ(after.pixel(10, 50), qRgb(255, 0, 0)) << "rows 50 to 99 hold the picture";
    EXPECT_EQ(after.pixel(190, 99), qRgb(0, 0, 0));
    EXPECT_EQ(after.pixel(10, 100), qRgb(255, 255, 255));
    EXPECT_EQ(ctx.undo.currentStep, steps + 1);

    f->undo();
    EXPECT_TRUE(isBlank(shown())) << "undo takes the picture away again";
}

TEST_F(PictureMenuTest, CutEmptiesThePictureWithoutAStepAndPasteBringsItBack)
{
    {
        // Filling this image paints the box itself, because the two share their pixels. The inner
        // block lets go of the image before the menu works on the picture.
        QImage painted = box->visiblePart();
        painted.fill(Qt::magenta);
    }
    const int steps = ctx.undo.currentStep;
    rightPress(box, {30, 40});
    choose(PictureMenu::Copy);
    // An assertion, since the pixel read next would lie outside an empty or smaller image.
    ASSERT_EQ(desk.system.clipboard.size(), QSize(200, 150));
    EXPECT_EQ(desk.system.clipboard.pixelColor(100, 75), QColor(Qt::magenta));
    EXPECT_EQ(shown().pixelColor(100, 75), QColor(Qt::magenta)) << "copy leaves the picture";

    rightPress(box, {30, 40});
    choose(PictureMenu::Cut);
    EXPECT_TRUE(isBlank(shown()));
    EXPECT_EQ(ctx.undo.currentStep, steps) << "copy and cut record no step";

    rightPress(box, {30, 40});
    choose(PictureMenu::Paste);
    // The clipboard picture has the size of the box, so it fills the box without white bands and
    // the middle shows its colour again.
    EXPECT_EQ(shown().pixelColor(100, 75), QColor(Qt::magenta));
}

TEST_F(PictureMenuTest, PasteOfAnEmptyPictureOrIntoNothingDoesNothing)
{
    desk.system.clipboard = QImage(0, 0, QImage::Format_RGB32);
    const int steps = ctx.undo.currentStep;
    // Calls paste directly, because the menu item may be disabled in such a state. An image of no
    // size, a box of no width and a current object that is not a picture must each be turned away
    // by paste itself.
    f->pictureTransfer->paste();
    desk.system.clipboard = stripes();
    box->resize(0, 150);
    f->pictureTransfer->paste();
    EXPECT_EQ(ctx.undo.currentStep, steps);
    // With a text box current there is no picture to paste into.
    box->resize(200, 150);
    ctx.page.currentKind = ObjectKind::TextBox;
    f->pictureTransfer->paste();
    EXPECT_TRUE(isBlank(shown()));
    EXPECT_EQ(ctx.undo.currentStep, steps);
}

TEST_F(PictureMenuTest, ImportDrawsTheChosenFitAsOneStep)
{
    QByteArray png;
    {
        // The inner block closes the buffer before the bytes are used, so png holds the finished
        // file.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        stripes().save(&buffer, "PNG");
    }
    const QString path = file(QStringLiteral("stripes.png"), png);
    // The crop enlarges the picture by 1.5 to 600 x 150, which covers the box, and keeps the
    // middle 200 columns. These come from about 133 to 267 of the original, so the left edge is
    // green (100 to 199) and the right edge blue (200 to 299).
    struct Case {
        DialogAnswer answer;  // the fit dialog: Yes letterbox, No crop
        QPoint probe;
        QRgb colour;
    } cases[] = {
        {DialogAnswer::Yes, {10, 75}, qRgb(255, 0, 0)},   // letterbox: red at the left of rows 50 to 99
        {DialogAnswer::No, {0, 0}, qRgb(0, 255, 0)},      // crop: the middle strip starts in green
    };
    for (const Case& c : cases) {
        // Clears what the row before has drawn, so that each probe sees the result of its own fit.
        box->clearPicture();
        const int steps = ctx.undo.currentStep;
        // Both dialogs open during the click on Import, so their answers have to be waiting before
        // the menu is used.
        ctx.dialogs.scriptFileName(QStringLiteral("CDimp"), path);
        ctx.dialogs.scriptAnswer(QStringLiteral("impOpsForm"), c.answer);
        rightPress(box, {30, 40});
        choose(PictureMenu::Import);
        EXPECT_FALSE(f->pictureMenuShowing());
        EXPECT_EQ(shown().pixel(c.probe), c.colour);
        EXPECT_EQ(ctx.undo.currentStep, steps + 1);
        EXPECT_TRUE(ctx.program.ignoreMouseUntilDown) << "the release that closed the dialog does not paint";
    }
    EXPECT_EQ(shown().pixel(199, 149), qRgb(0, 0, 255)) << "the crop ends in blue";
}

TEST_F(PictureMenuTest, ACancelOrAFileThatCannotBeReadChangesNothing)
{
    {
        QImage painted = box->visiblePart();
        painted.fill(Qt::magenta);
    }
    const QImage before = shown();
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        stripes().save(&buffer, "PNG");
    }
    // A good file whose fit dialog is cancelled gives no message; the files that cannot be read
    // give one. The truncated file keeps the PNG signature and header, 33 bytes together, but not
    // the whole image data, so it looks like a picture until it is decoded.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool message;
    } cases[] = {
        {"good.png", png, false},                // the fit dialog closed: nothing drawn
        {"truncated.png", png.left(60), true},
        {"empty.png", QByteArray(), true},
        {"drawing.wmf", QByteArray("\xD7\xCD\xC6\x9A\0\0", 6) + QByteArray(100, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.dialogs.scriptFileName(QStringLiteral("CDimp"), file(QString::fromLatin1(c.name), c.bytes));
        ctx.dialogs.scriptAnswer(QStringLiteral("impOpsForm"), DialogAnswer::Cancelled);
        const int steps = ctx.undo.currentStep;
        // Messages pile up over the rows, so the count from before the import is kept and the
        // difference is tested.
        const int messages = static_cast<int>(ctx.dialogs.messages().size());
        rightPress(box, {30, 40});
        choose(PictureMenu::Import);
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(ctx.undo.currentStep, steps);
        EXPECT_EQ(ctx.dialogs.messages().size() - messages, c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(ctx.dialogs.messages().last(), QStringLiteral("Sorry! This file cannot be Imported"));
        }
    }
    // A cancelled Open dialog: nothing at all.
    ctx.dialogs.scriptFileName(QStringLiteral("CDimp"), QString());
    rightPress(box, {30, 40});
    choose(PictureMenu::Import);
    EXPECT_EQ(shown(), before);
}

TEST_F(PictureMenuTest, ImportOffersOnlyPictureTypesThatAReaderHereOpens)
{
    // What Qt can read depends on the image plugins installed, so the filter is compared with this
    // list and not with a fixed one.
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    struct Road {
        const char* name;
        std::function<void()> import;
    } roads[] = {
        {"the picture box's menu",
         [&] {
             rightPress(box, {30, 40});
             choose(PictureMenu::Import);
         }},
        {"the menu on the bare page of the child's own layout",
         [&] {
             // This road replaces the document, so f is looked up again for the menu helper to
             // reach the new window. It comes second because the first road still needs the box
             // made in SetUp.
             startNewDocument(ctx, kindMyLayout);
             f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
             rightPress(f->paper, {100, 120});
             choose(PictureMenu::Import);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // The empty name cancels the dialog. The settings it was opened with are still kept, and
        // they are all this part looks at.
        ctx.dialogs.scriptFileName(QStringLiteral("CDimp"), QString());
        road.import();
        ASSERT_EQ(ctx.dialogs.shownDialogs().last(), QStringLiteral("CDimp"));
        const DialogService::FileDialogSettings& seen = ctx.dialogs.lastFileDialog();
        EXPECT_EQ(seen.title, QStringLiteral("Import Image"));
        ASSERT_EQ(seen.filters.size(), 1);
        // Requires a single group such as "Pictures (*.bmp *.png)". The text between the brackets
        // is captured and then split at the spaces into patterns.
        const QRegularExpressionMatch filter =
            QRegularExpression(QStringLiteral("^Pictures \\(([^()]+)\\)$")).match(seen.filters.front());
        ASSERT_TRUE(filter.hasMatch()) << seen.filters.front().toStdString();
        const QStringList patterns = filter.captured(1).split(u' ');
        for (const QString& pattern : patterns) {
            SCOPED_TRACE(pattern.toStdString());
            ASSERT_TRUE(pattern.startsWith(QStringLiteral("*.")));
            // Dropping the first two characters turns "*.png" into "png", the form in which Qt
            // lists its formats.
            EXPECT_TRUE(readable.contains(pattern.mid(2).toLatin1())) << "offered but no reader opens it";
        }
        EXPECT_FALSE(patterns.contains(QStringLiteral("*.wmf")));
        EXPECT_FALSE(patterns.contains(QStringLiteral("*.emf")));
        // Tests both directions: a type that can be read must be offered, and one that cannot must
        // be left out.
        for (const char* type : {"bmp", "jpg", "gif", "png"})
            EXPECT_EQ(patterns.contains(QStringLiteral("*.") + QLatin1String(type)), readable.contains(type)) << type;
        EXPECT_TRUE(patterns.contains(QStringLiteral("*.png")) && patterns.contains(QStringLiteral("*.bmp")));
    }
    // What is offered and can be written here comes back in.
    for (const char* type : {"bmp", "jpg", "png"}) {
        // GIF is missing from this list because Qt reads it but does not write it. Only the size
        // is compared afterwards, since JPEG does not keep exact colours.
        SCOPED_TRACE(type);
        const QString path = desk.path(QStringLiteral("offered.") + QLatin1String(type));
        ASSERT_TRUE(stripes().save(path, type));
        EXPECT_EQ(readImportedPicture(path).size(), QSize(400, 100));
    }
}

TEST_F(PictureMenuTest, OnTheBorderTileTheMenuActsOnTheTile)
{
    // Set before the document starts, because the border layout is chosen by this path when the
    // window is built.
    ctx.program.chosenLayoutPath = ctx.program.dataFolder + QStringLiteral("/layouts/borders/story.xml");
    startNewDocument(ctx, kindBorders);
    f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ASSERT_TRUE(f->borderEditor->isShowing());
    f->leftPanel->switchToPaintTools();
    desk.system.clipboard = stripes();
    PictureBox* tile = f->borderTile;
    sendMouse(tile, QEvent::MouseButtonPress, {80, 80}, Qt::RightButton, Qt::RightButton);
    ASSERT_TRUE(f->pictureMenuShowing());
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::BorderTile);
    // Sent apart from the press, so that the checks above see the menu open and the tile made
    // current by the press alone.
    sendMouse(tile, QEvent::MouseButtonRelease, {80, 80}, Qt::RightButton, Qt::NoButton);
    const int steps = ctx.undo.currentStep;
    choose(PictureMenu::Paste);
    // 400 x 100 scaled to a width of 160 is 40 high, with (160 - 40) / 2 = 60 white rows above it.
    // Row 80 is in the middle of the picture, and x 5 is in the red stripe, which is 40 wide.
    EXPECT_EQ(tile->image().pixel(5, 80), qRgb(255, 0, 0)) << "the tile is 160 square: rows 60 to 99";
    EXPECT_EQ(ctx.undo.currentStep, steps + 1);
    EXPECT_NE(ctx.undo.newestStepOf(UndoKind::BorderTile, -1), nullptr);
}

TEST_F(PictureMenuTest, OnTheBarePageOfTheChildsOwnLayoutOnlyPasteAndImportAreOffered)
{
    startNewDocument(ctx, kindMyLayout);
    f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ASSERT_NE(f, nullptr);
    desk.system.clipboard = stripes();
    // The new window opens with the paint tools chosen in SetUp, so a right press brings up the
    // menu. On this layout it also works on the paper itself, with no picture box under the
    // pointer.
    rightPress(f->paper, {100, 120});
    ASSERT_TRUE(f->pictureMenuShowing());
    EXPECT_FALSE(f->pictureMenu->itemEnabled(PictureMenu::Copy));
    EXPECT_FALSE(f->pictureMenu->itemEnabled(PictureMenu::Cut)) << "nothing to cut on the bare page";
    EXPECT_TRUE(f->pictureMenu->itemEnabled(PictureMenu::Paste));
    choose(PictureMenu::Paste);
    ASSERT_EQ(f->pictureBoxCount(), 1) << "a new picture box holds the pasted picture";
    // The new box has no white band above the picture: a letterboxed picture in a box of 200 x 150
    // would still be white in row 5.
    EXPECT_EQ(f->pictureBoxes[0]->image().pixel(5, 5), qRgb(255, 0, 0)) << "at its top left corner";
}

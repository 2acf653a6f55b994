// The sheet of several copies: the grid on the preview, the picture and
// paper sheets, the numbered copies, the panel's controls and its refreshes
// while the child works, the PNG picture of the sheet and the print.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "common/numbers.h"
#include "files/page_export.h"
#include "kinds/document_kind_family.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/general_page/several_copies.h"
#include "page_items/layout_loader.h"
#include "printing/page_texts.h"
#include "printing/print_surface.h"
#include "shell/document_kind.h"
#include "shell/picture_image.h"
#include "painting/webcam_dialog.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"

#include <QCheckBox>
#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

// Checks the sheet of several copies from its arithmetic up to the printed page. The first tests
// call copiesGrid, cutLines and printedCopyPictureSize with plain numbers; the others write a
// small layout, open it with start() and compare the preview, the PNG or the print with copies
// rendered separately. Everything hangs on one grid: the copies a side, the sheet's size, the
// margin and the page's proportions give the cells, and the same inputs must be used to find a
// copy again. Tests that compare before and after take their snapshot ahead of the event that may
// redraw.
TEST(CopiesGrid, TheCopiesASideGiveTheGridTheCopySizeAndTheReadout)
{
    const QSizeF landscape(297, 210), portrait(210, 297), square(100, 100);
    struct Case {
        QSizeF page;
        int perSide;
        int rows, columns;
        float width, height;
        const char* readout;
    };
    // A landscape page fixes the columns and a portrait one the rows; the other count is what
    // fits, rounded down. Landscape at 2: (297 - 20) / 2 = 138.5 wide, 97.93 high, and 190 / 97.93
    // leaves 1 row. Portrait at 2: 190 / 2 = 95 high, 67.17 wide, and 277 / 67.17 leaves 4
    // columns. The readout cuts the fractions off, so 138.5 reads 138.
    const Case cases[] = {
        {landscape, 2, 1, 2, 138.5f, 97.93f, "138 x 97 mm"},  {landscape, 5, 4, 5, 55.4f, 39.17f, "55 x 39 mm"},
        {landscape, 15, 14, 15, 18.47f, 13.06f, "18 x 13 mm"}, {portrait, 2, 2, 4, 67.17f, 95.0f, "67 x 95 mm"},
        {portrait, 5, 5, 10, 26.87f, 38.0f, "26 x 38 mm"},     {portrait, 15, 15, 30, 8.96f, 12.67f, "8 x 12 mm"},
        // A square page follows the portrait rule: the copies a side go down.
        {square, 2, 2, 2, 95.0f, 95.0f, "95 x 95 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page.width() << " x " << c.page.height() << " at " << c.perSide);
        const CopiesGrid grid = copiesGrid(c.perSide, QSizeF(kPreviewSheetSize), kSheetMarginPx, c.page);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_NEAR(grid.copyWidth, c.width, 0.01);
        EXPECT_NEAR(grid.copyHeight, c.height, 0.01);
        EXPECT_EQ(copySizeReadout(grid), QString::fromLatin1(c.readout));
        // Rows + 1 lines across and columns + 1 down; the last of each at the
        // grid's end, not the sheet's: the grid is not centred.
        const QVector<QLineF> lines = cutLines(grid, QSizeF(kPreviewSheetSize));
        ASSERT_EQ(lines.size(), c.rows + 1 + c.columns + 1);
        // The lines across come first in the list, which makes index c.rows the last of them and
        // c.rows + 1 the first line down.
        EXPECT_EQ(lines[c.rows].y1(), 10 + c.rows * grid.copyHeight);
        // Lines across run over the whole sheet, margins included, and do not stop at the last
        // copy.
        EXPECT_EQ(lines[0].x1(), 0);
        EXPECT_EQ(lines[0].x2(), 297);
    }
}

TEST(CopiesGrid, APageStretchedByAFileTakesNoMoreCopiesAlongThanTheNarrowestTemplate)
{
    // Copies a side 15 on the preview, the picture sheet and an A4 printer's
    // sheet: the narrowest template's page keeps all its copies, a page of 10
    // x 2000 mm (or 2000 x 10) as many as it, never tens of thousands.
    struct Case {
        QSizeF page, sheet;
        int rows, columns;
    };
    const QSizeF printer(6814, 4760);
    // The 50 x 180 page at 15 rows has copies 190 / 15 = 12.67 high and 3.52 wide, and 277 / 3.52
    // gives 78 columns. A 10 x 2000 page would have copies 0.063 wide and over 4000 columns, so
    // the limit takes over.
    const Case cases[] = {
        {QSizeF(50, 180), QSizeF(kPreviewSheetSize), 15, 78},
        {QSizeF(10, 2000), QSizeF(kPreviewSheetSize), 15, kMostCopiesAlong},
        {QSizeF(10, 2000), QSizeF(kPictureSheetSize), 15, kMostCopiesAlong},
        {QSizeF(10, 2000), printer, 15, kMostCopiesAlong},
        {QSizeF(2000, 10), QSizeF(kPreviewSheetSize), kMostCopiesAlong, 15},
        {QSizeF(2000, 10), printer, kMostCopiesAlong, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page.width() << " x " << c.page.height() << " on " << c.sheet.width());
        // The printer's margin is 10 mm of a sheet 297 mm across: 6814 / 297 * 10 = 229.4, rounded
        // to 229. The two screen sheets use the fixed pixel margin.
        const float margin = c.sheet == printer ? 229 : kSheetMarginPx;
        const CopiesGrid grid = copiesGrid(15, c.sheet, margin, c.page);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.columns, c.columns);
        // The cut lines have to follow the limited counts, or there would be lines where no copies
        // are.
        EXPECT_EQ(cutLines(grid, c.sheet).size(), grid.rows + 1 + grid.columns + 1);
    }
}

TEST(CopiesGrid, ThePictureSheetKeepsThePreviewsMarginInPixels)
{
    struct Case {
        QSizeF page;
        int rows, columns;
        float width, height;
    };
    // The margin stays 10 pixels although this sheet is three times the preview's size: (891 - 20)
    // / 2 = 435.5 for landscape and (630 - 20) / 2 = 305 for portrait. A margin grown to 30 would
    // change every size here.
    for (const Case& c : {Case{QSizeF(297, 210), 1, 2, 435.5f, 307.93f}, Case{QSizeF(210, 297), 2, 4, 215.66f, 305.0f}}) {
        const CopiesGrid grid = copiesGrid(2, QSizeF(kPictureSheetSize), kSheetMarginPx, c.page);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_NEAR(grid.copyWidth, c.width, 0.01);
        EXPECT_NEAR(grid.copyHeight, c.height, 0.01);
        EXPECT_EQ(grid.cell(0, 0).topLeft(), QPointF(10, 10));
    }
}

TEST(CopiesGrid, APrintedCopyIsRenderedAtLeastAtAThirdOfThePage)
{
    const QSizeF page(742.5, 525);
    struct Case {
        int perSide;
        QSize size;
    };
    // The size is page * 2 / copies a side, with fractions cut off: at 5, 742.5 * 0.4 = 297, and
    // at 6, 247.5 becomes 247. From 7 on the lower limit holds and the size stops shrinking. Its
    // height is 174, one less than 525 / 3, so an exact third would not meet these cases.
    const Case cases[] = {{2, {742, 525}}, {5, {297, 210}}, {6, {247, 175}}, {7, {247, 174}}, {10, {247, 174}},
                          {15, {247, 174}}};
    for (const Case& c : cases)
        EXPECT_EQ(printedCopyPictureSize(page, 2.0f, c.perSide), c.size) << c.perSide;
}

namespace {

// A page of the several-copies kind from a layout written for the test.
class SeveralCopiesTest : public EditorFixture {
protected:
    // Holds the layouts and masks for the length of one test and is deleted with the fixture.
    QTemporaryDir folder;
    // Set by start() and null before it. The fixture does not delete the editor, and a test that
    // starts a second document gets the pointer looked up again.
    GeneralEditor* w = nullptr;

    // A portrait page with a picture box and a text box; a mask on the
    // picture when masked (the mask covers the picture's left half in blue).
    QString writeLayout(const QString& name, const QString& text, int reps, bool masked = false, bool twoPictures = false)
    {
        const QString path = folder.filePath(name + QStringLiteral(".xml"));
        // Each arg() call fills the lowest numbered place left, so in the picture's line the mask
        // flag goes to %1 although %2 stands before it. With two pictures the first is cut from 55
        // to 25 high and ends at 55, clear of the second at 60.
        QStringList lines{
            QStringLiteral("<layout width='60' height='90' NumPicBoxes='%1' NumTextBoxes='1' numRTBs='0' numHandles='0' "
                           "numLines='0' numBoxes='0'>")
                .arg(twoPictures ? 2 : 1),
            QStringLiteral("<picbox name='pb0' x='5' y='30' width='50' height='%2' symmType='0' hasMaskPic='%1'/>")
                .arg(masked ? QStringLiteral("t") : QStringLiteral("f"))
                .arg(twoPictures ? 25 : 55),
            QStringLiteral("<textbox name='tb0' x='3' y='4' width='54' height='20' size='5' font='Arial' bold='t' "
                           "italic='f' underline='f' align='0' colour='0' text='%1'/>")
                .arg(text),
        };
        if (twoPictures)
            lines << QStringLiteral("<picbox name='pb1' x='5' y='60' width='50' height='25' symmType='0' hasMaskPic='f'/>");
        // With 0 the element is left out altogether, which is how a test gets a template that does
        // not state its copies.
        if (reps > 0)
            lines << QStringLiteral("<multi reps='%1'/>").arg(reps);
        lines << QStringLiteral("</layout>");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Written as Latin-1 with CR LF line ends. The file closes when the function returns, so
        // start() finds the layout complete.
        file.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        if (masked) {
            // The mask has the picture box's size in layout units, 50 x 55, and is found by its
            // name: the layout's name followed by the box's number 0.
            QImage mask(50, 55, QImage::Format_RGB32);
            mask.fill(MaskOverlay::kSeeThrough);
            QPainter(&mask).fillRect(0, 0, 25, 55, Qt::blue);
            EXPECT_TRUE(mask.save(folder.filePath(name + QStringLiteral("0.png"))));
        }
        return path;
    }
    void start(const QString& layout)
    {
        // The path has to be set before the document starts, because the new page is built from
        // it.
        ctx.program.chosenLayoutPath = layout;
        startNewDocument(ctx, kindMulti);
        w = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
        // A failed ASSERT leaves this helper only and the calling test runs on, so w may still be
        // null there.
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(w->copiesPanel->isHidden());
    }
    QImage preview() const { return w->copiesPreview; }
    CopiesGrid previewGrid() const
    {
        // Worked out afresh from the current copies a side and page size. A grid kept in a
        // variable goes stale once the scroll bar moves or another layout opens.
        return copiesGrid(ctx.page.sheetCopiesPerSide, QSizeF(kPreviewSheetSize), kSheetMarginPx, QSizeF(w->paper->size()));
    }
    // The inside of a cell, clear of the cut lines.
    static QImage inside(const QImage& sheet, const QRectF& cell)
    {
        // Cells lie at fractions of a pixel, so position and size are rounded separately. Two
        // pixels off each side then remove the cut lines and the rounding at the edges, which a
        // separately rendered copy does not have.
        const QRect r(nearestInt(cell.x()), nearestInt(cell.y()), nearestInt(cell.width()), nearestInt(cell.height()));
        return sheet.copy(r.adjusted(2, 2, -2, -2));
    }
    // A copy of the page with its text written out as literal, "^" nowhere.
    QImage copyWithText(const QString& literal, QSize size)
    {
        TextItem& box = *w->textBoxes[0];
        const QString kept = box.toPlainText();
        const qreal keptSize = box.font().pointSizeF();
        box.setPlainText(literal);
        // The number 99 has no effect, as the literal text holds no "^" for it to replace.
        const QImage copy = renderCopy(pageForCopies(ctx, *w), size, 99);
        // The old text goes back so that the next rendering sees the page unchanged. Both text
        // changes would also redraw the preview if "Auto" were ticked, so a caller should take its
        // preview first.
        box.setPlainText(kept);
        EXPECT_EQ(box.font().pointSizeF(), keptSize) << "the text fits its box as it was";
        return copy;
    }
    // Trimmed by the same two pixels as inside(), so that a copy of the rounded cell size matches
    // a cell in size as well as content.
    static QImage insideOfCopy(const QImage& copy) { return copy.copy(copy.rect().adjusted(2, 2, -2, -2)); }
    static void click(QWidget* widget)
    {
        // The release reports no button held, as Qt gives the state after the event. Both are sent
        // because some widgets react to the press and others to the release.
        sendMouse(widget, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(widget, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    }
};

}  // namespace

TEST_F(SeveralCopiesTest, TicketsAreNumberedInReadingOrderAndAPlainPageIsRenderedOnce)
{
    start(writeLayout(QStringLiteral("ticket"), QStringLiteral("Ticket ^"), 2));
    ASSERT_EQ(ctx.page.sheetCopiesPerSide, 2);
    const CopiesGrid grid = previewGrid();
    ASSERT_EQ(grid.rows, 2);
    ASSERT_EQ(grid.columns, 4);
    EXPECT_EQ(w->dimensionsLabel->text(), copySizeReadout(grid));
    EXPECT_FALSE(w->dimensionsLabel->isHidden());

    const QImage sheet = preview();
    // Rounded just as inside() rounds a cell; another rounding would give images of different
    // sizes, which compare as unequal.
    const QSize copySize(nearestInt(grid.copyWidth), nearestInt(grid.copyHeight));
    // Counts on across the rows: row 0 holds 1 to 4 and row 1 holds 5 to 8.
    int number = 1;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c, ++number) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const QImage cell = inside(sheet, grid.cell(r, c));
            EXPECT_EQ(cell, insideOfCopy(copyWithText(QStringLiteral("Ticket %1").arg(number), copySize)));
            // The next number must look different, or the equality above would also pass for a
            // sheet whose numbers cannot be told apart.
            EXPECT_NE(cell, insideOfCopy(copyWithText(QStringLiteral("Ticket %1").arg(number + 1), copySize)));
        }
    SheetOfCopies drawn;
    // Drawn into an image of its own, so the count of rendered copies is tested without touching
    // the panel's preview.
    QImage again(kPreviewSheetSize, QImage::Format_RGB32);
    drawn = drawSheetOfCopies(again, pageForCopies(ctx, *w), 2);
    // Each of the 2 x 4 cells has its own number and therefore needs its own rendering.
    EXPECT_EQ(drawn.copiesRendered, 8);

    // Several marks in one text take the same number.
    w->textBoxes[0]->setPlainText(QStringLiteral("^-^"));
    EXPECT_EQ(renderCopy(pageForCopies(ctx, *w), copySize, 1), copyWithText(QStringLiteral("1-1"), copySize));

    // Without a mark every cell shows the one copy rendered.
    w->textBoxes[0]->setPlainText(QStringLiteral("Ticket"));
    drawn = drawSheetOfCopies(again, pageForCopies(ctx, *w), 2);
    // One rendering serves all eight cells when there is no number to tell them apart.
    EXPECT_EQ(drawn.copiesRendered, 1);
    EXPECT_EQ(inside(again, grid.cell(1, 3)), inside(again, grid.cell(0, 0)));
}

TEST_F(SeveralCopiesTest, TheScrollBarSetsAutoAndTheButtonsGoToItsEnds)
{
    start(writeLayout(QStringLiteral("reps2"), QStringLiteral("Ticket ^"), 2));
    EXPECT_FALSE(w->autoRefreshCheck->isChecked()) << "reps 2 opens without \"Auto\"";
    QScrollBar& scroll = *w->copiesPerSideScroll;
    EXPECT_EQ(scroll.value(), 2);
    EXPECT_EQ(scroll.minimum(), 2);
    EXPECT_EQ(scroll.maximum(), 15);

    // The fewer button at 2 redraws nothing.
    const qint64 shown = w->copiesSheet->picture().cacheKey();
    click(w->fewestCopiesButton);
    EXPECT_EQ(w->copiesSheet->picture().cacheKey(), shown);

    // "Auto" follows the number of copies: up to 4 a side ticks it, 5 and more clears it. The jump
    // from 2 to 4 shows that moving the bar ticks it even within the low range.
    scroll.setValue(4);
    EXPECT_TRUE(w->autoRefreshCheck->isChecked());
    EXPECT_EQ(ctx.page.sheetCopiesPerSide, 4);
    scroll.setValue(5);
    EXPECT_FALSE(w->autoRefreshCheck->isChecked()) << "4 -> 5 unchecks it";
    EXPECT_EQ(w->dimensionsLabel->text(), copySizeReadout(previewGrid()));
    // Makes the starting state certain, so the tick seen next can come from the scroll bar alone.
    w->autoRefreshCheck->setChecked(false);
    scroll.setValue(4);
    EXPECT_TRUE(w->autoRefreshCheck->isChecked()) << "5 -> 4 checks it";

    click(w->mostCopiesButton);
    EXPECT_EQ(scroll.value(), 15);
    EXPECT_EQ(ctx.page.sheetCopiesPerSide, 15);
    EXPECT_EQ(previewGrid().rows, 15);
    click(w->fewestCopiesButton);
    EXPECT_EQ(scroll.value(), 2);
    // Coming back to 2 ticks "Auto", while a sheet that opens at 2 leaves it clear. The tick
    // depends on the change, not just on the value.
    EXPECT_TRUE(w->autoRefreshCheck->isChecked());

    // A template of 3 copies a side opens with "Auto" ticked.
    start(writeLayout(QStringLiteral("reps3"), QStringLiteral("Ticket ^"), 3));
    EXPECT_EQ(w->copiesPerSideScroll->value(), 3);
    EXPECT_TRUE(w->autoRefreshCheck->isChecked());
    // And the next sheet without a "multi" element starts at 2 again.
    start(writeLayout(QStringLiteral("none"), QStringLiteral("Ticket ^"), 0));
    // The sheet before stood at 3 with "Auto" ticked, so a value carried over from it would fail
    // here.
    EXPECT_EQ(ctx.page.sheetCopiesPerSide, 2);
    EXPECT_FALSE(w->autoRefreshCheck->isChecked());
}

TEST_F(SeveralCopiesTest, EditsRefreshATickedPreviewAndAClickOnTheSheetAlways)
{
    start(writeLayout(QStringLiteral("edits"), QStringLiteral("Hello"), 3));
    ASSERT_TRUE(w->autoRefreshCheck->isChecked());
    const QRectF firstCell = previewGrid().cell(0, 0);
    // Reads the preview anew at every call. The cell's place can be fixed beforehand because the
    // copies a side do not change in this test.
    auto cellNow = [&] { return inside(preview(), firstCell); };
    TextItem& text = *w->textBoxes[0];
    PictureBox& picture = *w->pictureBoxes[0];

    // Typing with "Auto" ticked shows at once.
    QImage before = cellNow();
    text.setPlainText(QStringLiteral("Yellow"));
    EXPECT_NE(cellNow(), before) << "a text change";

    // Paint a stroke: the release redraws.
    before = cellNow();
    // While this flag is set, releases do not refresh the preview.
    ctx.program.ignoreMouseUntilDown = false;
    // Filling the image directly sends no event, so the preview learns of the new colour from the
    // release that follows.
    picture.visiblePart().fill(qRgb(200, 30, 30));
    sendMouse(&picture, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&picture, QEvent::MouseButtonRelease, {12, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_NE(cellNow(), before) << "a release on the picture";

    // A release on the page, but not while the mouse is being ignored.
    picture.visiblePart().fill(qRgb(30, 200, 30));
    // Taken after the fill, so the preview still shows the old colour and any redraw from here on
    // makes a difference.
    before = cellNow();
    ctx.program.ignoreMouseUntilDown = true;
    sendMouse(w->paper, QEvent::MouseButtonRelease, {1, 1}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(cellNow(), before);
    // The flag is still set here. The press of this click ends the ignoring, and its release then
    // redraws.
    click(w->paper);
    EXPECT_NE(cellNow(), before) << "a release on the page";

    // A webcam window closed without a photo.
    picture.visiblePart().fill(qRgb(30, 30, 200));
    before = cellNow();
    // The action is registered before the command, because the dialog runs inside webcamCommand()
    // and has to be closed from within.
    ctx.dialogs.scriptAction(QStringLiteral("webCamForm"),
                             [](QDialog& d) { static_cast<WebcamDialog&>(d).closeBox->released(nullptr); });
    w->webcamCommand();
    EXPECT_NE(cellNow(), before) << "the webcam's window closing";

    // With "Auto" off typing leaves the preview; a click on the sheet brings it up to date.
    w->autoRefreshCheck->setChecked(false);
    before = cellNow();
    text.setPlainText(QStringLiteral("Bye"));
    EXPECT_EQ(cellNow(), before);
    ctx.dialogs.scriptAction(QStringLiteral("webCamForm"),
                             [](QDialog& d) { static_cast<WebcamDialog&>(d).okButton->click(); });
    w->webcamCommand();
    // Proves that the photo really changed the picture; without it an unchanged preview would say
    // nothing.
    ASSERT_EQ(picture.importTag, QStringLiteral("webcampic")) << "a photo was taken";
    EXPECT_EQ(cellNow(), before) << "nor does a photo";
    // A click on the sheet redraws even with "Auto" off, and brings in the text and the photo
    // together.
    click(w->copiesSheet);
    EXPECT_NE(cellNow(), before);
}

TEST_F(SeveralCopiesTest, APressThatOnlySelectsAPictureLeavesThePreview)
{
    start(writeLayout(QStringLiteral("two"), QStringLiteral("Hello"), 3, false, true));
    ASSERT_TRUE(w->autoRefreshCheck->isChecked());
    // Selecting needs a second box: with one picture there would be no other to make current.
    ASSERT_EQ(w->pictureBoxCount(), 2);
    ctx.program.ignoreMouseUntilDown = false;
    const QRectF firstCell = previewGrid().cell(0, 0);
    PictureBox& second = *w->pictureBoxes[1];
    // The second box now differs from the preview, so whichever click redraws gives itself away.
    second.visiblePart().fill(qRgb(200, 30, 30));
    const QImage before = inside(preview(), firstCell);
    // The first press on the second box only makes it current.
    click(&second);
    EXPECT_EQ(inside(preview(), firstCell), before);
    // The next one paints on it, and its release shows.
    click(&second);
    EXPECT_NE(inside(preview(), firstCell), before);
}

TEST_F(SeveralCopiesTest, AMaskedPictureIsUnchangedAfterAPreviewAndAPrint)
{
    start(writeLayout(QStringLiteral("badge"), QStringLiteral("Ticket ^"), 2, true));
    ASSERT_TRUE(ctx.page.hasMaskPicture[0]);
    PictureBox& box = *w->pictureBoxes[0];
    box.visiblePart().fill(qRgb(250, 200, 0));
    // A deep copy, so that drawing into the box later cannot change the picture it is compared
    // with.
    const QImage painted = box.visiblePart().copy();

    w->updateCopiesGrid();
    EXPECT_EQ(box.visiblePart().copy(), painted) << "the preview";
    // The copies show the mask all the same: blue on the left, the painting on the right.
    const CopiesGrid grid = previewGrid();
    const QSize copySize(nearestInt(grid.copyWidth), nearestInt(grid.copyHeight));
    const QImage copy = renderCopy(pageForCopies(ctx, *w), copySize, 1);
    // The copy is the page made smaller, so one factor taken from the widths carries page
    // positions into it.
    const double sf = static_cast<double>(copySize.width()) / w->paper->width();
    const QRect place = box.geometry();
    // An eighth of the width lies well inside the blue half of the mask and seven eighths well
    // inside the see-through half, both far from the border between them.
    const QPoint left((place.x() + place.width() / 8) * sf, (place.y() + place.height() / 2) * sf);
    const QPoint right((place.x() + place.width() * 7 / 8) * sf, (place.y() + place.height() / 2) * sf);
    EXPECT_EQ(QColor(copy.pixel(left)), QColor(Qt::blue));
    EXPECT_EQ(QColor(copy.pixel(right)), QColor(250, 200, 0));

    RecordingSurface paper;
    // The print renders copies by a way of its own, so the box is checked again after it.
    ASSERT_TRUE(printSheetsOfCopies(ctx, *w, paper));
    EXPECT_EQ(box.visiblePart().copy(), painted) << "the print";
}

TEST_F(SeveralCopiesTest, ThePngIsTheWholeSheetAndAMissingFolderWritesNothing)
{
    start(writeLayout(QStringLiteral("png"), QStringLiteral("Ticket ^"), 2));
    w->pictureBoxes[0]->visiblePart().fill(qRgb(20, 120, 220));
    const QString path = folder.filePath(QStringLiteral("sheet.png"));
    ASSERT_TRUE(savePageAsPng(ctx, path));
    EXPECT_TRUE(desk.infos.isEmpty());
    // An outside tool reads the size, so the file is also proved readable by something other than
    // Qt.
    const QString identified = output(QStringLiteral("identify"), {path});
    if (identified.isEmpty())
        GTEST_SKIP() << "ImageMagick's identify is missing";
    EXPECT_TRUE(identified.contains(QStringLiteral("PNG 891x630"))) << identified.toStdString();
    const QImage sheet(path);
    ASSERT_EQ(sheet.size(), QSize(891, 630));
    sheet.save(QStringLiteral(QUILLA_SCREENSHOTS "/several_copies_sheet.png"));
    // 2 x 4 copies of 215.66 x 305 from the margin of 10 pixels.
    const CopiesGrid grid = copiesGrid(2, QSizeF(kPictureSheetSize), kSheetMarginPx, QSizeF(w->paper->size()));
    EXPECT_EQ(grid.count(), 8);
    const QRect picture = w->pictureBoxes[0]->geometry();
    const double sf = grid.copyWidth / w->paper->width();
    // The last cell lies farthest from the corner, where an error in the copy's size has added up
    // most: it is counted three times across.
    const QPointF inLastCell = grid.cell(1, 3).topLeft() + QPointF(picture.center()) * sf;
    EXPECT_EQ(QColor(sheet.pixel(inLastCell.toPoint())), QColor(20, 120, 220));
    // This point is to the right of the last line down and above the first line across at 10, so
    // neither copies nor lines reach it.
    EXPECT_EQ(QColor(sheet.pixel(885, 5)), QColor(Qt::white)) << "the strip the grid leaves";

    EXPECT_FALSE(savePageAsPng(ctx, folder.filePath(QStringLiteral("missing/sheet.png"))));
    // The list holds this one message alone, so the successful save before it added none.
    EXPECT_EQ(desk.infos, QStringList{QStringLiteral("Sorry. This file couldn't be saved.\n(doSavePaper)")});
    // A failed save must not leave the missing folder behind.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("missing"))));
}

TEST_F(SeveralCopiesTest, ThePrintRunsTheNumbersOnFromSheetToSheet)
{
    start(writeLayout(QStringLiteral("print"), QStringLiteral("Ticket ^"), 2));
    // Here the number means sheets: 3 sheets of 8 copies make 24 pictures.
    ctx.print.numCopies = 3;
    RecordingSurface surface;
    ASSERT_TRUE(documentKindFamily(kindMulti).print(ctx, kindMulti, surface));
    EXPECT_TRUE(surface.isLandscape()) << "a portrait page prints on a landscape sheet";
    EXPECT_EQ(surface.callsOf(PrintCall::NewPage).size(), 3);
    const QList<PrintCall> images = surface.callsOf(PrintCall::Image);
    ASSERT_EQ(images.size(), 24);
    const QSize pictureSize = printedCopyPictureSize(QSizeF(w->paper->size()), 2.0f, 2);
    for (const PrintCall& call : images)
        EXPECT_EQ(call.imageSize, pictureSize);
    // Pictures 0 to 7 are on sheet 1 and 8 to 15 on sheet 2, so index 16 is the first of sheet 3.
    // Pages count from 1.
    EXPECT_EQ(images[16].page, 3);

    // The grid: a margin of 10 mm on a sheet 297 mm across, 2 rows, 4 columns.
    const QSizeF area = surface.printableSize() * ctx.print.pageZoom();
    // The margin is rounded to a whole unit before the grid is built. The test has to do the same,
    // as the cells are compared exactly below.
    const float margin = static_cast<float>(nearestInt(area.width() / 297.0 * 10));
    const CopiesGrid grid = copiesGrid(2, area, margin, QSizeF(w->paper->size()));
    ASSERT_EQ(grid.count(), 8);
    EXPECT_EQ(images[0].rect, grid.cell(0, 0));
    const QList<PrintCall> lines = surface.callsOf(PrintCall::Line);
    // Each sheet has 2 + 1 lines across and 4 + 1 down, and all three sheets draw them again.
    ASSERT_EQ(lines.size(), 3 * (3 + 5));
    EXPECT_EQ(lines[0].pen, (PrintPen{1, QColor(0xC0, 0xC0, 0xC0), true}));
    EXPECT_EQ(lines[0].line, QLineF(0, margin, area.width(), margin));

    // The canvas keeps the last sheet on top: copies 17 to 24 in reading
    // order (a number of two digits is written as one piece in place of "^").
    const QImage& canvas = surface.canvas();
    const PageForCopies page = pageForCopies(ctx, *w);
    canvas.save(QStringLiteral(QUILLA_SCREENSHOTS "/several_copies_print_sheet3.png"));
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(17 + k);
        // With k = 5 this is row 1, column 1, the copy numbered 22.
        const QRectF cell = grid.cell(k / 4, k % 4);
        // The copy's picture stretched into its cell, its texts written over
        // it at the sheet's resolution.
        auto drawn = [&](int number) {
            // The expected copy is drawn on a full sheet at the cell's true place, because a cell
            // at a fraction of a pixel would round differently if it were drawn at the origin.
            QImage expected(canvas.size(), QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.drawImage(cell, renderCopyPictures(page, pictureSize));
            QPicture texts;
            QPainter writer(&texts);
            writeCopyTexts(page, pictureSize, number, writer);
            // The recording has to be finished before it is played, and the painter on the image
            // ended before the image is read.
            writer.end();
            // Texts are recorded in the small picture's coordinates and played through the mapping
            // to the cell, so they are drawn at the sheet's resolution and not enlarged as pixels.
            playPageTexts(painter, texts, pictureToSheet(QRectF(QPointF(0, 0), QSizeF(pictureSize)), cell), cell);
            painter.end();
            return inside(expected, cell);
        };
        const QImage printed = inside(canvas, cell);
        EXPECT_EQ(printed, drawn(17 + k));
        // 9 + k is the number the same cell had on sheet 2. A count that did not run on, or an
        // older sheet left on the canvas, would show here.
        EXPECT_NE(printed, drawn(9 + k));
    }
    EXPECT_TRUE(desk.infos.isEmpty());
}

// Needs cupsd with the cups-pdf queue "PDF", as scripts/test.sh sets it up.
TEST_F(SeveralCopiesTest, ThroughTheCupsPdfQueueEachCopyIsALandscapeSheetWithItsCutLines)
{
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;
    start(writeLayout(QStringLiteral("cups"), QStringLiteral("Ticket ^"), 2));
    ctx.print.numCopies = 3;
    const QString jobName = uniqueJobName("copies");
    PrinterSurface surface(PrintDestination::Printer, QStringLiteral("PDF"), jobName);
    ASSERT_TRUE(documentKindFamily(kindMulti).print(ctx, kindMulti, surface));
    EXPECT_TRUE(surface.isLandscape());
    const QRectF printable = surface.printer().pageRect(QPrinter::Point);
    // Carries device units into points, the unit in which the printable area's corner is taken.
    const double pointsPerUnit = 72.0 / surface.printer().resolution();
    const QSizeF area = surface.printableSize() * ctx.print.pageZoom();
    const float margin = static_cast<float>(nearestInt(area.width() / 297.0 * 10));
    // Built from the surface after printing with the same rounding as the print, so the lines are
    // looked for where they were drawn.
    const CopiesGrid grid = copiesGrid(2, area, margin, QSizeF(w->paper->size()));
    ASSERT_EQ(grid.count(), 8);

    const QString pdf = waitForCupsPdf(jobName);
    ASSERT_FALSE(pdf.isEmpty()) << "No PDF of job " << jobName.toStdString() << " within 60 s";
    const PdfFacts facts = readPdf(pdf);
    EXPECT_EQ(facts.pages, 3);
    EXPECT_EQ(facts.paperName, QStringLiteral("A4"));

    QTemporaryDir pictures;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // The stem has no ending because pdftoppm adds ".png" itself; with -singlefile it adds no
        // page number either.
        const QString stem = pictures.filePath(QStringLiteral("page%1").arg(page));
        output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                                            QString::number(page), QStringLiteral("-l"), QString::number(page),
                                            QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
        QImage printed(stem + QStringLiteral(".png"));
        ASSERT_FALSE(printed.isNull());
        // cups-pdf turns a landscape sheet onto a portrait page.
        if (printed.height() > printed.width())
            printed = printed.transformed(QTransform().rotate(90));
        ASSERT_GT(printed.width(), printed.height());
        if (page == 3)
            printed.save(QStringLiteral(QUILLA_SCREENSHOTS "/several_copies_printed.png"));
        // Each cut line shows grey somewhere along the band of the margin,
        // where no copy covers it: 3 across, 5 down.
        const double toPixels = pointsPerUnit * 50.0 / 72.0;
        const QPointF origin = printable.topLeft() * 50.0 / 72.0;
        // Counts the grey points on a straight walk of single steps. A thin line is blended with
        // the white paper at this low resolution, so a wide range of greys is accepted: red
        // between 100 and 250, and blue within 20 of it.
        auto greyAlong = [&](QPointF from, QPointF step, int count) {
            int grey = 0;
            for (int i = 0; i < count; ++i) {
                const QPoint at = (from + step * i).toPoint();
                // Rounding can put a point just off the page; it is passed over, as reading it
                // would be out of range.
                if (!printed.rect().contains(at))
                    continue;
                const QColor p = printed.pixelColor(at);
                grey += p.red() < 250 && p.red() > 100 && std::abs(p.red() - p.blue()) < 20;
            }
            return grey;
        };
        // One line more than there are rows. Each is sought on three neighbouring pixel rows, as
        // rounding may move it by one, and a single grey point among them is enough.
        for (int r = 0; r <= grid.rows; ++r) {
            const double y = origin.y() + (grid.margin + r * grid.copyHeight) * toPixels;
            // Along the left margin, off the copies.
            EXPECT_GT(greyAlong(QPointF(origin.x(), y), QPointF(1, 0), nearestInt(margin * toPixels)) +
                          greyAlong(QPointF(origin.x(), y - 1), QPointF(1, 0), nearestInt(margin * toPixels)) +
                          greyAlong(QPointF(origin.x(), y + 1), QPointF(1, 0), nearestInt(margin * toPixels)),
                      0)
                << "line across " << r;
        }
        // The same search turned round: the walk goes down through the top margin, where the lines
        // down are free of copies.
        for (int c = 0; c <= grid.columns; ++c) {
            const double x = origin.x() + (grid.margin + c * grid.copyWidth) * toPixels;
            EXPECT_GT(greyAlong(QPointF(x, origin.y()), QPointF(0, 1), nearestInt(margin * toPixels)) +
                          greyAlong(QPointF(x - 1, origin.y()), QPointF(0, 1), nearestInt(margin * toPixels)) +
                          greyAlong(QPointF(x + 1, origin.y()), QPointF(0, 1), nearestInt(margin * toPixels)),
                      0)
                << "line down " << c;
        }
    }
    QFile::remove(pdf);
}

TEST_F(SeveralCopiesTest, ThePanelBesideANumberedPage)
{
    start(writeLayout(QStringLiteral("shot"), QStringLiteral("Ticket ^"), 2));
    w->pictureBoxes[0]->visiblePart().fill(qRgb(250, 200, 0));
    // A red patch near the corner makes the picture's position visible in the screenshot, while
    // its centre stays yellow for the test below.
    QPainter(&w->pictureBoxes[0]->image()).fillRect(QRect(10, 10, 60, 40), QColor(200, 40, 40));
    // Painting straight into the image sends no event, so the preview is redrawn by hand.
    w->updateCopiesGrid();
    w->show();
    const int screenW = ctx.program.screenWidthPx;
    // The panel is 320 wide at the right edge and starts 44 below the top, taking up the rest of
    // the height.
    EXPECT_EQ(w->copiesPanel->geometry(), QRect(screenW - 320, 44, 320, ctx.program.screenHeightPx - 44));
    EXPECT_EQ(w->copiesSheet->mapTo(w, QPoint(0, 0)).y(), w->paper->y()) << "the sheet's top is the page's";
    EXPECT_LE(w->paper->geometry().right(), w->copiesPanel->x()) << "the page leaves room for the panel";
    // QRect's right() is x + width - 1, which explains the last 1; the 4 is the gap between logo
    // and panel.
    EXPECT_EQ(w->logoPicture->geometry().right(), screenW - 320 - 4 - 1);
    const QImage shot = screenshot(*w, QStringLiteral("several_copies_panel"));
    // The sheet shows the yellow pictures in its cells, on the grey panel.
    const CopiesGrid grid = previewGrid();
    const QPoint sheetAt = w->copiesSheet->mapTo(w, QPoint(0, 0));
    const QRect picture = w->pictureBoxes[0]->geometry();
    const double sf = grid.copyWidth / w->paper->width();
    // The preview's pixels are the sheet widget's pixels, so a place in the grid needs just the
    // widget's own offset to be found in the screenshot.
    const QPointF inCell = grid.cell(1, 2).topLeft() + QPointF(picture.center()) * sf;
    EXPECT_EQ(QColor(shot.pixel(sheetAt + inCell.toPoint())), QColor(250, 200, 0));
    EXPECT_EQ(QColor(shot.pixel(w->copiesPanel->geometry().bottomRight() - QPoint(4, 4))), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(w->dimensionsLabel->text(), copySizeReadout(grid));
}

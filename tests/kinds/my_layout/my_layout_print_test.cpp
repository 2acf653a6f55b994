// The child's own layout on paper: its ring of tiles on every copy, the
// pictures that show (one brought in from a file printed from that file),
// then the rich texts that show over them, and nothing else of the page.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/my_layout/my_layout_page.h"
#include "kinds/my_layout/my_layout_print.h"
#include "printing/border_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"
#include "shell/document_kind.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"
#include "support/sheet_pixels.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Every test here starts from a my_layout document opened with layout choice 1. The helpers add
// items to that document through the editor w, and the print is then read back from a surface.
class MyLayoutPrintTest : public EditorFixture {
protected:
    GeneralEditor* w = nullptr;

    // The choice is stored before startNewDocument so that the new document is made with it. A
    // test may call open again, as the wide page test does with 0. That looks up w afresh, so
    // items got from the earlier document must not be used afterwards. A failed ASSERT_NE leaves
    // open but not its caller.
    void open(int layoutChoice)
    {
        ctx.program.layoutChoiceIndex = static_cast<qint16>(layoutChoice);
        startNewDocument(ctx, kindMyLayout);
        w = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
        ASSERT_NE(w, nullptr);
        w->borderTile->visiblePart().fill(qRgb(30, 170, 40));
    }
    void SetUp() override
    {
        EditorFixture::SetUp();
        open(1);
    }

    // A picture box at place, filled with colour.
    PictureBox* picture(const QRect& place, QColor colour)
    {
        // Adding an item makes it the current one, so currentIndex must be read straight after the
        // call, before another item is added. The geometry is then set outright, so that the tests
        // know the exact size whatever size a new box starts with.
        EXPECT_TRUE(addMyLayoutObject(ctx, place.x(), place.y(), ObjectKind::PictureBox));
        PictureBox* box = w->pictureBoxes[ctx.page.currentIndex];
        box->setGeometry(place);
        box->visiblePart().fill(colour);
        return box;
    }
    RichTextItem* richText(const QRect& place, const QString& text)
    {
        // Found through currentIndex like a picture box, but in the list of rich texts, because an
        // index counts within one kind of item.
        EXPECT_TRUE(addMyLayoutObject(ctx, place.x(), place.y(), ObjectKind::RichTextBox));
        RichTextItem* box = w->richTextBoxes[ctx.page.currentIndex];
        box->setGeometry(place);
        box->setPlainText(text);
        return box;
    }
    QString pictureFile(const QString& name, QSize size, QColor colour)
    {
        // Qt picks the file format from the ending of the name. With .png the pixels come back
        // unchanged, so a printed colour can be compared exactly.
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = desk.path(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The scale the job printed at on surface.
    double printScale(const PrintSurface& surface)
    {
        // Works the scale out from the paper width and zoom instead of reading it from the job.
        // The tests call it after printing, when the surface has the orientation the job gave it.
        return jobPrintScale(surface, w->paper->width(), ctx.print.pageZoom());
    }
    int ringTiles(const RecordingSurface& sheet)
    {
        // The expected count comes from the border code itself, with the sheet size and the page's
        // edge and tile sizes. The tests therefore check what is printed besides the ring without
        // fixing a tile count that changes with the sheet.
        return static_cast<int>(borderRingTiles(sheet.printableSize(), printScale(sheet), ctx.print.pageZoom(),
                                                PrintedBorder{ctx.page.borderEdgeWidth, ctx.page.borderEdgeHeight,
                                                              ctx.page.borderTileWidth, ctx.page.borderTileHeight})
                                    .size());
    }
};


// Page pixels to sheet pixels without rounding: (20, 120, 100, 80) at a scale of 2 gives (40, 240,
// 200, 160).
QRectF scaled(const QRect& r, double s) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); }

}  // namespace

TEST_F(MyLayoutPrintTest, PicturesComeFromTheirFilesOrTheScreenAndHiddenItemsStayOff)
{
    // The file is 40 by 30 and yellow while the boxes are 100 by 80 in other colours, so the size
    // of a printed image tells whether it came from the file or from the screen.
    const QSize fileSize(40, 30);
    const QString file = pictureFile(QStringLiteral("imported.png"), fileSize, QColor(250, 220, 0));
    const QString gone = pictureFile(QStringLiteral("gone.png"), fileSize, QColor(250, 220, 0));
    PictureBox* fromFile = picture(QRect(20, 20, 100, 80), QColor(200, 0, 0));
    fromFile->importTag = QStringLiteral("file") + file;
    PictureBox* capitalF = picture(QRect(140, 20, 100, 80), QColor(0, 0, 200));
    // The path is that of a file that exists, so the capital letter alone decides that the
    // screen's picture is printed.
    capitalF->importTag = QStringLiteral("File") + file;
    PictureBox* deleted = picture(QRect(20, 120, 100, 80), QColor(0, 120, 0));
    deleted->importTag = QStringLiteral("file") + gone;
    // Removed after the tag is set, so the box still names a file that can't be read when the page
    // prints.
    ASSERT_TRUE(QFile::remove(gone));
    PictureBox* hidden = picture(QRect(140, 120, 100, 80), QColor(120, 0, 120));
    hidden->hide();
    // Covers the upper 60 of the 80 rows of the first picture, which leaves a strip of bare
    // picture below the words for the colour check.
    RichTextItem* words = richText(QRect(20, 20, 150, 60), QStringLiteral("Hello"));
    RichTextItem* secret = richText(QRect(20, 250, 150, 60), QStringLiteral("Secret"));
    secret->hide();

    RecordingSurface sheet;
    ASSERT_TRUE(printMyLayoutPage(ctx, *w, sheet));
    EXPECT_TRUE(desk.infos.isEmpty()) << "a picture file that has gone prints the screen's picture without a word";

    // The ring first, then the three pictures that show, in their order.
    const double s = printScale(sheet);
    const QList<PrintCall> images = sheet.callsOf(PrintCall::Image);
    const int tiles = ringTiles(sheet);
    ASSERT_GT(tiles, 0);
    // Four pictures were added and one is hidden, which leaves three after the ring.
    ASSERT_EQ(images.size(), tiles + 3);
    for (int i = 0; i < tiles; ++i)
        EXPECT_EQ(images[i].imageSize, w->borderTile->size());
    const QList<PrintCall> pictures = images.mid(tiles);
    EXPECT_EQ(pictures[0].imageSize, fileSize) << "drawn from the file, sharp at any size";
    EXPECT_EQ(pictures[0].rect, scaled(fromFile->geometry(), s));
    EXPECT_EQ(pictures[1].imageSize, capitalF->size()) << "\"File\" is not the tag of an imported picture";
    EXPECT_EQ(pictures[2].imageSize, deleted->size());
    EXPECT_EQ(pictures[2].rect, scaled(deleted->geometry(), s));

    // The words print over the picture beneath them; the hidden ones do not print.
    const QImage& paper = sheet.canvas();
    // Three sheet pixels in from the picture's bottom right corner. The words end at 80 * s and
    // the picture at 100 * s, so this point lies in the bare strip and must show the file's
    // yellow, not the red of the box on the screen.
    EXPECT_EQ(paper.pixelColor(scaled(fromFile->geometry(), s).bottomRight().toPoint() - QPoint(3, 3)),
              QColor(250, 220, 0));
    // The area shared by words and picture is bright yellow, so dark pixels in it can only be
    // letters drawn after the picture.
    EXPECT_GT(darkPixels(paper, scaled(words->geometry(), s).intersected(scaled(fromFile->geometry(), s))), 20);
    // This place lies below the other items, the lowest of which ends at 200, so a dark pixel here
    // would come from the hidden text.
    EXPECT_EQ(darkPixels(paper, scaled(secret->geometry(), s)), 0);
    sheet.canvas().save(QStringLiteral(QUILLA_SCREENSHOTS "/my_layout_print.png"));
}

TEST_F(MyLayoutPrintTest, EveryCopyHasTheBorderPicturesAndTexts)
{
    picture(QRect(20, 20, 100, 80), QColor(200, 0, 0));
    richText(QRect(20, 120, 150, 60), QStringLiteral("Hello"));
    ctx.print.numCopies = 3;
    RecordingSurface sheet;
    ASSERT_TRUE(printMyLayoutPage(ctx, *w, sheet));
    const int tiles = ringTiles(sheet);
    for (int page = 1; page <= 3; ++page) {
        int images = 0;
        // The calls of the whole job are in one list, so the images are counted by the sheet they
        // carry, numbered from 1. Each sheet needs the full ring and its one picture.
        for (const PrintCall& call : sheet.callsOf(PrintCall::Image))
            images += call.page == page;
        EXPECT_EQ(images, tiles + 1) << "sheet " << page;
    }
    // The first copy starts with a NewPage call as well, so three copies make three of them,
    // within a single job that ends once.
    EXPECT_EQ(sheet.callsOf(PrintCall::NewPage).size(), 3);
    EXPECT_EQ(sheet.callsOf(PrintCall::End).size(), 1);
    EXPECT_FALSE(sheet.isLandscape());
}

// Needs cupsd with the cups-pdf queue "PDF", as scripts/test.sh sets it up.
TEST_F(MyLayoutPrintTest, AWidePageComesOutLandscapeThroughTheCupsPdfQueue)
{
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;
    // Replaces the document from SetUp with one whose paper is wider than it is high. The next
    // line makes sure of that, since the landscape checks mean nothing otherwise.
    open(0);
    ASSERT_GT(w->paper->width(), w->paper->height());
    const QColor colour(20, 60, 220);
    PictureBox* box = picture(QRect(60, 60, 200, 120), colour);
    richText(QRect(60, 200, 200, 60), QStringLiteral("Hello"));
    // A box that still says "Abc" is expected to stay off the paper, which the PDF's text shows
    // below.
    richText(QRect(300, 200, 200, 60), QStringLiteral("Abc"));

    // The PDF is looked up by job name, so a name of its own keeps an earlier job's file from
    // being taken for this one.
    const QString jobName = uniqueJobName("wide");
    PrinterSurface surface(PrintDestination::Printer, QStringLiteral("PDF"), jobName);
    ASSERT_TRUE(printMyLayoutPage(ctx, *w, surface));
    EXPECT_TRUE(surface.isLandscape()) << "a wide page prints landscape";
    const QRectF printable = surface.printer().pageRect(QPrinter::Point);
    // The box centre goes from page pixels to printer pixels by the scale, then to points by 72 /
    // resolution. The corner of the printable area is added because the PDF is measured from the
    // paper's edge. At a scale of 4 and 1200 dpi, x = 159 gives 636 pixels, or 38.16 points.
    const QPointF centre = printable.topLeft() + QPointF(box->geometry().center()) * printScale(surface) * 72.0
                                                     / surface.printer().resolution();

    const QString pdf = waitForCupsPdf(jobName);
    ASSERT_FALSE(pdf.isEmpty()) << "No PDF of job " << jobName.toStdString() << " within 60 s";
    const PdfFacts facts = readPdf(pdf);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_EQ(facts.paperName, QStringLiteral("A4"));
    EXPECT_TRUE(facts.text.contains(QStringLiteral("Hello"))) << facts.text.toStdString();
    EXPECT_FALSE(facts.text.contains(QStringLiteral("Abc")));
    QTemporaryDir folder;
    const QImage page = pdfPagePicture(pdf, 50, folder.path());
    ASSERT_FALSE(page.isNull());
    page.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_wide_page.png"));
    // The job is landscape. A queue may hand it on as a landscape sheet, or
    // turn it a quarter to the left onto the A4 paper in its tray, as
    // cups-pdf does: then the top left of the job is at the bottom left.
    const bool turned = facts.pageSize.width() < facts.pageSize.height();
    // A quarter turn to the left sends (x, y) to (y, height - x). On a sheet 842 points high, the
    // job's top left (0, 0) lands at (0, 842), and its top right (842, 0) at (0, 0).
    const QPointF onSheet = turned ? QPointF(centre.y(), facts.pageSize.height() - centre.x()) : centre;
    // The page was drawn at 50 dots an inch, so points become pixels by 50 / 72. The colour may
    // differ a little after its way through the queue and the drawing of the PDF.
    const QColor seen = page.pixelColor((onSheet * 50.0 / 72.0).toPoint());
    EXPECT_LE(colourDistance(seen, colour), 30)
        << seen.name().toStdString();
    QFile::remove(pdf);
}

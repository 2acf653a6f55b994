// The kinds whose pages print from pictures of the page (the folded sheets,
// the comic strip, the round page, the sheet of several copies) write their
// texts at the printer's resolution: a PDF reader finds the words, the
// letters are sharp at 300 dpi, and the page lies as the picture of it did.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "common/numbers.h"
#include "kinds/circle/circle_editor.h"
#include "kinds/circle/circle_print.h"
#include "kinds/comic_strip/comic_bubble.h"
#include "kinds/comic_strip/comic_print.h"
#include "kinds/comic_strip/comic_strip_editor.h"
#include "kinds/document_kind_family.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/general_page/several_copies.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "kinds/leaflet/leaflet_print.h"
#include "kinds/size_choice_dialog.h"
#include "page_items/page_widgets.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// The box round the pixels of picture (cut to area) darker than mid grey.
QRect inkBox(const QImage& picture, const QRect& area)
{
    // The box starts null, and joining a null QRect to another gives the other, so the first dark
    // pixel sets the box and later ones stretch it. With no dark pixel the null box comes back:
    // left and top 0, right and bottom -1.
    QRect box;
    // Cutting area to the picture keeps pixel() within its bounds. The loops run with <= because
    // right() and bottom() of a QRect are the last pixels inside it.
    const QRect r = area & picture.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box round the pixels where two pictures differ by more than a quarter
// of the scale: where the letters lie, when all else is the same.
QRect boxApart(const QImage& a, const QImage& b)
{
    // Only the part that both pictures have is compared, so a sheet one row taller than the other
    // is still read within its bounds. A grey of 190 against 255 counts as apart, 191 against 255
    // does not.
    QRect box;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64)
                box |= QRect(x, y, 1, 1);
    return box;
}

// How soft the letters in area are: the pixels of in-between grey (the
// smudge round a letter) for each dark one.
double softness(const QImage& picture, const QRect& area)
{
    // Greys fall into three bands: below 60 is letter, 60 to 179 is smudge, 180 and up is paper
    // and counts for nothing. An area with 100 dark and 50 in-between pixels has a softness of
    // 0.5.
    int dark = 0, between = 0;
    const QRect r = area & picture.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const int g = qGray(picture.pixel(x, y));
            dark += g < 60;
            between += g >= 60 && g < 180;
        }
    // Without a dark pixel there is nothing to divide by, so the answer is 0. For the picture
    // print that makes the limit 0 too, and the strict less-than in the test then fails.
    return dark > 0 ? static_cast<double>(between) / dark : 0;
}

// Holds what the cases share: the screen and print settings, a folder for the PDFs, and helpers
// that start a folded sheet and print it in either way. The members are public because the cases'
// functions get the fixture as a plain reference.
class PrintResolutionTest : public EditorFixture {
public:
    AppContext& app() { return ctx; }
    // Deleted with its contents when the fixture goes, so the PDFs last for one test. The pictures
    // meant to be looked at are saved under QUILLA_SCREENSHOTS instead.
    QTemporaryDir folder;

    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        ctx.print.numCopies = 1;
        // QImage::save makes no folders, so the one for the screenshots has to be there before the
        // first sheet is saved.
        QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    }

    // The first sheet of a print into a PDF file, drawn at dpi.
    QImage printed(const std::function<bool(PrintSurface&)>& print, const QString& name, int dpi, QString* text = nullptr)
    {
        const QString pdf = folder.filePath(name + QStringLiteral(".pdf"));
        {
            // The surface lives only in this block, so it is gone before the PDF is read back
            // below.
            PrinterSurface surface(PrintDestination::PdfFile, pdf);
            // EXPECT and not ASSERT, because an ASSERT returns without a value and this method
            // gives a picture. A failed print shows up again in the caller as a null picture or
            // missing words.
            EXPECT_TRUE(print(surface)) << name.toStdString();
        }
        if (text)
            *text = readPdf(pdf).text;
        // Each PDF has a picture folder of its own name, so the sheets of the "_now" and "_before"
        // prints of one case do not mix.
        const QString pictures = folder.filePath(name);
        QDir().mkpath(pictures);
        // One pixel format for both prints lets them be compared grey by grey. A null picture
        // stays null here, so the caller can still test for it.
        return pdfPagePicture(pdf, dpi, pictures).convertToFormat(QImage::Format_RGB32);
    }

    LeafletEditor* startFold(DocumentKind kind, int choice)
    {
        // The fold has to be chosen before the document starts. Booklet, card and leaflet all open
        // the leaflet editor, which is why one cast serves the three; a kind with another editor
        // must not be passed in.
        ctx.program.layoutChoiceIndex = static_cast<qint16>(choice);
        startNewDocument(ctx, kind);
        return static_cast<LeafletEditor*>(findEditor(ctx, EditorType::Leaflet));
    }

    // A folded sheet printed as before: each page's picture with its texts in it.
    std::function<bool(PrintSurface&)> foldAsPictures(LeafletEditor* sheet)
    {
        // The pages are drawn when the print runs and not when this is called, so the sheet's
        // window has to be open still at that time.
        return [this, sheet](PrintSurface& surface) {
            // Works on a copy of what the sheet would print. Each page becomes its full picture,
            // letters included, with an empty QPicture where the texts would be, so printLeaflet
            // has no words left to write as text.
            LeafletPrintSource source = sheet->printSource();
            for (int page = 0; page < source.pages.size(); ++page)
                source.pages[page] = PictureWithTexts{sheet->pagePicture(page), QPicture()};
            return printLeaflet(ctx, source, surface);
        };
    }
};

struct Case {
    const char* name;
    // Each word must be found in the PDF printed now and be missing from the one printed from
    // pictures, so it has to be part of what setUp types or of the numbers written on the copies.
    QStringList words;
    // Sets the document up; gives the print as before, from pictures with
    // their texts in them.
    std::function<std::function<bool(PrintSurface&)>(PrintResolutionTest&)> setUp;
    DocumentKind kind;
};

}  // namespace

// Every case prints one open document twice, by its kind's own print and from pictures that hold
// the letters. What differs between the two sheets is then the letters, which are measured for
// softness, while the ink as a whole must not have moved.
TEST_F(PrintResolutionTest, TextsFromPagePicturesPrintAsSharpWordsWhereThePicturesHadThem)
{
    const QString dataFolder = ctx.program.dataFolder;
    // A portrait page of one text and one picture, to be printed as several copies.
    const QString ticketLayout = folder.filePath(QStringLiteral("ticket.xml"));
    {
        // The block closes the file, and so writes it out, before a case loads it as a layout.
        QFile file(ticketLayout);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<layout width='60' height='90' NumPicBoxes='1' NumTextBoxes='1' numRTBs='0' numHandles='0' "
                   "numLines='0' numBoxes='0'>\r\n"
                   "<picbox name='pb0' x='5' y='40' width='50' height='45' symmType='0' hasMaskPic='f'/>\r\n"
                   "<textbox name='tb0' x='3' y='4' width='54' height='30' size='5' font='Arial' bold='f' "
                   "italic='f' underline='f' align='0' colour='0' text='Ticket number ^'/>\r\n"
                   "<multi reps='2'/>\r\n</layout>\r\n");
    }
    const Case cases[] = {
        {"booklet",
         {QStringLiteral("Seaside"), QStringLiteral("Sandcastles")},
         [](PrintResolutionTest& t) {
             // The texts go in before the print function is made and before either print runs, so
             // both prints show the same words.
             LeafletEditor* sheet = t.startFold(kindBooklet, 0);
             sheet->textBoxes[0]->setPlainText(QStringLiteral("Seaside picnic"));
             sheet->textBoxes[1]->setPlainText(QStringLiteral("Sandcastles and shells"));
             return t.foldAsPictures(sheet);
         },
         kindBooklet},
        {"card",
         {QStringLiteral("Birthday"), QStringLiteral("Love")},
         [](PrintResolutionTest& t) {
             LeafletEditor* sheet = t.startFold(kindCard, 0);
             sheet->textBoxes[0]->setPlainText(QStringLiteral("Happy Birthday"));
             sheet->textBoxes[2]->setPlainText(QStringLiteral("Love from Sam"));
             return t.foldAsPictures(sheet);
         },
         kindCard},
        {"small leaflet",
         {QStringLiteral("Rockpools"), QStringLiteral("Crabs")},
         [](PrintResolutionTest& t) {
             LeafletEditor* sheet = t.startFold(kindLeaflet, 1);
             sheet->textBoxes[0]->setPlainText(QStringLiteral("Rockpools"));
             sheet->textBoxes[4]->setPlainText(QStringLiteral("Crabs hide here"));
             return t.foldAsPictures(sheet);
         },
         kindLeaflet},
        {"comic strip",
         {QStringLiteral("Hello"), QStringLiteral("Ahoy")},
         [dataFolder](PrintResolutionTest& t) -> std::function<bool(PrintSurface&)> {
             // The layout has to be chosen before the document starts, since the panels used below
             // come from it.
             t.app().program.chosenLayoutPath = dataFolder + QStringLiteral("/layouts/cartoon/3 panels.xml");
             startNewDocument(t.app(), kindComicStrip);
             auto* strip = static_cast<ComicStripEditor*>(findEditor(t.app(), EditorType::ComicStrip));
             // The first and the last of the three panels get a bubble, so words are checked at
             // both ends of the strip. addBubble gives the slot by which the bubble is found
             // again.
             for (int panel : {0, 2}) {
                 PictureBox* box = strip->pictureBoxes[panel];
                 const int slot = strip->addBubble(panel, QPoint(box->width() / 2, box->height() / 2), BubbleType::Speech);
                 strip->bubble(slot)->setText(panel == 0 ? QStringLiteral("Hello there") : QStringLiteral("Ahoy matey"));
             }
             // The strip's picture is taken when the print runs, with the bubbles already in it;
             // the empty QPicture leaves no words to write beside it.
             return [&t, strip](PrintSurface& surface) {
                 return printComicPage(t.app(), PictureWithTexts{strip->pagePicture(), QPicture()}, t.app().page.pageScale,
                                       surface);
             };
         },
         kindComicStrip},
        {"round page",
         {QStringLiteral("Sunshine"), QStringLiteral("Rain")},
         [](PrintResolutionTest& t) -> std::function<bool(PrintSurface&)> {
             // The count is set through a static function's reference, so it outlasts a window.
             // Setting it here keeps an earlier document's count out of this case, which needs
             // segments 0 and 2.
             CircleEditor::lastSegmentCount() = 4;
             // The answer to the size window must be waiting before startNewDocument, which has no
             // child to press OK.
             t.app().dialogs.scriptAction(QStringLiteral("choiceForm"), [](QDialog& d) {
                 static_cast<SizeChoiceDialog&>(d).okButton->click();
             });
             startNewDocument(t.app(), kindCircle);
             auto* circle = static_cast<CircleEditor*>(findEditor(t.app(), EditorType::Circle));
             circle->segmentText(0)->setPlainText(QStringLiteral("Sunshine"));
             circle->segmentText(2)->setPlainText(QStringLiteral("Rain"));
             // Segment 2 is baked and segment 0 is left as typed, so the page has one text of each
             // sort. Both words must still be found in the PDF printed now.
             circle->bakeText(2);
             return [&t, circle](PrintSurface& surface) { return printCircle(t.app(), circle->document(), surface); };
         },
         kindCircle},
        {"several copies",
         {QStringLiteral("Ticket"), QStringLiteral("number"), QStringLiteral("8")},
         [ticketLayout](PrintResolutionTest& t) -> std::function<bool(PrintSurface&)> {
             // The "8" looked for stands nowhere in the layout's text, so it can only come from
             // the numbers written on the copies.
             t.app().program.chosenLayoutPath = ticketLayout;
             startNewDocument(t.app(), kindMulti);
             auto* page = static_cast<GeneralEditor*>(findEditor(t.app(), EditorType::General));
             // As before: each copy a picture with its number written into it.
             return [&t, page](PrintSurface& surface) {
                 const QSize paper = page->paper->size();
                 const int n = t.app().page.sheetCopiesPerSide;
                 const QSize size = printedCopyPictureSize(QSizeF(paper), t.app().print.multiCopyResolutionFactor, n);
                 const PageForCopies copies = pageForCopies(t.app(), *page);
                 // drawCopy refers to the locals above, which end with this function. That holds
                 // because the plan is run before the function returns; it must not be kept for
                 // later.
                 PrintJobPlan plan;
                 plan.paperPicture = QSizeF(paper);
                 plan.orientation = PrintOrientation::Landscape;
                 plan.drawCopy = [&](PrintSurface& sheet, const PrintJob& job) {
                     const QSizeF area = sheet.printableSize() * job.pageZoom;
                     // Ten millimetres on a landscape A4 sheet, which is 297 wide: an area 1122
                     // wide gives 37.8, rounded to 38.
                     const auto margin = static_cast<float>(nearestInt(area.width() / 297.0 * 10));
                     const CopiesGrid grid = copiesGrid(n, area, margin, QSizeF(paper));
                     // Copies fill the grid row by row and are numbered from 1. With 4 columns, k
                     // = 5 goes to row 1, column 1 as copy 6.
                     for (int k = 0; k < grid.count(); ++k)
                         sheet.drawImage(grid.cell(k / grid.columns, k % grid.columns), renderCopy(copies, size, k + 1));
                     // Drawn after the copies, so the lines lie over them. Their grey of 192 is
                     // above the limits in inkBox (128) and softness (180), so a line counts
                     // neither as ink nor as smudge.
                     for (const QLineF& line : cutLines(grid, area))
                         sheet.drawLine(line, PrintPen{1, QColor(0xC0, 0xC0, 0xC0), true});
                 };
                 return runPrintJob(t.app(), surface, plan);
             };
         },
         kindMulti},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        // The set-up has to come first: it opens the document that both prints then draw.
        const auto asBefore = c.setUp(*this);
        const auto nowPrinted = [&](PrintSurface& surface) { return documentKindFamily(c.kind).print(ctx, c.kind, surface); };

        // The words are there for a PDF reader.
        QString text;
        const QImage sharp = printed(nowPrinted, name + QStringLiteral("_now"), 300, &text);
        QString textBefore;
        const QImage soft = printed(asBefore, name + QStringLiteral("_before"), 300, &textBefore);
        for (const QString& word : c.words) {
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in: " << text.toStdString();
            EXPECT_FALSE(textBefore.contains(word)) << "a picture holds no words";
        }
        // The letters are sharp at 300 dpi.
        ASSERT_FALSE(sharp.isNull());
        ASSERT_FALSE(soft.isNull());
        sharp.save(QStringLiteral(QUILLA_SCREENSHOTS "/print_resolution_%1_300dpi.png").arg(name));
        soft.save(QStringLiteral(QUILLA_SCREENSHOTS "/print_resolution_%1_before_300dpi.png").arg(name));
        // One box round all that differs, so it also takes in what lies between two texts. Both
        // sheets are measured over this same box, which keeps the two figures comparable.
        const QRect letters = boxApart(sharp, soft);
        ASSERT_FALSE(letters.isEmpty());
        // Sharp letters must have less than half the smudge: where the picture print measures 1.2,
        // the print of now has to stay below 0.6.
        EXPECT_LT(softness(sharp, letters), 0.5 * softness(soft, letters))
            << softness(sharp, letters) << " against " << softness(soft, letters);

        // The sheet lies as before: in each quarter of it the ink stands
        // where it stood, to a quarter of a millimetre.
        const int w = sharp.width() / 2, h = sharp.height() / 2;
        // Looking at quarters finds a shift that one box round the whole sheet would hide behind
        // ink further out. Three pixels at 300 dpi are 0.254 mm.
        for (const QRect quarter : {QRect(0, 0, w, h), QRect(w, 0, w, h), QRect(0, h, w, h), QRect(w, h, w, h)}) {
            const QRect now = inkBox(sharp, quarter), before = inkBox(soft, quarter);
            SCOPED_TRACE(quarter.x());
            SCOPED_TRACE(quarter.y());
            // Two quarters without ink both give the null box, whose edges are equal, so the four
            // checks below hold for them as well.
            EXPECT_EQ(now.isEmpty(), before.isEmpty());
            EXPECT_NEAR(now.left(), before.left(), 3);
            EXPECT_NEAR(now.top(), before.top(), 3);
            EXPECT_NEAR(now.right(), before.right(), 3);
            EXPECT_NEAR(now.bottom(), before.bottom(), 3);
        }
    }
}

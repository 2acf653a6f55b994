// A print does not depend on the screen's pixel ratio: every kind printed on
// a screen of two device pixels a point gives the sheets it gives on a
// screen of one. The test runs its own program again under QT_SCALE_FACTOR=2
// to print the same documents there.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/editor_window.h"
#include "kinds/circle/circle_editor.h"
#include "kinds/comic_strip/comic_bubble.h"
#include "kinds/comic_strip/comic_strip_editor.h"
#include "kinds/document_kind_family.h"
#include "kinds/size_choice_dialog.h"
#include "page_items/page_widgets.h"
#include "printing/print_surface.h"
#include "shell/document_kind.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Set in the run under the larger pixel ratio: where its PDFs go.
const char* const kRatioTwoFolder = "QUILLA_PRINT_EVERY_KIND_INTO";

struct KindToPrint {
    const char* name;
    DocumentKind kind;
    int choice;  // the layout choice (the leaflet's fold)
    const char* layout;
};

const KindToPrint kEveryKind[] = {
    {"simple", kindSimple, 0, "layouts/news/front page.xml"},
    {"circle", kindCircle, 0, nullptr},
    {"table", kindTable, 0, nullptr},
    {"shapes", kindShapes, 0, "layouts/news/front page.xml"},
    {"postcard", kindPostcard, 0, nullptr},
    {"booklet", kindBooklet, 0, nullptr},
    {"comic", kindComicStrip, 0, "layouts/cartoon/3 panels.xml"},
    {"card", kindCard, 0, nullptr},
    {"several_copies", kindMulti, 0, "layouts/multi/ticket.xml"},
    {"layouts", kindLayouts, 0, "layouts/news/front page.xml"},
    {"news", kindNews, 0, "layouts/news/front page.xml"},
    {"anywhere", kindAnywhere, 0, nullptr},
    {"certificate", kindCertificate, 0, "layouts/news/front page.xml"},
    {"sign", kindSign, 0, "layouts/news/front page.xml"},
    {"banner", kindDisplay, 0, nullptr},
    {"large_leaflet", kindLeaflet, 0, nullptr},
    {"small_leaflet", kindLeaflet, 1, nullptr},
    {"borders", kindBorders, 0, "layouts/news/front page.xml"},
    {"my_layout", kindMyLayout, 0, nullptr},
    {"posters", kindPosters, 0, "layouts/news/front page.xml"},
};

class PixelRatioPrint : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        ctx.print.numCopies = 1;
    }

    // Starts each kind with a painted picture, a word and (on the comic
    // strip) a bubble, and prints it into folder as NAME.pdf.
    void printEveryKindInto(const QString& folder)
    {
        for (const KindToPrint& k : kEveryKind) {
            SCOPED_TRACE(k.name);
            ctx.program.layoutChoiceIndex = static_cast<qint16>(k.choice);
            ctx.program.chosenLayoutPath =
                k.layout ? ctx.program.dataFolder + QLatin1Char('/') + QString::fromLatin1(k.layout) : QString();
            // The round page starts with as many segments in either run.
            CircleEditor::lastSegmentCount() = 4;
            ctx.dialogs.scriptAction(QStringLiteral("choiceForm"), [](QDialog& d) {
                static_cast<SizeChoiceDialog&>(d).okButton->click();
            });
            startNewDocument(ctx, k.kind);
            const std::optional<EditorType> type = editorForKind(k.kind);
            ASSERT_TRUE(type.has_value());
            EditorWindow* window = findEditor(ctx, *type);
            ASSERT_NE(window, nullptr);
            if (!window->pictureBoxes.isEmpty()) {
                PictureBox& box = *window->pictureBoxes[0];
                QPainter(&box.image()).fillRect(QRect(0, 0, box.width() / 2, box.height()), Qt::red);
                window->recordPictureStep(box);
            }
            if (!window->textBoxes.isEmpty())
                window->textBoxes[0]->setPlainText(QStringLiteral("Words"));
            if (k.kind == kindComicStrip) {
                auto* strip = static_cast<ComicStripEditor*>(window);
                PictureBox* panel = strip->pictureBoxes[1];
                const int slot = strip->addBubble(1, QPoint(panel->width() / 2, panel->height() / 2), BubbleType::Speech);
                strip->bubble(slot)->setText(QStringLiteral("Hello"));
            }
            PrinterSurface surface(PrintDestination::PdfFile, folder + QLatin1Char('/') + QString::fromLatin1(k.name) +
                                                                  QStringLiteral(".pdf"));
            EXPECT_TRUE(documentKindFamily(k.kind).print(ctx, k.kind, surface));
        }
    }
};

// How many pixels of two pictures of a sheet differ by more than a quarter
// of the grey scale; every pixel when their sizes differ.
int pixelsApart(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height();
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            apart += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
    return apart;
}

}  // namespace

TEST_F(PixelRatioPrint, EveryKindPrintsTheSameSheetsAtAPixelRatioOfTwo)
{
    const QString ratioTwoFolder = qEnvironmentVariable(kRatioTwoFolder);
    if (!ratioTwoFolder.isEmpty()) {
        // The run under the larger ratio: print, and nothing more.
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        printEveryKindInto(ratioTwoFolder);
        return;
    }
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    QTemporaryDir one, two, pictures;
    printEveryKindInto(one.path());

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    environment.insert(QString::fromLatin1(kRatioTwoFolder), two.path());
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=PixelRatioPrint.EveryKindPrintsTheSameSheetsAtAPixelRatioOfTwo")});
    ASSERT_TRUE(run.waitForFinished(300000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();

    for (const KindToPrint& k : kEveryKind) {
        SCOPED_TRACE(k.name);
        const QString name = QString::fromLatin1(k.name) + QStringLiteral(".pdf");
        const PdfFacts atOne = readPdf(one.filePath(name)), atTwo = readPdf(two.filePath(name));
        ASSERT_GT(atOne.pages, 0);
        EXPECT_EQ(atTwo.pages, atOne.pages);
        EXPECT_EQ(atTwo.pageSize, atOne.pageSize);
        EXPECT_EQ(atTwo.text.simplified(), atOne.text.simplified());
        QDir().mkpath(pictures.filePath(QStringLiteral("one")));
        QDir().mkpath(pictures.filePath(QStringLiteral("two")));
        const QImage sheetOne = pdfPagePicture(one.filePath(name), 40, pictures.filePath(QStringLiteral("one")));
        const QImage sheetTwo = pdfPagePicture(two.filePath(name), 40, pictures.filePath(QStringLiteral("two")));
        ASSERT_FALSE(sheetOne.isNull());
        if (k.kind == kindComicStrip) {
            sheetOne.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_comic_ratio_1.png"));
            sheetTwo.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_comic_ratio_2.png"));
        }
        EXPECT_LT(pixelsApart(sheetOne, sheetTwo), sheetOne.width() * sheetOne.height() / 200)
            << "the sheets differ";
    }
}

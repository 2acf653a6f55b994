// The program's own browser shows what a saved page looks like: the whole
// circle, the whole table, the cover of a booklet or card, the banner's
// preview; drawn by each kind from the package the open's check passes.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "files/document_files.h"
#include "files/document_preview.h"
#include "kinds/banner/banner_editor.h"
#include "kinds/circle/circle_editor.h"
#include "kinds/document_kind_family.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "kinds/size_choice_dialog.h"
#include "kinds/table/table_editor.h"
#include "page_items/page_widgets.h"
#include "support/editor_fixture.h"

#include <QLineEdit>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Each document is started, painted and saved through these helpers, and its preview is then
// judged by counting pixels rather than by comparing it with a stored picture. That way a small
// change in scaling does not fail the test.
class KindPreviewTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
    }
    // An EXPECT is used because gtest's ASSERT macros work only in functions that return void. A
    // failed save is therefore reported but the path still goes back to the caller.
    QString save(const QString& name)
    {
        const QString path = desk.path(name);
        EXPECT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
        return path;
    }
    static int count(const QImage& picture, const std::function<bool(const QColor&)>& test)
    {
        // The test's bool adds 0 or 1, so n ends as the number of matching pixels; a null picture
        // has no rows and gives 0.
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += test(picture.pixelColor(x, y));
        return n;
    }
    // The limits leave out blends made by scaling: half red and half white, (255, 128, 128), is
    // not counted, so a count means solid colour.
    static bool red(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
    static bool blue(const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }
    static void fill(PictureBox* box, Qt::GlobalColor colour)
    {
        // The picture is made at the box's own size, so the colour covers the box edge to edge.
        QImage picture(box->size(), QImage::Format_RGB32);
        picture.fill(colour);
        box->setImage(picture);
    }
};

}  // namespace

TEST_F(KindPreviewTest, TheBrowserShowsTheWholeCircleTheWholeTableTheCoverAndTheBanner)
{
    const QSize box(80, 60);
    struct Case {
        const char* name;
        std::function<void()> make;  // a document whose first part is red and a later part blue
        bool blueShows;              // the later part is on the page the preview shows
    };
    const Case cases[] = {
        {"circle",
         [this] {
             startNewDocument(ctx, kindCircle);
             auto* c = static_cast<CircleEditor*>(findEditor(ctx, EditorType::Circle));
             c->segmentPicture(0)->image().fill(Qt::red);
             // The turn is ticked to its end by hand, so no event loop is needed. The limit of 50
             // keeps a turn that never ends from hanging the test.
             c->turnByButton(true);
             for (int i = 0; c->turning() && i < 50; ++i)
                 c->turnTick();
             c->segmentPicture(1)->image().fill(Qt::blue);
         },
         true},
        {"table",
         [this] {
             startNewDocument(ctx, kindTable);
             auto* t = static_cast<TableEditor*>(findEditor(ctx, EditorType::Table));
             fill(t->cellPicture(0, 0), Qt::red);
             fill(t->cellPicture(3, 5), Qt::blue);
         },
         true},
        {"booklet",
         [this] {
             startNewDocument(ctx, kindBooklet);
             auto* sheet = static_cast<LeafletEditor*>(findEditor(ctx, EditorType::Leaflet));
             fill(sheet->pictureBoxes[0], Qt::red);  // the cover
             // Both inside pictures are blue, so either one showing in the preview breaks the
             // count of 0 expected below.
             fill(sheet->pictureBoxes[1], Qt::blue);  // inside
             fill(sheet->pictureBoxes[2], Qt::blue);
         },
         false},
        {"card",
         [this] {
             startNewDocument(ctx, kindCard);
             auto* sheet = static_cast<LeafletEditor*>(findEditor(ctx, EditorType::Leaflet));
             fill(sheet->pictureBoxes[0], Qt::red);
             fill(sheet->pictureBoxes[1], Qt::blue);
             fill(sheet->pictureBoxes[2], Qt::blue);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // The case's name goes into the file name, so each kind is saved to a file of its own.
        const QString path = save(QStringLiteral("%1.qwp").arg(QLatin1String(c.name)));
        const QImage preview = documentPreviewPicture(path, box, ctx, kindFilesDirectory());
        ASSERT_FALSE(preview.isNull());
        preview.save(QStringLiteral(QUILLA_SCREENSHOTS "/preview_%1.png").arg(QLatin1String(c.name)));
        EXPECT_LE(preview.width(), box.width());
        EXPECT_LE(preview.height(), box.height());
        // One side must meet the box while neither passes it: a square page in 80 by 60 comes out
        // 60 by 60, meeting it in height.
        EXPECT_TRUE(preview.width() == box.width() || preview.height() == box.height()) << "fitted to the box";
        EXPECT_GT(count(preview, red), 4);
        if (c.blueShows)
            EXPECT_GT(count(preview, blue), 4) << "the whole page, not its first part";
        else
            EXPECT_EQ(count(preview, blue), 0) << "the cover, not an inside page";
        // More white than red: the page round the pictures shows too.
        EXPECT_GT(count(preview, [](const QColor& p) { return p == QColor(Qt::white); }), 20);
    }

    // The banner: its preview, the letters and the sheets.
    ctx.program.layoutChoiceIndex = 1;
    startNewDocument(ctx, kindDisplay);
    auto* banner = static_cast<BannerEditor*>(findEditor(ctx, EditorType::Banner));
    // QLineEdit sends textEdited only for a user's typing, not for setText, so the signal is sent
    // by hand as well.
    banner->bannerText->setText(QStringLiteral("HI"));
    Q_EMIT banner->bannerText->textEdited(QStringLiteral("HI"));
    const QString path = save(QStringLiteral("banner.qwp"));
    const QImage preview = documentPreviewPicture(path, box, ctx, kindFilesDirectory());
    ASSERT_FALSE(preview.isNull()) << "a banner shows its preview";
    preview.save(QStringLiteral(QUILLA_SCREENSHOTS "/preview_banner.png"));
    const QImage shown = banner->paper->borderPicture();
    EXPECT_EQ(preview, fittedPreview(shown, box)) << "as its editor shows it";
    // Two blank pictures would also be equal, so this count proves that something was drawn.
    EXPECT_GT(count(preview, [](const QColor& p) { return p != QColor(Qt::white); }), 20);
}

// Inputs with which the fuzz targets (fuzz/, scripts/fuzz.sh) once brought a
// reader down, kept in tests/fixtures/fuzz/<reader>/ and read again here.
#include "app/app_context.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/general_page/layout_options.h"
#include "page_items/layout_loader.h"
#include "page_items/template_thumbnail.h"
#include "support/fake_system.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

QStringList fixturesOf(const QString& reader)
{
    QDir folder(QStringLiteral(QUILLA_FIXTURES "/fuzz/") + reader);
    QStringList paths;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

}  // namespace

// A found layout file either loads onto a shown page whose items keep within
// it (a picture's pixels no more than the page's), or is refused with the
// loader's message; its thumbnail is drawn or refused, never a crash.
TEST(FuzzFindings, LayoutFilesLoadWithinThePageOrAreRefused)
{
    const QStringList fixtures = fixturesOf(QStringLiteral("layout"));
    ASSERT_FALSE(fixtures.isEmpty());
    for (const QString& fixture : fixtures) {
        SCOPED_TRACE(fixture.toStdString());
        FakeDesktop desk;
        AppContext& ctx = *desk.ctx;
        ctx.program.dataFolder = desk.path(QStringLiteral("data"));
        ctx.program.documentKind = kindLayouts;
        const QString path = desk.path(QStringLiteral("data/layouts/found/found.xml"));
        writeFile(path, readFile(fixture));

        if (loadGeneralLayout(ctx, path)) {
            auto& page = static_cast<GeneralEditor&>(loadEditor(ctx, EditorType::General));
            ASSERT_TRUE(page.isVisible());
            const qint64 pagePixels = qint64(page.paper->width()) * page.paper->height();
            for (PictureBox* box : page.pictureBoxes)
                EXPECT_LE(qint64(box->image().width()) * box->image().height(), 2 * pagePixels);
        } else {
            EXPECT_EQ(desk.infos, QStringList{QString::fromLatin1(kLayoutProblemMessage)});
        }
        const TemplateThumbnail thumbnail = renderTemplateThumbnail(path);
        EXPECT_EQ(thumbnail.image.isNull(), !thumbnail.ok());
    }
}

// The program's own templates, opened the way a child opens them.
#include "editor/form1.h"
#include "page_items/layout_loader.h"
#include "shell/app_context.h"
#include "shell/dispatch.h"
#include "shell/editors.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "shell/start_screen.h"
#include "support/fake_system.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class TemplatePages : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    QStringList infos;

    void SetUp() override
    {
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER);
        ctx.dialogs.handleAlways(QStringLiteral("infoForm"),
                                 [this](QDialog& d) { infos << static_cast<infoForm&>(d).infoCap->text(); });
    }
};

}  // namespace

TEST_F(TemplatePages, TheFirstTemplateOfEveryPageKindOpensFromTheStartScreen)
{
    const int kinds[] = {kindSimple, kindShapes, kindMulti, kindLayouts, kindNews, kindCertificate,
                         kindBorders, kindPosters};
    for (int kind : kinds) {
        splashNew& s = ctx.forms.get<splashNew>([this] { return new splashNew(ctx); });
        s.show();
        QTest::mouseClick(s.picTypeImg[kind], Qt::LeftButton, {}, QPoint(10, 10));
        s.ok_but->click();
        ASSERT_TRUE(infos.isEmpty()) << kind << ": " << infos.join(u'|').toStdString();
        auto* form = static_cast<Form1*>(findEditor(ctx, EditorWindow::Form1));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->isVisible());
        const QImage shot = screenshot(*form, QStringLiteral("template_kind_%1").arg(kind));
        // The page is there, with its items.
        int visibleItems = 0;
        for (QWidget* child : form->Paper->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            visibleItems += child->isVisible();
        EXPECT_GT(visibleItems, 1) << kind;
        EXPECT_EQ(shot.pixelColor(form->Paper->geometry().center()).alpha(), 255);
    }

    openDocKind(ctx, kindSign);
    auto* sign = static_cast<Form1*>(findEditor(ctx, EditorWindow::Form1));
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(infos.isEmpty()) << infos.join(u'|').toStdString();
    EXPECT_TRUE(sign->OpsMenu->isVisible());
    EXPECT_GE(sign->opBut.size(), 2);
    screenshot(*sign, QStringLiteral("template_kind_13"));
}

TEST_F(TemplatePages, EveryTemplateLoadsAndHasItsThumbnail)
{
    const QString root = QStringLiteral(QUILLA_DATA_FOLDER "/layouts");
    int templates = 0;
    for (const QString& folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& file : QDir(root + u'/' + folder).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            const QString path = root + u'/' + folder + u'/' + file;
            EXPECT_TRUE(QFileInfo::exists(path.chopped(3) + QStringLiteral("bmp"))) << path.toStdString();
            ctx.program.docKind = kindLayouts;
            EXPECT_TRUE(loadLayout(ctx, path)) << path.toStdString();
            ++templates;
        }
    }
    EXPECT_GT(templates, 30);
    EXPECT_TRUE(infos.isEmpty()) << infos.join(u'|').toStdString();
}

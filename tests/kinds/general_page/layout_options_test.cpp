// The layout options of the Shapes page: an option whose template cannot be
// used leaves the child's page as it was.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/layout_loader.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class LayoutOptionsTest : public EditorFixture {
protected:
    QString folder;

    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.dataFolder = desk.path("data");
        folder = desk.path("data/layouts/shaped borders/");
    }
    // A template of the options folder with its thumbnail.
    void writeOption(const QString& name, const QString& body)
    {
        QString text = body;
        text.replace(u'\n', QStringLiteral("\r\n"));
        writeFile(folder + name + QStringLiteral(".xml"), text.toLatin1());
        QImage thumb(72, 72, QImage::Format_RGB32);
        thumb.fill(Qt::yellow);
        thumb.save(folder + name + QStringLiteral(".bmp"), "BMP");
    }
    void writeMask(const QString& name)
    {
        // See-through on the left half, opaque white on the right.
        QImage mask(60, 60, QImage::Format_RGB32);
        mask.fill(Qt::white);
        QPainter(&mask).fillRect(0, 0, 30, 60, MaskOverlay::kSeeThrough);
        mask.save(folder + name, "PNG");
    }
    int optionIndex(GeneralEditor& f, const QString& caption)
    {
        for (int i = 0; i < f.optionCaptions.size(); ++i)
            if (f.optionCaptions[i]->text() == caption)
                return i;
        return -1;
    }
};

// A shaped page: a masked picture above a text.
const char* kShape = "<layout width='210' height='297' NumPicBoxes='1' NumTextBoxes='1'>\n"
                     "<picbox name='pb0' x='15' y='12' width='180' height='180' hasMaskPic='t'/>\n"
                     "<textbox name='tb0' x='15' y='198' width='180' height='87' size='9' text='I wish'/>\n"
                     "</layout>\n";

}  // namespace

TEST_F(LayoutOptionsTest, AnOptionWhoseTemplateFailsLeavesThePageAsItWas)
{
    writeOption(QStringLiteral("a star"), QString::fromLatin1(kShape));
    writeMask(QStringLiteral("a star0.png"));
    // Each of these fails somewhere: a picture it names, a line it holds, or
    // a value found too large only as the page is built.
    struct Case {
        const char* name;
        const char* body;
        const char* picture;  // a file of that name beside it, with these bytes
        const char* bytes;
    } cases[] = {
        {"b missing mask", kShape, nullptr, nullptr},
        {"c unreadable mask", kShape, "c unreadable mask0.png", "not a picture at all"},
        {"d missing map",
         "<layout width='210' height='297' NumPicBoxes='1'>\n"
         "<picbox name='pb0' x='15' y='12' width='180' height='180'/>\n"
         "<bordermap edgeW='10' edgeH='10' wsf='1' hsf='1'/>\n",
         nullptr, nullptr},
        {"e rich text without colour",
         "<layout width='210' height='297' NumPicBoxes='1' numRTBs='1'>\n"
         "<picbox name='pb0' x='15' y='12' width='180' height='180'/>\n"
         "<rtb name='rt0' x='15' y='198' width='180' height='87' size='9'/>\n",
         nullptr, nullptr},
        {"f repeat beyond the page",
         "<layout width='210' height='297' NumPicBoxes='1' NumTextBoxes='1'>\n"
         "<picbox name='pb0' x='15' y='12' width='180' height='180' reptType='1' repOx='30000' numHreps='2' repWidth='5'/>\n"
         "<textbox name='tb0' x='15' y='198' width='180' height='87' size='9'/>\n",
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        writeOption(QString::fromLatin1(c.name), QString::fromLatin1(c.body));
        if (c.picture)
            writeFile(folder + QString::fromLatin1(c.picture), QByteArray(c.bytes));
    }

    // Each case on a page of its own; a case that stops early leaves the others to run.
    const auto tryOption = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        desk.infos.clear();
        startNewDocument(ctx, kindShapes);
        auto* f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'|').toStdString();
        const QString shape = ctx.program.layoutPath;
        ASSERT_TRUE(shape.endsWith(QStringLiteral("a star.xml")));
        PictureBox* box = f->pictureBoxes[0];
        const QRect place = box->geometry();
        // The child painted and wrote, and saved.
        box->image().fill(Qt::green);
        f->textBoxes[0]->setPlainText(QStringLiteral("My star"));
        ctx.program.countChange();
        ctx.program.markSaved();

        const int option = optionIndex(*f, QString::fromLatin1(c.name));
        ASSERT_GE(option, 0);
        QTest::mouseClick(f->optionCaptions[option], Qt::LeftButton, {}, QPoint(5, 5));

        EXPECT_EQ(desk.infos, QStringList{QString::fromLatin1(kLayoutProblemMessage)});
        EXPECT_EQ(ctx.program.layoutPath, shape) << "the page is the star still";
        ASSERT_EQ(f->pictureBoxCount(), 1);
        EXPECT_EQ(f->pictureBoxes[0]->geometry(), place);
        EXPECT_FALSE(f->pictureBoxes[0]->isHidden());
        EXPECT_EQ(f->pictureBoxes[0]->image().pixelColor(place.width() - 3, 3), QColor(Qt::green));
        EXPECT_EQ(f->pictureBoxes[0]->image().pixelColor(3, place.height() - 3), QColor(Qt::green));
        ASSERT_EQ(f->textBoxCount(), 1);
        EXPECT_EQ(f->textBoxes[0]->toPlainText(), QStringLiteral("My star"));
        EXPECT_FALSE(f->textBoxes[0]->isHidden());
        bool shaped = false;
        for (MaskOverlay* mask : f->paper->findChildren<MaskOverlay*>())
            shaped = shaped || (!mask->isHidden() && mask->geometry() == place);
        EXPECT_TRUE(shaped) << "its shape shows";
        EXPECT_EQ(ctx.page.borderMode, 0);
        EXPECT_FALSE(ctx.program.workIsUnsaved()) << "nothing the child did changed";
        EXPECT_FALSE(ctx.files.isLoadingFile);
    };
    for (const Case& c : cases)
        tryOption(c);
}

// A circle saved as a document and opened again through the program's own
// save and open: its count, pictures, texts and fonts come back; a file
// with lower-case font names opens and saves to the same bytes; a file whose
// count no circle can have is refused with the document in hand kept.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/startup.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/package_members.h"
#include "kinds/circle/circle_editor.h"
#include "kinds/size_choice_dialog.h"
#include "page_items/page_widgets.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Each test builds a circle in the fixture's shared ctx, writes it with the program's save, opens
// it through openDocumentAt or startProgram, and reads the result back from the editor that
// findEditor returns. makeCircle must come before save, which writes whatever document ctx holds.
// Where a good file is opened, a simple document is started first, so the circle checked can only
// have come from the file. Altered files are made by unpacking a saved package, changing its
// layout and packing it again.
class CircleDocumentTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The count is reached without an editor and outlasts one, so it is reset here: makeCircle
        // adds a single segment and relies on ending at five.
        CircleEditor::lastSegmentCount() = kFirstSegmentCount;
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
    }
    CircleEditor* circle()
    {
        // The cast is unchecked, so a circle document must be open when this is called.
        auto* window = static_cast<CircleEditor*>(findEditor(ctx, EditorType::Circle));
        EXPECT_NE(window, nullptr);
        return window;
    }
    void turnClockwise()
    {
        CircleEditor* c = circle();
        c->turnByButton(true);
        // The turn is stepped by hand instead of waiting for a timer; the limit of 50 keeps a turn
        // that never ends from hanging the test.
        for (int i = 0; c->turning() && i < 50; ++i)
            c->turnTick();
    }
    // A 5-segment circle: segment 0 red with "Sun" in blue 24 pt, segment 1
    // green; segment 1 left at the top.
    void makeCircle()
    {
        // The answer is scripted first because the dialog runs inside startNewDocument.
        ctx.dialogs.scriptAction(QStringLiteral("choiceForm"), [](QDialog& d) {
            static_cast<SizeChoiceDialog&>(d).addSegment();
            static_cast<SizeChoiceDialog&>(d).okButton->click();
        });
        startNewDocument(ctx, kindCircle);
        CircleEditor* c = circle();
        c->segmentPicture(0)->image().fill(Qt::red);
        TextItem* text = c->segmentText(0);
        text->setPlainText(QStringLiteral("Sun"));
        QFont font = text->font();
        font.setPointSizeF(24);
        text->setFont(font);
        text->setTextColour(Qt::blue);
        turnClockwise();
        c->segmentPicture(1)->image().fill(Qt::green);
    }
    QString save(const char* name)
    {
        const QString path = desk.path(QString::fromLatin1(name));
        EXPECT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
        return path;
    }
    // The package at path with its layout changed by edit, written as name.
    QString edited(const QString& path, const char* name, const std::function<void(QByteArray&)>& edit)
    {
        const PackageReadResult saved = readPackage(path);
        EXPECT_TRUE(saved);
        QList<PackageMember> members;
        for (auto it = saved.members.begin(); it != saved.members.end(); ++it) {
            QByteArray bytes = it.value();
            // Only the layout is changed; pictures and texts are copied byte for byte.
            if (it.key() == QString::fromLatin1(kLayoutMember))
                edit(bytes);
            members.push_back({it.key(), bytes});
        }
        const QString out = desk.path(QString::fromLatin1(name));
        EXPECT_TRUE(writePackage(out, members).ok);
        return out;
    }
    // A missing member gives an empty array, so two failed reads would compare equal.
    static QByteArray layoutOf(const QString& path) { return readPackage(path).members.value(QString::fromLatin1(kLayoutMember)); }
};

}  // namespace

TEST_F(CircleDocumentTest, ACircleComesBackWithItsSegmentsTextsAndFonts)
{
    makeCircle();
    const QString path = save("wheel.qwp");
    startNewDocument(ctx, kindSimple);
    ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
    EXPECT_EQ(ctx.program.documentKind, kindCircle);
    CircleEditor* c = circle();
    ASSERT_EQ(c->segmentCount(), 5);
    // Segment 1 was live when saved; an opened circle starts at segment 0 again.
    EXPECT_EQ(c->liveSegment(), 0);
    const int r = c->geometry().radius;
    const QImage zero = c->segmentPicture(0)->image();
    // The point is 20 pixels above the circle's centre on the segment's axis, where a fifth of the
    // circle reaches about 14 pixels to either side (20 × tan 36°).
    EXPECT_EQ(zero.pixel(zero.width() / 2, r - 20), qRgb(255, 0, 0));
    EXPECT_EQ(zero.pixel(0, 0), qRgb(255, 255, 255)) << "trimmed when it stopped being live";
    EXPECT_EQ(c->segmentPicture(1)->image().pixel(zero.width() / 2, r - 20), qRgb(0, 255, 0));
    TextItem* text = c->segmentText(0);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Sun"));
    // Sizes are stored in whole units of the page scale: at about 3, 24 points are stored as 8 and
    // may come back slightly off.
    EXPECT_NEAR(text->font().pointSizeF(), 24, ctx.page.pageScale);
    EXPECT_EQ(text->textColour(), QColor(Qt::blue));
    EXPECT_EQ(c->segmentText(2)->toPlainText(), QStringLiteral("Abc"));
    EXPECT_TRUE(c->maskOverlay->isVisible());
    EXPECT_EQ(ctx.undo.lastStep, 1) << "the first step of segment 0";
    EXPECT_TRUE(desk.infos.isEmpty());
}

TEST_F(CircleDocumentTest, LowerCaseFontNamesOpenAndSaveToTheSameBytes)
{
    makeCircle();
    const QString lower = edited(save("wheel.qwp"), "lower.qwp", [](QByteArray& layout) {
        layout.replace("font='Arial'", "font='arial'");
    });
    // Without this, a replacement that matched nothing would go unnoticed.
    ASSERT_TRUE(layoutOf(lower).contains("font='arial'"));
    for (const bool commandLine : {false, true}) {
        SCOPED_TRACE(commandLine ? "from the command line" : "from the open");
        startNewDocument(ctx, kindSimple);
        if (commandLine) {
            startProgram(ctx, {lower});
        } else {
            ASSERT_TRUE(openDocumentAt(ctx, lower));
        }
        ASSERT_EQ(ctx.program.documentKind, kindCircle);
        EXPECT_EQ(circle()->segmentCount(), 5);
        EXPECT_EQ(layoutOf(save("again.qwp")), layoutOf(lower));
    }
}

TEST_F(CircleDocumentTest, CountsNoCircleCanHaveRefuseTheFileAndKeepTheWorkInHand)
{
    makeCircle();
    const QString path = save("wheel.qwp");
    for (const char* count : {"numsegments='0'", "numsegments='1'", "numsegments='13'"}) {
        const QString bad = edited(path, "bad.qwp", [count](QByteArray& layout) {
            layout.replace("numsegments='5'", count);
        });
        // An earlier pass's message would otherwise satisfy the check below.
        desk.infos.clear();
        EXPECT_FALSE(openDocumentAt(ctx, bad)) << count;
        EXPECT_FALSE(desk.infos.isEmpty()) << "the open says so";
        CircleEditor* c = circle();
        EXPECT_EQ(c->segmentCount(), 5) << count;
        // Live segment 1 shows the old work was kept, since a freshly opened circle would be at 0.
        EXPECT_EQ(c->liveSegment(), 1) << count;
        EXPECT_EQ(c->segmentText(0)->toPlainText(), QStringLiteral("Sun"));
    }
}

// A comic strip saved as a document and opened again through the program's
// own save and open: its panels' pictures and its bubbles come back, in the
// file's order; a file with bubbles the strip cannot hold is refused and the
// work in hand stays.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/startup.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/package_members.h"
#include "kinds/comic_strip/comic_bubble.h"
#include "kinds/comic_strip/comic_geometry.h"
#include "kinds/comic_strip/comic_strip_editor.h"
#include "page_items/page_widgets.h"
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class ComicDocumentTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        ctx.program.chosenLayoutPath = ctx.program.dataFolder + QStringLiteral("/layouts/cartoon/3 panels.xml");
    }
    ComicStripEditor* strip()
    {
        auto* window = static_cast<ComicStripEditor*>(findEditor(ctx, EditorType::ComicStrip));
        EXPECT_NE(window, nullptr);
        return window;
    }
    QPoint middle(int panel) { return QPoint(strip()->pictureBoxes[panel]->width() / 2, strip()->pictureBoxes[panel]->height() / 2); }
    // Three panels, the first red; a speech, a caption and a thought bubble,
    // the caption's slot emptied and taken again.
    void makeStrip()
    {
        startNewDocument(ctx, kindComicStrip);
        ComicStripEditor* s = strip();
        s->pictureBoxes[0]->image().fill(Qt::red);
        s->bubbleIconDropped(0, middle(0), BubbleType::Speech);
        s->bubble(1)->setText(QStringLiteral("Hi there!\nIt's me."));
        s->bubbleIconDropped(1, middle(1), BubbleType::Caption);
        s->bubble(2)->setText(QStringLiteral("Later..."));
        s->bubbleIconDropped(2, middle(2), BubbleType::Thought);
        s->bubble(3)->setText(QStringLiteral("Hmm"));
    }
};

}  // namespace

TEST_F(ComicDocumentTest, AStripComesBackWithItsPicturesAndItsBubblesInOrder)
{
    makeStrip();
    const QString path = desk.path(QStringLiteral("strip.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    const QRect caption = strip()->bubble(2)->geometry();
    for (const bool commandLine : {false, true}) {
        SCOPED_TRACE(commandLine ? "from the command line" : "from the open");
        startNewDocument(ctx, kindSimple);
        if (commandLine) {
            startProgram(ctx, {path});
        } else {
            ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
        }
        ASSERT_EQ(ctx.program.documentKind, kindComicStrip);
        ComicStripEditor* s = strip();
        ASSERT_EQ(s->panelCount(), 3);
        EXPECT_EQ(s->pictureBoxes[0]->image().pixel(5, 5), qRgb(255, 0, 0));
        ASSERT_EQ(s->bubbleSlotCount(), 4);
        EXPECT_EQ(s->bubble(1)->text(), QStringLiteral("Hi there!\nIt's me."));
        EXPECT_EQ(s->bubble(1)->type(), BubbleType::Speech);
        EXPECT_EQ(s->bubble(2)->type(), BubbleType::Caption);
        EXPECT_EQ(s->bubble(2)->panelIndex(), 1);
        EXPECT_EQ(s->bubble(2)->geometry(), caption);
        EXPECT_EQ(s->bubble(3)->text(), QStringLiteral("Hmm"));
        EXPECT_FALSE(s->pointerHandle(1)->isVisible()) << "the handles are hidden after an open";
    }
}

TEST_F(ComicDocumentTest, BubblesTheStripCannotHoldRefuseTheFileAndKeepTheWorkInHand)
{
    makeStrip();
    const QString path = desk.path(QStringLiteral("strip.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    const PackageReadResult saved = readPackage(path);
    ASSERT_TRUE(saved);
    for (const char* change : {"parentindex='7'", "type='5'"}) {
        QList<PackageMember> members;
        for (auto it = saved.members.begin(); it != saved.members.end(); ++it) {
            QByteArray bytes = it.value();
            if (it.key() == QString::fromLatin1(kLayoutMember))
                bytes.replace(QByteArray(change).startsWith("type") ? "type='0'" : "parentindex='0'", change);
            members.push_back({it.key(), bytes});
        }
        const QString bad = desk.path(QStringLiteral("bad.qwp"));
        ASSERT_TRUE(writePackage(bad, members).ok);
        desk.infos.clear();
        EXPECT_FALSE(openDocumentAt(ctx, bad)) << change;
        EXPECT_FALSE(desk.infos.isEmpty());
        EXPECT_EQ(strip()->bubble(1)->text(), QStringLiteral("Hi there!\nIt's me.")) << change;
    }
}

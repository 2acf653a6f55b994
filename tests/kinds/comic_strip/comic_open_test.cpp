// Comic-strip files the open answers at once (written by
// tools/make_hostile_documents.py into tests/fixtures/files/comic/): each is
// refused before anything changes, the painted strip in hand and its change
// count kept, or opened as the well-formed strip is.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "files/document_files.h"
#include "kinds/comic_strip/comic_bubble.h"
#include "kinds/comic_strip/comic_geometry.h"
#include "kinds/comic_strip/comic_layout_file.h"
#include "kinds/comic_strip/comic_strip_editor.h"
#include "page_items/page_widgets.h"
#include "shell/draw_helpers.h"
#include "support/editor_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

const QString kComics = QStringLiteral(QUILLA_FIXTURES "/files/comic/");

class ComicOpenTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
    }
    ComicStripEditor* strip() { return static_cast<ComicStripEditor*>(findEditor(ctx, EditorType::ComicStrip)); }
    bool open(const char* name)
    {
        desk.infos.clear();
        return openDocumentAt(ctx, kComics + QString::fromLatin1(name) + QStringLiteral(".qwp"));
    }
    QVector<QRect> panels()
    {
        QVector<QRect> rects;
        for (const PictureBox* panel : strip()->pictureBoxes)
            rects << panel->geometry();
        return rects;
    }
};

}  // namespace

TEST_F(ComicOpenTest, AStripTheSetUpCannotBuildOrTooManyBubblesAreRefusedAndTheStripInHandStays)
{
    // A strip of the child's own: a green panel, a bubble, unsaved changes.
    ctx.program.chosenLayoutPath = ctx.program.dataFolder + QStringLiteral("/layouts/cartoon/3 panels.xml");
    startNewDocument(ctx, kindComicStrip);
    ComicStripEditor* mine = strip();
    ASSERT_NE(mine, nullptr);
    mine->pictureBoxes[0]->image().fill(qRgb(10, 160, 60));
    mine->bubbleIconDropped(1, QPoint(100, 200), BubbleType::Speech);
    mine->bubble(1)->setText(QStringLiteral("Mine"));
    for (int i = 0; i < 3; ++i)
        ctx.program.countChange();
    const int changes = ctx.program.changeCount;

    struct Refused {
        const char* file;
        const char* reason;
    };
    const Refused refused[] = {
        {"panel-repeat-32767", "the value of repOx is out of range"},
        {"bubbles-1000-of-300-letters-at-400", "the comic strip has more than 30 bubbles"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.file);
        EXPECT_FALSE(open(r.file));
        ASSERT_EQ(desk.infos.size(), 1) << desk.infos.join(u'\n').toStdString();
        EXPECT_TRUE(desk.infos[0].startsWith(QStringLiteral("Sorry. This file couldn't be opened. [DoOpenFile]")));
        EXPECT_TRUE(desk.infos[0].contains(QString::fromLatin1(r.reason))) << desk.infos[0].toStdString();
        EXPECT_TRUE(ctx.dialogs.messages().isEmpty()) << "no layout problem after a reset";
        EXPECT_EQ(strip(), mine);
        EXPECT_EQ(ctx.program.documentKind, kindComicStrip);
        EXPECT_EQ(mine->pictureBoxes[0]->image().pixel(5, 5), qRgb(10, 160, 60));
        ASSERT_NE(mine->bubble(1), nullptr);
        EXPECT_EQ(mine->bubble(1)->text(), QStringLiteral("Mine"));
        EXPECT_EQ(ctx.program.changeCount, changes);
        EXPECT_TRUE(ctx.program.workIsUnsaved());
        EXPECT_EQ(desk.system.busyPointerDepth, 0);
    }
    const QImage shown = screenshot(*mine, QStringLiteral("comic_hostile_refused"));
    const QPoint inPanel = mine->pictureBoxes[0]->mapTo(mine, QPoint(5, 5));
    EXPECT_EQ(QColor(shown.pixel(inPanel)), QColor(10, 160, 60));
}

TEST_F(ComicOpenTest, PanelsOutOfOrderAndTheMostBubblesAStripHoldsOpen)
{
    ASSERT_TRUE(open("strip")) << desk.infos.join(u'\n').toStdString();
    const QVector<QRect> wellFormed = panels();
    ASSERT_EQ(wellFormed.size(), 3);
    const QRgb red = strip()->pictureBoxes[0]->image().pixel(2, 2);

    // The panel lines in the order 2, 0, 1: the same strip.
    ASSERT_TRUE(open("panels-out-of-order")) << desk.infos.join(u'\n').toStdString();
    EXPECT_TRUE(desk.infos.isEmpty());
    EXPECT_EQ(ctx.program.documentKind, kindComicStrip);
    EXPECT_EQ(panels(), wellFormed);
    EXPECT_EQ(strip()->pictureBoxes[0]->image().pixel(2, 2), red);
    ASSERT_EQ(strip()->bubbleSlotCount(), 4);
    EXPECT_EQ(strip()->bubble(1)->text(), QStringLiteral("Hello!\nWho are you?"));
    EXPECT_EQ(strip()->bubble(3)->panelIndex(), 2);

    // Thirty bubbles of 300 letters at 400 points, as large as the editor
    // makes them on a page-sized panel: each at its largest, its text
    // fitted into its box.
    ASSERT_TRUE(open("bubbles-30-largest-of-300-letters-at-400")) << desk.infos.join(u'\n').toStdString();
    ComicStripEditor* s = strip();
    ASSERT_EQ(s->bubbleSlotCount(), kMaxComicBubbles + 1);
    const QSize largest = largestBubble(panels(), comicNewBubbleSize(1024));
    EXPECT_EQ(largest, QSize(1476, 871));
    for (int slot = 1; slot <= kMaxComicBubbles; ++slot) {
        SCOPED_TRACE(slot);
        const BubbleWidget* b = s->bubble(slot);
        // The largest, but for the rounding of its size handle's place (a
        // pixel of the handle is up to 4 / cos(pi/4) pixels of a side).
        EXPECT_LE(b->width(), largest.width());
        EXPECT_LE(b->height(), largest.height());
        EXPECT_GE(b->width(), largest.width() - 6);
        EXPECT_GE(b->height(), largest.height() - 6);
        EXPECT_EQ(b->text().size(), 300);
        EXPECT_LT(b->fontSize(), 400);
        EXPECT_FALSE(textOverflowsBox(b->textBox()));
    }
    screenshot(*s, QStringLiteral("comic_most_bubbles_opened"));
}

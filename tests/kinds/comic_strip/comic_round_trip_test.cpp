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

#include <cmath>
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

TEST_F(ComicDocumentTest, AReopenedStripIsTheStripThatWasSavedLargeBubblesAndTheirFontsAlike)
{
    makeStrip();
    // The caption as large as its size handle makes it, with five lines at
    // 28 points, which fit it but not a new bubble.
    ComicStripEditor* s = strip();
    BubbleWidget* caption = s->bubble(2);
    const QPoint onIt = bubbleCentre(caption->size());
    sendMouse(caption, QEvent::MouseButtonPress, onIt, Qt::LeftButton, Qt::LeftButton);
    sendMouse(caption, QEvent::MouseButtonRelease, onIt, Qt::LeftButton, Qt::NoButton);
    QWidget* sizer = s->sizeHandle(2);
    sendMouse(sizer, QEvent::MouseButtonPress, QPoint(8, 8), Qt::LeftButton, Qt::LeftButton);
    sendMouse(sizer, QEvent::MouseMove, QPoint(2000, 2000), Qt::NoButton, Qt::LeftButton);
    sendMouse(sizer, QEvent::MouseButtonRelease, QPoint(2000, 2000), Qt::LeftButton, Qt::NoButton);
    ASSERT_GT(caption->width(), 400);
    ASSERT_GT(caption->height(), 300);
    caption->setFontSize(28);
    caption->setText(QStringLiteral("One\nTwo\nThree\nFour\nFive"));
    s->redrawBubble(2);
    ASSERT_EQ(caption->fontSize(), 28) << "the lines fit the large caption";
    const ComicDocument saved = s->document();
    const QString path = desk.path(QStringLiteral("strip.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);

    startNewDocument(ctx, kindSimple);
    ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
    const ComicDocument opened = strip()->document();
    EXPECT_EQ(opened.panels, saved.panels);
    EXPECT_EQ(opened.pictures, saved.pictures);
    ASSERT_EQ(opened.bubbles.size(), saved.bubbles.size());
    for (int i = 0; i < saved.bubbles.size(); ++i) {
        SCOPED_TRACE(i);
        const ComicBubble& was = saved.bubbles[i];
        const ComicBubble& is = opened.bubbles[i];
        EXPECT_EQ(is.slot, was.slot);
        EXPECT_EQ(is.type, was.type);
        EXPECT_EQ(is.panel, was.panel);
        EXPECT_EQ(is.centre, was.centre);
        EXPECT_EQ(is.tail, was.tail);
        EXPECT_EQ(is.sizeHandle, was.sizeHandle);
        // A bubble's size comes from its size handle, names of fonts in
        // lower case, sizes in whole points.
        EXPECT_EQ(is.size, bubbleFromSizeHandle(was.type, was.centre, was.sizeHandle).size());
        EXPECT_EQ(is.text, was.text);
        EXPECT_EQ(is.fontName, was.fontName.toLower());
        EXPECT_EQ(is.pointSize, std::round(was.pointSize));
        EXPECT_EQ(is.colour, was.colour);
    }
    EXPECT_EQ(opened.bubbles[1].pointSize, 28) << "fitted in its own size, not first in a new bubble's";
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

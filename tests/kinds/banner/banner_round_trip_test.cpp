// A banner saved as a document and opened again through the program's own
// save and open, and from the command line: it comes back in its mode with
// its words, font, colours, thickness and tile, and saves again to the same
// bytes; a file the banner cannot use is refused and the work in hand stays.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/startup.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/package_members.h"
#include "kinds/banner/banner_editor.h"
#include "page_items/page_widgets.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Checks that a banner survives the trip through a package file and that an unusable file leaves
// the open banner alone. The helpers build a banner in the chosen mode and pull the layout member
// out of a saved package, so tests compare stored bytes as well as editor state. One test saves a
// banner, moves to another kind of document, opens the file by each route and saves it again. The
// other damages a good package one way at a time and expects the open to fail with a message.
class BannerDocumentTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        // With the webcam switched on here, a hidden webcam button in the lettering case comes
        // from the mode and not from this setting.
        ctx.editor.useWebCam = true;
    }
    // The cast is unchecked and relies on the editor type asked for; a null result stays null,
    // which the tests assert on.
    BannerEditor* banner() { return static_cast<BannerEditor*>(findEditor(ctx, EditorType::Banner)); }
    void makeBanner(int mode, const QString& text)
    {
        // The layout choice counts from 0 and modes from 1: the bordered banner, written to the
        // file as mode='1', is choice 0. It must be set before the new document starts.
        ctx.program.layoutChoiceIndex = static_cast<qint16>(mode - 1);
        startNewDocument(ctx, kindDisplay);
        ASSERT_NE(banner(), nullptr);
        banner()->bannerText->setText(text);
        // QLineEdit::setText does not emit textEdited, so the signal is sent by hand to stand for
        // typing.
        Q_EMIT banner()->bannerText->textEdited(text);
    }
    // A package without the layout member gives an empty array here, not a failure.
    QByteArray layoutOf(const QString& path)
    {
        const PackageReadResult read = readPackage(path);
        return read.members.value(QString::fromLatin1(kLayoutMember));
    }
};

}  // namespace

TEST_F(BannerDocumentTest, EachModeComesBackAsItWasAndSavesAgainToTheSameBytes)
{
    const struct {
        const char* name;
        int mode;
        QString text;
    } cases[] = {{"bordered", BannerDocument::kBordered, QStringLiteral("Go team")},
                 {"lettering", BannerDocument::kLettering, QStringLiteral("Hi!")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeBanner(c.mode, c.text);
        BannerEditor* made = banner();
        if (c.mode == BannerDocument::kBordered) {
            made->borderTile->image().fill(Qt::green);
            made->paletteTouched(QPoint(17 * 3 + 6, 7));
        } else {
            made->thicknessBar->setValue(4);
        }
        // Taken before the save, while this editor is still the open one; later checks use this
        // copy and not the old editor pointer.
        const BannerDocument before = made->document();
        const QString path = desk.path(QStringLiteral("banner.qwp"));
        ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
        const QByteArray firstLayout = layoutOf(path);
        for (const bool commandLine : {false, true}) {
            SCOPED_TRACE(commandLine ? "from the command line" : "from the open");
            // Leaving the banner first means that the one found below must have come from the
            // file, on the second pass too.
            startNewDocument(ctx, kindSimple);
            if (commandLine) {
                startProgram(ctx, {path});
            } else {
                ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
            }
            ASSERT_EQ(ctx.program.documentKind, kindDisplay);
            BannerEditor* opened = banner();
            ASSERT_NE(opened, nullptr);
            const BannerDocument after = opened->document();
            EXPECT_EQ(after.mode, c.mode);
            EXPECT_EQ(after.text, c.text);
            EXPECT_EQ(opened->bannerText->text(), c.text);
            // The reader gives the name in lower case; the font box shows the font's own name.
            EXPECT_EQ(after.fontName, before.fontName);
            EXPECT_EQ(opened->fontList->currentText(), before.fontName);
            // The lower-case name must not have slipped into the list as an extra entry beside the
            // real font.
            for (int i = 0; i < opened->fontList->count(); ++i)
                EXPECT_NE(opened->fontList->itemText(i), before.fontName.toLower())
                    << i << " of " << opened->fontList->count() << ", shown " << opened->fontList->currentIndex();
            EXPECT_EQ(after.thickness, before.thickness);
            EXPECT_EQ(after.letterColour, before.letterColour);
            EXPECT_EQ(after.fillColour, before.fillColour);
            EXPECT_EQ(after.outlineColour, before.outlineColour);
            EXPECT_EQ(opened->thicknessBar->value(), before.thickness);
            // isHidden reports the widget's own hidden state, whereas isVisible would also depend
            // on its parents being shown.
            EXPECT_EQ(opened->palette->isHidden(), c.mode != BannerDocument::kBordered);
            EXPECT_EQ(opened->webcamButton->isHidden(), c.mode != BannerDocument::kBordered)
                << "the webcam offers itself with the tile only";
            if (c.mode == BannerDocument::kBordered) {
                EXPECT_EQ(after.tile.pixelColor(80, 80), QColor(Qt::green));
            }
            EXPECT_FALSE(opened->paper->borderPicture().isNull()) << "the preview is drawn";
            // Saved again, the file is the same.
            const QString again = desk.path(QStringLiteral("again.qwp"));
            ASSERT_EQ(saveDocumentTo(ctx, again), SaveOutcome::Saved);
            EXPECT_EQ(layoutOf(again), firstLayout);
        }
    }
}

TEST_F(BannerDocumentTest, AFileTheBannerCannotUseIsRefusedAndTheWorkInHandStays)
{
    makeBanner(BannerDocument::kBordered, QStringLiteral("Kept"));
    const QString path = desk.path(QStringLiteral("banner.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    const PackageReadResult saved = readPackage(path);
    ASSERT_TRUE(saved);
    const struct {
        const char* name;
        QByteArray from, to;
        bool dropTile;
    } cases[] = {{"mode 3", "mode='1'", "mode='3'", false},
                 {"thickness 9", "thick='2'", "thick='9'", false},
                 {"colour zz", "dblb='0'", "dblb='zz'", false},
                 {"no tile", "", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<PackageMember> members;
        for (auto it = saved.members.begin(); it != saved.members.end(); ++it) {
            // Only the tile is left out; the layout still goes in unchanged, since this case has
            // no text to replace.
            if (c.dropTile && it.key() == QStringLiteral("border.bmp"))
                continue;
            QByteArray bytes = it.value();
            if (it.key() == QString::fromLatin1(kLayoutMember) && !c.from.isEmpty()) {
                // Without this check a changed default, such as a thickness other than 2, would
                // leave the replacement with nothing to do and the file still good.
                ASSERT_TRUE(bytes.contains(c.from));
                bytes.replace(c.from, c.to);
            }
            members.push_back({it.key(), bytes});
        }
        const QString bad = desk.path(QStringLiteral("bad.qwp"));
        ASSERT_TRUE(writePackage(bad, members).ok);
        // Cleared for each case so that the message found below belongs to this open.
        desk.infos.clear();
        EXPECT_FALSE(openDocumentAt(ctx, bad));
        EXPECT_FALSE(desk.infos.isEmpty());
        ASSERT_NE(banner(), nullptr);
        // The same banner stays open through all four cases, so each refusal must leave it whole
        // for the next.
        EXPECT_EQ(banner()->bannerText->text(), QStringLiteral("Kept"));
        EXPECT_EQ(ctx.program.documentKind, kindDisplay);
    }
}

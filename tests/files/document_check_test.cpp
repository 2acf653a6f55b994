// The check before an open: damaged and hostile packages (written by
// tools/make_hostile_documents.py into tests/fixtures/files/hostile/) are
// refused with the one open message, each for its own reason, and leave the
// painted page in hand exactly as it was.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "files/document_check.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/page_document.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"
#include "support/editor_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

const QString kFixtures = QStringLiteral(QUILLA_FIXTURES "/files/");

// Each hostile package and a part of the reason it is refused for.
struct Hostile {
    const char* file;
    const char* reason;
};
const Hostile kHostile[] = {
    // Damaged: the load used to fail on these after the page in hand was gone.
    {"mask-missing", "cannot read the picture"},
    {"mask-unreadable", "\"layout1.png\" is not a picture that can be read"},
    {"mask-link", "\"layout1.png\" is a link to another file"},
    {"mask-20000-square", "\"layout1.png\" is 20000 x 20000 pixels"},
    {"border-map-missing", "cannot read the picture"},
    {"border-map-unreadable", "\"layoutmap.bmp\" is not a picture that can be read"},
    {"border-map-link", "\"layoutmap.bmp\" is a link to another file"},
    {"border-map-12000-square", "\"layoutmap.bmp\" is 12000 x 12000 pixels"},
    {"handle-names-missing-box", "a handle names a box the page does not have"},
    {"rich-text-line-without-colour", "a rich-text box needs its colour"},
    {"text-size-2147483647", "does not fit a 16-bit whole number"},
    {"picture-unreadable", "\"pic0.bmp\" is not a picture that can be read"},
    {"rich-text-unreadable", "\"rtb0.rtf\" is not rich text that can be read"},
    // Hostile: small files asking for far more than a page can use.
    {"kind-empty", "does not say what kind"},
    {"kind-half", "does not say what kind"},
    {"kind-word", "does not say what kind"},
    {"picture-8000-square", "\"pic0.bmp\" is 8000 x 8000 pixels"},
    {"pictures-81-of-8000-square", "\"pic0.bmp\" is larger than its place in the work allows"},
    {"pictures-7-of-64mb", "\"pic0.bmp\" is larger than its place in the work allows"},
    {"pictures-too-large-together", "too large together"},
    {"boxes-81-of-a-whole-page", "picture boxes cover more than 8 pages"},
    {"border-tile-8000-square", "\"border.bmp\" is 8000 x 8000 pixels"},
    {"border-map-all-black", "more than 4096 marks"},
    {"rich-text-32000-bullets", "\"rtb0.rtf\" holds more text than a box takes"},
    {"text-of-2mb", "\"text0.txt\" is larger than its place in the work allows"},
    {"layout-of-64mb", "\"layout.xml\" is larger than its place in the work allows"},
    {"free-page-picture-8000-square", "\"pic.bmp\" is 8000 x 8000 pixels"},
};

class DocumentCheckTest : public EditorFixture {
protected:
    GeneralEditor* page() { return static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General)); }

    // What the child sees and has done, to compare before and after.
    struct Work {
        int kind = 0;
        QVector<QImage> pictures;
        QStringList texts;
        QStringList richTexts;
        QImage border;
        int changes = 0;
        QString file;
        bool operator==(const Work&) const = default;
    };
    Work work()
    {
        Work w;
        w.kind = ctx.program.documentKind;
        GeneralEditor* p = page();
        if (!p)
            return w;
        for (PictureBox* box : p->pictureBoxes)
            w.pictures << box->image().copy();
        for (TextItem* box : p->textBoxes)
            w.texts << box->toPlainText();
        for (RichTextItem* box : p->richTextBoxes)
            w.richTexts << box->toPlainText();
        w.border = p->paper->borderPicture().copy();
        w.changes = ctx.program.changeCount;
        w.file = ctx.files.currentFilePath;
        return w;
    }

    // The well-formed page opened, then painted and written on.
    void paintedPage()
    {
        ASSERT_TRUE(openDocumentAt(ctx, kFixtures + QStringLiteral("page.qwp")));
        ASSERT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
        ASSERT_EQ(ctx.program.documentKind, kindLayouts);
        GeneralEditor& w = *page();
        ASSERT_EQ(w.pictureBoxes.size(), 2);
        // The stored pictures are in their boxes, the mask over the second.
        EXPECT_EQ(QColor(w.pictureBoxes[0]->image().pixel(w.pictureBoxes[0]->width() - 3, 3)), QColor(200, 30, 40));
        ASSERT_NE(w.pictureMask(1), nullptr);
        EXPECT_FALSE(w.pictureMask(1)->isHidden());
        EXPECT_EQ(w.textBoxes[0]->toPlainText(), QStringLiteral("Hello\nworld"));
        EXPECT_EQ(w.richTextBoxes[0]->toPlainText(), QStringLiteral("Big words"));
        w.pictureBoxes[0]->visiblePart().fill(qRgb(10, 160, 60));
        w.textBoxes[0]->setPlainText(QStringLiteral("my own words"));
        ctx.program.countChange();
        ctx.program.countChange();
        ctx.files.currentFilePath = desk.path(QStringLiteral("home/Documents/mine.qwp"));
    }
};

}  // namespace

TEST_F(DocumentCheckTest, DamagedAndHostilePackagesAreRefusedAndLeaveThePaintedPageAsItWas)
{
    paintedPage();
    const Work before = work();
    ASSERT_EQ(before.pictures.size(), 2);
    QStringList listed;
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.file);
        const QString path = kFixtures + QStringLiteral("hostile/") + QString::fromLatin1(h.file) + QStringLiteral(".qwp");
        listed << QFileInfo(path).fileName();
        const CheckedDocument checked = checkDocumentFile(ctx, path);
        EXPECT_FALSE(checked.ok);
        EXPECT_TRUE(checked.problem.contains(QString::fromUtf8(h.reason))) << checked.problem.toStdString();

        desk.infos.clear();
        EXPECT_FALSE(openDocumentAt(ctx, path));
        ASSERT_EQ(desk.infos.size(), 1) << desk.infos.join(u'\n').toStdString();
        EXPECT_TRUE(desk.infos[0].startsWith(QStringLiteral("Sorry. This file couldn't be opened. [DoOpenFile]")));
        EXPECT_TRUE(ctx.dialogs.messages().isEmpty());
        ASSERT_NE(page(), nullptr);
        EXPECT_TRUE(page()->isVisible());
        EXPECT_TRUE(work() == before);
        EXPECT_EQ(desk.system.busyPointerDepth, 0);
    }
    // The page as the child left it, painted and written on.
    const QImage shown = screenshot(*page(), QStringLiteral("hostile_documents_refused"));
    const QPoint inBox = page()->pictureBoxes[0]->mapTo(page(), QPoint(5, 5));
    EXPECT_EQ(QColor(shown.pixel(inBox)), QColor(10, 160, 60));
    // Every package the script writes is in the table.
    EXPECT_EQ(QDir(kFixtures + QStringLiteral("hostile")).entryList({QStringLiteral("*.qwp")}, QDir::Files, QDir::Name),
              [&] { listed.sort(); return listed; }());
}

TEST_F(DocumentCheckTest, APageSavedOnALargerScreenStillOpens)
{
    // The page as a screen three times as large saves it: pictures of three
    // times their boxes' sides, a mask likewise, and a long text.
    PackageReadResult read = readPackage(kFixtures + QStringLiteral("page.qwp"));
    ASSERT_TRUE(read.ok);
    ASSERT_TRUE(openDocumentAt(ctx, kFixtures + QStringLiteral("page.qwp")));
    const QSize box = page()->pictureBoxes[0]->size();
    QImage large(box * 3, QImage::Format_RGB32);
    large.fill(qRgb(30, 40, 220));
    read.members[QStringLiteral("pic0.bmp")] = bitmapBytes(large);
    QImage mask(box * 3, QImage::Format_RGB32);
    mask.fill(MaskOverlay::kSeeThrough);
    QByteArray maskBytes;
    QBuffer buffer(&maskBytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(mask.save(&buffer, "PNG"));
    read.members[QStringLiteral("layout1.png")] = maskBytes;
    QString words;
    for (int i = 0; i < 200; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    read.members[QStringLiteral("text0.txt")] = words.toLatin1() + "\r\n";
    QList<PackageMember> members;
    for (auto it = read.members.begin(); it != read.members.end(); ++it)
        members.push_back({it.key(), it.value()});
    const QString path = desk.path(QStringLiteral("larger.qwp"));
    ASSERT_TRUE(writePackage(path, members));

    startNewDocument(ctx, kindSimple);
    ASSERT_TRUE(openDocumentAt(ctx, path));
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
    EXPECT_EQ(ctx.program.documentKind, kindLayouts);
    // Stretched over its box.
    const PictureBox& first = *page()->pictureBoxes[0];
    EXPECT_EQ(QColor(first.image().pixel(first.width() - 2, first.height() - 2)), QColor(30, 40, 220));
    EXPECT_EQ(page()->textBoxes[0]->toPlainText(), words);
}


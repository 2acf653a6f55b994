// The comic strip's document package: its members, read by outside
// programs, and the open's check of a package on this screen.
#include "files/package_archive.h"
#include "files/package_members.h"
#include "files/page_layout_file.h"
#include "kinds/comic_strip/comic_layout_file.h"
#include "kinds/comic_strip/comic_package.h"
#include "shell/document_kind.h"
#include "support/fake_system.h"
#include "support/package_tools.h"

#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// The three panels of the shipped template at 3 pixels per millimetre, each
// painted a colour of its own, with a speech bubble in the first panel and a
// caption in the last.
ComicDocument paintedStrip()
{
    ComicDocument comic;
    comic.pageScale = 3;
    comic.panels = {QRect(30, 60, 264, 510), QRect(315, 60, 264, 510), QRect(597, 60, 264, 510)};
    for (int n = 0; n < 3; ++n) {
        QImage picture(comic.panels[n].size(), QImage::Format_RGB32);
        picture.fill(qRgb(60 * n, 100, 200));
        comic.pictures.push_back(picture);
    }
    ComicBubble speech;
    speech.slot = 1;
    speech.centre = QPoint(130, 150);
    speech.tail = QPoint(70, 195);
    speech.sizeHandle = QPoint(172, 182);
    speech.size = QSize(238, 181);
    speech.text = QStringLiteral("Where's\nmy hat?");
    speech.fontName = QStringLiteral("comic sans ms");
    speech.pointSize = 12;
    speech.colour = 0xFF;
    ComicBubble caption = speech;
    caption.slot = 2;
    caption.type = BubbleType::Caption;
    caption.panel = 2;
    caption.centre = QPoint(100, 400);
    caption.sizeHandle = QPoint(150, 430);
    caption.size = QSize(200, 120);
    caption.text = QString(kMaxBubbleTextLength, u'z');
    comic.bubbles = {speech, caption};
    return comic;
}

}  // namespace

TEST(ComicPackage, PanelPicturesThenTheLayoutAndOutsideProgramsReadThem)
{
    const ComicDocument comic = paintedStrip();
    const QList<PackageMember> members = comicMembers(comic, u'.');
    EXPECT_EQ(namesOf(members), QStringList({"pic0.bmp", "pic1.bmp", "pic2.bmp", "layout.xml"}));
    EXPECT_EQ(members.last().bytes, writeComicLayout(comic, u'.'));
    EXPECT_EQ(QImage::fromData(members[1].bytes).convertToFormat(QImage::Format_RGB32), comic.pictures[1]);

    // A panel without a picture has no member; a strip that cannot be
    // written gives no members.
    ComicDocument blank = comic;
    blank.pictures[1] = QImage();
    EXPECT_EQ(namesOf(comicMembers(blank, u'.')), QStringList({"pic0.bmp", "pic2.bmp", "layout.xml"}));
    ComicDocument broken = comic;
    broken.bubbles[0].panel = 3;
    EXPECT_THROW(comicMembers(broken, u'.'), LayoutFileError);

    FakeDesktop desk;
    const QString path = desk.path(QStringLiteral("comic.qwp"));
    QList<PackageMember> package = members;
    package.push_back({QString::fromLatin1(kFileInfoMember), fileInfoBytes(kindComicStrip)});
    ASSERT_TRUE(writePackage(path, package));

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    int exitCode = 0;
    const QString names = zipfileMemberNames(python, path, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(names, namesOf(package).join(u' '));
}

TEST(ComicPackage, TheCheckTakesPanelsAtThisScreensScaleBubblesInTheirPixelsAndRefusesWhatItCannotShow)
{
    FakeDesktop desk;  // a 1024 x 768 screen
    const PageContext& ctx = *desk.ctx;
    // The editor's landscape page on this screen: 802 pixels for 297 millimetres.
    const PaperFit fit = comicPaperOnScreen(1024, 768, QSize(297, 210));
    ASSERT_TRUE(fit.fitted);
    EXPECT_EQ(fit.paper.size().toSize(), QSize(802, 567));
    EXPECT_FLOAT_EQ(fit.pageScale, 802.0f / 297);

    const auto check = [&ctx](const ComicDocument& comic, const QStringList& leftOut = {}) {
        QList<PackageMember> members;
        for (const PackageMember& m : comicMembers(comic, u'.'))
            if (!leftOut.contains(m.name))
                members << m;
        const PackageWriteResult built = buildPackage(members);
        if (!built)
            throw std::runtime_error("the package was not built");
        PackageReader reader;
        if (!reader.openBytes(built.bytes))
            throw std::runtime_error("the package was not opened");
        CheckedDocument document;
        checkComicPackage(ctx, reader, writeComicLayout(comic, u'.'), document);
        return document;
    };

    // Saved on a page of 3 pixels per millimetre; a missing picture leaves
    // its panel's null.
    const ComicDocument comic = paintedStrip();
    const CheckedDocument good = check(comic, {QStringLiteral("pic1.bmp")});
    const auto* checked = dynamic_cast<const CheckedComic*>(good.kindData.get());
    ASSERT_NE(checked, nullptr);
    const ComicDocument& opened = checked->comic;
    EXPECT_EQ(opened.widthMm, 297);
    EXPECT_EQ(opened.heightMm, 210);
    EXPECT_FLOAT_EQ(static_cast<float>(opened.pageScale), fit.pageScale);
    // 10, 20, 88 and 170 millimetres and so on at 2.7003 pixels each, truncated.
    const QVector<QRect> panels = {QRect(27, 54, 237, 459), QRect(283, 54, 237, 459), QRect(537, 54, 237, 459)};
    EXPECT_EQ(opened.panels, panels);
    ASSERT_EQ(opened.pictures.size(), 3);
    EXPECT_EQ(opened.pictures[0], comic.pictures[0]);
    EXPECT_TRUE(opened.pictures[1].isNull());
    EXPECT_EQ(opened.pictures[2], comic.pictures[2]);
    ASSERT_EQ(opened.bubbles.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ComicBubble& want = comic.bubbles[i];
        const ComicBubble& got = opened.bubbles[i];
        EXPECT_EQ(got.slot, want.slot);
        EXPECT_EQ(got.type, want.type);
        EXPECT_EQ(got.panel, want.panel);
        EXPECT_EQ(got.centre, want.centre);
        EXPECT_EQ(got.tail, want.tail);
        EXPECT_EQ(got.sizeHandle, want.sizeHandle);
        EXPECT_EQ(got.size, want.size);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.fontName, want.fontName);
        EXPECT_EQ(got.pointSize, want.pointSize);
        EXPECT_EQ(got.colour, want.colour);
    }

    // Refused: a bubble of 301 characters, a panel's picture wider than
    // four panels, a picture that is not one, a layout the strip cannot hold.
    ComicDocument wordy = comic;
    wordy.bubbles[1].text += u'z';
    EXPECT_THROW(check(wordy), DocumentRefused);
    ComicDocument wide = comic;
    wide.pictures[2] = QImage(237 * 4 + 17, 10, QImage::Format_RGB32);
    wide.pictures[2].fill(Qt::white);
    EXPECT_THROW(check(wide), DocumentRefused);

    PackageReader reader;
    QList<PackageMember> members = comicMembers(comic, u'.');
    members[0].bytes = "not a picture";
    const PackageWriteResult built = buildPackage(members);
    ASSERT_TRUE(built);
    ASSERT_TRUE(reader.openBytes(built.bytes));
    CheckedDocument document;
    EXPECT_THROW(checkComicPackage(ctx, reader, members.last().bytes, document), DocumentRefused);
    QByteArray elsewhere = members.last().bytes;
    elsewhere.replace("parentindex='2'", "parentindex='7'");
    EXPECT_THROW(checkComicPackage(ctx, reader, elsewhere, document), LayoutFileError);
    EXPECT_THROW(checkComicPackage(ctx, reader, "<layout width='2' height='210'>\r\n", document), LayoutFileError);
    EXPECT_FALSE(document.kindData);
}

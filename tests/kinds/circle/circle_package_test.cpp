// The round page's document package: its members, read by outside programs,
// and the open's check of a package on this screen.
#include "files/package_archive.h"
#include "files/package_members.h"
#include "files/page_layout_file.h"
#include "kinds/circle/circle_layout_file.h"
#include "kinds/circle/circle_package.h"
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

// A circle on paper whose every segment holds a picture of size in a colour
// of its own, a text and a style of its own.
CircleDocument paintedCircle(int segments, QSize paper, QSize size)
{
    CircleDocument circle;
    circle.segments = segments;
    circle.paper = paper;
    for (int n = 0; n < segments; ++n) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(qRgb(20 * n, 100, 200));
        circle.parts.push_back({picture, QStringLiteral("Segment %1\nsays hello").arg(n),
                                {n % 2 ? QStringLiteral("Comic Sans MS") : QStringLiteral("Arial"), 12.0 + 3 * n,
                                 quint32(0x10 * n)}});
    }
    return circle;
}

}  // namespace

TEST(CirclePackage, PicturesThenTextsThenTheLayoutAndOutsideProgramsReadThem)
{
    const CircleDocument circle = paintedCircle(3, QSize(891, 630), QSize(30, 20));
    const QList<PackageMember> members = circleMembers(circle);
    EXPECT_EQ(namesOf(members), QStringList({"pic0.bmp", "pic1.bmp", "pic2.bmp", "text0.txt", "text1.txt", "text2.txt",
                                             "layout.xml"}));
    EXPECT_EQ(members.last().bytes, writeCircleLayout(circle));
    EXPECT_EQ(QImage::fromData(members[1].bytes).convertToFormat(QImage::Format_RGB32), circle.parts[1].picture);
    // A text member is the text with CR LF line breaks and one CR LF after it.
    EXPECT_EQ(members[4].bytes, QByteArray("Segment 1\r\nsays hello\r\n"));
    EXPECT_EQ(members[4].bytes, textMemberBytes(u"Segment 1\r\nsays hello"));

    // A segment without a picture has no picture member, but every segment
    // has its text; a circle that cannot be written gives no members.
    CircleDocument blank = circle;
    blank.parts[2].picture = QImage();
    blank.parts[0].text.clear();
    const QList<PackageMember> blankMembers = circleMembers(blank);
    EXPECT_EQ(namesOf(blankMembers),
              QStringList({"pic0.bmp", "pic1.bmp", "text0.txt", "text1.txt", "text2.txt", "layout.xml"}));
    EXPECT_EQ(blankMembers[2].bytes, QByteArray("\r\n"));
    CircleDocument broken = circle;
    broken.segments = 13;
    EXPECT_THROW(circleMembers(broken), LayoutFileError);

    FakeDesktop desk;
    const QString path = desk.path(QStringLiteral("circle.qwp"));
    QList<PackageMember> package = members;
    package.push_back({QString::fromLatin1(kFileInfoMember), fileInfoBytes(kindCircle)});
    ASSERT_TRUE(writePackage(path, package));

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    int exitCode = 0;
    const QString names = zipfileMemberNames(python, path, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(names, namesOf(package).join(u' '));
}

TEST(CirclePackage, TheCheckTakesTheSegmentsAtThisScreensScaleAndRefusesPicturesItCannotShow)
{
    FakeDesktop desk;  // a 1024 x 768 screen
    const PageContext& ctx = *desk.ctx;
    // The editor's landscape page on this screen, and its segments' pictures and text boxes.
    const QSize paper = circlePaperOnScreen(1024, 768);
    EXPECT_EQ(paper, QSize(890, 629));
    EXPECT_FLOAT_EQ(circlePageScaleOnScreen(1024, 768), 890.0f / 297);
    const CircleGeometry geometry = circleGeometry(paper, 4);
    const QSize part = geometry.segmentPicture;
    ASSERT_EQ(part, QSize(418, 296));

    const auto check = [&ctx](const CircleDocument& circle, const QStringList& leftOut = {}) {
        QList<PackageMember> members;
        for (const PackageMember& m : circleMembers(circle))
            if (!leftOut.contains(m.name))
                members << m;
        const PackageWriteResult built = buildPackage(members);
        if (!built)
            throw std::runtime_error("the package was not built");
        PackageReader reader;
        if (!reader.openBytes(built.bytes))
            throw std::runtime_error("the package was not opened");
        CheckedDocument document;
        checkCirclePackage(ctx, reader, writeCircleLayout(circle), document);
        return document;
    };

    // Saved on a page of 3 pixels per millimetre; a missing picture leaves
    // the segment's null, a missing text its text empty.
    const CircleDocument circle = paintedCircle(4, QSize(891, 630), part);
    const CheckedDocument good = check(circle, {QStringLiteral("pic2.bmp"), QStringLiteral("text3.txt")});
    const auto* checked = dynamic_cast<const CheckedCircle*>(good.kindData.get());
    ASSERT_NE(checked, nullptr);
    const CircleDocument& opened = checked->circle;
    ASSERT_EQ(opened.segments, 4);
    ASSERT_EQ(opened.parts.size(), 4);
    EXPECT_EQ(opened.paper, paper);
    EXPECT_EQ(opened.live, 0);
    const float scale = circlePageScaleOnScreen(1024, 768);
    const int stored[] = {4, 5, 6, 7};  // 12, 15, 18 and 21 points over 3
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const CircleDocument::Segment& got = opened.parts[n];
        EXPECT_EQ(got.text, n == 3 ? QString() : circle.parts[n].text);
        if (n == 2)
            EXPECT_TRUE(got.picture.isNull());
        else
            EXPECT_EQ(got.picture, circle.parts[n].picture);
        EXPECT_EQ(got.style.fontName, circle.parts[n].style.fontName.toLower());
        EXPECT_DOUBLE_EQ(got.style.pointSize, stored[n] * static_cast<double>(scale));
        EXPECT_EQ(got.style.colour, circle.parts[n].style.colour);
    }
    // A picture saved on a screen four times as large still opens.
    EXPECT_NO_THROW(check(paintedCircle(4, QSize(891, 630), part * 4)));

    // A segment's text longer than a segment takes, in letters or in lines,
    // is cut to it, whatever its text box can show on this screen.
    CircleDocument wordy = circle;
    wordy.parts[1].text = QString(10000, u'a');
    wordy.parts[0].text = QString(300, u'\n');
    const CheckedDocument cut = check(wordy);
    const auto* cutCircle = dynamic_cast<const CheckedCircle*>(cut.kindData.get());
    ASSERT_NE(cutCircle, nullptr);
    EXPECT_EQ(cutCircle->circle.parts[1].text, QString(kMaxSegmentTextCharacters, u'a'));
    EXPECT_EQ(cutCircle->circle.parts[0].text, QString(kMaxSegmentTextCharacters, u'\n'));

    // Refused: one segment's picture wider than four segment pictures, a
    // picture that is not one.
    CircleDocument wide = circle;
    wide.parts[3].picture = QImage(part.width() * 4 + 17, 10, QImage::Format_RGB32);
    wide.parts[3].picture.fill(Qt::white);
    EXPECT_THROW(check(wide), DocumentRefused);

    PackageReader reader;
    QList<PackageMember> members = circleMembers(circle);
    members[0].bytes = "not a picture";
    const PackageWriteResult built = buildPackage(members);
    ASSERT_TRUE(built);
    ASSERT_TRUE(reader.openBytes(built.bytes));
    CheckedDocument document;
    EXPECT_THROW(checkCirclePackage(ctx, reader, members.last().bytes, document), DocumentRefused);
    // A layout of 13 or 1 segments is refused before anything else is read.
    for (const char* layout : {"<layout numsegments='13'>\r\n", "<layout numsegments='1'>\r\n"})
        EXPECT_THROW(checkCirclePackage(ctx, reader, layout, document), LayoutFileError) << layout;
    EXPECT_FALSE(document.kindData);
}

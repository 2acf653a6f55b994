// The display banner's document package: its members, read by outside
// programs, and the open's check of a package.
#include "files/package_archive.h"
#include "files/package_members.h"
#include "files/page_layout_file.h"
#include "kinds/banner/banner_layout_file.h"
#include "kinds/banner/banner_package.h"
#include "shell/document_kind.h"
#include "support/fake_system.h"
#include "support/package_tools.h"

#include <QStandardPaths>
#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// A tile of size painted in four quarters of their own.
QImage paintedTile(QSize size = QSize(BannerDocument::kTileSide, BannerDocument::kTileSide))
{
    QImage tile(size, QImage::Format_RGB32);
    // The quarters differ in colour, so a picture flipped, turned or with channels swapped does
    // not compare equal: top left is (200, 150, 0), top right (20, 150, 255), bottom left (200,
    // 30, 255) and bottom right (20, 30, 0).
    const int w = size.width() / 2, h = size.height() / 2;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            tile.setPixel(x, y, qRgb(x < w ? 200 : 20, y < h ? 150 : 30, (x < w) != (y < h) ? 255 : 0));
    return tile;
}

BannerDocument bordered()
{
    BannerDocument banner;
    banner.mode = BannerDocument::kBordered;
    banner.text = QStringLiteral("Well\ndone!");
    // In lower case because the layout reader gives font names that way; with capitals the opened
    // name would differ from this one.
    banner.fontName = QStringLiteral("comic sans ms");
    banner.thickness = 2;
    banner.letterColour = QColor(0, 128, 255);
    banner.tile = paintedTile();
    return banner;
}

BannerDocument lettering()
{
    BannerDocument banner = bordered();
    banner.mode = BannerDocument::kLettering;
    // The copy brings the bordered banner's tile along; it is cleared so that a lettering banner
    // starts without one.
    banner.tile = QImage();
    banner.fillColour = QColor(255, 255, 0);
    banner.outlineColour = QColor(128, 0, 128);
    banner.thickness = 4;
    return banner;
}

// The check of a package of members, each name of replaced given the bytes
// beside it and each of leftOut left out.
CheckedDocument check(const QList<PackageMember>& members, const QList<PackageMember>& replaced = {},
                      const QStringList& leftOut = {})
{
    QList<PackageMember> package;
    QByteArray layout;
    // Taken by value, so that giving a member other bytes leaves the caller's list as it was.
    for (PackageMember m : members) {
        for (const PackageMember& r : replaced)
            if (r.name == m.name)
                m.bytes = r.bytes;
        // Picked up after the replacing, so a spoiled layout reaches the check, which takes the
        // layout's bytes as an argument beside the reader.
        if (m.name == QLatin1String(kLayoutMember))
            layout = m.bytes;
        if (!leftOut.contains(m.name))
            package << m;
    }
    // A replacement whose name matches no member is added as a new one. That is how a lettering
    // package comes to hold a border.bmp.
    for (const PackageMember& r : replaced)
        if (!namesOf(members).contains(r.name))
            package << r;
    const PackageWriteResult built = buildPackage(package);
    // Not a DocumentRefused, so refusal() does not catch it: a package that could not be built
    // fails the test instead of passing for a refused one.
    if (!built)
        throw std::runtime_error("the package was not built");
    PackageReader reader;
    if (!reader.openBytes(built.bytes))
        throw std::runtime_error("the package was not opened");
    FakeDesktop desk;
    CheckedDocument document;
    checkBannerPackage(*desk.ctx, reader, layout, document);
    return document;
}

// The reference points into the document's kindData, so the caller must keep the document for as
// long as it uses the banner.
const CheckedBanner& checkedBanner(const CheckedDocument& document)
{
    // The cast gives null both for missing data and for data of another kind, so one test covers
    // the two.
    const auto* checked = dynamic_cast<const CheckedBanner*>(document.kindData.get());
    if (!checked)
        throw std::runtime_error("no banner was checked");
    return *checked;
}

// The problem a refused check gives; empty when it passed.
QString refusal(const std::function<CheckedDocument()>& run)
{
    try {
        run();
    } catch (const DocumentRefused& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

}  // namespace

TEST(BannerPackage, ABorderedBannerHoldsItsTileAndLayoutALetteringOneOnlyItsLayout)
{
    const BannerDocument banner = bordered();
    const QList<PackageMember> members = bannerDocumentMembers(banner);
    EXPECT_EQ(namesOf(members), QStringList({"border.bmp", "layout.xml"}));
    // QImage's comparison also takes the format into account, and a decoded bitmap may come in
    // another one, so it is brought to the painted tile's RGB32 first.
    EXPECT_EQ(QImage::fromData(members[0].bytes).convertToFormat(QImage::Format_RGB32), banner.tile);
    EXPECT_EQ(members[1].bytes, writeBannerLayout(banner));
    EXPECT_EQ(namesOf(bannerDocumentMembers(lettering())), QStringList({"layout.xml"}));

    // A bordered banner without a tile, or one the layout cannot hold, gives
    // no members.
    BannerDocument blank = banner;
    blank.tile = QImage();
    EXPECT_THROW(bannerDocumentMembers(blank), std::runtime_error);
    // This banner keeps its tile, so the layout is what fails: 9 is beyond the largest thickness
    // of 4, and the writer's own error comes through.
    BannerDocument broken = banner;
    broken.thickness = 9;
    EXPECT_THROW(bannerDocumentMembers(broken), LayoutFileError);

    FakeDesktop desk;
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    for (const BannerDocument& document : {banner, lettering()}) {
        SCOPED_TRACE(document.mode);
        // The mode goes into the name, so the two packages do not overwrite each other.
        const QString path = desk.path(QStringLiteral("banner%1.qwp").arg(document.mode));
        // The banner's members do not include the file info, so it is added here before the
        // package is written.
        QList<PackageMember> package = bannerDocumentMembers(document);
        package.push_back({QString::fromLatin1(kFileInfoMember), fileInfoBytes(kindDisplay)});
        ASSERT_TRUE(writePackage(path, package));
        if (python.isEmpty())
            GTEST_SKIP() << "python3 is not installed";
        int exitCode = 0;
        // The names come back joined by blanks and in package order, so the comparison covers
        // their order as well.
        const QString names = zipfileMemberNames(python, path, &exitCode);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(names, namesOf(package).join(u' '));
    }
}

TEST(BannerPackage, TheCheckTakesTheBannerWithItsTileAndALetteringOneWithoutLookingForIt)
{
    const BannerDocument banner = bordered();
    // Kept in a variable because the banner below is a reference into it.
    const CheckedDocument good = check(bannerDocumentMembers(banner));
    const BannerDocument& opened = checkedBanner(good).banner;
    EXPECT_EQ(opened.mode, banner.mode);
    EXPECT_EQ(opened.text, banner.text);
    EXPECT_EQ(opened.fontName, banner.fontName);
    EXPECT_EQ(opened.thickness, banner.thickness);
    EXPECT_EQ(opened.letterColour, banner.letterColour);
    // bordered() sets neither this colour nor the outline's, so the two lines show that the
    // default colours also come through the layout.
    EXPECT_EQ(opened.fillColour, banner.fillColour);
    EXPECT_EQ(opened.outlineColour, banner.outlineColour);
    EXPECT_EQ(opened.tile.convertToFormat(QImage::Format_RGB32), banner.tile);

    // A tile saved larger, up to four tiles and 16 pixels a side, is taken.
    BannerDocument large = banner;
    // 4 * 160 + 16 is 656 a side, the largest tile taken; the refusals below begin at 657.
    large.tile = paintedTile(QSize(4 * 160 + 16, 4 * 160 + 16));
    EXPECT_EQ(checkedBanner(check(bannerDocumentMembers(large))).banner.tile.size(), large.tile.size());

    // A lettering banner's package is not asked for a tile, not even one
    // that is no picture.
    const QList<PackageMember> letters = bannerDocumentMembers(lettering());
    // The package has no border.bmp to replace, so the bytes are added as an extra member; the
    // check would fail on them if it tried to read a tile.
    const CheckedDocument plain = check(letters, {{QString::fromLatin1(kBorderMember), "not a picture"}});
    const BannerDocument& openedLetters = checkedBanner(plain).banner;
    EXPECT_EQ(openedLetters.mode, BannerDocument::kLettering);
    EXPECT_EQ(openedLetters.thickness, 4);
    EXPECT_EQ(openedLetters.fillColour, QColor(255, 255, 0));
    EXPECT_EQ(openedLetters.outlineColour, QColor(128, 0, 128));
    EXPECT_TRUE(openedLetters.tile.isNull());
}

TEST(BannerPackage, TheCheckRefusesABorderedBannerWithoutAUsableTileAndALayoutItCannotRead)
{
    const QList<PackageMember> members = bannerDocumentMembers(bordered());
    const QString border = QString::fromLatin1(kBorderMember);
    BannerDocument wide = bordered();
    // One pixel too many on one side only, 657 by 160. Its area is far below that of 656 by 656,
    // so each side has to be checked by itself.
    wide.tile = paintedTile(QSize(4 * 160 + 17, 160));
    BannerDocument tall = bordered();
    tall.tile = paintedTile(QSize(160, 4 * 160 + 17));
    // Spoiled in the bytes because the layout writer refuses such a mode. The layout is the second
    // member, after the border.
    QByteArray badMode = members[1].bytes;
    badMode.replace("mode='1'", "mode='7'");

    struct Case {
        const char* what;
        // Run only inside refusal(), so that the exception is caught there; the lambdas refer to
        // the locals above and must not outlive this test.
        std::function<CheckedDocument()> run;
        const char* problem;  // a part of the problem shown
    };
    const Case cases[] = {
        {"no border.bmp", [&] { return check(members, {}, {border}); }, "the bordered banner has no border tile"},
        {"a tile too wide", [&] { return check(bannerDocumentMembers(wide)); }, "656 x 656"},
        {"a tile too tall", [&] { return check(bannerDocumentMembers(tall)); }, "656 x 656"},
        {"a tile that is no picture", [&] { return check(members, {{border, "not a picture"}}); },
         "is not a picture that can be read"},
        {"a layout the banner cannot have", [&] { return check(members, {{QString::fromLatin1(kLayoutMember), badMode}}); },
         "the banner's mode is 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty if the check let the package pass, and then the search for the expected words
        // fails.
        const QString problem = refusal(c.run);
        EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
    }
}

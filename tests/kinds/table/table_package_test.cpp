// The table's document package: its members, read by outside programs, and
// the open's check of a package on this screen.
#include "files/package_archive.h"
#include "files/package_members.h"
#include "kinds/table/table_layout_file.h"
#include "kinds/table/table_package.h"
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

// A table whose every cell holds a picture of size in a colour of its own.
TableDocument paintedTable(int rows, int columns, QSize size)
{
    TableDocument table;
    table.rows = rows;
    table.columns = columns;
    table.title = QStringLiteral("Our table");
    table.titleStyle = {QStringLiteral("Arial"), 20, 0};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(qRgb(40 * r, 30 * c, 200));
            table.cells.push_back({QStringLiteral("r%1c%2").arg(r).arg(c), {QStringLiteral("Arial"), 14, 0xFF}, picture});
        }
    }
    return table;
}

}  // namespace

TEST(TablePackage, CellPicturesComeRowByRowBeforeTheLayoutAndOutsideProgramsReadThem)
{
    TableDocument table = paintedTable(3, 2, QSize(30, 20));
    const QList<PackageMember> members = tableMembers(table, u'.');
    EXPECT_EQ(namesOf(members), QStringList({"picr0c0.bmp", "picr0c1.bmp", "picr1c0.bmp", "picr1c1.bmp", "picr2c0.bmp",
                                             "picr2c1.bmp", "layout.xml"}));
    EXPECT_EQ(members.last().bytes, writeTableLayout(table, u'.'));
    EXPECT_EQ(QImage::fromData(members[2].bytes).convertToFormat(QImage::Format_RGB32), table.cell(1, 0).picture);

    // A cell without a picture has no member; a table that is not whole is not written.
    TableDocument missing = table;
    missing.cell(1, 1).picture = QImage();
    EXPECT_FALSE(namesOf(tableMembers(missing, u'.')).contains(QStringLiteral("picr1c1.bmp")));
    TableDocument broken = table;
    broken.rows = 13;
    EXPECT_ANY_THROW(tableMembers(broken, u'.'));

    FakeDesktop desk;
    const QString path = desk.path(QStringLiteral("table.qwp"));
    QList<PackageMember> package = members;
    package.push_back({QString::fromLatin1(kFileInfoMember), fileInfoBytes(kindTable)});
    ASSERT_TRUE(writePackage(path, package));

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    int exitCode = 0;
    const QString names = zipfileMemberNames(python, path, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(names, namesOf(package).join(u' '));

    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    if (identify.isEmpty())
        GTEST_SKIP() << "ImageMagick is not installed";
    const QString picture = desk.path(QStringLiteral("picr2c1.bmp"));
    writeFile(picture, members[5].bytes);
    EXPECT_EQ(runTool(identify, {QStringLiteral("-format"), QStringLiteral("%w %h %[pixel:p{0,0}]"), picture}, &exitCode),
              QStringLiteral("30 20 srgb(80,30,200)"));
    EXPECT_EQ(exitCode, 0);
}

TEST(TablePackage, TheCheckTakesTheCellsAndRefusesPicturesTheScreenCannotShow)
{
    FakeDesktop desk;  // a 1024 x 768 screen
    const PageContext& ctx = *desk.ctx;
    // The editor's landscape page on this screen, and its cells' picture parts.
    const QSize paper = tablePaperOnScreen(1024, 768);
    EXPECT_EQ(paper, QSize(837, 591));
    const QSize part = tableGeometry(paper, 6, 4).picturePart(0, 0).size();
    ASSERT_EQ(part, QSize(128, 79));

    const auto check = [&ctx](const TableDocument& table, const QStringList& leftOut = {}) {
        QList<PackageMember> members;
        for (const PackageMember& m : tableMembers(table, u'.'))
            if (!leftOut.contains(m.name))
                members << m;
        const PackageWriteResult built = buildPackage(members);
        if (!built)
            throw std::runtime_error("the package was not built");
        PackageReader reader;
        if (!reader.openBytes(built.bytes))
            throw std::runtime_error("the package was not opened");
        CheckedDocument document;
        checkTablePackage(ctx, reader, writeTableLayout(table, u'.'), document);
        return document;
    };

    // A good package gives every cell its text and picture; a missing picture leaves the cell's null.
    const TableDocument table = paintedTable(4, 6, part);
    const CheckedDocument good = check(table, {QStringLiteral("picr3c4.bmp")});
    const auto* checked = dynamic_cast<const CheckedTable*>(good.kindData.get());
    ASSERT_NE(checked, nullptr);
    ASSERT_EQ(checked->table.rows, 4);
    ASSERT_EQ(checked->table.columns, 6);
    EXPECT_EQ(checked->table.title, table.title);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            EXPECT_EQ(checked->table.cell(r, c).text, table.cell(r, c).text);
            if (r == 3 && c == 4)
                EXPECT_TRUE(checked->table.cell(r, c).picture.isNull());
            else
                EXPECT_EQ(checked->table.cell(r, c).picture, table.cell(r, c).picture);
        }
    }
    // A picture saved on a screen four times as large still opens.
    EXPECT_NO_THROW(check(paintedTable(4, 6, part * 4)));

    // A cell's text or the title longer than the table takes is cut to it,
    // whatever its place can show on this screen.
    TableDocument wordy = table;
    wordy.cell(0, 0).text = QString(4000, u'a');
    wordy.title = QString(300, u'\n');
    const CheckedDocument cut = check(wordy);
    const auto* cutTable = dynamic_cast<const CheckedTable*>(cut.kindData.get());
    ASSERT_NE(cutTable, nullptr);
    EXPECT_EQ(cutTable->table.cell(0, 0).text, QString(kMaxTableTextCharacters, u'a'));
    EXPECT_EQ(cutTable->table.title, QString(kMaxTableTextCharacters, u'\n'));

    // Refused: one cell's picture wider than four picture parts, a picture
    // that is not one.
    TableDocument wide = table;
    wide.cell(2, 5).picture = QImage(part.width() * 4 + 17, 10, QImage::Format_RGB32);
    wide.cell(2, 5).picture.fill(Qt::white);
    EXPECT_THROW(check(wide), DocumentRefused);

    PackageReader reader;
    QList<PackageMember> members = tableMembers(table, u'.');
    members[0].bytes = "not a picture";
    const PackageWriteResult built = buildPackage(members);
    ASSERT_TRUE(built);
    ASSERT_TRUE(reader.openBytes(built.bytes));
    CheckedDocument document;
    EXPECT_THROW(checkTablePackage(ctx, reader, members.last().bytes, document), DocumentRefused);
    // A layout with a table of 13 rows is refused before any picture is read.
    EXPECT_ANY_THROW(checkTablePackage(ctx, reader, "<layout numrows='13' numcols='2'>\r\n", document));
    EXPECT_FALSE(document.kindData);
}

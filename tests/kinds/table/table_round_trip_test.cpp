// A table saved as a document and opened again through the program's own
// save and open: its size, title, texts and cell pictures come back, and a
// file whose counts the table cannot hold is refused with the document in
// hand kept.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/package_members.h"
#include "files/page_export.h"
#include "kinds/table/table_editor.h"
#include "page_items/page_widgets.h"
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// All three tests start from makeTable and reach the table through the lookup in table(), so the
// checks run on whatever editor the program holds at that moment.
class TableDocumentTest : public EditorFixture {
protected:
    TableEditor* table()
    {
        auto* window = static_cast<TableEditor*>(findEditor(ctx, EditorType::Table));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // A 5 x 3 table with a title, two texts, a red cell and a cell at 8 points.
    void makeTable()
    {
        startNewDocument(ctx, kindTable);
        TableEditor* t = table();
        // Columns come first here but rows come first in cellText and cellPicture, so with 5
        // columns and 3 rows the place (2, 4) is the last cell.
        t->resizeTable(5, 3);
        t->titleBox()->setPlainText(QStringLiteral("Our pets\nat home"));
        t->cellText(0, 0)->setPlainText(QStringLiteral("cat"));
        t->cellText(2, 4)->setPlainText(QStringLiteral("Tom's dog"));
        QFont small = t->cellText(1, 1)->font();
        small.setPointSizeF(8);
        t->cellText(1, 1)->setFont(small);
        PictureBox* cell = t->cellPicture(1, 2);
        // Filling the whole cell means that the single pixel read back at (10, 10) is enough to
        // tell this picture from an empty one.
        QImage red(cell->size(), QImage::Format_RGB32);
        red.fill(Qt::red);
        cell->setImage(red);
    }
};

}  // namespace

TEST_F(TableDocumentTest, ATableComesBackWithItsSizeTitleTextsAndPictures)
{
    makeTable();
    const QString path = desk.path(QStringLiteral("pets.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);

    // A document of another kind takes the table's place first, so what is read below has to come
    // from the file, and the open has to switch the kind back.
    startNewDocument(ctx, kindSimple);
    ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
    EXPECT_EQ(ctx.program.documentKind, kindTable);
    TableEditor* t = table();
    EXPECT_EQ(t->columnCount(), 5);
    EXPECT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->titleBox()->toPlainText(), QStringLiteral("Our pets\nat home"));
    EXPECT_EQ(t->cellText(0, 0)->toPlainText(), QStringLiteral("cat"));
    EXPECT_EQ(t->cellText(2, 4)->toPlainText(), QStringLiteral("Tom's dog"));
    EXPECT_EQ(t->cellText(1, 1)->font().pointSizeF(), 8);
    EXPECT_EQ(t->cellPicture(1, 2)->image().pixel(10, 10), qRgb(255, 0, 0));
    // The untouched neighbour must come back white, which shows that the red stayed in its own
    // cell.
    EXPECT_EQ(t->cellPicture(1, 3)->image().pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(t->currentCell(), (TableCellPlace{0, 0}));
    EXPECT_TRUE(desk.infos.isEmpty());
}

TEST_F(TableDocumentTest, CountsTheTableCannotHoldRefuseTheFileAndKeepTheWorkInHand)
{
    makeTable();
    const QString path = desk.path(QStringLiteral("pets.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    const PackageReadResult saved = readPackage(path);
    ASSERT_TRUE(saved);
    // One count is spoiled in each round while the other stays as saved, so a refusal can be put
    // down to that count alone.
    for (const char* counts : {"numrows='0'", "numrows='13'", "numcols='13'"}) {
        QList<PackageMember> members;
        for (auto it = saved.members.begin(); it != saved.members.end(); ++it) {
            QByteArray bytes = it.value();
            if (it.key() == QString::fromLatin1(kLayoutMember)) {
                const QByteArray wanted(counts);
                // The match depends on the exact spelling in the saved layout: numrows='13' takes
                // the place of numrows='3' and numcols='5' stays. Had nothing matched, the file
                // would still be good and the refusal below would not come.
                bytes.replace(wanted.startsWith("numrows") ? "numrows='3'" : "numcols='5'", wanted);
            }
            members.push_back({it.key(), bytes});
        }
        const QString bad = desk.path(QStringLiteral("bad.qwp"));
        ASSERT_TRUE(writePackage(bad, members).ok) << counts;
        // Emptied so that a message found afterwards belongs to this round.
        desk.infos.clear();
        EXPECT_FALSE(openDocumentAt(ctx, bad)) << counts;
        EXPECT_FALSE(desk.infos.isEmpty()) << "the open says so";
        TableEditor* t = table();
        // The rounds share one document, so a refused open that altered it would also show in the
        // rounds that follow.
        EXPECT_EQ(t->rowCount(), 3) << counts;
        EXPECT_EQ(t->columnCount(), 5);
        EXPECT_EQ(t->cellText(0, 0)->toPlainText(), QStringLiteral("cat"));
    }
}

TEST_F(TableDocumentTest, APictureOfTheTableLeavesOutTheCurrentCellsFrame)
{
    makeTable();
    TableEditor* t = table();
    const QString path = desk.path(QStringLiteral("pets.png"));
    ASSERT_TRUE(savePageAsPng(ctx, path));
    const QImage picture(path);
    // Equal sizes let the table's geometry be used directly as pixel places in the picture.
    ASSERT_EQ(picture.size(), t->paper->size());
    const TableGeometry& g = t->geometry();
    // The frame stands round cell (0, 0); the picture shows the grid there.
    const QPoint leftBar(g.margin - 1, g.top + g.cellHeight / 2);
    EXPECT_NE(QColor(picture.pixel(leftBar)), QColor(0, 0, 192));
    EXPECT_FALSE(t->findChild<QWidget*>(QStringLiteral("selTBL"))->isHidden()) << "the frame shows again afterwards";
}

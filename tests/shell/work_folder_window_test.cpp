/*
 * Opens the work folder window on a real folder tree and checks which folder it shows and what its
 * buttons store. Each test calls storedFolder() before building the window, then works the radio
 * buttons, the folder list and OK or Cancel. The outcome is read from two places that must agree:
 * the setting, which may be the token MYDOCS, and ctx.program.workFolder, which holds the actual
 * path. Screenshots back up the checks on greyed lists and highlighted rows.
 */
#include "shell/work_folder_window.h"

#include "shell/picture_image.h"
#include "support/dialog_answers.h"
#include "support/fake_system.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// A point near the top left corner is used because a radio button may not react in the blank space
// after its text, where the centre can fall.
void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4)); }

// Row rectangles are in viewport coordinates, so the clicks go to the viewport and not to the list
// itself. A negative row fails the test but only leaves this helper; the calling test runs on.
void doubleClickRow(FolderList& list, int row)
{
    ASSERT_GE(row, 0);
    const QPoint at = list.visualItemRect(list.item(row)).center();
    // A double click as the window system delivers it: press, release, then the second press as a double click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

class WorkFolderDialogTest : public ::testing::Test {
protected:
    // desk must stay the first member: ctx and work are initialised from it, and members are
    // initialised in the order they are declared.
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    QString work = desk.path(QStringLiteral("work"));

    void SetUp() override
    {
        // The capital in "Maths" lets the row checks show that sorting ignores case.
        for (const char* sub : {"art", "Maths", "stories"})
            QDir().mkpath(work + u'/' + QLatin1String(sub));
        // A marker that no test expects to change: choosing a work folder must leave the last used
        // folder alone.
        ctx.files.lastFolder = QStringLiteral("/somewhere/else");
    }

    // Sets the stored form and the actual path together, for example MYDOCS with the documents
    // folder. Call it before building the window.
    void storedFolder(const QString& setting, const QString& folder)
    {
        ctx.settings.workFolderSetting = setting;
        ctx.program.workFolder = folder;
    }

    QStringList rows(const FolderList& list) const
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
};

}  // namespace

TEST_F(WorkFolderDialogTest, MyDocsOpensWithGreyListsThatAClickBringsToLife)
{
    storedFolder(QStringLiteral("MYDOCS"), desk.system.documents);
    WorkFolderWindow d(ctx);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Where to store files"));
    EXPECT_TRUE(d.documentsFolderOption->isChecked());
    EXPECT_FALSE(d.driveList->isEnabled());
    EXPECT_FALSE(d.folderList->isEnabled());
    EXPECT_EQ(d.folderList->path(), desk.system.documents);
    // Taken before the click, to compare with the live lists below.
    const QImage grey = screenshot(d, QStringLiteral("work_folder_mydocs"));

    // A click on the grey lists chooses "Use:" and makes them usable.
    click(d.listsCover);
    EXPECT_TRUE(d.otherFolderOption->isChecked());
    EXPECT_TRUE(d.driveList->isEnabled());
    EXPECT_TRUE(d.folderList->isEnabled());
    EXPECT_TRUE(d.listsCover->isHidden()) << "the click area gives the lists their own clicks back";
    const QImage live = screenshot(d, QStringLiteral("work_folder_use"));
    // The list's geometry is relative to its group box, so the group's position is added to find
    // the same area in a picture of the window.
    const QRect listArea = d.folderList->geometry().translated(d.locationGroup->pos());
    EXPECT_NE(grey.copy(listArea), live.copy(listArea)) << "the greyed list looks different";

    // And back: "Use 'My Documents' folder" greys them again.
    click(d.documentsFolderOption);
    EXPECT_FALSE(d.folderList->isEnabled());
    EXPECT_FALSE(d.listsCover->isHidden());
}

TEST_F(WorkFolderDialogTest, OkStoresTheOpenFolderOrTheTokenAndCancelNothing)
{
    // act works the open window; setting, folder and answer are what must hold afterwards.
    struct Case {
        const char* name;
        std::function<void(WorkFolderWindow&)> act;
        QString setting;
        QString folder;
        QString answer;
    } cases[] = {
        {"highlighted only",
         [](WorkFolderWindow& d) {
             // Highlighting a row does not open it, so OK still stores the parent folder, work,
             // and not work/art.
             d.folderList->setCurrentRow(d.folderList->rowOf(QDir::cleanPath(d.folderList->path() + QStringLiteral("/art"))));
             click(d.okButton);
         },
         work, work, "Yes"},
        {"opened by a double click",
         [](WorkFolderWindow& d) {
             doubleClickRow(*d.folderList, d.folderList->rowOf(d.folderList->path() + QStringLiteral("/Maths")));
             click(d.okButton);
         },
         work + QStringLiteral("/Maths"), work + QStringLiteral("/Maths"), "Yes"},
        {"my documents",
         [](WorkFolderWindow& d) {
             click(d.documentsFolderOption);
             click(d.okButton);
         },
         QStringLiteral("MYDOCS"), desk.system.documents, "Yes"},
        {"cancel",
         [](WorkFolderWindow& d) {
             // The option is switched before cancelling, to prove that the change is dropped.
             click(d.documentsFolderOption);
             click(d.cancelButton);
         },
         work, work, "cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored afresh for each case, since the one before may have changed both values.
        storedFolder(work, work);
        WorkFolderWindow d(ctx);
        d.show();
        // A new QDialog already has the result 0, so it is set to -1 to make sure that the answer
        // read later came from a button.
        clearAnswer(d);
        EXPECT_TRUE(d.otherFolderOption->isChecked());
        EXPECT_TRUE(d.folderList->isEnabled());
        EXPECT_TRUE(d.listsCover->isHidden());
        EXPECT_EQ(d.driveList->currentText(), QStringLiteral("/"));
        EXPECT_EQ(d.folderList->path(), work);
        // The path down to the folder, then its sub-folders.
        const QStringList shown = rows(*d.folderList);
        EXPECT_EQ(shown.first(), QStringLiteral("/"));
        // Only the end of the list is fixed, because the number of folders above work depends on
        // where the test desktop lies.
        EXPECT_EQ(shown.mid(shown.size() - 4), (QStringList{"work", "art", "Maths", "stories"}));
        c.act(d);
        EXPECT_EQ(ctx.settings.workFolderSetting, c.setting);
        EXPECT_EQ(ctx.program.workFolder, c.folder);
        EXPECT_EQ(answerOf(d), c.answer);
        EXPECT_EQ(ctx.files.lastFolder, QStringLiteral("/somewhere/else"));
    }
}

TEST_F(WorkFolderDialogTest, AFolderThatIsGoneOpensTheDocumentsFolder)
{
    // This folder is never created, so the window has to fall back.
    storedFolder(desk.path(QStringLiteral("gone/away")), desk.path(QStringLiteral("gone/away")));
    QDir(desk.system.documents).mkpath(QStringLiteral("Letters"));
    WorkFolderWindow d(ctx);
    d.show();
    EXPECT_TRUE(d.otherFolderOption->isChecked());
    EXPECT_EQ(d.folderList->path(), desk.system.documents);
    const int open = d.folderList->rowOf(desk.system.documents);
    EXPECT_EQ(d.folderList->currentRow(), open);
    EXPECT_EQ(d.folderList->item(d.folderList->count() - 1)->text(), QStringLiteral("Letters"));

    // The open folder's row is highlighted; its sub-folder shows its yellow folder picture.
    const QImage shot = screenshot(d, QStringLiteral("work_folder_gone"));
    // Counts the matching pixels in one row, after moving its rectangle from the viewport to the
    // window. QRect's bottom and right lie inside the rectangle, hence <= in both loops.
    auto count = [&](int rowIndex, const std::function<bool(QColor)>& match) {
        const QRect row = d.folderList->visualItemRect(d.folderList->item(rowIndex))
                              .translated(d.folderList->viewport()->mapTo(&d, QPoint(0, 0)));
        int n = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                n += match(shot.pixelColor(x, y));
        return n;
    };
    const QColor selected = d.folderList->palette().color(QPalette::Active, QPalette::Highlight);
    // The limits are minimums because text and picture cover part of a row. The next row must show
    // yellow and no highlight at all, so just the open folder is marked.
    EXPECT_GT(count(open, [&](QColor p) { return p == selected; }), 500);
    EXPECT_GT(count(open + 1, [](QColor p) { return p.red() > 230 && p.green() > 180 && p.blue() < 140; }), 20);
    EXPECT_EQ(count(open + 1, [&](QColor p) { return p == selected; }), 0);

    click(d.okButton);
    // The path itself is stored, not MYDOCS, because "Use:" stayed chosen while the missing folder
    // was replaced.
    EXPECT_EQ(ctx.settings.workFolderSetting, desk.system.documents);
}

/*
 * Checks how quilla.ini is found, read, turned into program state and written back. Nearly every
 * test follows one path: arrange a FakeDesktop and its files, call setIniPath, call readSettings,
 * then inspect the context or save it with writeSettings and compare bytes. A second desktop
 * pointed at the same program folder stands for the next start of the program. Settings such as
 * the work folder exist twice, as the text stored in the file and as the value resolved from it,
 * and several tests check that saving keeps the stored text. The last test exercises the line
 * parser alone.
 */
#include "shell/settings.h"

#include "app/startup.h"
#include "common/text_files.h"
#include "support/fake_system.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

QByteArray fixture(const QString& name) { return readFile(QStringLiteral(QUILLA_FIXTURES "/settings/") + name); }

class SettingsTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    // Must stay below desk: members are initialised in declaration order, and this reference binds
    // to the context that desk owns or points to.
    AppContext& ctx = *desk.ctx;

    QString iniPath() const { return desk.system.program + QStringLiteral("/quilla.ini"); }
    QString defaultData() const { return desk.system.program + QStringLiteral("/data"); }

    // The order is fixed: setIniPath settles which file is read, and readSettings then reads it. A
    // test may call this again on the same context to act out another start after changing folders
    // on disk.
    void read()
    {
        setIniPath(ctx);
        readSettings(ctx);
    }
    // The file has to be in place before read(), which otherwise falls back to the defaults.
    void readText(const QByteArray& text)
    {
        writeFile(iniPath(), text);
        read();
    }
    // The default data folder depends on where the fake desktop lives, so the fixture holds {DATA}
    // in its place and the real path is filled in before bytes are compared.
    QByteArray expectedWritten(const QString& name) const
    {
        QByteArray bytes = fixture(name);
        bytes.replace("{DATA}", defaultData().toUtf8());
        return bytes;
    }
};

}  // namespace

TEST_F(SettingsTest, MissingFileGivesDefaultsAndWritesTheTokensBack)
{
    read();
    EXPECT_EQ(ctx.settings.settingsPath, iniPath());
    EXPECT_EQ(ctx.program.workFolder, desk.system.documents);
    EXPECT_EQ(ctx.files.lastFolder, desk.system.documents);
    // The user's number is part of the name, so user 1000 gets quilla-1000 and two users of one
    // computer do not share a folder.
    EXPECT_EQ(ctx.settings.tempFolder, desk.system.temp + QStringLiteral("/quilla-") + QString::number(desk.system.user));
    EXPECT_TRUE(QFileInfo(ctx.settings.tempFolder).isDir());
    EXPECT_EQ(ctx.program.dataFolder, defaultData());
    EXPECT_EQ(ctx.settings.frameColour(), QColor(192, 192, 192));
    EXPECT_FLOAT_EQ(ctx.print.pageZoom(), 1.0f);

    ASSERT_TRUE(writeSettings(ctx));
    // The state above holds resolved paths, but the file must get the tokens they came from, such
    // as MYDOCS for the documents folder. Writing the resolved path would pin the setting to this
    // computer.
    EXPECT_EQ(readFile(iniPath()), expectedWritten(QStringLiteral("defaults-written.ini")));
}

TEST_F(SettingsTest, MessyFileIsReadByItsRulesAndWrittenAsTwentyThreeLines)
{
    // Gives the default data folder its layouts, without which the folder named in the file would
    // be kept as read.
    QDir().mkpath(defaultData() + QStringLiteral("/layouts"));
    readText(fixture(QStringLiteral("messy.ini")));

    EXPECT_EQ(ctx.settings.printButtonHiding, -1);
    EXPECT_FALSE(ctx.editor.presentationModeAllowed) << "the last presMode line is empty, so the default wins";
    EXPECT_EQ(ctx.program.workFolder, QStringLiteral("/srv/class work"));
    EXPECT_EQ(ctx.settings.workFolderSetting, QStringLiteral("/srv/class work"));
    EXPECT_EQ(ctx.fonts.fontList[0], QStringLiteral("Arial"));
    EXPECT_EQ(ctx.fonts.fontList[2], QStringLiteral("Comic Neue"));
    EXPECT_EQ(ctx.fonts.fontList[4], QStringLiteral("=Georgia")) << "a blank before = joins the value";
    EXPECT_EQ(ctx.print.printPageScalePercent, 100);
    EXPECT_EQ(ctx.print.printTextScalePercent, 85);
    EXPECT_EQ(ctx.print.printerName, QStringLiteral("Office Laser"));
    EXPECT_FALSE(ctx.editor.useWebCam);
    EXPECT_EQ(ctx.settings.frameColour(), QColor(128, 128, 128));
    EXPECT_EQ(ctx.program.dataFolder, defaultData()) << "no layouts under the folder read";
    EXPECT_EQ(ctx.editor.pageTurnStep, 45);
    EXPECT_FLOAT_EQ(ctx.print.multiCopyResolutionFactor, 1.5f);
    EXPECT_FALSE(ctx.print.warnIfNotA4);
    EXPECT_TRUE(ctx.program.dontOfferToSave);
    EXPECT_TRUE(ctx.print.showCopyCountChoice);
    EXPECT_EQ(ctx.editor.webcamName, QString::fromUtf8("USB Café Camera"));

    ASSERT_TRUE(writeSettings(ctx));
    const QByteArray written = readFile(iniPath());
    EXPECT_EQ(written, expectedWritten(QStringLiteral("messy-written.ini")));
    // Counting the line ends separately catches a last line left without its CRLF and any extra
    // line.
    EXPECT_EQ(written.count("\r\n"), 23);
}

TEST_F(SettingsTest, ValuesThatCannotBeReadOrLieOutsideTheirRangeTakeTheDefault)
{
    struct Case {
        const char* line;
        // Returns double so that integers, floats and switches fit one table; a switch compares as
        // 0 or 1.
        std::function<double(const AppContext&)> value;
        double expected;
    } cases[] = {
        {"printZoomSFPC=50", [](auto& c) { return c.print.printPageScalePercent; }, 85},
        {"printZoomSFPC=90.5", [](auto& c) { return c.print.printPageScalePercent; }, 90},
        {"printZoomSFPC=99999", [](auto& c) { return c.print.printPageScalePercent; }, 100},
        {"fontSFatPrintPC=abc", [](auto& c) { return c.print.printTextScalePercent; }, 85},
        {"fontSFatPrintPC=-40000", [](auto& c) { return c.print.printTextScalePercent; }, 96},
        {"multiPrintQualSF=0", [](auto& c) { return c.print.multiCopyResolutionFactor; }, 2},
        {"multiPrintQualSF=-1", [](auto& c) { return c.print.multiCopyResolutionFactor; }, 2},
        {"multiPrintQualSF=1e9", [](auto& c) { return c.print.multiCopyResolutionFactor; }, 2},
        {"multiPrintQualSF=3.25", [](auto& c) { return c.print.multiCopyResolutionFactor; }, 3.25},
        {"leaftletTurnAngle=0", [](auto& c) { return c.editor.pageTurnStep; }, 15},
        {"leaftletTurnAngle=70000", [](auto& c) { return c.editor.pageTurnStep; }, 15},
        {"leaftletTurnAngle=44.5", [](auto& c) { return c.editor.pageTurnStep; }, 44},
        {"HidePrinterTime=70000", [](auto& c) { return c.settings.printButtonHiding; }, 0},
        {"HidePrinterTime=5", [](auto& c) { return c.settings.printButtonHiding; }, 5},
        {"HidePrinterTime =5", [](auto& c) { return c.settings.printButtonHiding; }, 0},
        {"useWebCam=maybe", [](auto& c) { return c.editor.useWebCam; }, 1},
        {"useWebCam=false", [](auto& c) { return c.editor.useWebCam; }, 0},
        {"presmode=True", [](auto& c) { return c.editor.presentationModeAllowed; }, 0},
    };
    // One key can have more than one replacement value: printZoomSFPC=50 gives 85 but 99999 gives
    // 100, and fontSFatPrintPC=abc gives 85 but -40000 gives 96. Fractions for whole-number
    // settings are accepted, 90.5 becoming 90 and 44.5 becoming 44. A key with a blank before the
    // = or with different capitals is not recognised, so its setting keeps the default.
    for (const Case& c : cases) {
        // A new desktop for each row keeps a value read in one row from passing as the result of
        // the next.
        FakeDesktop fresh;
        writeFile(fresh.system.program + QStringLiteral("/quilla.ini"), QByteArray(c.line) + "\r\n");
        setIniPath(*fresh.ctx);
        readSettings(*fresh.ctx);
        // The factor is stored as a float, so a new row needs a number that binary holds exactly,
        // as 3.25 is. 1.1 would fail here, because the float nearest to it differs from the
        // double.
        EXPECT_DOUBLE_EQ(c.value(*fresh.ctx), c.expected) << c.line;
    }
}

TEST_F(SettingsTest, WrittenFileReadsBackToTheSameStateAndBytes)
{
    readText(fixture(QStringLiteral("messy.ini")));
    ctx.fonts.fontList = {"Comic Sans MS", "Verdana", "Arial", "Courier New", "Times New Roman"};
    ctx.settings.workFolderSetting = QStringLiteral("MYDOCS");
    ctx.editor.usePullDownString = true;
    // 1.1 has no exact binary form, so this tests that the written text carries enough digits to
    // give the same float back.
    ctx.print.multiCopyResolutionFactor = 1.1f;
    ASSERT_TRUE(writeSettings(ctx));
    const QByteArray first = readFile(iniPath());

    FakeDesktop again;
    // Only the program folder is shared, so the new desktop finds the saved file but keeps its own
    // documents folder.
    again.system.program = desk.system.program;
    setIniPath(*again.ctx);
    readSettings(*again.ctx);
    EXPECT_EQ(again.ctx->fonts.fontList, ctx.fonts.fontList);
    EXPECT_TRUE(again.ctx->editor.usePullDownString);
    EXPECT_FLOAT_EQ(again.ctx->print.multiCopyResolutionFactor, 1.1f);
    EXPECT_EQ(again.ctx->settings.workFolderSetting, QStringLiteral("MYDOCS"));
    // MYDOCS is resolved against the desktop that reads the file, not the one that wrote it.
    EXPECT_EQ(again.ctx->program.workFolder, again.system.documents);
    ASSERT_TRUE(writeSettings(*again.ctx));
    // A second save must reproduce the first byte for byte, or the file would drift a little at
    // each start.
    EXPECT_EQ(readFile(iniPath()), first);
}

TEST_F(SettingsTest, FolderNamesInAnyScriptReadBackExactly)
{
    const struct {
        const char* what;
        QString folder;
        // True when the folder holds a letter that Windows-1252 lacks. The é of Café exists there,
        // so the first row stays in that encoding, while one Cyrillic or Chinese letter moves the
        // whole file to UTF-8.
        bool needsUtf8;
    } cases[] = {
        {"Latin letters stay Windows-1252", QStringLiteral("/home/zo\u00eb/Caf\u00e9 work"), false},
        {"Cyrillic", QStringLiteral("/home/anna/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b"), true},
        {"Chinese beside Latin", QStringLiteral("/srv/\u5b66\u751f/Caf\u00e9"), true},
    };
    // Settles the paths and the other settings once, since writeSettings needs somewhere to write.
    read();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ctx.settings.workFolderSetting = c.folder;
        ASSERT_TRUE(writeSettings(ctx));
        const QByteArray bytes = readFile(iniPath());
        // The three bytes are the UTF-8 byte order mark. Comparing with the flag checks both
        // directions: the mark must be there for the last two rows and absent for the first.
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.needsUtf8);

        FakeDesktop again;
        again.system.program = desk.system.program;
        setIniPath(*again.ctx);
        readSettings(*again.ctx);
        EXPECT_EQ(again.ctx->settings.workFolderSetting, c.folder);
        ASSERT_TRUE(writeSettings(*again.ctx));
        EXPECT_EQ(readFile(iniPath()), bytes) << "written again to the same bytes";
    }
}

TEST_F(SettingsTest, TokensAreExactAndFoldersResolveAtEachStart)
{
    // In small letters mydocs is not the token MYDOCS, so it is taken as an ordinary folder name
    // and left unresolved.
    readText("WorkingDir=mydocs\r\ntempPath=" + desk.path("custom/deep/tmp").toUtf8() + "\r\n");
    EXPECT_EQ(ctx.program.workFolder, QStringLiteral("mydocs"));
    EXPECT_EQ(ctx.settings.tempFolder, desk.path("custom/deep/tmp"));
    EXPECT_TRUE(QFileInfo(ctx.settings.tempFolder).isDir()) << "made with all its parents";
    EXPECT_TRUE(ctx.dialogs.messages().isEmpty());

    FakeDesktop noDocs;
    // With no documents folder the token resolves to an empty path, yet the token itself is kept,
    // so a later start that has such a folder can still use it.
    noDocs.system.documents.clear();
    setIniPath(*noDocs.ctx);
    readSettings(*noDocs.ctx);
    EXPECT_EQ(noDocs.ctx->program.workFolder, QString());
    EXPECT_EQ(noDocs.ctx->settings.workFolderSetting, QStringLiteral("MYDOCS"));
}

TEST_F(SettingsTest, TemporaryFolderThatCannotBeMadeIsReplacedByAPrivateOneAndSaidSo)
{
    // A plain file in the middle of the path stops the folder from being made even for root, whom
    // permission bits would not stop.
    writeFile(desk.path("blocker"), "a file, not a folder");
    readText("tempPath=" + desk.path("blocker/tmp").toUtf8() + "\r\n");
    EXPECT_TRUE(ctx.settings.tempFolderIsPrivate);
    EXPECT_NE(ctx.settings.tempFolder, desk.path("blocker/tmp"));
    EXPECT_TRUE(QFileInfo(ctx.settings.tempFolder).isDir());
    EXPECT_TRUE(ctx.settings.tempFolder.startsWith(desk.system.temp + QStringLiteral("/quilla-")));
    // Asserted rather than expected, because front() on an empty list is undefined.
    ASSERT_EQ(ctx.dialogs.messages().size(), 1);
    const QString message = ctx.dialogs.messages().front();
    // The message must name both the folder that failed and the one used instead.
    EXPECT_TRUE(message.contains(desk.path("blocker/tmp")));
    EXPECT_TRUE(message.contains(ctx.settings.tempFolder));
    EXPECT_FALSE(message.contains(QStringLiteral("RAM")));
    // The setting itself is kept, to be tried again next time.
    EXPECT_EQ(ctx.settings.tempFolderSetting, desk.path("blocker/tmp"));
}

TEST_F(SettingsTest, TheDefaultTemporaryFolderIsTheUsersOwn)
{
    read();  // no settings file: the default
    const QString own = desk.system.temp + QStringLiteral("/quilla-") + QString::number(desk.system.user);
    EXPECT_EQ(ctx.settings.tempFolder, own);
    EXPECT_FALSE(ctx.settings.tempFolderIsPrivate);
    const QFileInfo info(own);
    ASSERT_TRUE(info.isDir());
    // The folder is made by this process, so this holds only while the fake desktop's user number
    // is that of the account running the tests.
    EXPECT_EQ(info.ownerId(), desk.system.user);
    // Masks out the owner's bits, leaving those of group and others. Mode 0700 leaves nothing and
    // passes; 0750 would leave group read and execute and fail.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions()) << "for its owner alone";
    EXPECT_TRUE(ctx.dialogs.messages().isEmpty());

    // A second user of the computer gets a folder of their own, with no message.
    FakeDesktop second;
    second.system.program = desk.system.program;
    // Both users share one temporary folder, the place where their folder names could clash.
    second.system.temp = desk.system.temp;
    second.system.user = desk.system.user + 1;
    setIniPath(*second.ctx);
    readSettings(*second.ctx);
    EXPECT_NE(second.ctx->settings.tempFolder, own);
    EXPECT_TRUE(QFileInfo(second.ctx->settings.tempFolder).isDir());
    EXPECT_TRUE(second.ctx->settings.tempFolder.startsWith(desk.system.temp + u'/'));
}

TEST_F(SettingsTest, AFolderOfTheSameNameThatIsNotTheUsersIsNotUsed)
{
    // Works the name out at each call rather than once, because the second case changes the user
    // number.
    const auto ownName = [this] { return desk.system.temp + QStringLiteral("/quilla-") + QString::number(desk.system.user); };
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"a link to another folder",
         [&] {
             // The link leads to a real folder, so a plain test for a directory would accept it.
             QDir().mkpath(desk.path("elsewhere"));
             QFile::link(desk.path("elsewhere"), ownName());
         }},
        // Made by this process, so owned by another user than the one the program runs as.
        {"someone else's folder",
         [&] {
             // Moves the fake user away from the account that runs the tests. The folder made next
             // then bears the new user's number but belongs to the old one.
             desk.system.user += 7;
             QDir().mkpath(ownName());
         }},
    };
    const uint user = desk.system.user;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the change a previous case may have made, so that each starts from the same user.
        desk.system.user = user;
        c.plant();
        // Taken after planting, since the user number in the name may just have changed.
        const QString planted = ownName();
        read();
        // A private folder of the user's own instead, and the message says so.
        EXPECT_TRUE(ctx.settings.tempFolderIsPrivate);
        EXPECT_NE(ctx.settings.tempFolder, planted);
        // Canonical paths follow links, so this also catches a chosen folder that has another name
        // but leads to the planted link's target.
        EXPECT_NE(QFileInfo(ctx.settings.tempFolder).canonicalFilePath(), QFileInfo(desk.path("elsewhere")).canonicalFilePath());
        EXPECT_TRUE(QFileInfo(ctx.settings.tempFolder).isDir());
        ASSERT_FALSE(ctx.dialogs.messages().isEmpty());
        // Both cases use one context and its messages pile up, so the newest is the one to look
        // at.
        EXPECT_TRUE(ctx.dialogs.messages().back().contains(planted));
    }
    desk.system.user = user;
}

// The settings file names the same folder throughout; only the layouts folders on disk change
// between the reads. With none the setting stands, with layouts in the default alone the default
// wins, and with layouts in both the setting wins again.
TEST_F(SettingsTest, DataFolderFallsBackOnlyWhenTheDefaultHasLayouts)
{
    const QString own = desk.path("own-data");
    QDir().mkpath(own);
    readText("dataPath=" + own.toUtf8() + "\r\n");
    EXPECT_EQ(ctx.program.dataFolder, own) << "neither has layouts: kept as read";

    QDir().mkpath(defaultData() + QStringLiteral("/layouts"));
    read();
    EXPECT_EQ(ctx.program.dataFolder, defaultData());

    QDir().mkpath(own + QStringLiteral("/layouts"));
    read();
    EXPECT_EQ(ctx.program.dataFolder, own);
}

TEST_F(SettingsTest, PrinterIsChosenByNameOrElseTheDefaultBecomesTheChosenOne)
{
    struct Case {
        const char* stored;
        QStringList installed;
        const char* systemDefault;
        const char* expected;
    } cases[] = {
        {"Laser", {"Inkjet", "Laser"}, "Inkjet", "Laser"},
        {"Gone", {"Inkjet", "Laser"}, "Laser", "Laser"},
        {"", {"Inkjet", "Laser"}, "Inkjet", "Inkjet"},
        {"", {"Inkjet", "Laser"}, "", "Inkjet"},
        {"Gone", {}, "", "Gone"},
    };
    // The rows walk down the order of choice: the stored name if it is installed, else the system
    // default, else the first printer installed. With no printers at all there is nothing to
    // choose from, so "Gone" is kept.
    for (const Case& c : cases) {
        FakeDesktop fresh;
        fresh.system.printers = c.installed;
        fresh.system.defaultPrinter = QString::fromLatin1(c.systemDefault);
        writeFile(fresh.system.program + QStringLiteral("/quilla.ini"), QByteArray("iniPrinterName=") + c.stored + "\r\n");
        setIniPath(*fresh.ctx);
        readSettings(*fresh.ctx);
        EXPECT_EQ(fresh.ctx->print.printerName, QString::fromLatin1(c.expected)) << c.stored;
        // The choice also replaces the stored setting, so the next save writes the printer in use.
        EXPECT_EQ(fresh.ctx->settings.printerNameSetting, QString::fromLatin1(c.expected)) << c.stored;
    }
}

TEST_F(SettingsTest, ReadOnlyProgramFolderKeepsTheFileInTheConfigFolder)
{
    // A program folder that does not exist cannot be written, even by root.
    desk.system.program = desk.path("readonly/bin");
    setIniPath(ctx);
    const QString configIni = desk.system.config + QStringLiteral("/quilla.ini");
    EXPECT_EQ(ctx.settings.settingsWritePath, configIni);
    readSettings(ctx);
    // The default is off, so reading it back as on proves that the value came from the file in the
    // config folder.
    ctx.editor.presentationModeAllowed = true;
    ASSERT_TRUE(writeSettings(ctx));
    EXPECT_TRUE(readFile(configIni).contains("presMode=True\r\n"));

    FakeDesktop next;
    next.system.program = desk.system.program;
    next.system.config = desk.system.config;
    setIniPath(*next.ctx);
    // setIniPath alone picks the file to read, before anything is read from it.
    EXPECT_EQ(next.ctx->settings.settingsPath, configIni) << "read from there once it exists";
    readSettings(*next.ctx);
    EXPECT_TRUE(next.ctx->editor.presentationModeAllowed);
}

TEST_F(SettingsTest, FailedWriteIsReported)
{
    read();
    writeFile(desk.path("blocker"), "x");
    // Set after read(), because setIniPath chooses the write path itself and would overwrite this
    // one.
    ctx.settings.settingsWritePath = desk.path("blocker/quilla.ini");
    EXPECT_FALSE(writeSettings(ctx));
    EXPECT_FALSE(QFileInfo::exists(desk.path("blocker/quilla.ini")));
}

TEST_F(SettingsTest, AFullDiskKeepsTheOldSettingsFile)
{
    read();
    ASSERT_TRUE(writeSettings(ctx));
    const QByteArray old = readFile(iniPath());
    // Makes sure that the limit of 50 below is too small for the file, so that the write is cut
    // short.
    ASSERT_GT(old.size(), 100);
    ctx.program.workFolder = desk.path(QStringLiteral("another/work/folder"));
    {
        // The inner block confines the limit to this one write.
        FileSizeLimit disk(50);
        ASSERT_TRUE(disk.ok());
        EXPECT_FALSE(writeSettings(ctx));
    }
    // Writing straight over the old file would have truncated it before the failure; its bytes
    // must be intact.
    EXPECT_EQ(readFile(iniPath()), old);
}

TEST(IniText, KeysMatchCaseSensitivelyAndTheLastLineWins)
{
    // Mixes CRLF and bare LF, and has ab beside a to catch matching by prefix. The last a line
    // gives 3, and A is a key of its own. The empty last c line hides the earlier x, so c gives
    // the default "d", not "x".
    const IniText ini(QByteArray("a=1\r\nab=7\r\nA=2\r\na=3\nb=\r\nc=x\r\nc=\r\n"));
    EXPECT_EQ(ini.readIniValue("a", "d"), "3");
    EXPECT_EQ(ini.readIniValue("A", "d"), "2");
    EXPECT_EQ(ini.readIniValue("b", "d"), "d");
    EXPECT_EQ(ini.readIniValue("c", "d"), "d");
    EXPECT_EQ(ini.readIniValue("z", "d"), "d");
    // An IniText built from nothing stands for a file that is not there: it says so, and a lookup
    // gives the caller's default.
    EXPECT_FALSE(IniText().exists());
    EXPECT_EQ(IniText().readIniValue("a", "d"), "d");
}

#include "shell/settings.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "shell/printer_query.h"
#include "shell/shell_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

namespace quilla {

namespace {

const QString kMyDocs = QStringLiteral("MYDOCS");
const QString kUserTemp = QStringLiteral("USERTEMP");

bool readBool(const IniText& ini, const QString& key, bool defaultValue)
{
    const QString value = ini.readIniValue(key, defaultValue ? QStringLiteral("True") : QStringLiteral("False"));
    if (value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

// A whole number as the file holds it: the number the value begins with (none
// reads as 0), to the nearest whole number; beyond 16 bits gives the default.
qint16 readInt16(const IniText& ini, const QString& key, qint16 defaultValue)
{
    const QString value = ini.readIniValue(key, QString::number(defaultValue));
    return toInt16(leadingNumber(value)).value_or(defaultValue);
}

QString oneLine(QString value)
{
    value.remove(u'\r');
    value.remove(u'\n');
    return value;
}

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString defaultDataFolder(const ShellContext& ctx)
{
    return cleanPath(ctx.sys.programFolder() + QStringLiteral("/data"));
}

bool hasLayouts(const QString& folder)
{
    return QFileInfo(cleanPath(folder + QStringLiteral("/layouts"))).isDir();
}

bool usableFolder(const QString& folder)
{
    QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// The default temporary folder is the user's own, beside other users' on a
// shared computer: made for the owner alone, and refused when it is a link or
// belongs to someone else.
QString ownTempFolder(const ShellContext& ctx)
{
    return cleanPath(ctx.sys.systemTempFolder() + QStringLiteral("/quilla-") + QString::number(ctx.sys.userId()));
}

bool makeOwnFolder(const QString& folder, uint userId)
{
    constexpr QFileDevice::Permissions kOwnerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ExeUser;
    if (!QFileInfo(folder).exists() && QDir().mkpath(folder))
        QFile::setPermissions(folder, kOwnerOnly);
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != userId)
        return false;
    if (info.permissions() != kOwnerOnly && !QFile::setPermissions(folder, kOwnerOnly))
        return false;
    return usableFolder(folder);
}

}  // namespace

IniText::IniText(const QByteArray& bytes)
    : exists_(true),
      // A settings file edited on Linux may end its lines with LF alone.
      lines_(splitLines(decodeCp1252OrUtf8Bom(bytes), LoneLineFeed::EndsLine))
{
}

IniText IniText::fromFile(const QString& path)
{
    if (auto bytes = readWholeFile(path))
        return IniText(*bytes);
    return IniText();
}

QString IniText::readIniValue(const QString& key, const QString& defaultValue) const
{
    QString found;
    for (const QString& line : lines_) {
        if (line.startsWith(key, Qt::CaseSensitive))
            found = line.mid(key.size() + 1);  // after the key and the "=" that follows it
    }
    return found.isEmpty() ? defaultValue : found;
}

const QStringList& settingsKeys()
{
    static const QStringList keys = {
        QStringLiteral("HidePrinterTime"), QStringLiteral("WorkingDir"), QStringLiteral("iniPrinterName"),
        QStringLiteral("showNumCopiesCombo"), QStringLiteral("useIWBstring"), QStringLiteral("useIWBkeyBd"),
        QStringLiteral("useWebCam"), QStringLiteral("font0"), QStringLiteral("font1"), QStringLiteral("font2"),
        QStringLiteral("font3"), QStringLiteral("font4"), QStringLiteral("useDarkerFrameColour"),
        QStringLiteral("DontOfferToSave"), QStringLiteral("presMode"), QStringLiteral("tempPath"),
        QStringLiteral("dataPath"), QStringLiteral("webcamName"), QStringLiteral("fontSFatPrintPC"),
        QStringLiteral("printZoomSFPC"), QStringLiteral("leaftletTurnAngle"), QStringLiteral("multiPrintQualSF"),
        QStringLiteral("warnIfNotA4")};
    return keys;
}

void setIniPath(ShellContext& ctx)
{
    const QString programFolder = ctx.sys.programFolder();
    const QString programIni = cleanPath(programFolder + QStringLiteral("/quilla.ini"));
    QFileInfo folderInfo(programFolder);
    QFileInfo iniInfo(programIni);
    bool programWritable = folderInfo.isDir() && folderInfo.isWritable() && (!iniInfo.exists() || iniInfo.isWritable());
    if (programWritable) {
        ctx.settings.settingsPath = programIni;
        ctx.settings.settingsWritePath = programIni;
        return;
    }
    const QString configIni = cleanPath(ctx.sys.configFolder() + QStringLiteral("/quilla.ini"));
    ctx.settings.settingsWritePath = configIni;
    ctx.settings.settingsPath = QFileInfo::exists(configIni) ? configIni : programIni;
}

QString userDocumentsFolder(const ShellContext& ctx) { return ctx.sys.documentsFolder(); }

bool makeTempFolder(ShellContext& ctx)
{
    SettingsState& s = ctx.settings;
    const bool own = s.tempFolderSetting == kUserTemp && s.tempFolder == ownTempFolder(ctx);
    const auto usable = [&](const QString& folder) {
        if (own)
            return makeOwnFolder(folder, ctx.sys.userId());
        return usableFolder(folder) || (QDir().mkpath(folder) && usableFolder(folder));
    };
    if (!s.tempFolder.isEmpty() && usable(s.tempFolder))
        return true;

    const QString asked = s.tempFolder;
    QTemporaryDir privateDir(cleanPath(ctx.sys.systemTempFolder() + QStringLiteral("/quilla-XXXXXX")));
    if (privateDir.isValid()) {
        privateDir.setAutoRemove(false);
        s.tempFolder = privateDir.path();
        s.tempFolderIsPrivate = true;
        ctx.dialogs.standardMessage(QStringLiteral("This folder [") + asked
                                    + QStringLiteral("] could not be made or written to, so Quillora keeps its temporary files in [")
                                    + s.tempFolder + QStringLiteral("] instead."));
        return true;
    }
    s.tempFolder.clear();
    ctx.dialogs.standardMessage(QStringLiteral("This folder [") + asked
                                + QStringLiteral("] could not be made or written to, and no other temporary folder could be made. "
                                                 "Quillora will not be able to save or open documents."));
    return false;
}

void readSettings(ShellContext& ctx)
{
    readSettingsLeavingPrinter(ctx);
    resolvePrinter(ctx);
}

void readSettingsLeavingPrinter(ShellContext& ctx)
{
    const IniText ini = IniText::fromFile(ctx.settings.settingsPath);
    SettingsState& s = ctx.settings;
    ProgramState& p = ctx.program;

    // 1. The printer named in the file; it is checked against the installed
    // printers by resolvePrinter.
    s.printerNameSetting = ini.readIniValue(QStringLiteral("iniPrinterName"), QString());
    ctx.print.printerName = s.printerNameSetting;
    ctx.print.printerResolved = false;

    // 2.
    ctx.print.showCopyCountChoice = readBool(ini, QStringLiteral("showNumCopiesCombo"), false);
    s.printButtonHiding = readInt16(ini, QStringLiteral("HidePrinterTime"), 0);

    // 3. Font slots by the digit of their key.
    for (int slot = 0; slot < 5; ++slot)
        ctx.fonts.fontList[slot] = ini.readIniValue(QStringLiteral("font%1").arg(slot), defaultFontList()[slot]);

    // 4. The work folder.
    const QString workingDir = ini.readIniValue(QStringLiteral("WorkingDir"), kMyDocs);
    s.workFolderSetting = workingDir;
    p.workFolder = workingDir == kMyDocs ? userDocumentsFolder(ctx) : workingDir;
    ctx.files.lastFolder = p.workFolder;

    // 5.
    const QString tempPath = ini.readIniValue(QStringLiteral("tempPath"), kUserTemp);

    // 6. The data folder, falling back to the program's own when the one read has no templates.
    const QString defaultData = defaultDataFolder(ctx);
    p.dataFolder = ini.readIniValue(QStringLiteral("dataPath"), defaultData);
    if (!hasLayouts(p.dataFolder) && hasLayouts(defaultData))
        p.dataFolder = defaultData;

    // 7.
    ctx.editor.webcamName = ini.readIniValue(QStringLiteral("webcamName"), QString());
    ctx.editor.usePullDownString = readBool(ini, QStringLiteral("useIWBstring"), false);
    ctx.editor.useOnScreenKeyboard = readBool(ini, QStringLiteral("useIWBkeyBd"), false);
    ctx.editor.useWebCam = readBool(ini, QStringLiteral("useWebCam"), true);
    s.useDarkerFrameColour = readBool(ini, QStringLiteral("useDarkerFrameColour"), false);
    p.dontOfferToSave = readBool(ini, QStringLiteral("DontOfferToSave"), false);
    ctx.editor.presentationModeAllowed = readBool(ini, QStringLiteral("presMode"), false);

    // 8. The temporary folder.
    s.tempFolderSetting = tempPath;
    s.tempFolderIsPrivate = false;
    s.tempFolder = tempPath == kUserTemp ? ownTempFolder(ctx) : tempPath;
    makeTempFolder(ctx);

    // 9. Print scales, clamped to 85..100.
    ctx.print.printTextScalePercent = static_cast<qint16>(clampRange(readInt16(ini, QStringLiteral("fontSFatPrintPC"), 96), 85, 100));
    ctx.print.printPageScalePercent = static_cast<qint16>(clampRange(readInt16(ini, QStringLiteral("printZoomSFPC"), 100), 85, 100));

    // 10. A quality factor of 0 or less, or so large that the several-copies
    // sheet could not be allocated, takes the default.
    double quality = leadingNumber(ini.readIniValue(QStringLiteral("multiPrintQualSF"), QStringLiteral("2")));
    ctx.print.multiCopyResolutionFactor = (quality > 0.0 && quality <= 8.0) ? static_cast<float>(quality) : 2.0f;
    // A page-turn step of 0 or less would never finish its animation.
    qint16 turn = readInt16(ini, QStringLiteral("leaftletTurnAngle"), 15);
    ctx.editor.pageTurnStep = (turn >= 1 && turn <= 180) ? turn : 15;
    ctx.print.warnIfNotA4 = readBool(ini, QStringLiteral("warnIfNotA4"), true);
}

void resolvePrinter(ShellContext& ctx)
{
    if (ctx.print.printerResolved)
        return;
    // The printers are asked for once: the question loads the whole
    // printing system.
    const QStringList printers = ctx.sys.printerNames();
    const bool needsDefault = !printers.isEmpty() && !printers.contains(ctx.settings.printerNameSetting);
    settlePrinter(ctx, printers, needsDefault ? ctx.sys.defaultPrinterName() : QString());
}

void settlePrinter(ShellContext& ctx, const QStringList& printers, const QString& defaultName)
{
    ctx.print.printerResolved = true;
    ctx.print.knownPrinters = printers;
    ctx.print.printersKnown = true;
    SettingsState& s = ctx.settings;
    // The printer named in the file when it is installed, else the system
    // default, else the first installed one, which then becomes the setting.
    // With no printer at all the name in the file is kept.
    ctx.print.printerName = resolvedPrinter(s.printerNameSetting, printers, defaultName);
    if (!printers.isEmpty())
        s.printerNameSetting = ctx.print.printerName;
}

QByteArray settingsFileText(const ShellContext& ctx)
{
    const SettingsState& s = ctx.settings;
    const QStringList values = {
        QString::number(s.printButtonHiding),
        s.workFolderSetting,
        s.printerNameSetting,
        boolText(ctx.print.showCopyCountChoice),
        boolText(ctx.editor.usePullDownString),
        boolText(ctx.editor.useOnScreenKeyboard),
        boolText(ctx.editor.useWebCam),
        ctx.fonts.fontList[0],
        ctx.fonts.fontList[1],
        ctx.fonts.fontList[2],
        ctx.fonts.fontList[3],
        ctx.fonts.fontList[4],
        boolText(s.useDarkerFrameColour),
        boolText(ctx.program.dontOfferToSave),
        boolText(ctx.editor.presentationModeAllowed),
        s.tempFolderSetting,
        ctx.program.dataFolder,
        ctx.editor.webcamName,
        QString::number(ctx.print.printTextScalePercent),
        QString::number(ctx.print.printPageScalePercent),
        QString::number(ctx.editor.pageTurnStep),
        formatDecimal(ctx.print.multiCopyResolutionFactor),
        boolText(ctx.print.warnIfNotA4),
    };
    QString text;
    const QStringList& keys = settingsKeys();
    for (qsizetype i = 0; i < keys.size(); ++i)
        text += keys[i] + u'=' + oneLine(values[i]) + QStringLiteral("\r\n");
    // Windows-1252 as the file has always been, unless a value (a folder's
    // name in another script) needs more: then UTF-8 with its byte-order mark.
    return encodeCp1252OrUtf8Bom(text);
}

bool writeSettings(ShellContext& ctx)
{
    // The file keeps the printer as it was chosen.
    resolvePrinter(ctx);
    const QString path = ctx.settings.settingsWritePath.isEmpty() ? ctx.settings.settingsPath
                                                                  : ctx.settings.settingsWritePath;
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeWholeFile(path, settingsFileText(ctx));
}

}  // namespace quilla

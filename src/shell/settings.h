// The settings file "quilla.ini": read once at start-up, rewritten whole at exit.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

namespace quilla {

struct ShellContext;

// The settings that belong to the settings module itself.
struct SettingsState {
    QString settingsPath;        // the file read at start-up
    QString settingsWritePath;   // the file written at exit (differs when the program folder is read-only)
    qint16 printButtonHiding = 0;  // 0 shown, -1 no printing, N > 0 hidden N minutes after a print
    QString printerNameSetting;
    QString workFolderSetting = QStringLiteral("MYDOCS");
    QString tempFolderSetting = QStringLiteral("USERTEMP");
    QString tempFolder;          // resolved temporary folder
    bool tempFolderIsPrivate = false;  // a private folder made because the asked one could not be used
    bool useDarkerFrameColour = false;

    // Frames around page items: light grey, or mid grey when darker frames are asked for.
    QColor frameColour() const { return useDarkerFrameColour ? QColor(128, 128, 128) : QColor(192, 192, 192); }
};

// The lines of a settings file, read once, with the lookup rules of the file:
// keys are case-sensitive, the last matching line wins, an empty value means
// the default.
class IniText {
public:
    IniText() = default;  // no file
    explicit IniText(const QByteArray& bytes);
    static IniText fromFile(const QString& path);

    bool exists() const { return exists_; }
    QString readIniValue(const QString& key, const QString& defaultValue) const;

private:
    bool exists_ = false;
    QStringList lines_;
};

// The keys in the order the file is written.
const QStringList& settingsKeys();

// Chooses where the file is read and written: the program folder, or the
// user's configuration folder when the program folder cannot be written.
void setIniPath(ShellContext& ctx);
// Reads every setting with its default, resolves the folders, makes the
// temporary folder and chooses the printer.
void readSettings(ShellContext& ctx);
// The same, leaving the printer to resolvePrinter: asking the computer for
// its printers loads the whole printing system, which the start of the
// program does not need. Until then printerName is the name in the file.
void readSettingsLeavingPrinter(ShellContext& ctx);
// Chooses the printer of the settings read, once: the one named in the file
// when it is installed, else the system's default, else the first installed
// printer (and that becomes the setting). Everything that shows, uses or
// writes the printer calls it first.
void resolvePrinter(ShellContext& ctx);
// The same from printers already asked for (defaultName may be "" when the
// named printer is installed): the printer is resolved, and printers become
// the known ones.
void settlePrinter(ShellContext& ctx, const QStringList& printers, const QString& defaultName);
// The 23 lines of the file for the present state, CR LF, in Windows-1252, or
// in UTF-8 with a byte-order mark when a value needs characters Windows-1252 lacks.
QByteArray settingsFileText(const ShellContext& ctx);
// Rewrites the file atomically; false (and the old file untouched) on failure.
bool writeSettings(ShellContext& ctx);

// The user's documents folder, "" when there is none.
QString userDocumentsFolder(const ShellContext& ctx);
// Makes ctx.settings.tempFolder with its parents; when that is impossible,
// switches to a private temporary folder and says so. False when no folder
// could be had at all.
bool makeTempFolder(ShellContext& ctx);

}  // namespace quilla

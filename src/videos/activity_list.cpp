/*
 * Turns a folder on disk into the text, picture paths and movie paths that a list of videos shows,
 * without touching a widget. movieFiles gives the sorted paths, listScroll the scroll range for
 * their number, and activityRows joins a scroll position with those paths, asking activityText for
 * the wording of the rows it fills. The functions keep no state between calls, so the disk is
 * looked at again at every call.
 */
#include "videos/activity_list.h"

#include "common/misc.h"
#include "common/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace quilla::videos {

namespace {

constexpr qint64 kDescriptionBytes = 64 * 1024;

QString inFolder(const QString& folder, const QString& fileName)
{
    return cleanPath(folder + u'/' + fileName);
}

// Only ASCII digits count; QChar::isDigit would also accept digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QString textAfterFirstDot(const QString& text)
{
    const qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? text : text.mid(dot + 1);
}

QStringList groupNames(const QString& viewerFolder)
{
    QStringList names = QDir(viewerFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    names.removeAll(QStringLiteral("help"));
    return names;
}

QStringList movieFiles(const QString& folder)
{
    // An empty path would make QDir list the current working directory.
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name :
         dir.entryList({QStringLiteral("*.swf")}, QDir::Files | QDir::CaseSensitive, QDir::Name | QDir::IgnoreCase))
        paths << inFolder(folder, name);
    return paths;
}

bool isActivityFolder(const QString& folder)
{
    // Without the check for an empty folder, the path would point at the root of the file system.
    return !folder.isEmpty() && QFileInfo::exists(inFolder(folder, QStringLiteral("notvideos.txt")));
}

Description descriptionFromBytes(const QByteArray& bytes)
{
    const QStringList fields = readCommaFields(decodeCp1252OrUtf8Bom(bytes));
    return {fields.value(0), fields.value(1)};
}

std::optional<Description> readDescriptionFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return descriptionFromBytes(file.read(kDescriptionBytes));
}

// With a description file titled "7.Colours", the name "p12a" at index 0 gives the title "1.
// Colours" and adds " (p12)" to the description. Without the file the part letter stays: "1. p12a"
// and "p12a (p12a)".
Description activityText(const QString& folder, const QString& name, int index)
{
    Description text;
    QString shownName = name;
    const QString descriptionPath = inFolder(folder, name + QStringLiteral(".zqk"));
    if (QFileInfo::exists(descriptionPath)) {
        // A file that cannot be read leaves both texts empty.
        text = readDescriptionFile(descriptionPath).value_or(Description{});
        // "p12a", "p12b" ... are parts of one activity "p12".
        const qsizetype n = shownName.size();
        if (n >= 2 && isDigit(shownName[n - 2])
            && (shownName[n - 1] == u'a' || shownName[n - 1] == u'b' || shownName[n - 1] == u'c'))
            shownName.chop(1);
    } else {
        text = {name, name};
    }
    // The position in the list replaces whatever number stood before the title's first dot.
    text.title = QString::number(index + 1) + QStringLiteral(". ") + textAfterFirstDot(text.title);
    if (shownName.size() >= 2 && shownName[0] == u'p' && isDigit(shownName[1]))
        text.description += QStringLiteral(" (") + shownName + u')';
    return text;
}

ListScroll listScroll(int movieCount)
{
    // Four movies give a visible bar with maximum 1, three a hidden one with 0. Ten give 7, where
    // the rows show movies 7 to 9 and the fourth stays empty.
    return {movieCount > kRowsWithoutScrolling, std::max(0, movieCount - kRowsWithoutScrolling)};
}

std::array<ActivityRow, kActivityRows> activityRows(const QString& folder, const QStringList& movies, int scrollValue)
{
    std::array<ActivityRow, kActivityRows> rows;
    for (int i = 0; i < kActivityRows; ++i) {
        const qsizetype k = static_cast<qsizetype>(scrollValue) + i;
        // A row outside the list keeps its default values, which the window shows as blank.
        if (k < 0 || k >= movies.size())
            continue;
        ActivityRow& row = rows[static_cast<size_t>(i)];
        row.filled = true;
        const QString name = fileTitle(movies[k]);
        const QString preview = inFolder(folder, name + QStringLiteral(".bmp"));
        if (QFileInfo::exists(preview))
            row.previewPath = preview;
        const Description text = activityText(folder, name, static_cast<int>(k));
        row.title = text.title;
        row.description = text.description;
        // The paths were gathered earlier, so a movie deleted since then keeps its text but gets
        // no path to play.
        if (QFileInfo(movies[k]).isFile())
            row.moviePath = movies[k];
    }
    return rows;
}

}  // namespace quilla::videos

// What the list window shows, worked out without any window: the groups of
// the viewer's folder, the movies of a group, and the four rows of titles,
// descriptions, preview pictures and buttons for a scroll position.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quilla::videos {

// Rows the list shows at once, and the movies that fit without scrolling.
inline constexpr int kActivityRows = 4;
inline constexpr int kRowsWithoutScrolling = 3;

// "a.b.c" -> "b.c"; a text without "." stays whole; "." -> "".
QString textAfterFirstDot(const QString& text);

// The groups of the viewer's folder: its sub-folders in alphabetical order,
// less the one named exactly "help" (which holds the viewer's own files).
// A folder that cannot be listed has no groups.
QStringList groupNames(const QString& viewerFolder);

// The movie files ("*.swf") of a folder, alphabetical, as full paths.
QStringList movieFiles(const QString& folder);

// A folder with "notvideos.txt" holds activities, not videos.
bool isActivityFolder(const QString& folder);

// The first two fields of a description file (".zqk"): title and description.
// A field the file does not have stays empty; nothing when the file cannot
// be opened. Only the file's first 64 KiB are read: a description is a line.
struct Description {
    QString title;
    QString description;
};
std::optional<Description> readDescriptionFile(const QString& path);
Description descriptionFromBytes(const QByteArray& bytes);

// The title and description of the movie named `name` (without extension)
// shown at list position `index` (0 for the first movie) of `folder`.
Description activityText(const QString& folder, const QString& name, int index);

// The scroll bar for a list of movieCount movies.
struct ListScroll {
    bool visible = false;
    int maximum = 0;
};
ListScroll listScroll(int movieCount);

// One row of the list: empty past the end of the list.
struct ActivityRow {
    bool filled = false;
    QString title;
    QString description;
    QString previewPath;  // the ".bmp" beside the movie, empty when there is none
    QString moviePath;    // what the row's button plays, empty when the button is hidden
};

// The four rows for the movies from scrollValue on.
std::array<ActivityRow, kActivityRows> activityRows(const QString& folder, const QStringList& movies,
                                                    int scrollValue);

}  // namespace quilla::videos

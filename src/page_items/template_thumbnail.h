// Small pictures of layout templates for the start screen, drawn from the
// template files themselves so that a thumbnail always matches its template.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace quilla {

// Thumbnails are square, this many pixels a side.
inline constexpr int kThumbnailSize = 72;

// One template drawn: the picture, or the reason there is none.
struct TemplateThumbnail {
    QImage image;   // kThumbnailSize x kThumbnailSize, Format_RGB32; null on failure
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Draws the template at templatePath: a white sheet of the page's proportions
// on light grey, with its picture boxes (through their masks), text boxes,
// rich-text boxes, print-only lines and boxes, and its page border. A choice
// whose page is not made of boxes (a banner) shows what it makes with an
// "art" line: <art name='n' x='..' y='..' width='..' height='..'/> draws the
// program's artwork n.svg (from the "ui" folder beside the layouts folder)
// over that rectangle of the page, in millimetres.
// Fails, without a picture, on what would make the template fail to load:
// an unreadable file, no "layout" line, a page size not above 0, a malformed
// attribute value, a picture-box index outside 0..80, a rich-text box without
// a colour, a mask or border map picture that cannot be read, or artwork
// that is missing.
TemplateThumbnail renderTemplateThumbnail(const QString& templatePath);

// Where the thumbnail of a template lives: "folder/x.xml" -> "folder/x.bmp".
QString thumbnailPathFor(const QString& templatePath);

struct ThumbnailFailure {
    QString templatePath;
    QString reason;
};

struct ThumbnailRun {
    int written = 0;    // thumbnails created or replaced
    int unchanged = 0;  // thumbnails that already held the same picture
    QList<ThumbnailFailure> failures;
};

// Writes <name>.bmp beside every <name>.xml in rootFolder and its sub-folders,
// and nothing else. A template that cannot be drawn keeps whatever thumbnail
// it had. A thumbnail that would replace the border map of another template
// of the same folder ("xmap.bmp" beside "x.xml") is refused.
ThumbnailRun writeTemplateThumbnails(const QString& rootFolder);

}  // namespace quilla

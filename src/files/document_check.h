// The check an open makes of a document package before anything on screen
// changes, and the filling of a page from what it took. The check covers
// everything the open can fail on: it reads the package member by member
// within bounds on what a document may ask for, decodes the pictures, reads
// the texts and rich texts, and builds the page's layout once on a page of
// its own that nobody sees, with the same loader the editor uses. A document
// it passes opens; one it refuses changes nothing.
#pragma once

#include "page_items/page_fit.h"
#include "shell/document_kind.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <memory>
#include <optional>
#include <stdexcept>

namespace quilla {

struct PageContext;
class KindFilesDirectory;
class PackageReader;
class PageItems;
class PictureBox;

// What a document may ask for, as the open sees it on this screen.
//
// A stored picture may be this many times its box's width and height (a
// page saved on a screen up to four times as large as this one, side by
// side), and kPictureSlackPx pixels more. The page's border tile, mask
// pictures and border map are held against the page, the Anywhere
// page's painting against the screen.
inline constexpr int kPictureSideFactor = 4;
inline constexpr int kPictureSlackPx = 16;
// The decoded pictures of one document together, bytes (as 32-bit pixels):
// kDecodedPages times the page on this screen, and at least
// kMaxDecodedPictureBytes (an A4 page full of pictures saved on a screen
// with four times the sides of 1024 x 768 is about 26 MB).
inline constexpr qint64 kMaxDecodedPictureBytes = qint64(48) << 20;
inline constexpr int kDecodedPages = 4;
qint64 decodedPictureAllowance(QSize page);
// The picture boxes of a page together cover at most this many pages (each
// box keeps a picture of its own size; templates cover less than one).
inline constexpr int kMaxPictureBoxPages = 8;
// The information member and the layout member, bytes.
inline constexpr qint64 kMaxFileInfoBytes = qint64(64) << 10;
inline constexpr qint64 kMaxLayoutMemberBytes = qint64(1) << 20;

// A text member, bytes: a text longer than its box takes is cut to it (see
// text_limit.h), one far longer than any box takes is refused unread.
inline constexpr qint64 kMaxTextMemberBytes = qint64(1) << 20;

// The sizes the open fits a page with: the editor's tools panel beside the
// page and its title bar above it, pixels.
struct PageChrome {
    int leftPanelWidth = 0;
    int titleBarHeight = 0;
};

// A kind's own part of a checked document; each kind derives its own.
struct KindPackageData {
    virtual ~KindPackageData() = default;
};

// A package read and checked whole: its kind lies in 0 to 18 and can be
// opened, its layout builds a page, every picture decodes within its bounds,
// every text and rich text within the characters its box takes.
struct CheckedDocument {
    bool ok = false;
    QString problem;
    int kind = -1;
    // The page's own files (its layout, masks and border map), which the
    // page reads again later, in a private folder that lives as long as the
    // opened document; the layout file's path there.
    std::shared_ptr<QTemporaryDir> folder;
    QString layoutPath;
    // One per picture box (null where the package holds none), text box and
    // rich-text box (RTF; empty where the package holds none).
    QVector<QImage> pictures;
    QVector<QString> texts;
    QVector<QByteArray> richTexts;
    QImage borderTile;  // null where the package holds none
    // What a kind takes from its package beyond a laid-out page's items.
    std::shared_ptr<const KindPackageData> kindData;
    explicit operator bool() const { return ok; }
};

// Checks the package at path for the screen, fonts and temporary folder of
// ctx, which it leaves as it is; the kind the package names checks its own
// members (kinds gives each kind's part).
CheckedDocument checkDocumentPackage(const PageContext& ctx, const KindFilesDirectory& kinds, const QString& path,
                                     PageChrome chrome);

// ---- for the kinds' own parts of the check -----------------------------------

// Why a document is refused; the check stops at the first.
class DocumentRefused : public std::runtime_error {
public:
    explicit DocumentRefused(const QString& problem) : std::runtime_error(problem.toStdString()) {}
};

// The pictures of a document draw on one allowance of decoded bytes
// (decodedPictureAllowance of the page).
class PictureBudget {
public:
    explicit PictureBudget(QSize page);
    // Takes a picture of size; refuses the document when the allowance is spent.
    void take(const QString& member, QSize size);

private:
    qint64 all_;
    qint64 left_;
};

// The member's bytes, refused unread when it declares more than maxBytes.
QByteArray readMember(PackageReader& reader, const QString& member, qint64 maxBytes);
// The size a picture member's header declares, bounded by the place it is
// shown in (room, pixels) and taken from the budget before anything of it is
// decoded; the member's declared bytes are bounded first.
QSize declaredPicture(PackageReader& reader, const QString& member, QSize room, PictureBudget& budget);
// The picture a member holds, decoded at the size its header declared.
QImage decodedPicture(PackageReader& reader, const QString& member, QSize declared, QSize room);
// The text a text member holds for a box that takes limit characters, its
// line breaks as LF, cut to the limit; the member is refused unread when it
// is larger than kMaxTextMemberBytes.
QString readTextMember(PackageReader& reader, const QString& member, int limit);
// The RTF a rich-text member holds for a box that takes limit characters,
// cut to the limit: refused unread when it is larger than the box's rich text
// can be (kMaxRtfPerCharacter bytes a character) or holds more paragraphs
// than the limit allows, and refused when it does not read as rich text.
QByteArray readRichTextMember(PackageReader& reader, const QString& member, int limit);

// A page built from its layout file by an editor's loader (the general page
// kinds; the postcard and the folded kinds to come), as its kind builds it:
// the kind, its editor and the room its page leaves.
struct LaidOutPage {
    int kind = 0;
    EditorType editor;
    PageRoom room;
};

// The check of a laid-out page: the layout is built once on a page nobody
// sees, the page's own files are unpacked into a private folder, and every
// picture is read within what its box can show and every text and rich text
// within the characters its box takes.
void checkLaidOutPage(const PageContext& ctx, PageChrome chrome, const LaidOutPage& laidOut, PackageReader& reader,
                      const QByteArray& layout, CheckedDocument& document);

// Fills a page built from the checked document's layout: its pictures
// (loadPictureFit), its texts (fitted to their boxes) and its rich texts
// (fitted too).
void fillPageItems(PageContext& ctx, PageItems& page, const CheckedDocument& document);

// A stored picture into a box: one of the box's size as it is; one within
// 0.05 of the box's proportions stretched over the whole box; any other at
// its own size in the box's top left corner. A null picture changes nothing.
void loadPictureFit(PictureBox& box, const QImage& picture);

}  // namespace quilla

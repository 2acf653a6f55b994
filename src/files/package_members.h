// The members of a document package: their names, and the bytes of the text
// members and of the information member that names the document's kind.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringView>
#include <optional>

namespace quilla {

// An opened package's members: lower-case member name -> bytes.
using PackageMembers = QMap<QString, QByteArray>;

inline constexpr const char* kFileInfoMember = "fileinfo.xml";
inline constexpr const char* kLayoutMember = "layout.xml";
inline constexpr const char* kBorderMember = "border.bmp";
inline constexpr const char* kLayoutMapMember = "layoutmap.bmp";
inline constexpr const char* kFreePagePictureMember = "pic.bmp";

// The numbered members; indexes in decimal without leading zeros.
QString pictureMemberName(int index);                // pic<N>.bmp
QString textMemberName(int index);                   // text<N>.txt
QString richTextMemberName(int index);               // rtb<N>.rtf
QString maskCopyMemberName(int index);               // layout<N>.png
QString cellPictureMemberName(int row, int column);  // picr<R>c<C>.bmp

// The most digits a member index may have.
inline constexpr int kMaxMemberIndexDigits = 4;

// True for a bare name of one of the member forms above (in any case), with
// indexes of 1 to kMaxMemberIndexDigits digits and no leading zeros.
bool isPackageMemberName(QStringView name);

// A text member: the text in Windows-1252 followed by one CR LF; a text with
// characters that Windows-1252 cannot hold is written as UTF-8 behind its
// byte-order mark instead, so no letter is lost.
QByteArray textMemberBytes(QStringView text);
// The text of a text member (Windows-1252, or UTF-8 behind its byte-order
// mark): its lines joined by CR LF (a lone CR ends a line
// too), so the one final CR LF of the writer goes and inner breaks stay.
QString textFromMember(const QByteArray& bytes);

// The information member for a document kind: one line naming the kind and
// the major, minor and revision numbers of the program version, then CR LF.
QByteArray fileInfoBytes(int documentKind);
// The same with the version given as "major.minor.revision" (missing parts
// count as 0, parts after the third are left out).
QByteArray fileInfoBytes(int documentKind, QStringView programVersion);

// The document kind an information member names: the "currentscreennum" of
// its last "general" line, attribute names in any case, a whole number in
// decimal digits (a "-" before it allowed; an absent attribute reads as 0).
// The kind is not checked against the kinds there are. Nothing when no line
// is a "general" one, or the last one's value cannot be read or is not such a
// number ("", "0.5", "abc", "3x").
std::optional<int> fileInfoKind(const QByteArray& bytes);
// The same for an opened package; nothing when it has no information member.
std::optional<int> fileInfoKind(const PackageMembers& members);

}  // namespace quilla

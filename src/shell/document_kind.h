// The 19 kinds of document, their start-screen captions, template folders and
// the editor window each one uses.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace quilla {

enum DocumentKind : qint16 {
    kindSimple = 0,
    kindCircle = 1,
    kindTable = 2,
    kindShapes = 3,
    kindPostcard = 4,
    kindBooklet = 5,
    kindComicStrip = 6,
    kindCard = 7,
    kindMulti = 8,
    kindLayouts = 9,
    kindNews = 10,
    kindAnywhere = 11,
    kindCertificate = 12,
    kindSign = 13,
    kindDisplay = 14,
    kindLeaflet = 15,
    kindBorders = 16,
    kindMyLayout = 17,
    kindPosters = 18,
};

inline constexpr int kDocumentKindCount = 19;

// The program's editor windows; several kinds share one.
enum class EditorType { General, Circle, Table, Postcard, Leaflet, ComicStrip, Anywhere, Banner };

struct DocumentKindInfo {
    DocumentKind kind;
    const char* name;        // kindSimple ...
    const char* caption;     // the start screen's caption
    const char* subFolder;   // folder under "layouts/" to pick a template from, "" for none
    EditorType editor;
};

const std::array<DocumentKindInfo, kDocumentKindCount>& documentKinds();

bool isDocumentKind(int code);
// Nothing for a code outside 0..18.
std::optional<DocumentKindInfo> documentKindInfo(int code);
// The editor window of a kind; nothing for a code outside 0..18, and the caller does nothing.
std::optional<EditorType> editorForKind(int code);
QString editorObjectName(EditorType window);

}  // namespace quilla

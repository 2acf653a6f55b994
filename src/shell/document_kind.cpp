/*
 * Holds the table that ties a document kind's code to its names, template folder and editor
 * window, and looks kinds up in it. Codes arrive as plain ints, so documentKindInfo checks the
 * range before it indexes the table, and editorForKind builds on that check. editorObjectName
 * works from the editor type alone, so kinds that share an editor share its object name too.
 */
#include "shell/document_kind.h"

namespace quilla {

const std::array<DocumentKindInfo, kDocumentKindCount>& documentKinds()
{
    using E = EditorType;
    // A row's place must equal its code, because documentKindInfo uses the code as the index:
    // kindTable is 2 and sits in the third row. A row left out would still compile, with the last
    // entry zeroed and its text pointers null.
    static const std::array<DocumentKindInfo, kDocumentKindCount> kinds = {{
        {kindSimple, "kindSimple", "Simple", "", E::General},
        {kindCircle, "kindCircle", "Circle", "", E::Circle},
        {kindTable, "kindTable", "Table", "", E::Table},
        {kindShapes, "kindShapes", "Shapes", "", E::General},
        {kindPostcard, "kindPostcard", "Postcard", "", E::Postcard},
        {kindBooklet, "kindBooklet", "Booklet", "", E::Leaflet},
        {kindComicStrip, "kindComicStrip", "Comic-strip", "cartoon", E::ComicStrip},
        {kindCard, "kindCard", "Card", "", E::Leaflet},
        {kindMulti, "kindMulti", "Multi", "multi", E::General},
        {kindLayouts, "kindLayouts", "Layouts", "layouts", E::General},
        {kindNews, "kindNews", "News", "news", E::General},
        {kindAnywhere, "kindAnywhere", "Anywhere", "anywhere", E::Anywhere},
        {kindCertificate, "kindCertificate", "Certificate", "certificate", E::General},
        {kindSign, "kindSign", "Sign", "borders", E::General},
        {kindDisplay, "kindDisplay", "Display", "display", E::Banner},
        {kindLeaflet, "kindLeaflet", "Leaflet", "leaflets", E::Leaflet},
        {kindBorders, "kindBorders", "Borders", "borders", E::General},
        {kindMyLayout, "kindMyLayout", "My layout", "advanced", E::General},
        {kindPosters, "kindPosters", "Posters", "posters", E::General},
    }};
    return kinds;
}

bool isDocumentKind(int code) { return code >= 0 && code < kDocumentKindCount; }

std::optional<DocumentKindInfo> documentKindInfo(int code)
{
    // The check has to come before the cast: -1 as a size_t would be a huge index.
    if (!isDocumentKind(code))
        return std::nullopt;
    return documentKinds()[static_cast<size_t>(code)];
}

std::optional<EditorType> editorForKind(int code)
{
    if (auto info = documentKindInfo(code))
        return info->editor;
    return std::nullopt;
}

QString editorObjectName(EditorType window)
{
    switch (window) {
    case EditorType::General: return QStringLiteral("Form1");
    case EditorType::Circle: return QStringLiteral("circleForm");
    case EditorType::Table: return QStringLiteral("tableForm");
    case EditorType::Postcard: return QStringLiteral("postCardForm");
    case EditorType::Leaflet: return QStringLiteral("LeafletForm");
    case EditorType::ComicStrip: return QStringLiteral("cartoonForm");
    case EditorType::Anywhere: return QStringLiteral("anyWhereForm");
    case EditorType::Banner: return QStringLiteral("BannerForm");
    }
    // Reached only by a value outside the enumeration; the result is then a null string.
    return {};
}

}  // namespace quilla

#include "shell/document_kind.h"

namespace quilla {

const std::array<DocumentKindInfo, kDocumentKindCount>& documentKinds()
{
    using E = EditorWindow;
    static const std::array<DocumentKindInfo, kDocumentKindCount> kinds = {{
        {kindSimple, "kindSimple", "Simple", "", E::Form1},
        {kindCircle, "kindCircle", "Circle", "", E::circleForm},
        {kindTable, "kindTable", "Table", "", E::tableForm},
        {kindShapes, "kindShapes", "Shapes", "", E::Form1},
        {kindPostcard, "kindPostcard", "Postcard", "", E::postCardForm},
        {kindBooklet, "kindBooklet", "Booklet", "", E::LeafletForm},
        {kindComicStrip, "kindComicStrip", "Comic-strip", "cartoon", E::cartoonForm},
        {kindCard, "kindCard", "Card", "", E::LeafletForm},
        {kindMulti, "kindMulti", "Multi", "multi", E::Form1},
        {kindLayouts, "kindLayouts", "Layouts", "layouts", E::Form1},
        {kindNews, "kindNews", "News", "news", E::Form1},
        {kindAnywhere, "kindAnywhere", "Anywhere", "anywhere", E::anyWhereForm},
        {kindCertificate, "kindCertificate", "Certificate", "certificate", E::Form1},
        {kindSign, "kindSign", "Sign", "borders", E::Form1},
        {kindDisplay, "kindDisplay", "Display", "display", E::BannerForm},
        {kindLeaflet, "kindLeaflet", "Leaflet", "leaflets", E::LeafletForm},
        {kindBorders, "kindBorders", "Borders", "borders", E::Form1},
        {kindMyLayout, "kindMyLayout", "My layout", "advanced", E::Form1},
        {kindPosters, "kindPosters", "Posters", "posters", E::Form1},
    }};
    return kinds;
}

bool isDocumentKind(int code) { return code >= 0 && code < kDocumentKindCount; }

std::optional<DocumentKindInfo> documentKindInfo(int code)
{
    if (!isDocumentKind(code))
        return std::nullopt;
    return documentKinds()[static_cast<size_t>(code)];
}

std::optional<EditorWindow> editorForKind(int code)
{
    if (auto info = documentKindInfo(code))
        return info->editor;
    return std::nullopt;
}

QString editorWindowName(EditorWindow window)
{
    switch (window) {
    case EditorWindow::Form1: return QStringLiteral("Form1");
    case EditorWindow::circleForm: return QStringLiteral("circleForm");
    case EditorWindow::tableForm: return QStringLiteral("tableForm");
    case EditorWindow::postCardForm: return QStringLiteral("postCardForm");
    case EditorWindow::LeafletForm: return QStringLiteral("LeafletForm");
    case EditorWindow::cartoonForm: return QStringLiteral("cartoonForm");
    case EditorWindow::anyWhereForm: return QStringLiteral("anyWhereForm");
    case EditorWindow::BannerForm: return QStringLiteral("BannerForm");
    }
    return {};
}

}  // namespace quilla

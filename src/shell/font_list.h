// The five font names the program offers, slots 0 to 4, kept in the settings.
#pragma once

#include <QString>
#include <array>

namespace quilla {

inline const std::array<QString, 5>& defaultFontList()
{
    static const std::array<QString, 5> fonts = {
        QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Comic Sans MS"),
        QStringLiteral("Verdana"), QStringLiteral("Times New Roman")};
    return fonts;
}

// Scalable fonts only, the ones that draw well at every size.
bool isTrueTypeFont(const QString& name);

struct FontState {
    std::array<QString, 5> fontList = defaultFontList();
};

}  // namespace quilla

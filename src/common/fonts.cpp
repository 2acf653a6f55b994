/*
 * Ties Windows font names to installed fonts through one table, used both to register Qt's
 * substitutions and to settle the spelling of a name.
 */
#include "common/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <utility>

namespace quilla {

QFont arialFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

namespace {

// The Windows fonts that documents and settings name, and the installed
// fonts that draw them here.
constexpr std::pair<const char*, const char*> kSubstitutions[] = {
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"Comic Sans MS", "Comic Neue"},
    {"Verdana", "DejaVu Sans"},
};

}  // namespace

QString fontsOwnName(const QString& name)
{
    const QString wanted = name.trimmed();
    // Installed families are asked first, so their own spelling wins over the table's.
    for (const QString& known : QFontDatabase::families())
        if (known.compare(wanted, Qt::CaseInsensitive) == 0)
            return known;
    // A name in the table counts even when no such font is installed: "verdana" gives "Verdana",
    // not the font that draws it.
    for (const auto& [windowsName, installed] : kSubstitutions)
        if (wanted.compare(QLatin1String(windowsName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(windowsName);
    // Returned as it came in, outer blanks included.
    return name;
}

void registerFontSubstitutions()
{
    for (const auto& [windowsName, installed] : kSubstitutions)
        QFont::insertSubstitution(QString::fromLatin1(windowsName), QString::fromLatin1(installed));
}

}  // namespace quilla

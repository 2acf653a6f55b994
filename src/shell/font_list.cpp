/*
 * Judges a font name by the installed family that Qt picks for it, not by the name's spelling.
 */
#include "shell/font_list.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace quilla {

bool isTrueTypeFont(const QString& name)
{
    const QString chosen = QFontInfo(QFont(name)).family();
    return QFontDatabase::isScalable(chosen) && !QFontDatabase::isBitmapScalable(chosen);
}

}  // namespace quilla

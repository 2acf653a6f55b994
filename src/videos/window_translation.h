// The viewer's windows translate themselves from a file of their own in the
// viewer's folder, "<window name>.txt": pairs of a text and its translation,
// read afresh each time the window opens.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

namespace quilla::videos {

using TranslationPairs = std::vector<std::pair<QString, QString>>;

// The pairs of a file's text (comma-separated fields, Windows-1252 or UTF-8
// with a byte-order mark), in file order. A last text without a translation
// is dropped.
TranslationPairs translationPairsFromBytes(const QByteArray& bytes);

// "<viewer folder>/<window name>.txt".
QString translationFilePath(const QString& viewerFolder, const QString& windowName);

// Applies the pairs in order to the whole window: a caption (label, button,
// frame) or tool tip equal to a pair's text becomes its translation, and so
// does the window's title. A text a pair changed can be matched again by a
// later pair. Controls whose names end in "FIXLANG" keep their texts.
void applyTranslations(QWidget& window, const TranslationPairs& pairs);

// The window's file (named by its objectName) applied when it exists; a
// missing or unreadable file leaves the window as it is.
void translateWindowFromFile(QWidget& window, const QString& viewerFolder);

}  // namespace quilla::videos

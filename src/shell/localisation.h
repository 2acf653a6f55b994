// The translation table: texts of windows and messages replaced by their
// translations from "language/lang.txt" in the folder above the program folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <vector>

class QWidget;

namespace quilla {

class Localisation {
public:
    // Where the table lives for a program in programFolder.
    static QString tablePath(const QString& programFolder);

    // Reads the table; a missing file leaves it empty and not loaded, a file
    // that cannot be read to its end keeps the records read so far.
    void loadLanguage(const QString& path);
    // Records from the text of a table (Windows-1252, or UTF-8 with a byte-order mark).
    void loadFromBytes(const QByteArray& bytes);

    bool isLoaded() const { return loaded_; }
    int entryCount() const { return static_cast<int>(table_.size()); }

    // The first translation whose source is exactly text and which is not
    // empty; text itself when there is none.
    QString translate(const QString& text) const;

    // Translates a window as it loads: the captions and tool tips of its
    // buttons, labels, check boxes, frames and option buttons, the tool tips of
    // its pictures and sliders, its tabs, then its own caption. Controls whose
    // names end in "FIXLANG" keep their texts. Each control and the caption
    // are translated once: a window that calls this again after making more
    // controls translates only those.
    void localiseWindow(QWidget& window) const;
    // Translates a control made after its window was translated, and the
    // controls inside it, as localiseWindow does (once each).
    void localiseControls(QWidget& control) const;

private:
    bool loaded_ = false;
    std::vector<std::pair<QString, QString>> table_;
};

}  // namespace quilla

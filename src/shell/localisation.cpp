/*
 * Keeps pairs of source and translated text in reading order and swaps the texts of a window's
 * widgets for them. loadLanguage hands a file's bytes to loadFromBytes, which refills the table;
 * translate searches it from the front, and the two localise methods use translate on captions and
 * tool tips. Marks stored as properties on the widgets tell what has been done, so these methods
 * can stay const. The table has to be loaded before a window is translated, since a widget marked
 * against an empty table is passed over later.
 */
#include "shell/localisation.h"

#include "common/misc.h"
#include "common/text_files.h"
#include "shell/picture_image.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace quilla {

QString Localisation::tablePath(const QString& programFolder)
{
    return cleanPath(parentFolder(programFolder) + QStringLiteral("/language/lang.txt"));
}

void Localisation::loadLanguage(const QString& path)
{
    loaded_ = false;
    table_.clear();
    QFile file(path);
    if (!file.exists())
        return;
    // An existing file counts as loaded from here on, even if opening it fails; the table is then
    // empty and translate gives texts back as they came.
    loaded_ = true;
    if (!file.open(QIODevice::ReadOnly))
        return;
    loadFromBytes(file.readAll());
}

void Localisation::loadFromBytes(const QByteArray& bytes)
{
    loaded_ = true;
    table_.clear();
    const QStringList fields = readCommaFields(decodeCp1252OrUtf8Bom(bytes));
    // Records of two; an incomplete last record is dropped.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        table_.emplace_back(fields[i], fields[i + 1]);
}

QString Localisation::translate(const QString& text) const
{
    // An empty translation is passed over and the search goes on, so a later record with the same
    // source can still supply the text.
    for (const auto& [source, translation] : table_) {
        if (!translation.isEmpty() && source == text)
            return translation;
    }
    return text;
}

namespace {

// Marks a control (or a window's caption) as translated; true the first time.
bool firstTranslation(QWidget& widget, const char* mark)
{
    // A property that was not set reads as an invalid value, which converts to false, so a fresh
    // widget needs no preparation.
    if (widget.property(mark).toBool())
        return false;
    widget.setProperty(mark, true);
    return true;
}

constexpr const char* kControlTranslated = "quillaTextsTranslated";
constexpr const char* kCaptionTranslated = "quillaCaptionTranslated";

}  // namespace

void Localisation::localiseControls(QWidget& root) const
{
    auto translateToolTip = [this](QWidget& w) {
        QString tip = translate(w.toolTip());
        if (tip != w.toolTip())
            w.setToolTip(tip);
    };

    QList<QWidget*> controls = root.findChildren<QWidget*>();
    controls.prepend(&root);
    for (QWidget* control : controls) {
        // The list is flat, so skipping a control here does not skip its children; they are judged
        // by their own names.
        if (control->objectName().endsWith(QStringLiteral("FIXLANG")))
            continue;
        // Without the mark a second pass would translate the translation: with records A to B and
        // B to C, a caption A would end as C.
        if (!firstTranslation(*control, kControlTranslated))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // Command buttons, check boxes and option buttons.
            if (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button) || qobject_cast<QCheckBox*>(button)
                || qobject_cast<QRadioButton*>(button)) {
                QString caption = translate(button->text());
                if (caption != button->text())
                    button->setText(caption);
                translateToolTip(*button);
            }
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            // A label showing a picture keeps it.
            if (label->pixmap().isNull()) {
                QString caption = translate(label->text());
                if (caption != label->text())
                    label->setText(caption);
            }
            translateToolTip(*label);
        } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            QString caption = translate(frame->title());
            if (caption != frame->title())
                frame->setTitle(caption);
            translateToolTip(*frame);
        } else if (qobject_cast<PictureImage*>(control) || qobject_cast<QAbstractSlider*>(control)) {
            translateToolTip(*control);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
            for (int t = 0; t < tabs->count(); ++t)
                tabs->setTabText(t, translate(tabs->tabText(t)));
            translateToolTip(*tabs);
        }
    }
}

void Localisation::localiseWindow(QWidget& window) const
{
    // The window itself is no control of its own: its caption comes last.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        localiseControls(*child);
    if (!firstTranslation(window, kCaptionTranslated))
        return;
    QString caption = translate(window.windowTitle());
    if (caption != window.windowTitle())
        window.setWindowTitle(caption);
}

}  // namespace quilla

/*
 * Replaces the texts of a window with those from its translation file. The window's object name
 * picks the file, its bytes become a list of pairs, and each pair is then compared with the
 * controls' captions and tool tips and with the window title. Texts are matched by their present
 * content, so the order of the pairs matters.
 */
#include "videos/window_translation.h"

#include "common/misc.h"
#include "common/text_files.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace quilla::videos {

TranslationPairs translationPairsFromBytes(const QByteArray& bytes)
{
    const QStringList fields = readCommaFields(decodeCp1252OrUtf8Bom(bytes));
    TranslationPairs pairs;
    pairs.reserve(static_cast<size_t>(fields.size() / 2));
    // Takes the fields two by two. With five fields, i is 0 and then 2; at 4 there is no partner,
    // so the loop ends with two pairs.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        pairs.emplace_back(fields[i], fields[i + 1]);
    return pairs;
}

QString translationFilePath(const QString& viewerFolder, const QString& windowName)
{
    return cleanPath(viewerFolder + u'/' + windowName + QStringLiteral(".txt"));
}

namespace {

// The caption of a control that has one, through a getter and a setter.
template <typename Get, typename Set>
void replaceIfEqual(const QString& source, const QString& translation, Get get, Set set)
{
    // The whole text must match exactly, including case, spaces and any "&" that marks a shortcut
    // key.
    if (get() == source)
        set(translation);
}

void translateControl(QWidget& control, const QString& source, const QString& translation)
{
    // At most one caption branch applies to a control, whereas the tool tip check below runs for
    // every control passed in.
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        replaceIfEqual(source, translation, [&] { return button->text(); }, [&](const QString& t) { button->setText(t); });
    else if (auto* label = qobject_cast<QLabel*>(&control); label && label->pixmap().isNull())
        // A label showing a picture has no caption.
        replaceIfEqual(source, translation, [&] { return label->text(); }, [&](const QString& t) { label->setText(t); });
    else if (auto* frame = qobject_cast<QGroupBox*>(&control))
        replaceIfEqual(source, translation, [&] { return frame->title(); }, [&](const QString& t) { frame->setTitle(t); });
    replaceIfEqual(source, translation, [&] { return control.toolTip(); },
                   [&](const QString& t) { control.setToolTip(t); });
}

}  // namespace

void applyTranslations(QWidget& window, const TranslationPairs& pairs)
{
    QList<QWidget*> controls;
    // The search goes through all levels, and each control is judged by its own name: a child of a
    // "FIXLANG" control is still translated unless its name ends that way too.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->objectName().endsWith(QStringLiteral("FIXLANG")))
            controls << control;
    }
    // Pairs form the outer loop, so each one is applied everywhere before the next. With A to B
    // followed by B to C, a caption A ends as C; with the two pairs swapped it ends as B.
    for (const auto& [source, translation] : pairs) {
        for (QWidget* control : controls)
            translateControl(*control, source, translation);
        if (window.windowTitle() == source)
            window.setWindowTitle(translation);
    }
}

void translateWindowFromFile(QWidget& window, const QString& viewerFolder)
{
    // The object name must be set before this call, since it forms the file's name.
    if (const auto bytes = readWholeFile(translationFilePath(viewerFolder, window.objectName())))
        applyTranslations(window, translationPairsFromBytes(*bytes));
}

}  // namespace quilla::videos

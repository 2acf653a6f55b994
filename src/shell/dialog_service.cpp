#include "shell/dialog_service.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QSet>

namespace quilla {

// Watches the keys of the whole program while a dialog is up. A key pressed
// then belongs to the dialog: when the dialog has gone before the key is let
// go (Enter that answered it), the release is eaten, so it lands in no page
// box as typing. A new press of the same key forgets an old one whose
// release never came.
class DialogKeyGuard : public QObject {
public:
    void begin()
    {
        if (depth_++ == 0 && !installed_ && QCoreApplication::instance()) {
            QCoreApplication::instance()->installEventFilter(this);
            installed_ = true;
        }
    }
    void end()
    {
        if (--depth_ > 0)
            return;
        pending_.unite(pressedInDialog_);
        pressedInDialog_.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        // A key event goes on to the parents of a widget that leaves it; it is
        // one key all the same.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat() || !watched->isWidgetType())
            return false;
        if (type == QEvent::KeyPress) {
            pending_.remove(key->key());
            if (depth_ > 0)
                pressedInDialog_.insert(key->key());
            return false;
        }
        if (depth_ > 0) {
            pressedInDialog_.remove(key->key());
            return false;
        }
        return pending_.remove(key->key());
    }

private:
    int depth_ = 0;
    bool installed_ = false;
    QSet<int> pressedInDialog_;
    QSet<int> pending_;
};

namespace {

// The key guard's watch over one showing of a dialog.
class DialogKeys {
public:
    explicit DialogKeys(DialogKeyGuard& guard) : guard_(guard) { guard_.begin(); }
    ~DialogKeys() { guard_.end(); }
    DialogKeys(const DialogKeys&) = delete;
    DialogKeys& operator=(const DialogKeys&) = delete;

private:
    DialogKeyGuard& guard_;
};

}  // namespace

DialogService::DialogService() : keyGuard_(std::make_unique<DialogKeyGuard>()) {}

DialogService::~DialogService() = default;

void DialogService::scriptAnswer(const QString& dialogName, DialogAnswer answer)
{
    scripts_[dialogName].push_back(Script{answer, {}, 1, {}});
}

void DialogService::scriptFileName(const QString& dialogName, const QString& path, int filterIndex)
{
    scripts_[dialogName].push_back(Script{DialogAnswer::Cancelled, path, filterIndex, {}});
}

void DialogService::scriptAction(const QString& dialogName, Action action)
{
    scripts_[dialogName].push_back(Script{DialogAnswer::Cancelled, {}, 1, std::move(action)});
}

void DialogService::handleAlways(const QString& dialogName, Action action)
{
    handlers_[dialogName] = std::move(action);
}

bool DialogService::showsToPerson(const QString& dialogName) const
{
    if (const auto it = scripts_.find(dialogName); it != scripts_.end() && !it->second.empty())
        return false;
    if (const auto handler = handlers_.find(dialogName); handler != handlers_.end() && handler->second)
        return false;
    return interactive_;
}

DialogAnswer DialogService::runModal(QDialog& dialog)
{
    const QString name = dialog.objectName();
    shown_ << name;
    // Whatever the dialog answered at an earlier showing is not this answer.
    dialog.setResult(static_cast<int>(DialogAnswer::Cancelled));
    auto it = scripts_.find(name);
    if (it != scripts_.end() && !it->second.empty()) {
        Script script = std::move(it->second.front());
        it->second.pop_front();
        if (!script.action) {
            if (dialog.isVisible())
                dialog.hide();
            return script.answer;
        }
        QPointer<QDialog> alive(&dialog);
        DialogKeys keys(*keyGuard_);
        script.action(dialog);
        return finish(alive);
    }
    if (auto handler = handlers_.find(name); handler != handlers_.end() && handler->second) {
        QPointer<QDialog> alive(&dialog);
        DialogKeys keys(*keyGuard_);
        handler->second(dialog);
        return finish(alive);
    }
    if (!interactive_) {
        unscripted_ << name;
        return DialogAnswer::Cancelled;
    }
    DialogKeys keys(*keyGuard_);
    return static_cast<DialogAnswer>(dialog.exec());
}

DialogAnswer DialogService::finish(QDialog* dialog)
{
    if (!dialog)
        return DialogAnswer::Cancelled;
    if (dialog->isVisible())
        dialog->hide();
    return static_cast<DialogAnswer>(dialog->result());
}

std::optional<DialogService::FileChoice> DialogService::fileDialogWithoutWindow(const QString& dialogName,
                                                                               const FileDialogSettings& settings,
                                                                               Action* action)
{
    shown_ << dialogName;
    lastFileDialog_ = settings;
    auto it = scripts_.find(dialogName);
    if (it != scripts_.end() && !it->second.empty()) {
        Script script = std::move(it->second.front());
        it->second.pop_front();
        if (script.action && action) {
            *action = std::move(script.action);
            return std::nullopt;
        }
        return FileChoice{script.path, script.filterIndex};
    }
    if (!interactive_) {
        unscripted_ << dialogName;
        return FileChoice{QString(), 1};
    }
    return std::nullopt;
}

namespace {

// The folder a standard dialog opens in: folder when it is there, else the
// nearest folder above it that is. (Given a folder that is not there, the
// dialog would take its last part for a file name and propose it.)
QString existingFolder(const QString& folder)
{
    QString at = QDir::cleanPath(folder);
    while (!at.isEmpty() && !QFileInfo(at).isDir()) {
        const QString above = QFileInfo(at).path();
        if (above == at)
            return QDir::homePath();
        at = above;
    }
    return at.isEmpty() ? QDir::homePath() : at;
}

// The standard dialogs' name box without its drop-down list of matching
// names: while that list is open, the first click on Save or Open only
// closes it.
void withoutNameList(QFileDialog& dialog)
{
    if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nameBox->setCompleter(nullptr);
}

}  // namespace

QString DialogService::openFileName(const QString& dialogName, const QString& title, const QString& folder,
                                    const QString& filter)
{
    Action action;
    if (const auto choice =
            fileDialogWithoutWindow(dialogName, {title, folder, QString(), QStringList{filter}}, &action))
        return choice->path;
    QFileDialog dialog(nullptr, title, existingFolder(folder), filter);
    dialog.setObjectName(dialogName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    withoutNameList(dialog);
    DialogKeys keys(*keyGuard_);
    if (action) {
        dialog.setResult(QDialog::Rejected);
        QPointer<QFileDialog> alive(&dialog);
        action(dialog);
        if (!alive || dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
    } else if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().front();
}

namespace {

// "qwp" of "Quillora Files (*.qwp)"; empty when the filter names no single extension.
QString filterExtension(const QString& filter)
{
    const qsizetype star = filter.indexOf(QStringLiteral("(*."));
    const qsizetype close = filter.indexOf(u')', star);
    if (star < 0 || close < 0)
        return QString();
    const QString extension = filter.mid(star + 3, close - star - 3);
    return extension.contains(u'*') || extension.contains(u' ') ? QString() : extension;
}

}  // namespace

DialogService::FileChoice DialogService::saveFileName(const QString& dialogName, const QString& title,
                                                     const QString& folder, const QString& fileName,
                                                     const QStringList& filters)
{
    Action action;
    if (const auto choice = fileDialogWithoutWindow(dialogName, {title, folder, fileName, filters}, &action))
        return *choice;
    QFileDialog dialog(nullptr, title, existingFolder(folder));
    dialog.setObjectName(dialogName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    withoutNameList(dialog);
    dialog.setNameFilters(filters);
    // The chosen type's extension goes on a bare name before the dialog asks
    // about replacing a file, so the question is about the file written.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterExtension(filter)); });
    if (!filters.isEmpty()) {
        dialog.selectNameFilter(filters.front());
        dialog.setDefaultSuffix(filterExtension(filters.front()));
    }
    dialog.selectFile(fileName);
    // The name box holds the name given and nothing else (an empty name too).
    if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nameBox->setText(fileName);
    DialogKeys keys(*keyGuard_);
    if (action) {
        dialog.setResult(QDialog::Rejected);
        QPointer<QFileDialog> alive(&dialog);
        action(dialog);
        if (!alive || dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
    } else if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return {dialog.selectedFiles().front(), static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

void DialogService::standardMessage(const QString& text)
{
    messages_ << text;
    if (interactive_) {
        DialogKeys keys(*keyGuard_);
        QMessageBox::information(nullptr, QStringLiteral("Quillora"), text);
    }
}

DialogAnswer DialogService::standardQuestion(const QString& dialogName, const QString& text)
{
    shown_ << dialogName;
    auto it = scripts_.find(dialogName);
    if (it != scripts_.end() && !it->second.empty()) {
        const DialogAnswer answer = it->second.front().answer;
        it->second.pop_front();
        return answer == DialogAnswer::Yes ? DialogAnswer::Yes : DialogAnswer::No;
    }
    if (!interactive_) {
        unscripted_ << dialogName;
        return DialogAnswer::No;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillora"), text, QMessageBox::Yes | QMessageBox::No);
    box.setObjectName(dialogName);
    box.setDefaultButton(QMessageBox::No);
    DialogKeys keys(*keyGuard_);
    return box.exec() == QMessageBox::Yes ? DialogAnswer::Yes : DialogAnswer::No;
}

}  // namespace quilla

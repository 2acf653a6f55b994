#include "shell/dialog_service.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace quilla {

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
        script.action(dialog);
        return finish(alive);
    }
    if (auto handler = handlers_.find(name); handler != handlers_.end() && handler->second) {
        QPointer<QDialog> alive(&dialog);
        handler->second(dialog);
        return finish(alive);
    }
    if (!interactive_) {
        unscripted_ << name;
        return DialogAnswer::Cancelled;
    }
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
                                                                               const FileDialogSettings& settings)
{
    shown_ << dialogName;
    lastFileDialog_ = settings;
    auto it = scripts_.find(dialogName);
    if (it != scripts_.end() && !it->second.empty()) {
        Script script = std::move(it->second.front());
        it->second.pop_front();
        return FileChoice{script.path, script.filterIndex};
    }
    if (!interactive_) {
        unscripted_ << dialogName;
        return FileChoice{QString(), 1};
    }
    return std::nullopt;
}

QString DialogService::openFileName(const QString& dialogName, const QString& title, const QString& folder,
                                    const QString& filter)
{
    if (const auto choice = fileDialogWithoutWindow(dialogName, {title, folder, QString(), QStringList{filter}}))
        return choice->path;
    QFileDialog dialog(nullptr, title, folder, filter);
    dialog.setObjectName(dialogName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

DialogService::FileChoice DialogService::saveFileName(const QString& dialogName, const QString& title,
                                                     const QString& folder, const QString& fileName,
                                                     const QStringList& filters)
{
    if (const auto choice = fileDialogWithoutWindow(dialogName, {title, folder, fileName, filters}))
        return *choice;
    QFileDialog dialog(nullptr, title, folder);
    dialog.setObjectName(dialogName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.front());
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().front(), static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

void DialogService::standardMessage(const QString& text)
{
    messages_ << text;
    if (interactive_)
        QMessageBox::information(nullptr, QStringLiteral("Quillora"), text);
}

}  // namespace quilla

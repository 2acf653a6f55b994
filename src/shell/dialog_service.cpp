#include "shell/dialog_service.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace quilla {

void DialogService::scriptAnswer(const QString& dialogName, const QString& answer)
{
    scripts_[dialogName].push_back(Script{answer, {}});
}

void DialogService::scriptAction(const QString& dialogName, Action action)
{
    scripts_[dialogName].push_back(Script{{}, std::move(action)});
}

void DialogService::handleAlways(const QString& dialogName, Action action)
{
    handlers_[dialogName] = std::move(action);
}

void DialogService::runModal(QDialog& dialog, QString& answer)
{
    const QString name = dialog.objectName();
    shown_ << name;
    auto it = scripts_.find(name);
    if (it != scripts_.end() && !it->second.empty()) {
        Script script = std::move(it->second.front());
        it->second.pop_front();
        if (script.action)
            script.action(dialog);
        else
            answer = script.answer;
        if (dialog.isVisible())
            dialog.hide();
        return;
    }
    if (auto handler = handlers_.find(name); handler != handlers_.end() && handler->second) {
        handler->second(dialog);
        if (dialog.isVisible())
            dialog.hide();
        return;
    }
    if (!interactive_) {
        unscripted_ << name;
        return;
    }
    dialog.exec();
}

QString DialogService::openFileName(const QString& dialogName, const QString& title, const QString& folder,
                                    const QString& filter)
{
    shown_ << dialogName;
    auto it = scripts_.find(dialogName);
    if (it != scripts_.end() && !it->second.empty()) {
        Script script = std::move(it->second.front());
        it->second.pop_front();
        return script.answer;
    }
    if (!interactive_) {
        unscripted_ << dialogName;
        return QString();
    }
    QFileDialog dialog(nullptr, title, folder, filter);
    dialog.setObjectName(dialogName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

void DialogService::standardMessage(const QString& text)
{
    messages_ << text;
    if (interactive_)
        QMessageBox::information(nullptr, QStringLiteral("Quillora"), text);
}

}  // namespace quilla

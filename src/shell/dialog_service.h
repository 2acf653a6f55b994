// Shows the program's modal windows. Tests script what a dialog answers, so
// that nothing is shown and nothing waits for a person.
#pragma once

#include "shell/dialog_answer.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>

class QDialog;

namespace quilla {

class DialogService {
public:
    using Action = std::function<void(QDialog&)>;

    // The next showing of the dialog with this object name answers answer
    // instead of being shown.
    void scriptAnswer(const QString& dialogName, DialogAnswer answer);
    // The next standard Open dialog of this name gives path ("" is a cancel).
    void scriptFileName(const QString& dialogName, const QString& path);
    // The next showing of the dialog runs action on it instead of waiting for a
    // person; the action clicks or sets what it likes and the dialog answers itself.
    void scriptAction(const QString& dialogName, Action action);

    // Every showing of the dialog with this object name that has no queued
    // script runs action instead of waiting for a person.
    void handleAlways(const QString& dialogName, Action action);

    // Shows dialog modally (or plays its script) and returns its answer when
    // it has closed. A dialog closed without an answer answers Cancelled.
    DialogAnswer runModal(QDialog& dialog);

    // The standard Open dialog (our own, not the desktop's, so tests can drive
    // it). Returns the chosen path, "" when cancelled. A scripted answer for
    // dialogName (scriptFileName) is returned without showing anything.
    QString openFileName(const QString& dialogName, const QString& title, const QString& folder,
                         const QString& filter);

    // A standard message box with an OK button.
    void standardMessage(const QString& text);

    // When false (tests), a dialog without a script is not shown: it is noted
    // in unscripted() and answers Cancelled.
    void setInteractive(bool interactive) { interactive_ = interactive; }
    bool interactive() const { return interactive_; }
    const QStringList& unscripted() const { return unscripted_; }
    // Every dialog name shown or scripted, in order, and every standard message.
    const QStringList& shownDialogs() const { return shown_; }
    const QStringList& messages() const { return messages_; }

private:
    // The answer of a scripted dialog that may have unloaded itself.
    static DialogAnswer finish(QDialog* dialog);

    struct Script {
        DialogAnswer answer = DialogAnswer::Cancelled;
        QString path;
        Action action;
    };
    std::map<QString, std::deque<Script>> scripts_;
    std::map<QString, Action> handlers_;
    bool interactive_ = true;
    QStringList unscripted_;
    QStringList shown_;
    QStringList messages_;
};

}  // namespace quilla

// Shows the program's modal windows. Tests script what a dialog answers, so
// that nothing is shown and nothing waits for a person.
#pragma once

#include <optional>

#include "shell/dialog_answer.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class QDialog;

namespace quilla {

class DialogKeyGuard;

class DialogService {
public:
    DialogService();
    ~DialogService();
    DialogService(const DialogService&) = delete;
    DialogService& operator=(const DialogService&) = delete;

    using Action = std::function<void(QDialog&)>;

    // The next showing of the dialog with this object name answers answer
    // instead of being shown.
    void scriptAnswer(const QString& dialogName, DialogAnswer answer);
    // The next standard Open or Save dialog of this name gives path ("" is a
    // cancel), with the file type at filterIndex (1 = the first) chosen.
    void scriptFileName(const QString& dialogName, const QString& path, int filterIndex = 1);
    // The next showing of the dialog runs action on it instead of waiting for a
    // person; the action clicks or sets what it likes and the dialog answers itself.
    void scriptAction(const QString& dialogName, Action action);

    // Every showing of the dialog with this object name that has no queued
    // script runs action instead of waiting for a person.
    void handleAlways(const QString& dialogName, Action action);

    // True when the next runModal of the dialog with this object name shows
    // it to a person: no script or handler plays it and dialogs may show.
    bool showsToPerson(const QString& dialogName) const;

    // Shows dialog modally (or plays its script) and returns its answer when
    // it has closed. A dialog closed without an answer answers Cancelled.
    DialogAnswer runModal(QDialog& dialog);

    // The standard Open dialog (our own, not the desktop's, so tests can drive
    // it). Returns the chosen path, "" when cancelled. A scripted answer for
    // dialogName (scriptFileName) is returned without showing anything; a
    // scripted action runs on the real dialog instead of a person.
    QString openFileName(const QString& dialogName, const QString& title, const QString& folder,
                         const QString& filter);

    // What a standard Save dialog gave: the path chosen ("" when cancelled)
    // and the file type chosen, 1 for the first.
    struct FileChoice {
        QString path;
        int filterIndex = 1;
    };
    // The standard Save dialog (our own, not the desktop's): starting in
    // folder with fileName typed in, the file types of filters (as
    // "Description (*.ext)") with the first chosen. A name typed without an
    // extension gets the chosen type's, and the dialog asks before replacing
    // a file under that final name. A scripted file name for dialogName is
    // returned as it is, without showing anything; a scripted action runs on
    // the real dialog instead of a person.
    FileChoice saveFileName(const QString& dialogName, const QString& title, const QString& folder,
                            const QString& fileName, const QStringList& filters);
    // What the last standard Open or Save dialog was shown with (or would
    // have been, when scripted).
    struct FileDialogSettings {
        QString title, folder, fileName;
        QStringList filters;
    };
    const FileDialogSettings& lastFileDialog() const { return lastFileDialog_; }

    // A standard message box with an OK button.
    void standardMessage(const QString& text);
    // A standard question with Yes and No (named dialogName for scripts):
    // Yes, or No for the No button and the close box.
    DialogAnswer standardQuestion(const QString& dialogName, const QString& text);

    // When false (tests), a dialog without a script is not shown: it is noted
    // in unscripted() and answers Cancelled.
    void setInteractive(bool interactive) { interactive_ = interactive; }
    bool interactive() const { return interactive_; }
    const QStringList& unscripted() const { return unscripted_; }
    // Every dialog name shown or scripted, in order, and every standard message.
    const QStringList& shownDialogs() const { return shown_; }
    const QStringList& messages() const { return messages_; }

private:
    // Keys pressed while a dialog is up are the dialog's: when one closes the
    // dialog, its release lands in no window after it has gone.
    std::unique_ptr<DialogKeyGuard> keyGuard_;
    // The answer of a scripted dialog that may have unloaded itself.
    static DialogAnswer finish(QDialog* dialog);
    // Notes a file dialog as shown and answers it from its script, or with
    // nothing when no window may be shown; none when the real dialog runs.
    std::optional<FileChoice> fileDialogWithoutWindow(const QString& dialogName, const FileDialogSettings& settings,
                                                      Action* action = nullptr);

    struct Script {
        DialogAnswer answer = DialogAnswer::Cancelled;
        QString path;
        int filterIndex = 1;
        Action action;
    };
    std::map<QString, std::deque<Script>> scripts_;
    std::map<QString, Action> handlers_;
    bool interactive_ = true;
    FileDialogSettings lastFileDialog_;
    QStringList unscripted_;
    QStringList shown_;
    QStringList messages_;
};

}  // namespace quilla

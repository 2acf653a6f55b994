// The program's start and its single way out.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QLabel;

#include "shell/dialog_answer.h"

namespace quilla {

// The most memory one decoded picture may take anywhere in the program, megabytes.
inline constexpr int kPictureAllocationLimitMb = 256;

struct AppContext;
enum class SaveOutcome;

// The document path of a command line: the arguments joined with blanks, less
// one leading and one trailing double quote.
QString commandLinePath(const QStringList& arguments);

// Screen size and the program's fixed defaults; forms the settings file's path.
void initScreenAndDefaults(AppContext& ctx);

// Seeds the random source, names the run, loads the translation table, sets
// the defaults and reads the settings (the printer is resolved when first needed).
void prepareProgramState(AppContext& ctx);

// The entry routine after the state is prepared: opens the document named on
// the command line, or shows "Please wait..." and the start screen over it.
// A document that cannot be opened leads to the start screen too.
void startProgram(AppContext& ctx, const QStringList& arguments);

// The whole program; returns its exit code.
int runProgram(AppContext& ctx, const QStringList& arguments);

// Offers to save unsaved work. No when nothing was offered (the offer is
// switched off, or nothing is unsaved) or the child answered No; Cancelled
// when the offer was closed; Yes when the child answered Yes and the work was
// saved; Cancelled or Error when that save was cancelled or failed. Whoever
// asks goes on only after Yes or No.
DialogAnswer offerSave(AppContext& ctx);
// True for the answers of the offer after which the work on screen may go.
bool mayLeaveWork(DialogAnswer offer);

// Asks "Exit?" and, unless the child stays, writes the settings, deletes this
// run's scratch files and ends the program. Returns when the program goes on.
void confirmExit(AppContext& ctx);

// Deletes the files of the temporary folder whose names begin with "upic"
// and this run's name.
void deleteUndoTempFiles(AppContext& ctx);

// A start that has taken longer than this by the time the start screen is
// built shows the "Please wait..." window first; a faster one goes straight
// to the start screen, which would cover the window before it could be seen.
inline constexpr qint64 kSlowStartMs = 250;

// The "Please wait..." window shown behind the start screen on a slow start.
class PleaseWaitWindow : public QDialog {
    Q_OBJECT
public:
    explicit PleaseWaitWindow(AppContext& ctx);
    QLabel* messageLabel = nullptr;
};

}  // namespace quilla

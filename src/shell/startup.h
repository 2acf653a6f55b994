// The program's start: state prepared in a fixed order before any window shows.
#pragma once

#include <QString>
#include <QStringList>

namespace quilla {

struct AppContext;

// Windows font names kept in documents and settings, drawn with the fonts installed here.
void registerFontSubstitutions();

// The document path of a command line: the arguments joined with blanks, less
// one leading and one trailing double quote.
QString commandLinePath(const QStringList& arguments);

// Screen size and the program's fixed defaults; forms the settings file's path.
void initScreenAndDefaults(AppContext& ctx);

// Seeds the random source, names the run, loads the translation table, sets
// the defaults and reads the settings.
void prepareProgramState(AppContext& ctx);

// The whole program: prepares the state, shows its window and runs until the
// window closes, then writes the settings. Returns the exit code.
int runProgram(AppContext& ctx, const QStringList& arguments);

}  // namespace quilla

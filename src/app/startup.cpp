#include "app/startup.h"
#include "common/fonts.h"

#include "common/misc.h"
#include "files/document_files.h"
#include "files/save_offer.h"
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/entry_points.h"
#include "shell/caret_rest.h"
#include "shell/modal_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QLabel>

namespace quilla {

QString commandLinePath(const QStringList& arguments)
{
    return stripQuotes(arguments.join(u' '));
}

void initScreenAndDefaults(AppContext& ctx)
{
    const QSize screen = ctx.sys.screenSize();
    ctx.program.screenWidthPx = static_cast<qint16>(screen.width());
    ctx.program.screenHeightPx = static_cast<qint16>(screen.height());
    ctx.print.twipsPerPixelX = 15;
    ctx.print.twipsPerPixelY = 15;
    ctx.paint.snapGrid = 8;
    ctx.files.stepCount = 0;
    ctx.art.setFolder(cleanPath(ctx.sys.programFolder() + QStringLiteral("/data/ui")));
    ctx.art.setDevicePixelRatio(ctx.sys.screenPixelRatio());
    setIniPath(ctx);
}

void prepareProgramState(AppContext& ctx)
{
    // Qt holds one allocation limit for every picture reader of the program;
    // it is set here once, and each reader of outside pictures bounds their
    // declared sizes itself before it decodes them.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    ctx.random.seed(ctx.sys.clockSeed());
    ctx.program.runName = randomEightLetterName(ctx.random);
    ctx.lang.loadLanguage(Localisation::tablePath(ctx.sys.programFolder()));
    initScreenAndDefaults(ctx);
    // The printer is looked up when it is first needed, not before the start screen.
    readSettingsLeavingPrinter(ctx);
}

PleaseWaitWindow::PleaseWaitWindow(AppContext& ctx)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("briefPurposeForm"));
    setWindowTitle(QStringLiteral("Quillora"));
    setFixedSize(211, 123);
    fillBackground(*this, QColor(224, 224, 224));
    messageLabel = new QLabel(QStringLiteral("Please wait..."), this);
    messageLabel->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    messageLabel->setFont(f);
    messageLabel->move(44, 44);
    ctx.lang.localiseWindow(*this);
    messageLabel->adjustSize();
    move((ctx.program.screenWidthPx - width()) / 2, (ctx.program.screenHeightPx - height()) / 2);
}

void startProgram(AppContext& ctx, const QStringList& arguments)
{
    const QString path = commandLinePath(arguments);
    if (!path.isEmpty()) {
        if (openDocumentAt(ctx, path))
            return;
        // A document that cannot be opened leads to the start screen, so the
        // program never runs without a window.
        showStartScreen(ctx);
        return;
    }
    if (ctx.sys.millisecondsSinceStart() <= kSlowStartMs) {
        showStartScreen(ctx);
        return;
    }
    PleaseWaitWindow& wait = ctx.forms.get<PleaseWaitWindow>([&ctx] { return new PleaseWaitWindow(ctx); });
    wait.show();
    // The wait is over the moment the start screen shows: the window goes
    // then, and is never left under the start screen or the editor chosen
    // there; it goes in any case once the start screen is done.
    const auto waitIsOver = [&ctx] { ctx.forms.unload<PleaseWaitWindow>(); };
    showStartScreen(ctx, waitIsOver);
    waitIsOver();
}

int runProgram(AppContext& ctx, const QStringList& arguments)
{
    registerFontSubstitutions();
    prepareProgramState(ctx);
    startProgram(ctx, arguments);
    if (ctx.exiting)
        return 0;
    // The start screen was left without a document and without exiting: nothing
    // is open, so there is nothing to run for.
    if (!anyEditorVisible(ctx))
        return 0;
    QApplication::setQuitOnLastWindowClosed(false);
    CaretRest caretRest;
    return QApplication::exec();
}

DialogAnswer offerSave(AppContext& ctx)
{
    const ProgramState& p = ctx.program;
    if (p.dontOfferToSave || !p.workIsUnsaved())
        return DialogAnswer::No;
    const DialogAnswer answer = showDialogOnce<SaveOffer>(ctx);
    if (answer != DialogAnswer::Yes)
        return answer;
    switch (saveWithDialog(ctx)) {
    case SaveOutcome::Saved: return DialogAnswer::Yes;
    case SaveOutcome::Cancelled: return DialogAnswer::Cancelled;
    case SaveOutcome::Failed: return DialogAnswer::Error;
    }
    return DialogAnswer::Error;
}

bool mayLeaveWork(DialogAnswer offer) { return offer == DialogAnswer::Yes || offer == DialogAnswer::No; }

void confirmExit(AppContext& ctx)
{
    if (showDialogOnce<ExitQuestion>(ctx) != DialogAnswer::Yes)
        return;
    // Closing the offer, or "Yes, save it" followed by a cancelled or failed
    // save, keeps the work open.
    if (!mayLeaveWork(offerSave(ctx)))
        return;
    writeSettings(ctx);
    deleteUndoTempFiles(ctx);
    ctx.exiting = true;
    ctx.sys.quitProgram();
}

void deleteUndoTempFiles(AppContext& ctx)
{
    const QString folder = ctx.settings.tempFolder;
    if (folder.isEmpty() || ctx.program.runName.isEmpty())
        return;
    QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("upic") + ctx.program.runName + u'*'}, QDir::Files | QDir::Hidden);
    for (const QString& name : files)
        QFile::remove(dir.filePath(name));
    // A private folder made for this run goes too, when nothing else is left in it.
    if (ctx.settings.tempFolderIsPrivate)
        dir.rmdir(folder);
}

}  // namespace quilla

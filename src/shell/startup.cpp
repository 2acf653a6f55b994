/*
 * Takes the program from launch into its event loop: the font substitutions go in first, then the
 * shared AppContext is filled, then a small waiting window is shown. Later steps read what earlier
 * ones left in that context, so their order matters. The settings go back to disk from the
 * window's close handler, not after the loop returns.
 */
#include "shell/startup.h"

#include "common/misc.h"
#include "shell/app_context.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace quilla {

void registerFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
}

QString commandLinePath(const QStringList& arguments)
{
    return stripQuotes(arguments.join(u' '));
}

void initScreenAndDefaults(AppContext& ctx)
{
    const QSize screen = ctx.sys.screenSize();
    ctx.program.screenWidthPx = static_cast<qint16>(screen.width());
    ctx.program.screenHeightPx = static_cast<qint16>(screen.height());
    // 15 twips per pixel is 1440 twips per inch at 96 pixels per inch, fixed whatever the screen
    // reports.
    ctx.print.twipsPerPixelX = 15;
    ctx.print.twipsPerPixelY = 15;
    ctx.paint.snapGrid = 8;
    ctx.files.stepCount = 0;
    setIniPath(ctx);
}

void prepareProgramState(AppContext& ctx)
{
    // The seed must come before randomName8 draws from the generator.
    ctx.random.seed(ctx.sys.clockSeed());
    ctx.program.runName = randomName8(ctx.random);
    ctx.lang.loadLanguage(Localisation::tablePath(ctx.sys.programFolder()));
    initScreenAndDefaults(ctx);
    // Must follow initScreenAndDefaults, which forms the settings file's path and sets defaults
    // beforehand.
    readSettings(ctx);
}

namespace {

// Stands in for the start screen until the program's windows are built.
class PlainWindow : public QWidget {
public:
    explicit PlainWindow(AppContext& ctx) : ctx_(ctx)
    {
        setObjectName(QStringLiteral("briefPurposeForm"));
        setWindowTitle(QStringLiteral("Quillora"));
        auto* label = new QLabel(QStringLiteral("Please wait..."), this);
        label->setObjectName(QStringLiteral("Label1"));
        label->setFont(QFont(QStringLiteral("Arial"), 14));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label, 0, Qt::AlignCenter);
        resize(211, 123);
        ctx_.lang.localiseForm(*this);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        writeSettings(ctx_);
        // Accepting lets the window close; when it is the last one, Qt ends the loop in
        // runProgram.
        event->accept();
    }

private:
    AppContext& ctx_;
};

}  // namespace

int runProgram(AppContext& ctx, const QStringList& arguments)
{
    // Has to precede the window, whose label already asks for Arial.
    registerFontSubstitutions();
    prepareProgramState(ctx);
    Q_UNUSED(arguments);
    PlainWindow window(ctx);
    window.show();
    return QApplication::exec();
}

}  // namespace quilla

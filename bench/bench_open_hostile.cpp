// Opening each damaged or hostile document package of
// tests/fixtures/files/hostile/ (written by tools/make_hostile_documents.py)
// over a painted page, beside its floor: opening the well-formed package of
// the same page (tests/fixtures/files/page.qwp). Every hostile package is
// refused before anything changes, and should take well under a second and
// far less memory than 100 MB (run one alone with /usr/bin/time -v,
// --benchmark_filter and --benchmark_min_time=0.000001 to see its peak).
#include "app/app_context.h"
#include "app/editors.h"
#include "files/document_files.h"
#include "kinds/general_page/general_editor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

const QString kFixtures = QStringLiteral(QUILLA_FIXTURES "/files/");

// The well-formed page opened offscreen and painted over.
struct PaintedPage {
    QTemporaryDir folder;
    quilla::QtSystemServices system;
    quilla::AppContext ctx{system};

    PaintedPage()
    {
        ctx.dialogs.setInteractive(false);
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        ctx.settings.tempFolder = folder.path();
        quilla::openDocumentAt(ctx, kFixtures + QStringLiteral("page.qwp"));
        if (auto* page = static_cast<quilla::GeneralEditor*>(quilla::findEditor(ctx, quilla::EditorType::General)))
            page->pictureBoxes[0]->visiblePart().fill(qRgb(10, 160, 60));
    }
};

void openPackage(benchmark::State& state, const QString& path, bool opens)
{
    PaintedPage page;
    for (auto _ : state) {
        if (quilla::openDocumentAt(page.ctx, path) != opens) {
            state.SkipWithError(opens ? "the well-formed page was refused" : "a hostile package was opened");
            break;
        }
        // The windows of a page opened over are deleted once events run.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["package_kb"] = QFileInfo(path).size() / 1024.0;
}

// The floor: the well-formed page, opened over itself.
void BM_OpenWellFormedPageFloor(benchmark::State& state) { openPackage(state, kFixtures + QStringLiteral("page.qwp"), true); }
BENCHMARK(BM_OpenWellFormedPageFloor)->Unit(benchmark::kMillisecond);

// One benchmark per hostile package, named after it.
const bool registered = [] {
    const QDir hostile(kFixtures + QStringLiteral("hostile"));
    for (const QString& name : hostile.entryList({QStringLiteral("*.qwp")}, QDir::Files, QDir::Name)) {
        const QString path = hostile.filePath(name);
        benchmark::RegisterBenchmark(("BM_OpenHostile/" + QFileInfo(name).completeBaseName()).toStdString().c_str(),
                                     [path](benchmark::State& state) { openPackage(state, path, false); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

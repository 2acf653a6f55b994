// Opening each damaged or hostile document package of
// tests/fixtures/files/hostile/ (written by tools/make_hostile_documents.py)
// over a painted page, beside its floor: opening the well-formed package of
// the same page (tests/fixtures/files/page.qwp). Every hostile package is
// refused before anything changes, and should take well under a second and
// far less memory than 100 MB (run one alone with /usr/bin/time -v,
// --benchmark_filter and --benchmark_min_time=0.000001 to see its peak).
// Each other kind's largest document (tests/fixtures/files/largest/: the
// sizes and counts its reader takes at their bounds) opens beside its floor,
// the well-formed document of the same kind (tests/fixtures/files/kinds/),
// well under a second and 200 MB. The program's own browser draws a preview
// of every hostile package beside the preview of the well-formed page: it
// unpacks only what it draws, within the open's limits, so each takes about
// as long as the floor.
#include "app/app_context.h"
#include "app/editors.h"
#include "files/document_files.h"
#include "files/document_preview.h"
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
        // The kinds' templates, beside the benchmark as beside the program.
        ctx.program.dataFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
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

// One benchmark per package of a folder, named after it: the hostile ones
// are refused, each kind's floor and largest document open.
void registerFolder(const QString& folder, const std::string& benchmark, bool opens)
{
    const QDir packages(kFixtures + folder);
    for (const QString& name : packages.entryList({QStringLiteral("*.qwp")}, QDir::Files, QDir::Name)) {
        const QString path = packages.filePath(name);
        benchmark::RegisterBenchmark((benchmark + "/" + QFileInfo(name).completeBaseName().toStdString()).c_str(),
                                     [path, opens](benchmark::State& state) { openPackage(state, path, opens); })
            ->Unit(benchmark::kMillisecond);
    }
}

// The preview the browser draws of path, 80 x 60 as its slots.
void previewPackage(benchmark::State& state, const QString& path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(quilla::documentPreviewPicture(path, QSize(80, 60)));
    state.counters["package_kb"] = QFileInfo(path).size() / 1024.0;
}

void BM_PreviewWellFormedPageFloor(benchmark::State& state) { previewPackage(state, kFixtures + QStringLiteral("page.qwp")); }
BENCHMARK(BM_PreviewWellFormedPageFloor)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    registerFolder(QStringLiteral("hostile"), "BM_OpenHostile", false);
    const QDir hostile(kFixtures + QStringLiteral("hostile"));
    for (const QString& name : hostile.entryList({QStringLiteral("*.qwp")}, QDir::Files, QDir::Name)) {
        const QString path = hostile.filePath(name);
        benchmark::RegisterBenchmark(("BM_PreviewHostile/" + QFileInfo(name).completeBaseName()).toStdString().c_str(),
                                     [path](benchmark::State& state) { previewPackage(state, path); })
            ->Unit(benchmark::kMillisecond);
    }
    registerFolder(QStringLiteral("kinds"), "BM_OpenKindFloor", true);
    registerFolder(QStringLiteral("largest"), "BM_OpenLargest", true);
    return true;
}();

}  // namespace

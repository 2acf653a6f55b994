// Saving and opening a page of four A4 picture boxes, painted all over with a
// grainy wash, as a document package: the whole save (the page's members and
// the package written in place) and the whole open (read, checked, the editor
// set up and filled), beside their floor, zipping and unzipping the same
// member bytes.
// Each should stay under 250 ms.
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/page_document.h"
#include "four_picture_page.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

void BM_SaveFourPicturePage(benchmark::State& state)
{
    FourPicturePage page;
    for (auto _ : state)
        benchmark::DoNotOptimize(quilla::saveDocumentTo(page.ctx, page.path));
    state.counters["MB"] = QFileInfo(page.path).size() / 1e6;
}
BENCHMARK(BM_SaveFourPicturePage)->Unit(benchmark::kMillisecond);

void BM_OpenFourPicturePage(benchmark::State& state)
{
    FourPicturePage page;
    quilla::saveDocumentTo(page.ctx, page.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(quilla::openDocumentAt(page.ctx, page.path));
}
BENCHMARK(BM_OpenFourPicturePage)->Unit(benchmark::kMillisecond);

// The floor: the same members zipped in memory and unzipped again.
void BM_ZipAndUnzipFourPicturePageFloor(benchmark::State& state)
{
    FourPicturePage page;
    const QList<quilla::PackageMember> members = quilla::currentDocumentMembers(page.ctx);
    for (auto _ : state) {
        const quilla::PackageWriteResult zipped = quilla::buildPackage(members);
        benchmark::DoNotOptimize(quilla::readPackageBytes(zipped.bytes));
    }
}
BENCHMARK(BM_ZipAndUnzipFourPicturePageFloor)->Unit(benchmark::kMillisecond);

}  // namespace

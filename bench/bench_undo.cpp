// Recording and undoing a full-page picture step, and the memory of a full store.
#include "app/app_context.h"
#include "app/editors.h"
#include "editor/undo_steps.h"
#include "kinds/general_page/general_editor.h"

#include <benchmark/benchmark.h>

namespace {

struct Page {
    quilla::QtSystemServices system;
    quilla::AppContext ctx{system};
    quilla::EditorWindow* form = nullptr;
    quilla::PictureBox* box = nullptr;

    Page()
    {
        ctx.dialogs.setInteractive(false);
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        ctx.program.documentKind = quilla::kindLayouts;
        form = &quilla::loadEditor(ctx, quilla::EditorType::General);
        box = form->pictureBoxAt(0);
        box->setGeometry(0, 0, 477, 676);  // an A4 page at screen scale
        box->clearPicture();
        quilla::sizeUndoForPictureBox(ctx, *box);
    }
};

void BM_RecordAndUndoFullPagePicture(benchmark::State& state)
{
    Page page;
    int colour = 0;
    for (auto _ : state) {
        page.box->image().fill(QColor::fromHsv(colour++ % 360, 200, 200));
        quilla::recordUndoStep(page.ctx, *page.form, quilla::UndoKind::Picture, page.box);
        quilla::undoGeneralEditor(page.ctx);
        quilla::redoGeneralEditor(page.ctx);
    }
}
BENCHMARK(BM_RecordAndUndoFullPagePicture)->Unit(benchmark::kMillisecond);

// The store filled to its largest: its pictures, as a share of one screen of pixels.
void BM_FullStoreMemory(benchmark::State& state)
{
    Page page;
    const double screenBytes = 1024.0 * 768 * 4;
    for (auto _ : state) {
        for (int i = 0; i <= page.ctx.undo.undoSize() + 1; ++i)
            quilla::recordUndoStep(page.ctx, *page.form, quilla::UndoKind::Picture, page.box);
        benchmark::DoNotOptimize(page.ctx.undo.pictureBytes());
    }
    state.counters["slots"] = page.ctx.undo.undoSize() + 1;
    state.counters["screens"] = page.ctx.undo.pictureBytes() / screenBytes;
}
BENCHMARK(BM_FullStoreMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Drawing a full page of text (about 2,000 characters) onto a picture at
// printer resolution, as printing does.
#include "app/app_context.h"
#include "page_items/page_widgets.h"
#include "page_items/text_drawing.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QString pageOfText()
{
    const QString sentence = QStringLiteral("The little dragon painted the sea blue and the sky yellow, then laughed. ");
    QString text;
    while (text.size() < 2000)
        text += sentence;
    return text.left(2000);
}

void BM_DrawPageOfTextAtPrinterResolution(benchmark::State& state)
{
    quilla::QtSystemServices system;
    quilla::AppContext ctx(system);
    QWidget page;
    page.resize(500, 700);
    quilla::TextItem item(&page);
    item.setFont(QFont(QStringLiteral("Arial"), 10));
    item.resize(477, 676);  // an A4 text box at screen scale
    item.setPlainText(pageOfText());
    page.show();
    QImage sheet(2480, 3508, QImage::Format_RGB32);  // A4 at 300 dots per inch
    const float factor = 2480.0f / 477;
    for (auto _ : state) {
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        benchmark::DoNotOptimize(quilla::writeTextBox(quilla::CopyMark::Kept, nullptr, item, p, 0, 0, factor, 2480, 1.0f));
    }
}
BENCHMARK(BM_DrawPageOfTextAtPrinterResolution)->Unit(benchmark::kMillisecond);

}  // namespace

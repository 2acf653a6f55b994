// Reading a rich text of about 1 MB made of bulleted paragraphs, beside its
// floors: the same paragraphs without bullets, and the same text given to
// the document as plain text.
#include "page_items/rtf.h"

#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTargetBytes = 1 << 20;

QString sentence(int i)
{
    return QStringLiteral("Item %1: the little dragon painted the sea blue.").arg(i);
}

// The number of paragraphs that make the bulleted RTF about 1 MB.
int paragraphCount()
{
    static const int count = [] {
        qsizetype bytes = 0;
        int i = 0;
        while (bytes < kTargetBytes)
            bytes += 30 + sentence(i++).size();  // the bullet's group, the text, \par and CR LF
        return i;
    }();
    return count;
}

// The paragraphs as the writer writes them, bulleted or not.
QByteArray rtfOfParagraphs(bool bullets)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                     "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n\\viewkind4\\uc1";
    rtf += bullets ? "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360\\f0\\fs24 "
                   : "\\pard\\f0\\fs24 ";
    for (int i = 0; i < paragraphCount(); ++i) {
        if (bullets)
            rtf += "{\\pntext\\plain\\f1\\'B7\\tab}";
        rtf += sentence(i).toLatin1() + "\\par\r\n";
    }
    rtf += "}\r\n";
    return rtf;
}

void readRtfBench(benchmark::State& state, bool bullets)
{
    const QByteArray rtf = rtfOfParagraphs(bullets);
    for (auto _ : state) {
        QTextDocument doc;
        quilla::readRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.counters["paragraphs"] = paragraphCount();
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_ReadRtf1MbBulleted(benchmark::State& state) { readRtfBench(state, true); }
BENCHMARK(BM_ReadRtf1MbBulleted)->Unit(benchmark::kMillisecond);

// Floor: the same paragraphs without bullets (fewer bytes, the same text).
void BM_ReadRtf1MbPlainParagraphs(benchmark::State& state) { readRtfBench(state, false); }
BENCHMARK(BM_ReadRtf1MbPlainParagraphs)->Unit(benchmark::kMillisecond);

// Floor: the same text handed to the document as plain text, no RTF read at all.
void BM_SetPlainTextOfTheSameParagraphs(benchmark::State& state)
{
    QStringList lines;
    for (int i = 0; i < paragraphCount(); ++i)
        lines << sentence(i);
    const QString text = lines.join(u'\n');
    for (auto _ : state) {
        QTextDocument doc;
        doc.setPlainText(text);
        benchmark::DoNotOptimize(doc.blockCount());
    }
}
BENCHMARK(BM_SetPlainTextOfTheSameParagraphs)->Unit(benchmark::kMillisecond);

}  // namespace

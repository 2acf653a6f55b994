// RTF of the rich-text boxes: read into a document, written out, read again.
#include "fuzz_support.h"

#include "page_items/rtf.h"

#include <QTextDocument>
#include <cstdint>

using namespace quilla;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startQt(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    looksLikeRtf(bytes);
    QTextDocument doc;
    if (!readRtf(bytes, doc))
        return 0;
    const QByteArray written = writeRtf(doc);
    rtfLength(doc);
    QTextDocument again;
    readRtf(written, again);
    return 0;
}

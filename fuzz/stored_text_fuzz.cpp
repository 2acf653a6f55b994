// Stored text: the program's 8-bit files split into lines, the line syntax of
// templates and layout files read attribute by attribute, and the texts that
// layouts store decoded.
#include "fuzz_support.h"

#include "common/misc.h"
#include "common/text_files.h"
#include "page_items/line_xml.h"

#include <cstdint>
#include <cstdlib>

using namespace quilla;

namespace {

const char16_t* const kTextAttributes[] = {u"text", u"title", u"name", u"font", u"colour", u"boxesAbove", u"hasMaskPic"};
const char16_t* const kNumberAttributes[] = {u"width", u"height", u"x", u"y", u"NumPicBoxes", u"size", u"align", u"reptType",
                                             u"repOx", u"numHreps", u"symmType", u"x1", u"thick", u"iXmm", u"wsf"};
const char16_t* const kDecimalAttributes[] = {u"edgeW", u"edgeH", u"width", u"height"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startQt(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Windows-1252 holds every byte: decoding and encoding again gives the bytes back.
    const QString text = decodeCp1252(bytes);
    if (encodeCp1252(text) != bytes)
        std::abort();
    decodeCp1252OrUtf8Bom(bytes);
    splitLines(text, LoneLineFeed::EndsLine);

    for (const QString& line : lineXmlLines(bytes)) {
        getXmlTag(line);
        for (const char16_t* name : kTextAttributes)
            decodeFromStore(getXmlAttr(line, QStringView(name)));
        for (const char16_t* name : kNumberAttributes) {
            try {
                getXmlAttrInt(line, QStringView(name));
            } catch (const LineXmlError&) {
            }
        }
        for (const char16_t* name : kDecimalAttributes) {
            try {
                getXmlAttrFloat(line, QStringView(name));
            } catch (const LineXmlError&) {
            }
        }
        // The line as a typed text, stored and read back.
        const QString stored = encodeForStore(line);
        decodeFromStore(stored);
    }
    decodeFromStore(text);
    return 0;
}

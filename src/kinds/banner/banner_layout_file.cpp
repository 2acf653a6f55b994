/*
 * Turns a banner into the text of its layout file and back. The writer tests mode, thickness, text
 * length and font name before it builds any text; the reader parses the lines first and then puts
 * the same four tests to the result. The helpers at the top serve both directions, so a change to
 * one of these tests alters what can be saved and what can be opened together.
 */
#include "kinds/banner/banner_layout_file.h"

#include "common/misc.h"
#include "common/text_files.h"
#include "files/page_layout_file.h"
#include "page_items/line_xml.h"

#include <optional>

namespace quilla {

namespace {

bool isBannerMode(int mode) { return mode == BannerDocument::kBordered || mode == BannerDocument::kLettering; }

bool isThickness(int thickness)
{
    return thickness >= BannerDocument::kThinnest && thickness <= BannerDocument::kThickest;
}

QString tooLongText(qsizetype length)
{
    return QStringLiteral("the banner's text is %1 characters long; a banner holds at most %2")
        .arg(length)
        .arg(BannerDocument::kMaxTextLength);
}

// The attributes that follow the font on the text line: a font name ending
// in one of them and "=" would read as that attribute's start.
constexpr const char* kAttributesAfterFont[] = {" dblb=", " dlback=", " dlbord=", " text="};

// The name is written unescaped between apostrophes, so an apostrophe inside it would end it
// early. With the name "Big text=" the line would hold font='Big text=' and so a " text='" ahead
// of the real one. The endings are compared in lower case, so "Big TEXT=" is refused too.
bool fontFitsLine(const QString& font)
{
    if (font.contains(u'\'') || font.contains(u'\r'))
        return false;
    const QString lower = font.toLower();
    for (const char* attribute : kAttributesAfterFont)
        if (lower.endsWith(QLatin1String(attribute)))
            return false;
    return true;
}

// A whole-number attribute; refuses the file for one that cannot be read.
int bannerNumber(const QString& line, QStringView name, const char* what)
{
    try {
        return getXmlAttrInt(line, name);
    } catch (const LineXmlError&) {
        throw LayoutFileError(QStringLiteral("the banner's %1 cannot be read").arg(QLatin1String(what)).toStdString());
    }
}

// The text is parsed to a number with red in the low byte and then turned into a QColor: "FF" is
// red, "FF0000" is blue. The parser's error is caught to throw one that names the colour and
// quotes the text.
QColor bannerColour(const QString& line, QStringView name, const char* what)
{
    try {
        return colourFromBgr(storedColour(getXmlAttr(line, name)));
    } catch (const LayoutFileError&) {
        throw LayoutFileError(
            QStringLiteral("the banner's %1 is not a colour (\"%2\")").arg(QLatin1String(what), getXmlAttr(line, name)).toStdString());
    }
}

}  // namespace

QByteArray writeBannerLayout(const BannerDocument& banner)
{
    if (!isBannerMode(banner.mode))
        throw LayoutFileError("the banner is neither bordered nor lettering");
    if (!isThickness(banner.thickness))
        throw LayoutFileError("the banner's letters have no thickness a banner may have");
    if (banner.text.size() > BannerDocument::kMaxTextLength)
        throw LayoutFileError(tooLongText(banner.text.size()).toStdString());
    if (!fontFitsLine(banner.fontName))
        throw LayoutFileError("the banner's font name cannot be stored");

    const QString lineEnd = QStringLiteral("\r\n\r\n");
    const auto colour = [](const QColor& c) { return storedColourText(bgrFromColour(c)); };
    // A blank before the header's ">" and two before "dblb".
    const QString out = QStringLiteral("<layout name='usermade' mode='") + QString::number(banner.mode)
                        + QStringLiteral("' >") + lineEnd + QStringLiteral("<textbox name='tb0' thick='")
                        + QString::number(banner.thickness) + QStringLiteral("' font='") + banner.fontName
                        + QStringLiteral("'  dblb='") + colour(banner.letterColour) + QStringLiteral("' dlback='")
                        + colour(banner.fillColour) + QStringLiteral("' dlbord='") + colour(banner.outlineColour)
                        + QStringLiteral("' text='") + storedLayoutText(banner.text) + QStringLiteral("' />")
                        + lineEnd + QStringLiteral("</layout>") + lineEnd;
    return encodeCp1252OrUtf8Bom(out);
}

BannerDocument readBannerLayout(const QByteArray& file)
{
    // Both stay empty until their line turns up, which tells a missing line from one with a bad
    // value.
    std::optional<int> mode;
    std::optional<BannerDocument> read;
    for (const QString& line : lineXmlLines(file)) {
        const QString tag = getXmlTag(line);
        if (tag == QStringLiteral("layout")) {
            mode = bannerNumber(line, u"mode", "mode");
        } else if (tag == QStringLiteral("textbox")) {
            // A fresh banner for each text line, so a later line replaces an earlier one whole
            // instead of mixing with its fields. A number or colour that cannot be read still
            // refuses the file at once, even if a good line follows.
            BannerDocument banner;
            banner.thickness = bannerNumber(line, u"thick", "thickness");
            banner.fontName = getXmlAttr(line, u"font");
            banner.text = layoutTextAttr(line, u"text");
            banner.letterColour = bannerColour(line, u"dblb", "letter colour");
            banner.fillColour = bannerColour(line, u"dlback", "letters' fill colour");
            banner.outlineColour = bannerColour(line, u"dlbord", "letters' outline colour");
            read = banner;
        }
    }
    if (!mode)
        throw LayoutFileError("the file has no banner layout line");
    if (!read)
        throw LayoutFileError("the file has no banner text line");
    // The limits are tested after the loop, so they apply to the values that count: a header with
    // mode 7 followed by one with mode 2 reads as lettering.
    if (!isBannerMode(*mode))
        throw LayoutFileError(QStringLiteral("the banner's mode is %1; a banner is bordered (1) or lettering (2)")
                                  .arg(*mode)
                                  .toStdString());
    if (!isThickness(read->thickness))
        throw LayoutFileError(QStringLiteral("the banner's letters are %1 thick; they are %2 to %3")
                                  .arg(read->thickness)
                                  .arg(BannerDocument::kThinnest)
                                  .arg(BannerDocument::kThickest)
                                  .toStdString());
    // Measured after decoding: "AB{ENTER}C" takes ten characters in the file but counts as four.
    if (read->text.size() > BannerDocument::kMaxTextLength)
        throw LayoutFileError(tooLongText(read->text.size()).toStdString());
    // Such a name only comes from a line whose attributes stand in another
    // order; written again it would read as a colour's or the text's start.
    if (!fontFitsLine(read->fontName))
        throw LayoutFileError("the banner's font name cannot be stored");
    // The header line may come after the text line, so the mode is joined on here.
    read->mode = *mode;
    return *read;
}

}  // namespace quilla

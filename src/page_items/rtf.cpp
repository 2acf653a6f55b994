#include "page_items/rtf.h"

#include "common/numbers.h"
#include "common/text_files.h"

#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QStringDecoder>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace quilla {

namespace {

constexpr int kDefaultHalfPoints = 24;  // RTF's size when no \fs is given
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;  // 1638 pt, the largest size a rich-edit control takes
constexpr int kMaxDepth = 256;        // content nested deeper than this is dropped
constexpr int kMaxTableEntries = 4096;
constexpr int kMaxFontNameLength = 65536;         // a font name is cut here
constexpr int kMaxFontTableCharacters = 1 << 22;  // and all names together here
constexpr int kMaxUcSkip = 16;
// Qt's list revisits each of its items whenever one is added, so a long run of
// bullet paragraphs is read into several lists of at most this many items;
// lists of one format draw and write exactly like one list.
constexpr int kMaxListItems = 64;
constexpr char16_t kLineSeparator = 0x2028;  // what QTextEdit keeps for Shift+Enter
const char* const kBulletFont = "Symbol";

// Windows-1252 byte -> UTF-16 code unit.
const std::array<char16_t, 256>& cp1252Table()
{
    static const std::array<char16_t, 256> table = [] {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        const QString decoded = decodeCp1252(all);
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = decoded.at(i).unicode();
        return t;
    }();
    return table;
}

// The Windows-1252 byte of a character from U+0080 up, or -1 when it has none.
int cp1252Byte(char16_t u)
{
    if (u >= 0xA0 && u <= 0xFF)
        return u;
    const auto& table = cp1252Table();
    for (int b = 0x80; b < 0xA0; ++b) {
        if (table[b] == u)
            return b;
    }
    return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Where "{\rtf" begins after leading blanks, or -1.
qsizetype rtfStart(const QByteArray& bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf") ? i : -1;
}

// ---------------------------------------------------------------- code pages

// The Windows code page of a font's \fcharset, 0 where the charset says
// nothing of its own (the document's code page then holds).
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;    // ANSI
    case 2: return 1252;    // Symbol: the bytes are the symbol font's own, written as Windows-1252 positions
    case 77: return 10000;  // Mac Roman
    case 128: return 932;   // Shift-JIS
    case 129: return 949;   // Hangul
    case 134: return 936;   // GB2312
    case 136: return 950;   // Big5
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Central European
    case 254: return 437;   // PC 437
    case 255: return 850;   // OEM
    default: return 0;
    }
}

// The decoder's name of a Windows code page, or nullptr when it is not one we read.
const char* codePageName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    default: return nullptr;  // 1252, and code pages we cannot decode, read as Windows-1252
    }
}

// True for a byte that begins a two-byte character in a double-byte code page.
bool isLeadByte(int codePage, unsigned char b)
{
    switch (codePage) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950: return b >= 0x81 && b <= 0xFE;
    default: return false;
    }
}

bool isDoubleByte(int codePage) { return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950; }

// Decodes bytes of the code pages a document declares, one reader's worth:
// single-byte pages through a table made on first use.
class CodePages {
public:
    // The character of one byte of a single-byte code page (0 for none).
    char16_t single(int codePage, unsigned char b)
    {
        if (b < 0x80 || codePageName(codePage) == nullptr || isDoubleByte(codePage))
            return cp1252Table()[b];
        auto it = tables_.find(codePage);
        if (it == tables_.end()) {
            std::array<char16_t, 256> table = cp1252Table();
            QStringDecoder decoder(codePageName(codePage));
            for (int i = 0x80; i < 0x100; ++i) {
                decoder.resetState();
                const char byte = static_cast<char>(i);
                const QString s = decoder(QByteArrayView(&byte, 1));
                table[i] = s.size() == 1 && s[0] != QChar::ReplacementCharacter ? s[0].unicode() : 0;
            }
            it = tables_.emplace(codePage, table).first;
        }
        return it->second[b];
    }

    // The characters of a lead and a trail byte of a double-byte code page.
    QString pair(int codePage, unsigned char lead, unsigned char trail)
    {
        auto it = decoders_.find(codePage);
        if (it == decoders_.end())
            it = decoders_.emplace(codePage, QStringDecoder(codePageName(codePage))).first;
        it->second.resetState();
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        QString s = it->second(QByteArrayView(bytes, 2));
        s.remove(QChar::ReplacementCharacter);
        return s;
    }

private:
    std::map<int, std::array<char16_t, 256>> tables_;
    std::map<int, QStringDecoder> decoders_;
};

// ---------------------------------------------------------------- reading

enum class Destination {
    Text,        // the document's text
    FontTable,   // \fonttbl and its entries
    ColorTable,  // \colortbl
    Numbering,   // \pn: says whether the paragraph is a bullet paragraph
    Skip,        // anything else we do not show
};

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    int font = -1;  // -1: the default font (\deff)
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    bool bullet = false;
};

// What a group sets is undone when it closes: character and paragraph
// properties alike.
struct Group {
    CharState charState;
    ParaState paraState;
    Destination destination = Destination::Text;
    int ucSkip = 1;
    bool starred = false;  // \* seen: the next control word names a destination
};

struct FontEntry {
    QString name;
    int codePage = 0;  // 0: the document's
};

// A run of the paragraph being read: its length in the paragraph's text and its properties.
struct Span {
    qsizetype length = 0;
    CharState state;
};

// Destinations whose content is not text of the document.
bool isSkippedDestination(QByteArrayView w)
{
    static const char* const names[] = {
        "annotation", "author", "buptim", "colorschememapping", "comment", "company", "creatim",
        "datastore", "doccomm", "docvar", "filetbl", "fldinst", "footer",
        "footerf", "footerl", "footerr", "footnote", "generator", "header", "headerf", "headerl",
        "headerr", "info", "keywords", "latentstyles", "listoverridetable", "listtable",
        "listtext", "mmathPr", "nonshppict", "object", "operator", "pict", "pnseclvl", "pntext",
        "pntxta", "pntxtb", "printim", "revtbl", "revtim", "rsidtbl", "rxe", "shp", "shpinst",
        "stylesheet", "subject", "tc", "template", "themedata", "title", "txe", "userprops",
        "xe", "xmlnstbl"};
    for (const char* n : names) {
        if (w == QByteArrayView(n))
            return true;
    }
    return false;
}

// Control words that stand for one character.
char16_t specialCharacter(QByteArrayView w)
{
    struct Entry {
        const char* word;
        char16_t ch;
    };
    static const Entry entries[] = {
        {"tab", u'\t'},        {"line", kLineSeparator}, {"emdash", 0x2014},    {"endash", 0x2013},
        {"bullet", 0x2022},    {"lquote", 0x2018},       {"rquote", 0x2019},    {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003},      {"enspace", 0x2002},   {"qmspace", 0x2005},
    };
    for (const Entry& e : entries) {
        if (w == QByteArrayView(e.word))
            return e.ch;
    }
    return 0;
}

bool isUnderlineOn(QByteArrayView w)
{
    static const char* const names[] = {"ul",      "uld",     "uldash", "uldashd", "uldashdd", "uldb",
                                        "ulhwave", "ulldash", "ulth",   "ulthd",   "ulthdash", "ulw",
                                        "ulwave"};
    for (const char* n : names) {
        if (w == QByteArrayView(n))
            return true;
    }
    return false;
}

class Reader {
public:
    Reader(const QByteArray& rtf, qsizetype start, QTextDocument& doc)
        : data_(rtf.constData()), size_(rtf.size()), pos_(start), doc_(doc), cursor_(&doc)
    {
    }

    void run()
    {
        doc_.clear();
        cursor_ = QTextCursor(&doc_);
        cursor_.beginEditBlock();
        while (pos_ < size_ && !finished_) {
            const char c = data_[pos_++];
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            case '\r':
            case '\n':
                break;
            default:
                textByte(static_cast<unsigned char>(c), false);
            }
        }
        // The last paragraph counts only with text in it; a document with none keeps its one empty paragraph.
        if (!paragraphText_.isEmpty() || paragraphs_ == 0)
            endParagraph();
        cursor_.endEditBlock();
    }

private:
    Group& top() { return stack_.back(); }
    bool dropping() const { return stack_.empty() || overflow_ > 0; }

    // Eats one character of the fallback text that follows \uN.
    bool skippingFallback()
    {
        if (ucPending_ <= 0)
            return false;
        --ucPending_;
        return true;
    }

    void openGroup()
    {
        ucPending_ = 0;
        leadByte_ = 0;
        if (overflow_ > 0 || static_cast<int>(stack_.size()) >= kMaxDepth) {
            ++overflow_;
            return;
        }
        Group g = stack_.empty() ? Group{} : stack_.back();
        g.starred = false;
        stack_.push_back(g);
    }

    void closeGroup()
    {
        ucPending_ = 0;
        leadByte_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.empty()) {
            finished_ = true;
            return;
        }
        if (top().destination == Destination::FontTable)
            commitFont();
        if (stack_.size() == 1) {
            finished_ = true;  // the end of the document's group; anything after it is not ours
            return;
        }
        stack_.pop_back();
        // A paragraph that has text keeps what was set for it inside the group ({\qc text}\par is
        // centred); one without text yet goes back to the properties of the group around.
        if (paragraphText_.isEmpty())
            paragraph_ = top().paraState;
    }

    void controlSequence()
    {
        if (pos_ >= size_)
            return;
        const char c = data_[pos_];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++pos_;
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && pos_ < size_ && hexValue(data_[pos_]) >= 0) {
                value = value * 16 + hexValue(data_[pos_]);
                ++pos_;
                ++digits;
            }
            if (digits > 0)
                textByte(static_cast<unsigned char>(value), true);
            return;
        }
        if (dropping() || skippingFallback())
            return;
        leadByte_ = 0;
        switch (c) {
        case '*':
            top().starred = true;
            break;
        case '\\':
        case '{':
        case '}':
            emitChar(static_cast<char16_t>(c), true);
            break;
        case '~':
            emitChar(0x00A0, true);
            break;
        case '_':
            emitChar(0x2011, true);
            break;
        case '\r':
        case '\n':
            if (top().destination == Destination::Text)
                endParagraph();
            break;
        default:  // \- optional hyphen, \| \: and anything unknown
            break;
        }
    }

    void controlWord()
    {
        const qsizetype start = pos_;
        while (pos_ < size_ && isLetter(data_[pos_]))
            ++pos_;
        const QByteArrayView word(data_ + start, std::min<qsizetype>(pos_ - start, 32));

        bool negative = false;
        bool hasParam = false;
        long long value = 0;
        if (pos_ + 1 < size_ && data_[pos_] == '-' && isDigit(data_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < size_ && isDigit(data_[pos_])) {
            hasParam = true;
            value = std::min<long long>(value * 10 + (data_[pos_] - '0'), 2000000000LL);
            ++pos_;
        }
        if (pos_ < size_ && data_[pos_] == ' ')
            ++pos_;
        const int param = static_cast<int>(negative ? -value : value);

        if (word == "bin") {  // binary data: never text, whatever group it is in
            const qsizetype length = hasParam && param > 0 ? param : 0;
            pos_ += std::min(length, size_ - pos_);
            skippingFallback();
            return;
        }
        if (dropping() || skippingFallback())
            return;
        leadByte_ = 0;

        Group& g = top();
        if (g.starred) {
            g.starred = false;
            if (stack_.size() > 1)  // the document's own group is never skipped
                g.destination = (g.destination == Destination::Text && word == "pn") ? Destination::Numbering : Destination::Skip;
            return;
        }
        if (g.destination == Destination::Skip)
            return;
        if (stack_.size() > 1 && (g.destination == Destination::Text || g.destination == Destination::Numbering)) {
            if (g.destination == Destination::Text && word == "fonttbl") {
                g.destination = Destination::FontTable;
                return;
            }
            if (g.destination == Destination::Text && word == "colortbl") {
                g.destination = Destination::ColorTable;
                return;
            }
            if (g.destination == Destination::Text && word == "pn") {
                g.destination = Destination::Numbering;
                return;
            }
            if (isSkippedDestination(word)) {
                g.destination = Destination::Skip;
                return;
            }
        }
        // Unicode characters, in the text and in font names alike.
        if (g.destination == Destination::Text || g.destination == Destination::FontTable) {
            if (word == "uc") {
                g.ucSkip = std::clamp(param, 0, kMaxUcSkip);
                return;
            }
            if (word == "u") {
                if (!hasParam)
                    return;
                const int code = param < 0 ? param + 65536 : param;
                if (code >= 0 && code <= 0xFFFF)
                    emitChar(static_cast<char16_t>(code), true);
                ucPending_ = g.ucSkip;
                return;
            }
        }
        switch (g.destination) {
        case Destination::Text:
            textWord(g, word, hasParam, param);
            break;
        case Destination::FontTable:
            if (word == "f") {
                commitFont();
                fontNumber_ = hasParam ? param : -1;
            } else if (word == "fcharset") {
                fontCodePage_ = codePageOfCharset(param);
            } else if (word == "cpg" && codePageName(param) != nullptr) {
                fontCodePage_ = param;
            }
            break;
        case Destination::ColorTable:
            if (word == "red" || word == "green" || word == "blue") {
                const int v = std::clamp(param, 0, 255);
                (word == "red" ? red_ : word == "green" ? green_ : blue_) = v;
                colorHasValue_ = true;
            }
            break;
        case Destination::Numbering:
            // Numbered levels are taken as bullets: bullets are the only list we keep.
            if (word == "pnlvlblt" || word == "pnlvlbody" || word == "pnlvl")
                setBullet(true);
            break;
        case Destination::Skip:
            break;
        }
    }

    void textWord(Group& g, QByteArrayView w, bool hasParam, int param)
    {
        CharState& c = g.charState;
        const bool on = !hasParam || param != 0;
        if (w == "b")
            c.bold = on;
        else if (w == "i")
            c.italic = on;
        else if (w == "ulnone")
            c.underline = false;
        else if (isUnderlineOn(w))
            c.underline = on;
        else if (w == "v")
            c.hidden = on;
        else if (w == "plain")
            c = CharState{};
        else if (w == "fs")
            c.halfPoints = hasParam ? std::clamp(param, kMinHalfPoints, kMaxHalfPoints) : kDefaultHalfPoints;
        else if (w == "f")
            c.font = hasParam ? param : -1;
        else if (w == "cf")
            c.color = hasParam ? param : 0;
        else if (w == "deff")
            defaultFont_ = param;
        else if (w == "ansicpg")
            documentCodePage_ = codePageName(param) != nullptr ? param : 1252;
        else if (w == "pc")
            documentCodePage_ = 437;
        else if (w == "pca")
            documentCodePage_ = 850;
        else if (w == "mac")
            documentCodePage_ = 10000;
        else if (w == "par")
            endParagraph();
        else if (w == "cell" || w == "nestcell")
            endParagraph();  // every cell is a paragraph, an empty one too
        else if (w == "row" || w == "nestrow" || w == "page" || w == "sect") {
            if (!paragraphText_.isEmpty())
                endParagraph();
        } else if (w == "pard")
            setParagraph(ParaState{});
        else if (w == "ql" || w == "qj")
            setAlignment(Qt::AlignLeft);
        else if (w == "qc")
            setAlignment(Qt::AlignHCenter);
        else if (w == "qr")
            setAlignment(Qt::AlignRight);
        else if (w == "ls")  // list paragraphs as other writers mark them
            setBullet(hasParam && param > 0);
        else if (char16_t ch = specialCharacter(w))
            emitChar(ch, true);
    }

    // Paragraph properties belong to the group that sets them and to the paragraph being read.
    void setParagraph(const ParaState& p)
    {
        top().paraState = p;
        paragraph_ = p;
    }

    void setAlignment(Qt::Alignment a)
    {
        top().paraState.align = a;
        paragraph_.align = a;
    }

    // \pn sits in a group of its own: the bullet belongs to the text group around it.
    void setBullet(bool on)
    {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            if (it->destination == Destination::Text) {
                it->paraState.bullet = on;
                break;
            }
        }
        paragraph_.bullet = on;
    }

    // The code page of text in the current font, or of the font table entry being read.
    int currentCodePage() const
    {
        int codePage = 0;
        if (stack_.back().destination == Destination::FontTable) {
            codePage = fontCodePage_;
        } else {
            const int font = stack_.back().charState.font;
            auto it = fonts_.find(font < 0 ? defaultFont_ : font);
            if (it == fonts_.end())
                it = fonts_.find(defaultFont_);
            if (it != fonts_.end())
                codePage = it->second.codePage;
        }
        return codePage != 0 ? codePage : documentCodePage_;
    }

    // A byte of text, written as itself or as \'hh, in the current code page.
    void textByte(unsigned char b, bool escaped)
    {
        if (dropping() || skippingFallback())
            return;
        if (!escaped && b < 0x20 && b != '\t')
            return;
        if (!escaped && b < 0x80 && leadByte_ == 0) {
            emitChar(b, false);  // ASCII reads the same in every code page we read
            return;
        }
        const int codePage = currentCodePage();
        if (leadByte_ != 0) {
            const unsigned char lead = leadByte_;
            leadByte_ = 0;
            if (leadCodePage_ == codePage) {
                for (QChar ch : codePages_.pair(codePage, lead, b))
                    emitChar(ch.unicode(), true);
                return;
            }
        }
        if (isLeadByte(codePage, b)) {
            leadByte_ = b;
            leadCodePage_ = codePage;
            return;
        }
        if (b < 0x80 && !escaped) {
            emitChar(b, false);
            return;
        }
        if (const char16_t ch = codePages_.single(codePage, b))
            emitChar(ch, true);
    }

    // A character for the current destination. Literal characters are the
    // file's own bytes: only they end a font or colour table entry, so a
    // font name keeps every character written escaped.
    void emitChar(char16_t ch, bool escaped)
    {
        switch (top().destination) {
        case Destination::Text:
            appendText(ch);
            break;
        case Destination::FontTable:
            if (ch == u';' && !escaped)
                commitFont();
            else if ((escaped || ch >= 0x20) && fontName_.size() < kMaxFontNameLength
                     && fontTableCharacters_ < kMaxFontTableCharacters) {
                fontName_ += QChar(ch);
                ++fontTableCharacters_;
            }
            break;
        case Destination::ColorTable:
            if (ch == u';')
                commitColor();
            break;
        default:
            break;
        }
    }

    void commitFont()
    {
        const QString name = fontName_.trimmed();
        if (fontNumber_ >= 0 && !name.isEmpty()
            && (fonts_.size() < static_cast<size_t>(kMaxTableEntries) || fonts_.count(fontNumber_))) {
            fonts_[fontNumber_] = FontEntry{name, fontCodePage_};
            formatCacheValid_ = false;
        }
        fontName_.clear();
        fontNumber_ = -1;
        fontCodePage_ = 0;
    }

    void commitColor()
    {
        if (colors_.size() < static_cast<size_t>(kMaxTableEntries)) {
            colors_.push_back(colorHasValue_ ? std::optional<QColor>(QColor(red_, green_, blue_))
                                             : std::nullopt);
            formatCacheValid_ = false;
        }
        red_ = green_ = blue_ = 0;
        colorHasValue_ = false;
    }

    QString fontName(int index) const
    {
        auto it = fonts_.find(index < 0 ? defaultFont_ : index);
        if (it == fonts_.end())
            it = fonts_.find(defaultFont_);
        return it == fonts_.end() ? QString() : it->second.name;
    }

    const QTextCharFormat& charFormat(const CharState& s)
    {
        if (formatCacheValid_ && cachedState_ == s)
            return cachedFormat_;
        QTextCharFormat f;
        const QString family = fontName(s.font);
        if (!family.isEmpty())
            f.setFontFamilies({family});
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        if (s.color >= 0 && static_cast<size_t>(s.color) < colors_.size() && colors_[s.color])
            f.setForeground(*colors_[s.color]);
        cachedState_ = s;
        cachedFormat_ = f;
        formatCacheValid_ = true;
        return cachedFormat_;
    }

    void appendText(char16_t ch)
    {
        const CharState& state = top().charState;
        if (state.hidden)
            return;
        if (ch == 0x2029)
            ch = kLineSeparator;  // a paragraph break inside text would split the block behind our back
        if ((ch < 0x20 && ch != u'\t') || ch == 0x7F || ch == 0xFFFC || ch == 0xFDD0 || ch == 0xFDD1)
            return;
        if (spans_.empty() || !(spans_.back().state == state))
            spans_.push_back(Span{0, state});
        ++spans_.back().length;
        paragraphText_ += QChar(ch);
    }

    // Writes the paragraph read so far, with the paragraph properties in force at its end.
    // Its paragraph mark takes the format of its first run, or of the text at its end when empty.
    void endParagraph()
    {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(paragraph_.align);
        const bool continuesList = paragraph_.bullet && list_ != nullptr && listItems_ < kMaxListItems;
        if (continuesList)
            blockFormat.setObjectIndex(list_->objectIndex());
        const QTextCharFormat mark = charFormat(spans_.empty() ? top().charState : spans_.front().state);
        if (paragraphs_ == 0) {
            cursor_.setBlockFormat(blockFormat);
            cursor_.setBlockCharFormat(mark);
        } else {
            cursor_.insertBlock(blockFormat, mark);
        }
        qsizetype at = 0;
        for (const Span& span : spans_) {
            cursor_.insertText(paragraphText_.mid(at, span.length), charFormat(span.state));
            at += span.length;
        }
        if (!paragraph_.bullet) {
            list_ = nullptr;
        } else if (continuesList) {
            ++listItems_;
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(QTextListFormat::ListDisc);
            listFormat.setIndent(1);
            list_ = cursor_.createList(listFormat);
            listItems_ = 1;
        }
        ++paragraphs_;
        paragraphText_.clear();
        spans_.clear();
        paragraph_ = top().paraState;
    }

    const char* data_;
    qsizetype size_;
    qsizetype pos_;
    QTextDocument& doc_;
    QTextCursor cursor_;

    std::vector<Group> stack_;
    int overflow_ = 0;  // groups opened beyond kMaxDepth
    bool finished_ = false;
    int ucPending_ = 0;

    CodePages codePages_;
    int documentCodePage_ = 1252;
    unsigned char leadByte_ = 0;  // the first byte of a two-byte character, waiting for its second
    int leadCodePage_ = 0;

    std::map<int, FontEntry> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    int fontCodePage_ = 0;
    QString fontName_;
    int fontTableCharacters_ = 0;

    std::vector<std::optional<QColor>> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorHasValue_ = false;

    ParaState paragraph_;  // the properties of the paragraph being read
    int paragraphs_ = 0;   // paragraphs written into the document
    QString paragraphText_;
    std::vector<Span> spans_;
    QTextList* list_ = nullptr;  // the list the previous paragraph ended in
    int listItems_ = 0;

    bool formatCacheValid_ = false;
    CharState cachedState_;
    QTextCharFormat cachedFormat_;
};

// ---------------------------------------------------------------- writing

struct RunStyle {
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;
};

struct ParaStyle {
    int align = 0;  // 0 left, 1 centre, 2 right
    bool bullet = false;
    bool operator==(const ParaStyle&) const = default;
};

// RTF bytes being written, knowing whether text that follows needs the
// blank that ends a control word.
struct RtfText {
    QByteArray bytes;
    bool needBlank = false;

    void word(const QByteArray& w)
    {
        bytes += w;
        needBlank = true;
    }

    // Bytes that end on their own: a group, an escape, a line end.
    void raw(const QByteArray& b)
    {
        bytes += b;
        needBlank = false;
    }

    void text(QStringView s)
    {
        for (QChar qc : s) {
            const char16_t u = qc.unicode();
            if (u == u'\t') {
                word("\\tab");
            } else if (u == kLineSeparator || u == u'\n' || u == u'\v' || u == 0x2029) {
                word("\\line");
            } else if (u < 0x20 || u == 0x7F || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1) {
                continue;  // controls, embedded objects and frame marks have no RTF text
            } else if (u == u'\\' || u == u'{' || u == u'}') {
                raw(QByteArray("\\") + static_cast<char>(u));
            } else if (u < 0x80) {
                if (needBlank)
                    bytes += ' ';
                bytes += static_cast<char>(u);
                needBlank = false;
            } else if (int b = cp1252Byte(u); b >= 0) {
                raw("\\'" + QByteArray::number(b, 16).rightJustified(2, '0'));
            } else {
                raw("\\u" + QByteArray::number(u > 0x7FFF ? int(u) - 65536 : int(u)) + '?');
            }
        }
    }
};

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc), defaultFont_(doc.defaultFont()) {}

    QByteArray run()
    {
        bool first = true;
        ParaStyle previous;
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            const ParaStyle para = paraStyle(block);
            if (first || !(para == previous)) {
                word("\\pard");
                if (para.bullet) {
                    bulletText();
                    const QByteArray f = QByteArray::number(fontIndex(QString::fromLatin1(kBulletFont)));
                    raw("{\\*\\pn\\pnlvlblt\\pnf" + f + "\\pnindent0{\\pntxtb\\'B7}}");
                    word("\\fi-360\\li360");
                }
                if (para.align == 1)
                    word("\\qc");
                else if (para.align == 2)
                    word("\\qr");
            } else if (para.bullet) {
                bulletText();
            }
            first = false;
            previous = para;

            bool empty = true;
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || fragment.length() == 0)
                    continue;
                empty = false;
                switchTo(styleOf(fragment.charFormat()));
                text(fragment.text());
            }
            if (empty)
                switchTo(styleOf(block.charFormat()));
            word("\\par");
            raw("\r\n");
        }

        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl";
        if (fonts_.isEmpty())
            fontIndex(familyOf(QTextCharFormat()));
        for (int i = 0; i < fonts_.size(); ++i) {
            const char* charset = fonts_[i] == QLatin1String(kBulletFont) ? "2" : "0";
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + charset + ' ' + escapedName(fonts_[i])
                   + ";}";
        }
        out += "}\r\n";
        if (!colors_.empty()) {
            out += "{\\colortbl ;";
            for (QRgb c : colors_) {
                out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
                       + QByteArray::number(qBlue(c)) + ';';
            }
            out += "}\r\n";
        }
        out += "\\viewkind4\\uc1";
        out += body_.bytes;
        out += "}\r\n";
        return out;
    }

private:
    ParaStyle paraStyle(const QTextBlock& block) const
    {
        ParaStyle p;
        const Qt::Alignment a = block.blockFormat().alignment();
        if (a & Qt::AlignHCenter)
            p.align = 1;
        else if (a & Qt::AlignRight)
            p.align = 2;
        p.bullet = block.textList() != nullptr;
        return p;
    }

    QString familyOf(const QTextCharFormat& f) const
    {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().trimmed().isEmpty())
            return families.first().trimmed();
        const QStringList defaults = defaultFont_.families();
        if (!defaults.isEmpty() && !defaults.first().trimmed().isEmpty())
            return defaults.first().trimmed();
        if (!defaultFont_.family().trimmed().isEmpty())
            return defaultFont_.family().trimmed();
        return QStringLiteral("Arial");
    }

    RunStyle styleOf(const QTextCharFormat& f)
    {
        RunStyle s;
        s.font = fontIndex(familyOf(f));
        double points = 12.0;
        if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
            points = f.fontPointSize();
        else if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
            points = f.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
        else if (defaultFont_.pointSizeF() > 0)
            points = defaultFont_.pointSizeF();
        else if (defaultFont_.pixelSize() > 0)
            points = defaultFont_.pixelSize() * 72.0 / 96.0;
        s.halfPoints = std::clamp(nearestInt(points * 2.0), kMinHalfPoints, kMaxHalfPoints);
        const int weight = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : defaultFont_.weight();
        s.bold = weight >= QFont::DemiBold;
        s.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : defaultFont_.italic();
        s.underline = (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
                          ? f.fontUnderline()
                          : defaultFont_.underline();
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            s.color = colorIndex(f.foreground().color().rgb());
        return s;
    }

    int fontIndex(const QString& family)
    {
        qsizetype i = fonts_.indexOf(family);
        if (i < 0) {
            fonts_.append(family);
            i = fonts_.size() - 1;
        }
        return static_cast<int>(i);
    }

    int colorIndex(QRgb rgb)
    {
        rgb = qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
        auto it = std::find(colors_.begin(), colors_.end(), rgb);
        if (it == colors_.end()) {
            colors_.push_back(rgb);
            return static_cast<int>(colors_.size());
        }
        return static_cast<int>(it - colors_.begin()) + 1;
    }

    void bulletText()
    {
        const QByteArray f = QByteArray::number(fontIndex(QString::fromLatin1(kBulletFont)));
        raw("{\\pntext\\plain\\f" + f + "\\'B7\\tab}");  // the bullet does not take the text's bold or size
    }

    void switchTo(const RunStyle& s)
    {
        if (s.color != current_.color)
            word("\\cf" + QByteArray::number(s.color));
        if (s.bold != current_.bold)
            word(s.bold ? "\\b" : "\\b0");
        if (s.italic != current_.italic)
            word(s.italic ? "\\i" : "\\i0");
        if (s.underline != current_.underline)
            word(s.underline ? "\\ul" : "\\ulnone");
        if (s.font != current_.font)
            word("\\f" + QByteArray::number(s.font));
        if (s.halfPoints != current_.halfPoints)
            word("\\fs" + QByteArray::number(s.halfPoints));
        current_ = s;
    }

    void word(const QByteArray& w) { body_.word(w); }
    void raw(const QByteArray& bytes) { body_.raw(bytes); }
    void text(const QString& s) { body_.text(s); }

    // A font name as the reader reads it back, character for character: only
    // plain ASCII is written as itself, and a ';' is escaped so that it does
    // not end the entry.
    static QByteArray escapedName(const QString& name)
    {
        QByteArray out;
        for (QChar qc : name) {
            const char16_t u = qc.unicode();
            if (u == u';') {
                out += "\\'3b";
            } else if (u == u'\\' || u == u'{' || u == u'}') {
                out += '\\';
                out += static_cast<char>(u);
            } else if (u >= 0x20 && u < 0x7F) {
                out += static_cast<char>(u);
            } else if (int b = u >= 0x80 ? cp1252Byte(u) : -1; b >= 0) {
                out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(u > 0x7FFF ? int(u) - 65536 : int(u)) + '?';
            }
        }
        return out;
    }

    const QTextDocument& doc_;
    QFont defaultFont_;
    QStringList fonts_;
    std::vector<QRgb> colors_;
    RunStyle current_;
    RtfText body_;
};

}  // namespace

bool looksLikeRtf(const QByteArray& bytes) { return rtfStart(bytes) >= 0; }

bool readRtf(const QByteArray& rtf, QTextDocument& into, QString* error)
{
    const qsizetype start = rtfStart(rtf);
    if (start < 0) {
        if (error)
            *error = rtf.isEmpty() ? QStringLiteral("The rich text is empty.")
                                   : QStringLiteral("The rich text does not begin with {\\rtf.");
        return false;
    }
    Reader(rtf, start, into).run();
    if (error)
        error->clear();
    return true;
}

QByteArray writeRtf(const QTextDocument& doc) { return Writer(doc).run(); }

qsizetype rtfLength(const QTextDocument& doc) { return writeRtf(doc).size(); }

}  // namespace quilla

#include "page_items/rtf.h"

#include "common/numbers.h"
#include "common/text_files.h"

#include <QByteArrayView>
#include <QColor>
#include <QFont>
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
constexpr int kMaxFontNameLength = 256;
constexpr int kMaxUcSkip = 16;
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
    int font = -1;  // -1: the default font (\deff)
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    bool operator==(const CharState&) const = default;
};

struct Group {
    CharState charState;
    Destination destination = Destination::Text;
    int ucSkip = 1;
    bool starred = false;  // \* seen: the next control word names a destination
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    bool bullet = false;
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
                textByte(static_cast<unsigned char>(c));
            }
        }
        flushRun();
        if (!pendingParagraph_)
            applyParagraph();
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
            if (dropping() || skippingFallback() || digits == 0)
                return;
            emitChar(cp1252Table()[value]);
            return;
        }
        if (dropping() || skippingFallback())
            return;
        switch (c) {
        case '*':
            top().starred = true;
            break;
        case '\\':
        case '{':
        case '}':
            emitChar(static_cast<char16_t>(c));
            break;
        case '~':
            emitChar(0x00A0);
            break;
        case '_':
            emitChar(0x2011);
            break;
        case '\r':
        case '\n':
            if (top().destination == Destination::Text)
                closeParagraph();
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
        switch (g.destination) {
        case Destination::Text:
            textWord(g, word, hasParam, param);
            break;
        case Destination::FontTable:
            if (word == "f") {
                commitFont();
                fontNumber_ = hasParam ? param : -1;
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
                paragraph_.bullet = true;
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
        else if (w == "uc")
            g.ucSkip = std::clamp(param, 0, kMaxUcSkip);
        else if (w == "u") {
            if (!hasParam)
                return;
            const int code = param < 0 ? param + 65536 : param;
            if (code > 0 && code <= 0xFFFF)
                emitChar(static_cast<char16_t>(code));
            ucPending_ = g.ucSkip;
        } else if (w == "par")
            closeParagraph();
        else if (w == "pard")
            paragraph_ = ParaState{};
        else if (w == "ql" || w == "qj")
            paragraph_.align = Qt::AlignLeft;
        else if (w == "qc")
            paragraph_.align = Qt::AlignHCenter;
        else if (w == "qr")
            paragraph_.align = Qt::AlignRight;
        else if (w == "ls")  // list paragraphs as other writers mark them
            paragraph_.bullet = hasParam && param > 0;
        else if (char16_t ch = specialCharacter(w))
            emitChar(ch);
    }

    void textByte(unsigned char b)
    {
        if (dropping() || skippingFallback())
            return;
        if (b < 0x20 && b != '\t')
            return;
        emitChar(cp1252Table()[b]);
    }

    void emitChar(char16_t ch)
    {
        switch (top().destination) {
        case Destination::Text:
            appendText(ch);
            break;
        case Destination::FontTable:
            if (ch == u';')
                commitFont();
            else if (ch >= 0x20 && fontName_.size() < kMaxFontNameLength)
                fontName_ += QChar(ch);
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
            && (fonts_.size() < static_cast<size_t>(kMaxTableEntries) || fonts_.count(fontNumber_)))
            fonts_[fontNumber_] = name;
        fontName_.clear();
        fontNumber_ = -1;
    }

    void commitColor()
    {
        if (colors_.size() < static_cast<size_t>(kMaxTableEntries)) {
            colors_.push_back(colorHasValue_ ? std::optional<QColor>(QColor(red_, green_, blue_))
                                             : std::nullopt);
        }
        red_ = green_ = blue_ = 0;
        colorHasValue_ = false;
    }

    QString fontName(int index) const
    {
        auto it = fonts_.find(index < 0 ? defaultFont_ : index);
        if (it == fonts_.end())
            it = fonts_.find(defaultFont_);
        return it == fonts_.end() ? QString() : it->second;
    }

    QTextCharFormat charFormat(const CharState& s) const
    {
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
        return f;
    }

    void appendText(char16_t ch)
    {
        if (ch == 0x2029)
            ch = kLineSeparator;  // a paragraph break inside text would split the block behind our back
        if ((ch < 0x20 && ch != u'\t') || ch == 0x7F || ch == 0xFFFC || ch == 0xFDD0 || ch == 0xFDD1)
            return;
        if (pendingParagraph_) {
            cursor_.insertBlock(QTextBlockFormat(), charFormat(top().charState));
            pendingParagraph_ = false;
        }
        if (!run_.isEmpty() && !(runState_ == top().charState))
            flushRun();
        if (run_.isEmpty())
            runState_ = top().charState;
        run_ += QChar(ch);
    }

    void flushRun()
    {
        if (run_.isEmpty())
            return;
        cursor_.insertText(run_, charFormat(runState_));
        run_.clear();
    }

    void closeParagraph()
    {
        if (pendingParagraph_) {  // \par\par: an empty paragraph in between
            cursor_.insertBlock(QTextBlockFormat(), charFormat(top().charState));
            pendingParagraph_ = false;
        }
        flushRun();
        applyParagraph();
        // The next paragraph starts with its first text, so a final \par adds no empty one.
        pendingParagraph_ = true;
    }

    // Gives the cursor's paragraph the paragraph properties in force at its end.
    void applyParagraph()
    {
        if (cursor_.block().length() <= 1)
            cursor_.setBlockCharFormat(charFormat(top().charState));
        QTextBlockFormat format;
        format.setAlignment(paragraph_.align);
        cursor_.setBlockFormat(format);
        if (!paragraph_.bullet) {
            list_ = nullptr;
        } else if (list_) {
            list_->add(cursor_.block());
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(QTextListFormat::ListDisc);
            listFormat.setIndent(1);
            list_ = cursor_.createList(listFormat);
        }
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

    std::map<int, QString> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    QString fontName_;

    std::vector<std::optional<QColor>> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorHasValue_ = false;

    ParaState paragraph_;
    bool pendingParagraph_ = false;
    QTextList* list_ = nullptr;  // the list the previous paragraph ended in

    QString run_;
    CharState runState_;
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
        raw("{\\pntext\\f" + f + "\\'B7\\tab}");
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

    static QByteArray escapedName(QString name)
    {
        name.remove(u';');
        name.replace(u'\t', u' ');
        RtfText out;
        out.text(name);
        return out.bytes;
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

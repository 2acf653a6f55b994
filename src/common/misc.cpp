/*
 * Small helpers for text, paths, geometry, colours and random numbers. Paths are split at forward
 * slashes only, and colours are packed with red in the lowest byte. The store and colour helpers
 * come in pairs, one writing the form the other reads. RandomSource keeps its engine between
 * calls, so each draw moves on the sequence that later draws use.
 */
#include "common/misc.h"

#include "common/numbers.h"

#include <QWidget>
#include <cmath>

namespace quilla {

QString stripQuotes(const QString& text)
{
    QString s = text;
    if (s.startsWith(u'"'))
        s.remove(0, 1);
    if (s.endsWith(u'"'))
        s.chop(1);
    return s;
}

// A line break is stored through its carriage return, and line feeds are dropped, so one without a
// carriage return leaves no trace. The text it's, CR, LF, ok becomes it"s{ENTER}ok.
QString encodeForStore(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\'')
            out += u'"';
        else if (c == u'\r')
            out += QStringLiteral("{ENTER}");
        else if (c != u'\n')
            out += c;
    }
    return out;
}

QString decodeFromStore(QStringView text)
{
    static const QString enter = QStringLiteral("{ENTER}");
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'"') {
            out += u'\'';
        } else if (c == u'{' && text.mid(i).startsWith(enter)) {
            out += QStringLiteral("\r\n");
            // Skips six of the marker's seven characters; the loop's own step skips the seventh.
            i += enter.size() - 1;
        } else {
            out += c;
        }
    }
    return out;
}

QString stripInvalidFileNameCharacters(QStringView text)
{
    QString out;
    for (QChar c : text) {
        char16_t u = c.unicode();
        // Digits, plain letters, the blank and the Latin-1 range from 00C0 to 00FF stay; dots and
        // slashes go, so pass a bare name, not a path or a name with its extension.
        bool ok = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
                  || u == u' ' || (u >= 0x00C0 && u <= 0x00FF);
        if (ok)
            out += c;
    }
    return out;
}

QString boolToTF(bool value) { return value ? QStringLiteral("T") : QStringLiteral("F"); }

QString zeroPaddedNumber(int n, int width)
{
    QString digits = QString::number(n);
    // A number already wide enough is not cut: 7 at width 3 gives 007, 1234 stays 1234. At most 16
    // zeros are added.
    int missing = std::min(16, std::max(0, width - static_cast<int>(digits.size())));
    return QString(missing, u'0') + digits;
}

QString fileNameAfterSlash(const QString& path)
{
    qsizetype at = path.lastIndexOf(u'/');
    return at < 0 ? path : path.mid(at + 1);
}

QString fileNameOf(const QString& path) { return fileNameAfterSlash(path); }

QString fileTitle(const QString& path)
{
    QString name = fileNameOf(path);
    // Only the last extension goes: a.b.txt gives a.b.
    qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString folderOf(const QString& path)
{
    qsizetype at = path.lastIndexOf(u'/');
    // The slash stays on, so a file name can be appended directly; parentFolder returns its result
    // without one.
    return at < 0 ? QString() : path.left(at + 1);
}

QString parentFolder(const QString& folder)
{
    QString s = folder.trimmed();
    if (s.endsWith(u'/'))
        s.chop(1);
    qsizetype at = s.lastIndexOf(u'/');
    return at < 0 ? s : s.left(at);
}

QString cleanPath(const QString& path)
{
    if (path.size() < 2)
        return path;
    QString out;
    out.reserve(path.size());
    out += path.front();
    for (qsizetype i = 1; i + 1 < path.size(); ++i) {
        // Of a run of slashes only the last is kept, so a//b gives a/b. The first character is
        // copied before the loop, so a path starting with two slashes keeps both.
        if (path[i] == u'/' && path[i + 1] == u'/')
            continue;
        out += path[i];
    }
    out += path.back();
    return out;
}

int centreX(const QRect& r) { return nearestInt(r.left() + r.width() / 2.0); }
int centreY(const QRect& r) { return nearestInt(r.top() + r.height() / 2.0); }
int centreX(const QWidget& w) { return centreX(w.geometry()); }
int centreY(const QWidget& w) { return centreY(w.geometry()); }

bool pointInControl(int x, int y, const QRect& r)
{
    // Both edges count: with left 10 and width 5, x from 10 to 15 is inside, one further than
    // QRect::right().
    return x >= r.left() && x <= r.left() + r.width() && y >= r.top() && y <= r.top() + r.height();
}

bool pointInControl(int x, int y, const QWidget& w) { return pointInControl(x, y, w.geometry()); }

int pointDistance(int x1, int y1, int x2, int y2)
{
    // Widened before subtracting, so far-apart coordinates cannot overflow an int.
    double dx = static_cast<double>(x1) - x2;
    double dy = static_cast<double>(y1) - y2;
    return nearestInt(std::sqrt(dx * dx + dy * dy));
}

// The angle in radians, from 0 up to a full turn. atan covers only the right half plane, so a
// negative result there gains a full turn (dy -1, dx 1 gives 7/4 pi) and the left half gains pi.
// With dx zero there is no division; dy zero then counts with the negative side.
float angleOf(float dy, float dx)
{
    if (dx > 0) {
        double a = std::atan(static_cast<double>(dy) / dx);
        return static_cast<float>(a < 0 ? a + kTwoPi : a);
    }
    if (dx < 0)
        return static_cast<float>(std::atan(static_cast<double>(dy) / dx) + kPi);
    return static_cast<float>(dy > 0 ? kPi / 2 : kThreePiOver2);
}

int snapToGrid(int v, int grid, bool altDown)
{
    if (altDown || grid <= 0)
        return v;
    // Halves go up, for negative values too: on a grid of 8, 11 gives 8, 12 gives 16 and -12 gives
    // -8.
    return static_cast<int>(std::floor(static_cast<double>(v) / grid + 0.5)) * grid;
}

int maxInt(int a, int b) { return b > a ? b : a; }
int minInt(int a, int b) { return b < a ? b : a; }
int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
// The upper bound is applied last, so it wins if lo is above hi.
int clampRange(int v, int lo, int hi) { return minInt(maxInt(v, lo), hi); }

void fillBackground(QWidget& widget, const QColor& colour)
{
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

QColor colourFromBgr(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

quint32 bgrFromColour(const QColor& colour)
{
    // The colour may be held in another model, such as HSV; alpha is not stored.
    QColor c = colour.toRgb();
    return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8)
           | (static_cast<quint32>(c.blue()) << 16);
}

QColor colourFromBgrHex(QStringView hex)
{
    bool ok = false;
    quint32 value = hex.trimmed().toUInt(&ok, 16);
    // Text that is not a hexadecimal number gives black.
    return colourFromBgr(ok ? value : 0);
}

QString bgrHexFromColour(const QColor& colour)
{
    // Not padded: pure red gives FF and black gives 0, which colourFromBgrHex reads back the same.
    return QString::number(bgrFromColour(colour), 16).toUpper();
}

double RandomSource::uniform()
{
    // The factor keeps the result below 1 even if the library rounds up to 1.0;
    // randomEightLetterName relies on this to stay within A to Z.
    return std::generate_canonical<double, 53>(engine_) * (1.0 - 1e-12);
}

int RandomSource::between(int lo, int hi)
{
    // Both ends can be drawn; lo must not exceed hi.
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

QString randomEightLetterName(RandomSource& random)
{
    QString name;
    for (int i = 0; i < 8; ++i)
        name += QChar(u'A' + static_cast<int>(std::floor(26 * random.uniform())));
    return name;
}

}  // namespace quilla

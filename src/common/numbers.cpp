/*
 * Turns doubles into bounded whole numbers, text into numbers and floats into text. The
 * whole-number conversions saturate or, for 16 bits, give an empty optional. leadingNumber reads
 * the number at the start of a text and hands the "&" forms to radixNumber, while parseDecimal
 * uses it for the part before the separator. Both readers first collect cleaned characters in a
 * std::string and then convert them with std::from_chars, which ignores the locale. No state is
 * kept between calls.
 */
#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quilla {

double roundHalfEven(double v)
{
    // NaN and the infinities pass through unchanged and are left to the callers: saturateToInt
    // maps them to 0 or a limit, toInt16 refuses them.
    if (!std::isfinite(v))
        return v;
    double floor = std::floor(v);
    double diff = v - floor;
    if (diff > 0.5)
        return floor + 1.0;
    if (diff < 0.5)
        return floor;
    // Only an exact half gets here. 2.5 has the even floor 2 and keeps it, 3.5 has the odd floor 3
    // and gives 4, and -2.5 has the floor -3 and gives -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

static int saturateToInt(double v)
{
    // NaN compares false with both limits, so it needs its own test. Casting it or an out-of-range
    // double to int would be undefined.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int nearestInt(double v) { return saturateToInt(roundHalfEven(v)); }

int wholePart(double v) { return saturateToInt(std::trunc(v)); }

std::optional<qint16> toInt16(double v)
{
    double r = roundHalfEven(v);
    // The range is tested after rounding, so 32767.4 still fits as 32767, while 32767.5 becomes
    // 32768 and gives nothing.
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(r);
}

namespace {

bool isIgnorable(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// Reads "&H..." or "&O..." digits starting after the prefix. Up to four hex
// digits (six octal) form a signed 16-bit value, longer runs a signed 32-bit one.
double radixNumber(QStringView text, qsizetype pos, int radix)
{
    quint64 value = 0;
    int digits = 0;
    for (; pos < text.size(); ++pos) {
        QChar c = text[pos];
        if (isIgnorable(c))
            continue;
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (radix == 16 && c.toLower() >= u'a' && c.toLower() <= u'f')
            d = c.toLower().unicode() - u'a' + 10;
        if (d < 0 || d >= radix)
            break;
        value = value * radix + d;
        ++digits;
        // Testing after each digit keeps the 64-bit value from overflowing, however long the run
        // is.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    // Leading zeros count as digits: "&HFFFF" is -1, but "&H0FFFF" has five digits and is 65535.
    // Six octal digits can exceed 16 bits, hence the extra test: "&O177777" is -1 and "&O200000"
    // stays 65536.
    bool shortForm = (radix == 16 && digits <= 4) || (radix == 8 && digits <= 6 && value <= 0xFFFF);
    if (shortForm)
        return static_cast<double>(static_cast<qint16>(static_cast<quint16>(value)));
    return static_cast<double>(static_cast<qint32>(static_cast<quint32>(value)));
}

}  // namespace

double leadingNumber(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isIgnorable(text[pos]))
        ++pos;
    if (pos + 1 < text.size() && text[pos] == u'&') {
        QChar p = text[pos + 1].toLower();
        if (p == u'h')
            return radixNumber(text, pos + 2, 16);
        if (p == u'o')
            return radixNumber(text, pos + 2, 8);
    }

    std::string number;
    bool seenDigit = false, seenPoint = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        number += static_cast<char>(text[pos].unicode());
        ++pos;
    }
    for (; pos < text.size(); ++pos) {
        QChar c = text[pos];
        if (isIgnorable(c))
            continue;
        if (c >= u'0' && c <= u'9') {
            number += static_cast<char>(c.unicode());
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            number += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    // A lone sign or point is not a number.
    if (!seenDigit)
        return 0.0;
    // Optional exponent: E or D, optional sign, at least one digit.
    if (pos < text.size() && (text[pos].toLower() == u'e' || text[pos].toLower() == u'd')) {
        // The exponent is collected apart and joined only once it has a digit, so "5e+" still
        // reads as 5. A "D" is stored as "e", the letter from_chars knows: "1D3" gives 1000.
        std::string exponent = "e";
        qsizetype p = pos + 1;
        if (p < text.size() && (text[p] == u'-' || text[p] == u'+'))
            exponent += static_cast<char>(text[p++].unicode());
        bool expDigit = false;
        for (; p < text.size(); ++p) {
            QChar c = text[p];
            if (isIgnorable(c))
                continue;
            if (c < u'0' || c > u'9')
                break;
            exponent += static_cast<char>(c.unicode());
            expDigit = true;
        }
        if (expDigit)
            number += exponent;
    }
    double value = 0.0;
    const char* first = number.data();
    // std::from_chars accepts a leading minus but no plus.
    if (*first == '+')
        ++first;
    auto [ptr, ec] = std::from_chars(first, number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range)
        return 0.0;
    return ec == std::errc() ? value : 0.0;
}

float parseDecimal(QStringView text)
{
    // A comma wins over a point wherever it stands. "1.234,5" splits at the comma, its whole part
    // 1.234 is cut to 1, and the result is 1.5.
    const QChar sep = text.contains(u',') ? u',' : u'.';
    qsizetype at = text.indexOf(sep);
    double value = 0.0;
    if (at < 0) {
        value = leadingNumber(text);
    } else {
        // Whole part: the number before the separator; fraction: the digits after it.
        QStringView whole = text.left(at);
        // The sign comes from the text because the whole part of "-0,5" is zero and would lose it.
        bool negative = whole.trimmed().startsWith(u'-');
        double wholeValue = std::fabs(std::trunc(leadingNumber(whole)));
        // Keeps the cast to long long below within range.
        if (wholeValue > 1e18)
            return 0.0f;
        std::string digits = std::to_string(static_cast<long long>(wholeValue));
        digits += '.';
        for (qsizetype i = at + 1; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            digits += static_cast<char>(text[i].unicode());
        digits += '0';
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc())
            return 0.0f;
        if (negative)
            value = -value;
    }
    // Tested before narrowing, since a double beyond the float range must not reach the cast.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(value);
}

QString formatDecimal(float v)
{
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same float, so
    // 0.1f gives "0.1".
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    if (ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buffer, ptr - buffer);
}

}  // namespace quilla

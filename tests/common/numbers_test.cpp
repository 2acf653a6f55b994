/*
 * Pins down how numbers are rounded, read from text and written as text. The readers give 0 for
 * text without a usable number, while the 16-bit conversion returns an empty optional when the
 * rounded value does not fit.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace quilla;

TEST(Rounding, NearestWholeGoesHalfToEvenAndWholePartTruncates)
{
    struct Case {
        double v;
        int nearest;
        // Cut towards zero: -1.7 gives -1, where a floor would give -2.
        int whole;
    } cases[] = {
        {2.5, 2, 2}, {3.5, 4, 3}, {-2.5, -2, -2}, {-3.5, -4, -3}, {0.5, 0, 0}, {1.5, 2, 1},
        {2.4999, 2, 2}, {2.5001, 3, 2}, {-0.4, 0, 0}, {-1.7, -2, -1}, {7.0, 7, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearestInt(c.v), c.nearest) << c.v;
        EXPECT_EQ(wholePart(c.v), c.whole) << c.v;
    }
    // Too large a value stops at the int limit.
    EXPECT_EQ(nearestInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(toInt16(32767.4), std::optional<qint16>(32767));
    EXPECT_EQ(toInt16(32767.5), std::nullopt);  // rounds to 32768
    // Rounding comes before the range check: this half goes to the even -32768, which still fits.
    EXPECT_EQ(toInt16(-32768.5), std::optional<qint16>(-32768));
    EXPECT_EQ(toInt16(std::nan("")), std::nullopt);
}

// Blanks are skipped even between digits, D works like E as exponent mark, and an exponent without
// digits is ignored. &hffff is read as a signed 16-bit value, hence -1, while &H10000 is 65536.
TEST(LeadingNumber, ReadsTheNumberATextBeginsWith)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12},      {"  42abc", 42},  {"7mm", 7},       {"abc", 0},        {"", 0},
        {"-1.5", -1.5},  {"+3", 3},        {"1 2 3", 123},   {"12.5.6", 12.5},  {".5", 0.5},
        {"1e3", 1000},   {"2D2", 200},     {"1e", 1},        {"&HFF", 255},     {"&hffff", -1},
        {"&H10000", 65536}, {"&O17", 15}, {"&Hzz", 0},       {"-", 0},          {"\t\n 8", 8},
        {"1e999", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ParseDecimal, AcceptsCommaOrPointAsSeparator)
{
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"3,75", 3.75f}, {"3.75", 3.75f}, {"12", 12.0f}, {"", 0.0f},   {"abc", 0.0f}, {"-1.5", -1.5f},
        {"2,5", 2.5f},   {"0,05", 0.05f}, {".5", 0.5f},  {"8,5", 8.5f}, {"-0,25", -0.25f},
        {"1e40", 0.0f},  // outside the float range
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(parseDecimal(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(FormatDecimal, WritesTheShortestPlainForm)
{
    EXPECT_EQ(formatDecimal(2.0f), "2");
    EXPECT_EQ(formatDecimal(1.5f), "1.5");
    // The float nearest 1.1 is about 1.10000002; only the digits needed to tell it from other
    // floats are written.
    EXPECT_EQ(formatDecimal(1.1f), "1.1");
    EXPECT_EQ(formatDecimal(0.0001f), "0.0001");
    EXPECT_EQ(formatDecimal(-3.25f), "-3.25");
}

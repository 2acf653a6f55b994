// Whole-number conversions and number reading used everywhere in the program.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace quilla {

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double v);
// roundHalfEven as an int, saturated to the int range.
int nearestInt(double v);
// The whole part (truncation towards zero), saturated to the int range.
int wholePart(double v);

// roundHalfEven when the result fits a signed 16-bit number, otherwise nothing.
std::optional<qint16> toInt16(double v);

// The number a text begins with, read the way the classic BASIC Val() reads it:
// leading blanks skipped, blanks, tabs and line feeds inside ignored, an optional
// sign, digits, one decimal point and an optional exponent (E or D), or "&H"
// hexadecimal and "&O" octal digits. Anything after the number is ignored; a
// text that does not begin with a number gives 0.
double leadingNumber(QStringView text);

// A decimal written with "," or "." as its separator (see the layout files).
// Gives 0 for anything it cannot read and for values outside the float range.
float parseDecimal(QStringView text);

// Shortest plain decimal form of a float, "." before any fraction, no exponent.
QString formatDecimal(float v);

}  // namespace quilla

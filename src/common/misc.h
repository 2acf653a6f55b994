// Small helpers shared by every part of both programs: texts for the layout
// files, paths, whole-number geometry, colours and the name of a run.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <random>

class QWidget;

namespace quilla {

// ---- texts -------------------------------------------------------------

// Removes one double quote at the start, then one at the end of what is left.
QString stripQuotes(const QString& text);
// A typed text made safe for a layout attribute: ' -> ", CR -> "{ENTER}", LF dropped.
QString encodeForStore(QStringView text);
// The reverse: " -> ', "{ENTER}" -> CR LF.
QString decodeFromStore(QStringView text);
// Keeps only the characters allowed in a document name (digits, A-Z, a-z,
// space, and the Latin letters U+00C0..U+00FF), in their order.
QString stripInvalidFileNameCharacters(QStringView text);
// "T" or "F".
QString boolToTF(bool value);
// The decimal digits of n with "0" in front up to width characters (at most 16 added).
QString zeroPaddedNumber(int n, int width);

// ---- paths (separator "/") ----------------------------------------------

QString fileNameAfterSlash(const QString& path);
QString fileNameOf(const QString& path);
// The file name without its extension: "/work/page.one.xml" -> "page.one".
QString fileTitle(const QString& path);
// The folder of a path, keeping its final "/": "/work/page.xml" -> "/work/".
QString folderOf(const QString& path);
// One trailing "/" removed, then the part before the last "/".
QString parentFolder(const QString& folder);
// Runs of "/" inside a path shrink to one; the first and last character stay,
// so a path that begins with "//" keeps both.
QString cleanPath(const QString& path);

// ---- geometry ------------------------------------------------------------

int centreX(const QRect& r);
int centreY(const QRect& r);
int centreX(const QWidget& w);
int centreY(const QWidget& w);
// Edges count as inside.
bool pointInControl(int x, int y, const QRect& r);
bool pointInControl(int x, int y, const QWidget& w);
int pointDistance(int x1, int y1, int x2, int y2);
// Direction of (dx, dy) in radians, 0 up to 2 pi, clockwise on the screen.
// Note the order: the vertical part first.
float angleOf(float dy, float dx);
// v moved to the nearest multiple of grid (a half rounds up), unless Alt is down.
int snapToGrid(int v, int grid, bool altDown);
int maxInt(int a, int b);
int minInt(int a, int b);
int clampByte(int v);
// max(v, lo), then min(that, hi): hi wins when lo > hi.
int clampRange(int v, int lo, int hi);

inline constexpr double kPi = 3.141592654;
inline constexpr double kThreePiOver2 = 4.712388981;
inline constexpr double kTwoPi = 6.283185308;

// ---- colours ---------------------------------------------------------------

// The widget paints its whole background in colour.
void fillBackground(QWidget& widget, const QColor& colour);

// Colours in files are hexadecimal 0x00BBGGRR numbers: "ff" is pure red.
QColor colourFromBgr(quint32 bgr);
quint32 bgrFromColour(const QColor& colour);
// Reads a hexadecimal BBGGRR text ("ff", "FF00" ...); nothing readable gives black.
QColor colourFromBgrHex(QStringView hex);
// Upper-case hexadecimal without leading zeros, as the files store it.
QString bgrHexFromColour(const QColor& colour);

// ---- random names ------------------------------------------------------------

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // A uniform number in [0, 1).
    double uniform();
    // A uniform whole number in [lo, hi].
    int between(int lo, int hi);

private:
    std::mt19937 engine_;
};

// Eight capital letters.
QString randomEightLetterName(RandomSource& random);

}  // namespace quilla

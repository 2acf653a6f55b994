// The banner's preview: every sheet as a white rectangle in a row, shrunk to
// the preview's width, with the big letters on it and, for the bordered
// banner, the frame of tiles. Each drawing starts afresh from the document.
#pragma once

#include "kinds/banner/banner_document.h"

#include <QImage>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace quilla {

// The bordered banner laid out in some unit (unit units a millimetre): the
// tiles and letters of each sheet, x within the sheet.
struct BannerTilePiece {
    int sheet = 0;
    double x = 0, y = 0;
    // The part of the tile's width it shows, from 0 to 1: a tile cut at the
    // end of a sheet goes on at the start of the next.
    double from = 0, to = 1;
    bool operator==(const BannerTilePiece&) const = default;
};
struct BannerLetter {
    int sheet = 0;
    double x = 0;
    QString letter;
};
struct BorderedBannerPlan {
    int sheets = 1;  // the sheets the letters and the frame reach
    QVector<BannerTilePiece> tiles;
    QVector<BannerLetter> letters;
};
// width gives a letter's width in the unit. The left column stands on the
// first sheet; the rows follow the letters, whole tiles up to the first that
// reaches past a letter that would cross 287 mm, then that tile cut where
// the letters end and its rest at 10 mm on the next sheet, where the letters
// go on; then the right column after one more tile, or after the rest of a
// cut tile on one more sheet when that does not fit before 287 mm.
// leaveOutSlivers: the pieces of a tile cut at a letter's sheet break that
// are thinner than 1 mm are not drawn (their width still counts).
BorderedBannerPlan planBorderedBanner(const QStringList& letters, double unit,
                                      const std::function<double(const QString&)>& width, bool leaveOutSlivers);
// The sheets the letters need, counted in millimetres from 48 mm with
// widths in millimetres: one, and one more for every letter that would pass
// 287 mm.
int borderedSheetsForLetters(const QStringList& letters, const std::function<double(const QString&)>& widthMm);

// The banner's letters as a reader sees them: a letter with its marks is one.
QStringList bannerLetters(const QString& text);

// The bordered preview previewWidth pixels wide: the sheets the letters need
// and one more, at s pixels a millimetre (at most 2), 210 s + 2 high.
// Nothing for an empty text.
struct BannerPreview {
    QImage picture;
    double scale = 1;  // preview pixels a millimetre
    int sheetsDrawn = 0;
};
std::optional<BannerPreview> drawBorderedPreview(const BannerDocument& banner, int previewWidth);

// The lettering preview: a portrait sheet a character side by side with its
// shadow, the letter outlined and filled on it, a space leaving its place
// empty. The gap is 15 pixels (10 for more than 10 characters; 5 on a screen
// at most 600 high, which also adds 3 pixels below); pageRatio is the
// printer's page width over its height, which with the "W" decides whether
// the height or the width of a sheet sizes the letters (the width when there
// is no printer). Nothing for an empty text.
struct LetteringLayout {
    int gap = 15;
    int base = 0;
    int cellWidth = 0, cellHeight = 0;
    double scale = 1;  // pixels a millimetre
    int shadow = 0;
};
LetteringLayout letteringLayout(int characters, int previewWidth, int screenHeight);
std::optional<BannerPreview> drawLetteringPreview(const BannerDocument& banner, int previewWidth, int screenHeight,
                                                  std::optional<double> pageRatio);

// Stamps letter with its cell's top left at topLeft in outline colour at
// every whole step of -thickness to thickness across and down (step pixels
// a millimetre), then once in fill colour at topLeft: an outlined letter.
// Returns the number of times it was drawn.
int stampOutlinedLetter(QPainter& painter, const QString& letter, QPointF topLeft, int thickness, double step,
                        const QColor& outline, const QColor& fill);

}  // namespace quilla

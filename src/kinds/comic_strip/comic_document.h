// The comic strip as plain data: its page, its panels with their pictures
// and its visible bubbles. Saving, opening, printing and the editor share it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

namespace quilla {

// The kinds of bubble.
enum class BubbleType { Speech = 0, Thought = 1, Caption = 2 };

struct ComicBubble {
    int slot = 0;          // its place among the editor's bubbles (the file's "bu" number)
    BubbleType type = BubbleType::Speech;
    int panel = 0;         // the panel that holds it
    // Pixels of the holding panel: the bubble's centre, and the centres of
    // its tail handle and its size handle.
    QPoint centre;
    QPoint tail;
    QPoint sizeHandle;
    QSize size;            // the bubble's width and height, pixels
    QString text;
    QString fontName;
    double pointSize = 12;
    quint32 colour = 0;    // red in the low byte
};

struct ComicDocument {
    int widthMm = 297;     // the page, as its template gave it
    int heightMm = 210;
    double pageScale = 1;  // pixels per millimetre of the page on the screen
    QVector<QRect> panels;     // pixels of the page
    QVector<QImage> pictures;  // one per panel, at its size
    // The bubbles the strip shows, in the order of their slots.
    QVector<ComicBubble> bubbles;
};

}  // namespace quilla

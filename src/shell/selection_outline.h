// A rectangle outline that frames the chosen part of a window (a tile, a
// tool, a colour); presses pass through it to what lies below.
#pragma once

#include <QColor>
#include <QWidget>

namespace quilla {

class SelectionOutline : public QWidget {
public:
    SelectionOutline(QWidget* parent, const QColor& colour, int thickness);
    const QColor& colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    int thickness_;
};

}  // namespace quilla

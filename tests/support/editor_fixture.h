// What the tests of the editor windows share: a fake desktop whose data
// folder is the build's, and mouse actions sent straight to a widget.
#pragma once

#include "support/fake_system.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace quilla::test {

class EditorFixture : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    void SetUp() override { ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER); }
};

// A mouse event of type at p (widget coordinates): button is the one that
// changed, held the buttons down afterwards.
inline void sendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers keys = {})
{
    QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, keys);
    QCoreApplication::sendEvent(w, &event);
}

// Whether every pixel of picture is white.
inline bool isBlank(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

}  // namespace quilla::test

// Program-wide painting settings.
#pragma once

#include <QString>

namespace quilla {

struct PaintState {
    qint16 snapGrid = 8;     // grid step of the shape tools, pixels
    bool useWebCam = true;   // editors show their webcam button
    QString webcamName;      // capture device chosen last
};

}  // namespace quilla

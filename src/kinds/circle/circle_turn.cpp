#include "kinds/circle/circle_turn.h"

#include "common/misc.h"
#include "common/numbers.h"

#include <algorithm>
#include <cmath>

namespace quilla {

namespace {

constexpr double kPiD = 3.141592654;
constexpr double kTwoPiD = 6.283185308;
constexpr float kMaxSpeed = 30.0f;
constexpr float kSpeedUp = 1.2f;
constexpr int kClickSpeed = 20;

// How many whole segments an angle of degrees spans, halves up.
int segmentsIn(int degrees, int segments)
{
    return static_cast<int>(std::floor(std::abs(degrees) / 360.0 * segments + 0.5));
}

}  // namespace

CircleTurnStart buttonTurn(bool clockwise, int segments)
{
    const double t = (clockwise ? 360.0 : -360.0) / std::max(1, segments);
    return {nearestInt(0.2 * t), static_cast<float>(t)};
}

std::optional<CircleTurnStart> clickTurn(int x, int y, int side, int radius)
{
    const double right = x - side / 2.0, up = side / 2.0 - y;
    // Measured clockwise from straight up: the rightward offset stands where
    // angleOf takes its rise.
    double a = angleOf(static_cast<float>(right), static_cast<float>(up));
    if (a > kPiD)
        a -= kTwoPiD;
    if (std::sqrt(right * right + up * up) >= radius)
        return std::nullopt;
    const int sign = a > 0 ? 1 : (a < 0 ? -1 : 0);
    return CircleTurnStart{-kClickSpeed * sign, static_cast<float>(-std::floor(a * 180.0 / kPiD))};
}

void CircleTurn::start(CircleTurnStart start)
{
    angle_ = 0;
    speed_ = static_cast<float>(start.speed);
    target_ = nearestInt(start.target);
    // Without a direction the turn could never reach its target.
    running_ = start.speed != 0;
}

CircleTurn::Tick CircleTurn::tick(int segments)
{
    Tick t;
    if (!running_)
        return t;
    angle_ = nearestInt(angle_ + static_cast<double>(speed_));
    if (std::abs(speed_) < kMaxSpeed)
        speed_ *= kSpeedUp;
    t.frame = angle_;
    if ((speed_ > 0 && angle_ >= target_) || (speed_ < 0 && angle_ <= target_)) {
        running_ = false;
        t.ended = true;
        t.segmentsOn = (speed_ > 0 ? 1 : -1) * segmentsIn(target_, segments);
    }
    return t;
}

}  // namespace quilla

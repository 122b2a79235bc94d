#include "engine/hitdraw.h"

#include "text/numbertext.h"

namespace quilbo {

int drawRange(float odds) {
    return static_cast<int>(floorInt(2.0 * static_cast<double>(odds)));
}

HitKind drawHit(float odds, RandomSource& random) {
    const int range = drawRange(odds);
    random.reseedFromClock();
    const float u = random.nextUniform();
    const std::int64_t r = floorInt(static_cast<double>(range) * static_cast<double>(u) + 1.0);
    if (r == kakuhenNumber)
        return HitKind::Kakuhen;
    if (r == range - kakuhenNumber)
        return HitKind::Normal;
    return HitKind::None;
}

} // namespace quilbo

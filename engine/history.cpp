#include "engine/history.h"

#include <cassert>

#include "text/numbertext.h"

namespace quilbo {

std::string historyLine(HitKind kind, bool drawnInKakuhen, std::int64_t closedChainLength,
                        std::int64_t spinsSinceHit) {
    assert(kind != HitKind::None);
    const std::string spins = formatNumber(spinsSinceHit);
    if (kind == HitKind::Kakuhen)
        return (drawnInKakuhen ? u8" │ 〇 確変時 確変当たり - " : u8" └ 〇 通常時 確変当たり - ") +
               spins;
    if (drawnInKakuhen)
        return formatNumber(closedChainLength) + u8"┌ × 確変時 通常当たり - " + spins;
    return u8"  　× 通常時 通常当たり - " + spins;
}

} // namespace quilbo

#include "engine/history.h"

#include <cassert>

#include "text/numbertext.h"

namespace quilbo {

std::string historyLine(ChainPlace place, std::string_view what, std::int64_t closedChainLength,
                        std::int64_t spinsSinceHit) {
    std::string line;
    switch (place) {
    case ChainPlace::starts:
        line = u8" └ 〇 ";
        break;
    case ChainPlace::goesOn:
        line = u8" │ 〇 ";
        break;
    case ChainPlace::ends:
        line = formatNumber(closedChainLength) + u8"┌ × ";
        break;
    case ChainPlace::single:
        line = u8"  　× ";
        break;
    }
    return line.append(what).append(" - ").append(formatNumber(spinsSinceHit));
}

std::string historyLine(HitKind kind, bool drawnInKakuhen, std::int64_t closedChainLength,
                        std::int64_t spinsSinceHit) {
    assert(kind != HitKind::None);
    if (kind == HitKind::Kakuhen)
        return drawnInKakuhen
                   ? historyLine(ChainPlace::goesOn, u8"確変時 確変当たり", 0, spinsSinceHit)
                   : historyLine(ChainPlace::starts, u8"通常時 確変当たり", 0, spinsSinceHit);
    if (drawnInKakuhen)
        return historyLine(ChainPlace::ends, u8"確変時 通常当たり", closedChainLength,
                           spinsSinceHit);
    return historyLine(ChainPlace::single, u8"通常時 通常当たり", 0, spinsSinceHit);
}

} // namespace quilbo

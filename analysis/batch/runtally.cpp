#include "analysis/batch/runtally.h"

namespace quilbo {

namespace {

WideCount square(std::int64_t count) {
    return static_cast<WideCount>(count) * static_cast<WideCount>(count);
}

} // namespace

void RunTally::add(const PlayOutcome& play) {
    ++plays;
    normalSpins += play.normalSpins;
    kakuhenSpins += play.kakuhenSpins;
    normalModeHits += play.normalModeHits;
    kakuhenModeHits += play.kakuhenModeHits;
    chainsStarted += play.chainsStarted;
    hitSquares += square(play.hits());
    chainSquares += square(play.chainsStarted);
    for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
        if (play.longestDrySpell >= drySpellThresholds[i])
            ++playsWithDrySpell[i];
}

RunTally& RunTally::operator+=(const RunTally& other) {
    plays += other.plays;
    normalSpins += other.normalSpins;
    kakuhenSpins += other.kakuhenSpins;
    normalModeHits += other.normalModeHits;
    kakuhenModeHits += other.kakuhenModeHits;
    chainsStarted += other.chainsStarted;
    hitSquares += other.hitSquares;
    chainSquares += other.chainSquares;
    for (std::size_t i = 0; i < playsWithDrySpell.size(); ++i)
        playsWithDrySpell[i] += other.playsWithDrySpell[i];
    chains += other.chains;
    return *this;
}

} // namespace quilbo

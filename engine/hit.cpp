#include "engine/hit.h"

#include <cassert>

#include "engine/history.h"
#include "engine/modeindicator.h"
#include "text/numbertext.h"

namespace quilbo {

int gapBucket(std::int64_t spins) {
    if (spins >= 1 && spins <= 899)
        return static_cast<int>(spins / 100);
    return gapBucketCount - 1;
}

std::string countShareText(std::int64_t count, std::int64_t percent) {
    return formatNumber(count) + " ( " + formatNumber(percent) + "% )";
}

namespace {

double ratio(std::int64_t numerator, std::int64_t denominator) {
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

} // namespace

std::int64_t roundedPercent(std::int64_t part, std::int64_t whole) {
    return static_cast<std::int64_t>(roundHalfEven(ratio(part, whole) * 100.0, 0));
}

std::string observedOddsText(std::int64_t spins, std::int64_t hits) {
    return "1/" + formatNumber(floorInt(ratio(spins, hits)));
}

// All ten rows each time: every share depends on the divisor, which grows with each hit.
void showGapBuckets(DisplayField (*column)(int),
                    const std::array<std::int64_t, gapBucketCount>& buckets, std::int64_t hits,
                    DisplaySurface& display) {
    for (int i = 0; i < gapBucketCount; ++i)
        display.setFieldText(column(firstGapBucketRow + i),
                             countShareText(buckets[i], floorInt(ratio(buckets[i], hits) * 100.0)));
}

namespace {

static_assert(firstGapBucketRow + gapBucketCount == statisticsRows,
              "the histogram fills the table's last rows");

void recordKakuhenModeStatistics(PlayRecord& play, DisplaySurface& display) {
    if (play.spinsSinceHit > play.maxKakuhenGap) {
        play.maxKakuhenGap = play.spinsSinceHit;
        display.setFieldText(lblKak(longestGapRow), formatNumber(play.maxKakuhenGap));
    }
    // kakuhenHits does not count this hit yet, yet equals the hits drawn in kakuhen mode
    // including it: every such hit follows a kakuhen hit.
    const std::int64_t hitsInMode = play.kakuhenHits;
    display.setFieldText(lblKak(oddsRow), observedOddsText(play.kakuhenSpins, hitsInMode));
    ++play.kakuhenGapBuckets[gapBucket(play.spinsSinceHit)];
    showGapBuckets(lblKak, play.kakuhenGapBuckets, hitsInMode, display);
}

void recordNormalModeStatistics(HitKind kind, PlayRecord& play, DisplaySurface& display) {
    if (play.spinsSinceHit > play.maxNormalGap) {
        play.maxNormalGap = play.spinsSinceHit;
        display.setFieldText(lblNor(longestGapRow), formatNumber(play.maxNormalGap));
    }
    if (kind == HitKind::Kakuhen)
        ++play.firstKakuhenHits;
    else
        ++play.firstNormalHits;
    const std::int64_t hitsInMode = play.firstNormalHits + play.firstKakuhenHits;
    display.setFieldText(lblNor(oddsRow), observedOddsText(play.normalSpins, hitsInMode));
    const std::int64_t share = roundedPercent(play.firstNormalHits, hitsInMode);
    display.setFieldText(lblNor(firstHitCountRow), countShareText(play.firstNormalHits, share));
    display.setFieldText(lblKak(firstHitCountRow),
                         countShareText(play.firstKakuhenHits, 100 - share));
    ++play.normalGapBuckets[gapBucket(play.spinsSinceHit)];
    showGapBuckets(lblNor, play.normalGapBuckets, hitsInMode, display);
}

// Closes the running chain with its ending normal hit; returns the chain's length.
std::int64_t closeChain(PlayRecord& play, DisplaySurface& display) {
    ++play.chainLength;
    const std::int64_t length = play.chainLength;
    play.chainHitsTotal += length;
    display.setFieldText(
        lblKak(averageChainRow),
        formatNumber(roundHalfEven(ratio(play.chainHitsTotal, play.firstKakuhenHits), 1)));
    if (length > play.maxChain) {
        play.maxChain = length;
        display.setFieldText(lblKak(longestChainRow), formatNumber(play.maxChain));
    }
    play.chainLength = 0;
    return length;
}

} // namespace

void recordHit(HitKind kind, PlayRecord& play, const SettingsRecord& settings,
               DisplaySurface& display, HitSound& sound) {
    assert(kind != HitKind::None);
    const bool drawnInKakuhen = play.kakuhenMode;
    if (drawnInKakuhen)
        recordKakuhenModeStatistics(play, display);
    else
        recordNormalModeStatistics(kind, play, display);

    std::string line;
    if (kind == HitKind::Kakuhen) {
        if (settings.soundOn)
            sound.playHitSound(kakuhenSoundFile);
        ++play.kakuhenHits;
        ++play.chainLength;
        showMode(true, settings, display);
        line = historyLine(kind, drawnInKakuhen, 0, play.spinsSinceHit);
        play.kakuhenMode = true;
    } else {
        if (settings.soundOn)
            sound.playHitSound(normalSoundFile);
        ++play.normalHits;
        showMode(false, settings, display);
        const std::int64_t closedChainLength = drawnInKakuhen ? closeChain(play, display) : 0;
        line = historyLine(kind, drawnInKakuhen, closedChainLength, play.spinsSinceHit);
        play.kakuhenMode = false;
    }
    display.addHistoryLineAtTop(line);

    const std::int64_t share = roundedPercent(play.normalHits, play.normalHits + play.kakuhenHits);
    display.setFieldText(lblNor(hitCountRow), countShareText(play.normalHits, share));
    display.setFieldText(lblKak(hitCountRow), countShareText(play.kakuhenHits, 100 - share));
}

} // namespace quilbo

#include "analysis/simulate/skipaheadkernel.h"

#include <algorithm>
#include <limits>

#include "analysis/model/portablemath.h"
#include "analysis/simulate/ballaccount.h"
#include "engine/spin.h"

namespace quilbo {

namespace {

constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();

} // namespace

SkipAheadKernel::SkipAheadKernel(const Machine& machine)
    : machine_(machine)
    , normal_(modeOf(machine.normalDraw, machine.normalCost, machine.ballsPerPurchase))
    , kakuhen_(modeOf(machine.kakuhenDraw, machine.kakuhenCost, machine.ballsPerPurchase)) {}

SkipAheadKernel::Mode SkipAheadKernel::modeOf(const DrawOutcomes& draw, std::int64_t cost,
                                              std::int64_t ballsPerPurchase) {
    return {SpinCost(cost, ballsPerPurchase), draw.hitNumbers(), draw.kakuhenNumbers,
            GeometricGap(draw.hitProbability())};
}

std::int64_t SkipAheadKernel::spinsToHit(const Mode& mode, PlayRandom& random) {
    if (mode.hitNumbers == 0)
        return never;
    const double unit = random.nextOpenUnit();
    const std::int64_t gap = mode.gap.fastOrUnsettled(unit);
    return 1 + (gap >= 0 ? gap : exactGap(mode.gap, unit));
}

// The product by the reciprocal can round to the other side of a whole number than the
// quotient only when it lies within a few units in the last place of one; there the quotient
// decides.
std::int64_t SkipAheadKernel::exactGap(const GeometricGap& gap, double unit) {
    const double logOfUnit = portableLog(unit);
    const double product = logOfUnit * gap.reciprocalLogOfMiss();
    const auto whole = static_cast<std::int64_t>(product);
    const double margin = product * 0x1.0p-48;
    if (product - static_cast<double>(whole) <= margin ||
        static_cast<double>(whole + 1) - product <= margin)
        return static_cast<std::int64_t>(logOfUnit / gap.logOfMiss());
    return whole;
}

bool SkipAheadKernel::isKakuhenHit(const Mode& mode, PlayRandom& random) {
    if (mode.kakuhenNumbers == mode.hitNumbers)
        return true;
    if (mode.kakuhenNumbers == 0)
        return false;
    return random.nextBelow(static_cast<std::uint64_t>(mode.hitNumbers)) <
           static_cast<std::uint64_t>(mode.kakuhenNumbers);
}

void SkipAheadKernel::finishChain(std::int64_t length, PlayRandom& random,
                                  ChainTally& chains) const {
    if (kakuhen_.kakuhenNumbers == kakuhen_.hitNumbers) {
        chains.recordUnending(); // also when kakuhen mode never hits
        return;
    }
    while (isKakuhenHit(kakuhen_, random))
        ++length;
    chains.recordClosed(length + 1);
}

std::int64_t SkipAheadKernel::balanceOf(const BallAccount& account) const {
    return exchangeValue(account.balls(), machine_.sellPrice) + account.investment();
}

PlayOutcome SkipAheadKernel::play(std::int64_t spins, PlayRandom& random, ChainTally& chains,
                                  Checkpoints checkpoints) const {
    PlayOutcome outcome;
    BallAccount account(machine_.ballsPerPurchase);
    OpenChain chain;
    std::int64_t spinsLeft = spins;
    std::size_t nextCheckpoint = 0;
    const auto spinsAt = [&checkpoints](std::size_t checkpoint) {
        return checkpoint < checkpoints.spins.size() ? checkpoints.spins[checkpoint] : never;
    };
    std::int64_t checkpointSpins = spinsAt(0);
    while (spinsLeft > 0) {
        const Mode& mode = chain.inKakuhen ? kakuhen_ : normal_;
        const std::int64_t toHit = spinsToHit(mode, random);
        const std::int64_t played = std::min(toHit, spinsLeft);
        // The spins before a checkpoint that falls in this stretch are played apart; a
        // checkpoint on the hitting spin waits for its payout.
        const std::int64_t start = spins - spinsLeft;
        const std::int64_t lastMiss = start + (toHit > played ? played : played - 1);
        std::int64_t at = start;
        for (; checkpointSpins <= lastMiss; checkpointSpins = spinsAt(++nextCheckpoint)) {
            account.playSpins(checkpointSpins - at, mode.cost);
            at = checkpointSpins;
            checkpoints.balances[nextCheckpoint] = balanceOf(account);
        }
        account.playSpins(start + played - at, mode.cost);
        (chain.inKakuhen ? outcome.kakuhenSpins : outcome.normalSpins) += played;
        spinsLeft -= played;
        if (toHit > played) {
            if (!chain.inKakuhen)
                outcome.longestDrySpell = std::max(outcome.longestDrySpell, played);
            break;
        }

        if (!chain.inKakuhen)
            outcome.longestDrySpell = std::max(outcome.longestDrySpell, toHit - 1);
        chain.hit(isKakuhenHit(mode, random), outcome, chains);
        account.add(machine_.payout);
        if (checkpointSpins == spins - spinsLeft) {
            checkpoints.balances[nextCheckpoint] = balanceOf(account);
            checkpointSpins = spinsAt(++nextCheckpoint);
        }
    }
    outcome.balls = account.balls();
    outcome.investment = account.investment();
    outcome.balance = balanceOf(account);
    if (chain.inKakuhen)
        finishChain(chain.kakuhenHits, random, chains);
    return outcome;
}

} // namespace quilbo

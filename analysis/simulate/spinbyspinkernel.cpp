#include "analysis/simulate/spinbyspinkernel.h"

#include <algorithm>

#include "engine/spin.h"

namespace quilbo {

std::int64_t SpinBySpinKernel::balanceOf(const PlayOutcome& outcome) const {
    return exchangeValue(outcome.balls, machine_.sellPrice) + outcome.investment;
}

PlayOutcome SpinBySpinKernel::play(std::int64_t spins, PlayRandom& random, ChainTally& chains,
                                   Checkpoints checkpoints) const {
    PlayOutcome outcome;
    OpenChain chain;
    std::int64_t drySpell = 0;
    std::size_t nextCheckpoint = 0;
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        if (nextCheckpoint < checkpoints.spins.size() &&
            checkpoints.spins[nextCheckpoint] == spin) {
            checkpoints.balances[nextCheckpoint++] = balanceOf(outcome);
        }
        ++(chain.inKakuhen ? outcome.kakuhenSpins : outcome.normalSpins);
        if (outcome.balls >= purchaseThresholdBalls) {
            outcome.balls -= chain.inKakuhen ? machine_.kakuhenCost : machine_.normalCost;
        } else {
            outcome.investment -= purchaseYen;
            outcome.balls += machine_.ballsPerPurchase;
        }
        const HitKind kind =
            drawHit(chain.inKakuhen ? machine_.kakuhenOdds : machine_.normalOdds, random);
        if (kind == HitKind::None) {
            if (!chain.inKakuhen)
                outcome.longestDrySpell = std::max(outcome.longestDrySpell, ++drySpell);
            continue;
        }
        if (!chain.inKakuhen)
            drySpell = 0;
        chain.hit(kind == HitKind::Kakuhen, outcome, chains);
        outcome.balls += machine_.payout;
    }
    outcome.balance = balanceOf(outcome);
    if (nextCheckpoint < checkpoints.spins.size() && checkpoints.spins[nextCheckpoint] == spins)
        checkpoints.balances[nextCheckpoint] = outcome.balance;

    if (chain.inKakuhen) {
        if (machine_.kakuhenDraw.normalNumbers == 0) {
            chains.recordUnending();
        } else {
            HitKind kind = HitKind::None;
            while (kind != HitKind::Normal) {
                kind = drawHit(machine_.kakuhenOdds, random);
                chain.kakuhenHits += kind == HitKind::Kakuhen ? 1 : 0;
            }
            chains.recordClosed(chain.kakuhenHits + 1);
        }
    }
    return outcome;
}

} // namespace quilbo

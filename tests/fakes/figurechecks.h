#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "analysis/batch/runfigures.h"
#include "analysis/exact/exactfigures.h"
#include "analysis/model/statemachine.h"
#include "analysis/simulate/chaintally.h"

namespace quilbo::testing {

inline void expectNear(const std::string& what, const Estimate& simulated, double exact) {
    ASSERT_TRUE(std::isfinite(simulated.value)) << what;
    EXPECT_LE(std::fabs(simulated.value - exact),
              4 * simulated.standardError + 1e-9 * std::fabs(exact))
        << what << ": simulated " << simulated.value << " ± " << simulated.standardError
        << ", exact " << exact;
}

// A share of `of` trials against its exact chance, in the standard errors that chance gives.
// An exact chance of 0 or 1 may round to just beyond it: its error is then taken at the bound.
inline void expectShare(const std::string& what, const Estimate& simulated, double exact,
                        std::int64_t of) {
    ASSERT_GT(of, 0) << what;
    const double chance = std::clamp(exact, 0.0, 1.0);
    const double error = std::sqrt(chance * (1 - chance) / static_cast<double>(of));
    EXPECT_LE(std::fabs(simulated.value - exact), 4 * error + 1e-12)
        << what << ": simulated " << simulated.value << ", exact " << exact << " ± " << error;
}

// Each long-run figure of a machine's plays within four standard errors of its exact value:
// per first hit, per spin, per hour, the 遊タイム, the chains of each length listed, and the
// hits of the stays of a fixed number of spins, those a 遊タイム cuts short among them.
inline void expectPlaysGiveTheExactFigures(const StateMachine& machine, const ExactFigures& exact,
                                           const RunOfPlays& run, const RunFigures& simulated) {
    expectNear("hits per first hit", simulated.hitsPerFirstHit, exact.hitsPerFirstHit);
    expectNear("spins per first hit", simulated.spinsPerFirstHit, exact.spinsPerFirstHit);
    expectNear("balls per spin", simulated.ballsPerSpin, exact.ballsPerSpin);
    expectNear("spins per hour", simulated.spinsPerHour, exact.spinsPerHour);
    expectNear("yen per spin", simulated.yenPerSpin, exact.yenPerSpin);
    expectNear("yen per hour", simulated.yenPerHour, exact.yenPerHour);
    if (exact.yuTimeReached)
        expectNear("遊タイム reached", simulated.yuTimeReached, *exact.yuTimeReached);
    expectNear("mean chain", simulated.meanChainLength, exact.chain.meanLength);
    expectNear("net balls per first hit", simulated.netBallsPerFirstHit, exact.chain.netBalls);
    for (std::size_t length = 1; length < longestListedChain && length <= exact.chain.share.size();
         ++length)
        expectShare("chains of " + std::to_string(length), simulated.chainLengthShare[length],
                    exact.chain.share[length - 1], run.events.chains.closed);
    for (std::size_t state = 0; state < exact.states.size(); ++state)
        if (const auto& chance = exact.states[state].stayHitChance)
            expectShare("stays in " + machine.states[state].englishName + " that hit",
                        simulated.stayHitChance[state], *chance, run.events.entries[state]);
}

} // namespace quilbo::testing

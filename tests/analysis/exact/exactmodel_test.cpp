#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/exact/exactmodel.h"
#include "fakes/machinetable.h"

namespace quilbo {
namespace {

using testing::changed;

TEST(ExactModel, WorksOutTheFirstRunMachine) {
    const Machine machine = machineFor(SettingsRecord{});
    const ExactModel model = exactModel(machine, 2800);
    EXPECT_TRUE(model.chain.closes);
    EXPECT_DOUBLE_EQ(model.chain.goesOnProbability, 0.5);
    EXPECT_DOUBLE_EQ(model.chain.meanLength, 3.0);
    EXPECT_DOUBLE_EQ(model.chain.lengthProbability(2), 0.5);
    EXPECT_DOUBLE_EQ(model.chain.lengthProbability(4), 0.125);
    EXPECT_DOUBLE_EQ(model.chain.atLeastProbability(11), 1.0 / 512.0);

    ASSERT_TRUE(model.cycle.exists);
    EXPECT_DOUBLE_EQ(model.cycle.hits, 2.0);
    EXPECT_DOUBLE_EQ(model.cycle.normalSpins, 315.5);
    EXPECT_DOUBLE_EQ(model.cycle.kakuhenSpins, 67.0);
    // 2 payouts of 2100, 315.5 spins at 11 balls and 67 at 3.
    EXPECT_DOUBLE_EQ(model.cycle.netBalls, 528.5);
    EXPECT_DOUBLE_EQ(model.longRunBallsPerSpin, 528.5 / 382.5);
    // The hits bring 4200 - 201 = 3999 balls a cycle beyond the kakuhen spins' cost.
    ASSERT_TRUE(model.ballBreakEven && model.cashBreakEven);
    EXPECT_DOUBLE_EQ(*model.ballBreakEven, 250.0 * 315.5 / 3999.0);
    EXPECT_DOUBLE_EQ(*model.cashBreakEven, 1000.0 * 315.5 / (static_cast<double>(2.3f) * 3999.0));
    EXPECT_NEAR(model.drySpellPerRun[0], std::pow(629.0 / 631.0, 500), 1e-15);
}

// The break-even lines are where the long-run balls per spin (for balls) and the yen per
// spin of cash play cross zero.
TEST(ExactModel, BreakEvenLinesAreWhereTheFlowsCrossZero) {
    const Machine machine = machineFor(SettingsRecord{});
    const ExactModel model = exactModel(machine, 2800);
    const double ballCost = static_cast<double>(machine.ballsPerPurchase) / *model.ballBreakEven;
    const double net = 2100.0 * model.cycle.hits - ballCost * model.cycle.normalSpins -
                       3.0 * model.cycle.kakuhenSpins;
    EXPECT_NEAR(net, 0.0, 1e-9);
    const double yenOfHits = static_cast<double>(machine.sellPrice) *
                             (2100.0 * model.cycle.hits - 3.0 * model.cycle.kakuhenSpins);
    EXPECT_NEAR(yenOfHits - 1000.0 / *model.cashBreakEven * model.cycle.normalSpins, 0.0, 1e-9);
}

TEST(ExactModel, KnowsMachinesWhoseCyclesNeverClose) {
    const Machine stuck = machineFor(changed([](SettingsRecord& s) {
        s.normalOdds = 40.0f;
        s.kakuhenOdds = 3.0f;
    }));
    const ExactModel stuckModel = exactModel(stuck, 1000);
    EXPECT_FALSE(stuckModel.chain.closes);
    EXPECT_FALSE(stuckModel.cycle.exists);
    EXPECT_FALSE(stuckModel.ballBreakEven.has_value());
    EXPECT_DOUBLE_EQ(stuckModel.longRunBallsPerSpin, -3.0); // kakuhen mode, no hit, 3 a spin

    const Machine endless = machineFor(changed([](SettingsRecord& s) { s.kakuhenOdds = 7.0f; }));
    const ExactModel endlessModel = exactModel(endless, 1000);
    EXPECT_FALSE(endlessModel.chain.closes);
    EXPECT_DOUBLE_EQ(endlessModel.longRunBallsPerSpin, 2100.0 / 14.0 - 3.0);

    const Machine silent = machineFor(changed([](SettingsRecord& s) { s.normalOdds = 3.0f; }));
    const ExactModel silentModel = exactModel(silent, 1000);
    EXPECT_FALSE(silentModel.cycle.exists);
    EXPECT_DOUBLE_EQ(silentModel.longRunBallsPerSpin, -11.0);
    EXPECT_DOUBLE_EQ(silentModel.perPlay.hits(), 0.0);
    EXPECT_DOUBLE_EQ(silentModel.playsWithDrySpell[0], 1.0);
}

TEST(ExactModel, EveryFirstHitStartsAChainWhenNormalModeDrawsOnlyKakuhenHits) {
    const Machine machine = machineFor(changed([](SettingsRecord& s) { s.normalOdds = 7.2f; }));
    const ExactModel model = exactModel(machine, 1000);
    ASSERT_TRUE(model.cycle.exists);
    EXPECT_DOUBLE_EQ(model.cycle.hits, 3.0);
    EXPECT_DOUBLE_EQ(model.cycle.normalSpins, 14.0);
    EXPECT_DOUBLE_EQ(model.cycle.kakuhenSpins, 134.0);
}

// The expected counts of a play, spin by spin through the two-state chain of the mode.
PlayExpectation stepByStep(const Machine& machine, std::int64_t spins) {
    const double enter = machine.normalDraw.kakuhenProbability();
    const double leave = machine.kakuhenDraw.normalProbability();
    double normal = 1.0;
    PlayExpectation expectation;
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        expectation.normalSpins += normal;
        expectation.kakuhenSpins += 1.0 - normal;
        expectation.normalModeHits += normal * machine.normalDraw.hitProbability();
        expectation.kakuhenModeHits += (1.0 - normal) * machine.kakuhenDraw.hitProbability();
        expectation.chainsStarted += normal * enter;
        normal = normal * (1.0 - enter) + (1.0 - normal) * leave;
    }
    return expectation;
}

TEST(ExactModel, ExpectedCountsOfAPlayMatchTheChainStepByStep) {
    for (const testing::NamedMachine& named : testing::edgeMachines()) {
        const Machine machine = machineFor(named.settings);
        for (const std::int64_t spins : {1, 2, 37, 2800}) {
            const PlayExpectation closed = exactModel(machine, spins).perPlay;
            const PlayExpectation stepped = stepByStep(machine, spins);
            const double tolerance = 1e-9 * static_cast<double>(spins);
            const std::string what = named.name + ", " + std::to_string(spins) + " spins";
            EXPECT_NEAR(closed.kakuhenSpins, stepped.kakuhenSpins, tolerance) << what;
            EXPECT_NEAR(closed.hits(), stepped.hits(), tolerance) << what;
            EXPECT_NEAR(closed.chainsStarted, stepped.chainsStarted, tolerance) << what;
        }
    }
}

// Every state spelled out: normal mode with r misses in a row (r below the length), kakuhen
// mode, and the plays that had the dry spell.
double drySpellByFullChain(const Machine& machine, std::int64_t spins, std::int64_t length) {
    const double kakuhenHit = machine.normalDraw.kakuhenProbability();
    const double normalHit = machine.normalDraw.normalProbability();
    const double miss = 1.0 - kakuhenHit - normalHit;
    const double leave = machine.kakuhenDraw.normalProbability();
    std::vector<double> run(static_cast<std::size_t>(length), 0.0);
    run[0] = 1.0;
    double kakuhen = 0;
    double dry = 0;
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        std::vector<double> next(run.size(), 0.0);
        double inNormal = 0;
        for (std::size_t r = 0; r < run.size(); ++r) {
            inNormal += run[r];
            if (r + 1 < run.size())
                next[r + 1] += run[r] * miss;
            else
                dry += run[r] * miss;
        }
        next[0] += inNormal * normalHit + kakuhen * leave;
        kakuhen = kakuhen * (1.0 - leave) + inNormal * kakuhenHit;
        run = std::move(next);
    }
    return dry;
}

TEST(ExactModel, DrySpellChanceMatchesTheFullChain) {
    const std::vector<SettingsRecord> machines{
        changed([](SettingsRecord& s) {
            s.normalOdds = 4.0f;
            s.kakuhenOdds = 5.0f;
        }),
        changed([](SettingsRecord& s) {
            s.normalOdds = 3.5f;
            s.kakuhenOdds = 4.5f;
        }),
        changed([](SettingsRecord& s) {
            s.normalOdds = 10.0f;
            s.kakuhenOdds = 7.0f;
        }),
        changed([](SettingsRecord& s) { s.normalOdds = 3.0f; }),
    };
    for (const SettingsRecord& settings : machines) {
        const Machine machine = machineFor(settings);
        for (const std::int64_t length : {1, 2, 5, 12})
            for (const std::int64_t spins : {0, 1, 5, 12, 13, 60, 200})
                EXPECT_NEAR(drySpellChance(machine, spins, length),
                            drySpellByFullChain(machine, spins, length), 1e-12)
                    << settings.normalOdds << "/" << settings.kakuhenOdds << ", length " << length
                    << ", " << spins << " spins";
    }
}

} // namespace
} // namespace quilbo

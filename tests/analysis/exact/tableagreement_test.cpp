#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/machinefile.h"
#include "analysis/model/statemachineof.h"
#include "analysis/tableexactmodel.h"
#include "fakes/presetfiles.h"
#include "settings/settings.h"

namespace quilbo {
namespace {

TableMachine preset(const std::string& file) {
    return testing::tableMachineIn(std::filesystem::path(QUILBO_MACHINES_DIR) / file);
}

TableMachine tableMachine(std::string name, double normalOdds, double supportOdds,
                          std::vector<HitRow> normalTable, std::vector<HitRow> supportTable,
                          std::optional<YuTime> yuTime) {
    TableMachine machine;
    machine.name = std::move(name);
    machine.normalOdds = normalOdds;
    machine.supportOdds = supportOdds;
    machine.normalTable = std::move(normalTable);
    machine.supportTable = std::move(supportTable);
    machine.normalBallsPerSpin = 250.0 / 18.0;
    machine.supportBallsPerSpin = -0.3;
    machine.normalSpinsPerHour = 230;
    machine.supportSpinsPerHour = 600;
    machine.yuTime = yuTime;
    machine.shop = {4.0, 3.57, 0.5};
    return machine;
}

std::vector<TableMachine> machines() {
    constexpr MachineMode st = MachineMode::st;
    constexpr MachineMode jitan = MachineMode::jitan;
    constexpr MachineMode kakuhen = MachineMode::kakuhen;
    std::vector<TableMachine> all{preset("light-with-yutime.json"), preset("loop-kakuhen.json"),
                                  preset("st-with-jitan.json"), tableMachineFor(SettingsRecord{})};
    SettingsRecord oneYen;
    oneYen.buyPrice = 1;
    oneYen.sellPrice = 0.9F;
    all.push_back(tableMachineFor(oneYen));
    // The 遊タイム's count through a 時短 of the tables, and kept to spins without support.
    all.push_back(tableMachine("JitanCounts", 39.9, 9.5,
                               {{0.5, 300, jitan, 20}, {0.5, 600, st, 10}},
                               {{0.5, 900, st, 10}, {0.5, 300, jitan, 20}}, YuTime{50, 30}));
    all.push_back(tableMachine("CountsWithoutSupport", 39.9, 9.5, {{1.0, 300, jitan, 20}},
                               {{0.6, 500, kakuhen, 0}, {0.4, 300, jitan, 20}},
                               YuTime{15, 30, false}));
    return all;
}

void expectClose(double exact, double today, const char* figure) {
    EXPECT_NEAR(exact, today, 1e-12 * std::abs(today)) << figure;
}

void expectClose(const std::optional<double>& exact, const std::optional<double>& today,
                 const char* figure) {
    ASSERT_EQ(exact.has_value(), today.has_value()) << figure;
    if (today)
        expectClose(*exact, *today, figure);
}

// Today's machines as states give today's figures, 遊タイム once per hit included.
TEST(ExactFiguresOfTableMachines, AgreeWithTodaysExactModel) {
    for (const TableMachine& table : machines()) {
        SCOPED_TRACE(table.name);
        const TableExactModel today = tableExactModel(table);
        const ExactFigures exact = exactFigures(stateMachineOf(table), shopTermsOf(table));
        ASSERT_TRUE(today.exists);
        ASSERT_TRUE(exact.exists);
        expectClose(exact.hitsPerFirstHit, today.hitsPerFirstHit(), "hits per first hit");
        expectClose(exact.spinsPerFirstHit, today.spinsPerFirstHit(), "spins per first hit");
        expectClose(exact.chain.meanLength, today.chain.meanLength, "mean chain");
        expectClose(exact.chain.netBalls, today.chain.netBalls, "chain's balls");
        for (int n = 1; n < longestListedChain; ++n)
            EXPECT_NEAR(exact.chain.share[static_cast<std::size_t>(n - 1)],
                        today.chain.lengthShare[static_cast<std::size_t>(n)], 1e-15)
                << n;
        expectClose(exact.ballsPerSpin, today.ballsPerSpin, "balls per spin");
        expectClose(exact.spinsPerHour, today.spinsPerHour, "spins per hour");
        expectClose(exact.yenPerSpin, today.yenPerSpin, "yen per spin");
        expectClose(exact.yenPerHour, today.yenPerHour, "yen per hour");
        expectClose(exact.breakEven.cash, today.cashBreakEven, "cash border");
        expectClose(exact.breakEven.mixed, today.mixedBreakEven, "mixed border");
        expectClose(exact.breakEven.ownBalls, today.ownBallBreakEven, "own-ball border");
        expectClose(exact.yuTimeReached, today.yuTimeReached, "遊タイム reached");
        ASSERT_EQ(exact.border.size(), borderBallsPer100YenAt4Yen.size());
        for (std::size_t rate = 0; rate < exact.border.size(); ++rate) {
            const double sellPrice = borderSellPrices(table.shop.buyPrice)[rate];
            EXPECT_DOUBLE_EQ(exact.border[rate].sellPrice, sellPrice);
            expectClose(exact.border[rate].breakEven.cash,
                        breakEven(table, today.cycle, sellPrice, 0.0), "border");
            expectClose(exact.border[rate].breakEven.ownBalls,
                        breakEven(table, today.cycle, sellPrice, 1.0), "border");
        }
        const StartCounterValues& starts = exact.byStartSpin;
        std::vector<std::int64_t> counters;
        for (const StartSpinValue& row : today.byStartSpin.rows) {
            counters.push_back(row.startSpins);
            expectClose(starts.yenFrom(row.startSpins), row.yen, "期待値 by start");
        }
        EXPECT_EQ(starts.tableCounters, counters);
        EXPECT_EQ(starts.breakEven, today.byStartSpin.breakEven);
    }
}

} // namespace
} // namespace quilbo

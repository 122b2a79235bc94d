#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/statemachinefile.h"
#include "fakes/presetfiles.h"

namespace quilbo {
namespace {

using testing::documentIn;

// Every preset has its figures, and the figures worked out apart agree: the chains' mean
// length from their own equations and the hits per first hit of the long run, the states'
// parts and the whole.
TEST(ExactFiguresOfPresets, AddUp) {
    const std::vector<std::filesystem::path> files =
        testing::machineFilesIn({QUILBO_MACHINES2_DIR});
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const MachineDocument document = documentIn(file);
        const ExactFigures figures = exactFigures(document.machine, document.shop);
        ASSERT_TRUE(figures.exists);
        const double listed =
            std::accumulate(figures.chain.share.begin(), figures.chain.share.end(), 0.0);
        EXPECT_NEAR(listed + figures.chain.longer, 1, 1e-12);
        EXPECT_LT(figures.chain.longer, 1e-12);
        EXPECT_NEAR(figures.chain.meanLength, figures.hitsPerFirstHit,
                    1e-12 * figures.hitsPerFirstHit);
        double spins = 0;
        double time = 0;
        double hits = 0;
        double balls = 0;
        double yen = 0;
        for (const StateFigures& state : figures.states) {
            spins += state.spinShare;
            time += state.timeShare;
            hits += state.hitShare;
            balls += state.netBallsPerSpin;
            yen += state.yenPerSpin;
        }
        EXPECT_NEAR(spins, 1, 1e-12);
        EXPECT_NEAR(time, 1, 1e-12);
        EXPECT_NEAR(hits, 1, 1e-12);
        EXPECT_NEAR(balls, figures.ballsPerSpin, 1e-12 * std::abs(balls) + 1e-12);
        EXPECT_NEAR(yen, figures.yenPerSpin, 1e-12 * std::abs(yen) + 1e-12);
        const StartCounterValues& starts = figures.byStartSpin;
        const std::int64_t after = document.machine.yuTime ? document.machine.yuTime->after : 0;
        EXPECT_EQ(starts.yuTimeAfter, after);
        EXPECT_EQ(starts.yen.size(), static_cast<std::size_t>(after + 1));
        EXPECT_EQ(starts.tableCounters.back(), after > 0 ? after : 500);
        if (starts.breakEven) {
            EXPECT_GE(starts.yenFrom(*starts.breakEven), 0);
            if (*starts.breakEven > 0) {
                EXPECT_LT(starts.yenFrom(*starts.breakEven - 1), 0);
            }
        }
    }
}

} // namespace
} // namespace quilbo

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "fakes/figurechecks.h"

namespace quilbo::testing {
namespace {

struct ShareCase {
    const char* name;
    double simulated;
    double exact;
    std::int64_t of;
    bool holds;
};

// 1000 trials of a chance of 1/2 give a standard error of 0.0158: four of them are 0.063.
const ShareCase shareCases[] = {
    {"within four standard errors", 0.56, 0.5, 1000, true},
    {"beyond four standard errors", 0.57, 0.5, 1000, false},
    {"a sure chance rounded just above 1", 1, 1.0000000000000013, 1000, true},
    {"a sure chance rounded above 1 that the plays missed", 0.999, 1.0000000000000013, 1000, false},
    {"a chance of none rounded just below 0", 0, -1e-17, 1000, true},
    {"a chance of none rounded below 0 that the plays hit", 0.001, -1e-17, 1000, false},
};

TEST(FigureChecks, AShareStandsWithinFourStandardErrorsOfItsChanceEvenAtTheBounds) {
    for (const ShareCase& c : shareCases) {
        SCOPED_TRACE(c.name);
        const Estimate simulated{c.simulated, 0};
        if (c.holds)
            expectShare(c.name, simulated, c.exact, c.of);
        else
            EXPECT_NONFATAL_FAILURE(expectShare(c.name, simulated, c.exact, c.of), c.name);
    }
}

} // namespace
} // namespace quilbo::testing

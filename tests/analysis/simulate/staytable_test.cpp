#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/staytable.h"

namespace quilbo {
namespace {

// Each length and outcome comes as often as the spins before it miss and it brings that
// outcome, (1 - p)^(k - 1) p s, and a stay runs out after all its spins with (1 - p)^n.
TEST(StayTable, StaysEndAsSpinsOneByOneWould) {
    struct Case {
        double chance;
        std::vector<double> shares;
        std::int64_t spins;
    };
    for (const Case& c :
         {Case{1 / 39.0, {0.4, 0.6}, 50}, Case{0.3, {1}, 5}, Case{1, {0.5, 0.25, 0.25}, 3},
          Case{1 / 99.9, {0.3, 0.7}, 299}, Case{0.02, {0.97, 0.01, 0.02}, 1}}) {
        // Each outcome tagged by its place, running out by the last tag.
        std::vector<std::uint32_t> tags(c.shares.size());
        for (std::size_t outcome = 0; outcome < tags.size(); ++outcome)
            tags[outcome] = static_cast<std::uint32_t>(outcome);
        const StayTable table(c.chance, c.shares, tags, StayTable::mostTag, c.spins);
        constexpr int draws = 200'000;
        std::map<std::pair<std::int64_t, std::uint32_t>, int> seen;
        PlayRandom random(8, static_cast<std::uint64_t>(c.spins));
        for (int draw = 0; draw < draws; ++draw) {
            const StayTable::Stay stay = table.draw(random);
            ASSERT_GE(stay.length, 1);
            ASSERT_LE(stay.length, c.spins);
            ASSERT_TRUE(stay.tag < tags.size() ||
                        (stay.tag == StayTable::mostTag && stay.length == c.spins));
            ++seen[{stay.length, stay.tag}];
        }
        const auto expectShare = [&](std::int64_t length, std::uint32_t outcome, double exact) {
            const auto found = seen.find({length, outcome});
            const double share = found == seen.end() ? 0.0 : found->second / double{draws};
            EXPECT_LE(std::fabs(share - exact), 4 * std::sqrt(exact * (1 - exact) / draws) + 1e-12)
                << "length " << length << ", outcome " << outcome << " of " << c.spins
                << " spins at " << c.chance << ": " << share << " for " << exact;
        };
        for (std::int64_t length = 1; length <= c.spins; ++length)
            for (std::size_t outcome = 0; outcome < c.shares.size(); ++outcome)
                expectShare(length, tags[outcome],
                            std::pow(1 - c.chance, static_cast<double>(length - 1)) * c.chance *
                                c.shares[outcome]);
        expectShare(c.spins, StayTable::mostTag,
                    std::pow(1 - c.chance, static_cast<double>(c.spins)));
    }
}

} // namespace
} // namespace quilbo

#pragma once

#include <cstdint>
#include <vector>

#include "analysis/kernel/floordivisor.h"
#include "analysis/kernel/geometricgap.h"
#include "analysis/kernel/playrandom.h"
#include "analysis/machinestates.h"
#include "analysis/model/tablemachine.h"
#include "analysis/tableplay.h"

namespace quilbo {

// Plays a table machine from stay to stay: the spins to the next hit come from the geometric
// law of the stay's odds, cut at the stay's length, and the kind of hit from its table in one
// draw. A play lasts a number of hours of its own spins, then goes on to the end of its cycle
// (at the next hit in `normal`) for the whole-cycle figures and `events` only.
class TableKernel {
public:
    explicit TableKernel(const TableMachine& machine);

    std::size_t stateCount() const { return states_.size(); }
    // Ticks of play in an hour: a play's length is a whole number of them.
    std::int64_t ticksPerHour() const { return ticksPerHour_; }

    StatePlayOutcome play(std::int64_t ticks, PlayRandom& random, MachineEvents& events) const;

private:
    struct Row {
        std::uint64_t below = 0; // the row is drawn when the draw's bits lie below this
        double balls = 0;
        int next = 0;
        bool nextStartsChains = false;
    };
    struct State {
        int mode = 0;
        std::int64_t limit = 0; // 0 for none
        std::int64_t spinsAtMost = 0;
        bool hits = false;
        GeometricGap gap{0};
        double missesAll = 0; // the chance that a stay of `limit` spins never hits
        bool supportTable = false;
        bool opensCycles = false; // a hit here opens a cycle
        bool yuTime = false;
        int expired = 0;
        bool expiredStartsChains = false;
        std::size_t rowBounds = 0; // of its hits' table: one fewer than its rows
        double ballsPerSpin = 0;
        FloorDivisor spinsIn{1}; // of the play's ticks left
        std::int64_t ticksPerSpin = 1;
    };

    // The spins of a stay, and whether its last one hits.
    struct Stay {
        std::int64_t length = 0;
        bool hit = false;
    };

    Stay drawStay(const State& state, PlayRandom& random) const;
    static const Row& drawRow(const Row* rows, std::size_t bounds, PlayRandom& random);

    std::vector<State> states_;
    std::vector<Row> normalRows_;
    std::vector<Row> supportRows_;
    std::int64_t ticksPerHour_ = 1;
};

} // namespace quilbo

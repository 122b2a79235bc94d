#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace quilbo {

// `normal` plays at normal odds without the electric support; `kakuhen` at the support odds
// until the next hit; `st` at the support odds and `jitan` at normal odds, each for a fixed
// number of spins. Every mode but `normal` has the support on.
enum class MachineMode { normal, kakuhen, st, jitan };

bool hasFixedLength(MachineMode mode);

// One kind of hit: its share of the hits of its table, the net balls it pays, and the mode it
// leads to (for `st` and `jitan`, with that mode's number of spins).
struct HitRow {
    double share = 0;
    double balls = 0;
    MachineMode next = MachineMode::normal;
    std::int64_t spins = 0;
};

// A 時短 of `spins` given once `after` spins at normal odds have passed since the last hit;
// once per hit, for the count starts again only at a hit. Spins in `jitan` count unless the
// machine counts only spins without the support.
struct YuTime {
    std::int64_t after = 0;
    std::int64_t spins = 0;
    bool countsJitan = true;
};

struct Shop {
    double buyPrice = 4;     // yen a ball when buying
    double sellPrice = 4;    // yen a ball when exchanging
    double ownBallShare = 0; // of the normal spins, the part played on one's own balls
};

// A machine of modes and hit tables, as files of version 1 describe it and the options' machine
// is; `stateMachineOf` gives the states it is played and figured as.
struct TableMachine {
    std::string name;
    double normalOdds = 0;            // n of the hit rate 1/n in `normal` and `jitan`
    double supportOdds = 0;           // in `kakuhen` and `st`
    std::vector<HitRow> normalTable;  // hits drawn in `normal`
    std::vector<HitRow> supportTable; // hits drawn with the support on
    double ballsPer1000Yen = 250;
    double normalBallsPerSpin = 0;
    double supportBallsPerSpin = 0; // negative: the support adds balls
    std::int64_t normalSpinsPerHour = 0;
    std::int64_t supportSpinsPerHour = 0;
    std::optional<YuTime> yuTime;
    Shop shop;

    double normalHitChance() const { return 1.0 / normalOdds; }
    double supportHitChance() const { return 1.0 / supportOdds; }
    double spinsPer1000Yen() const { return ballsPer1000Yen / normalBallsPerSpin; }
    // What a ball spent on a normal spin costs, in yen, at the shop's own-ball share.
    double yenPerNormalBall(double sellPrice, double ownBallShare) const;
};

// The machine of the options: both tables split evenly, as its draw splits them, into a hit
// that leads to `kakuhen` and one that leads to `normal`, with the draw's own hit rates.
// Its odds are infinite where the draw never hits.
TableMachine tableMachineFor(const SettingsRecord& settings);

} // namespace quilbo

#pragma once

#include <array>
#include <string_view>

#include "analysis/reportwording.h"

namespace quilbo {

// Every text of the machines side by side in one language, in the report's scheme: "{0}",
// "{1}" ... stand for the values `fillIn` puts in.
struct ComparisonWording {
    std::string_view title;
    std::string_view run;
    std::string_view none;

    std::string_view machineHeading;
    std::string_view normalOdds;
    std::string_view supportOdds;
    std::string_view spinsPer1000Yen;
    std::string_view supportBallsPerSpin;
    std::string_view spinsPerHourByMode;
    std::string_view yuTime;
    std::string_view yuTimeValue;
    std::string_view pricesAndOwnBalls;

    std::string_view yuTimeStay;
    std::string_view stStay;
    std::string_view jitanStay;
    std::string_view normalHitRate;
    std::string_view kakuhenHitRate;
    std::string_view stHitRate;
    std::string_view jitanHitRate;
    std::string_view yuTimeReached;
    std::string_view meanChainLength;
    std::string_view chainsOfLength;
    std::string_view netBallsPerFirstHit;
    std::string_view hitsPerFirstHit;
    std::string_view spinsPerFirstHit;
    std::string_view netBallsPerSpin;
    std::string_view spinsPerHour;
    std::string_view yenPerSpin;
    std::string_view yenPerHour;

    std::string_view exactHeading;
    std::string_view simulatedHeading;
    std::string_view playValueHeading;
    std::string_view playHours;
    std::string_view mean;
    std::string_view standardDeviation;
    std::string_view winRate;
    // By balancePercentiles.
    std::array<std::string_view, 5> percentiles;

    std::string_view breakEvenHeading;
    std::string_view onOwnBalls;
    std::string_view inCash;
    std::string_view mixed;
    std::string_view borderHeading;
    std::string_view borderHead;

    std::string_view startSpinHeading;
    std::string_view startSpinBreakEven;
    std::string_view fromStartSpin;
};

const ComparisonWording& comparisonWording(ReportLanguage language);

} // namespace quilbo

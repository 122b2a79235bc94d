#pragma once

#include <array>
#include <string_view>

#include "analysis/report/reportwording.h"

namespace quilbo {

// Every text of the report of machines in one language: "{0}", "{1}" ... stand for the values
// `fillIn` puts in, so each language keeps its own word order.
struct MachineReportWords {
    std::string_view title;
    std::string_view run;
    std::string_view interrupted;
    std::string_view none;
    std::string_view ofMachine; // a table {0} of the machine {1}
    std::string_view yes;
    std::string_view no;

    std::string_view machineHeading;
    std::string_view normalOdds;
    std::string_view spinsPer1000Yen;
    std::string_view pricesAndOwnBalls;
    std::string_view spinsPerHourBySupport;
    std::string_view yuTime;
    std::string_view yuTimeValue;        // after {0} spins, into {1}
    std::string_view yuTimeSupportSpins; // the same, counting no spin with the support
    std::string_view playEnd;
    std::string_view afterHours;
    std::string_view afterFirstChain;
    std::string_view atLossLimit;

    std::string_view statesHeading;
    std::string_view stateHead;
    std::string_view oddsHead;
    std::string_view supportHead;
    std::string_view endsHead;
    std::string_view spinShareHead;
    std::string_view timeShareHead;
    std::string_view netBallsHead;
    std::string_view yenHead;
    std::string_view hitShareHead;
    std::string_view stayHitHead;
    std::string_view staySimulatedHead;
    std::string_view endsNever;
    std::string_view endsNeverOrDraw; // a per-spin draw leads elsewhere too
    std::string_view endsAfterSpins;
    std::string_view endsAfterHits;

    std::string_view figuresHeading;
    std::string_view exactHead;
    std::string_view simulatedHead;
    std::string_view hitsPerFirstHit;
    std::string_view meanChainLength;
    std::string_view chainsOfLength;
    std::string_view chainsOfLengthOrMore;
    std::string_view netBallsPerChain;
    std::string_view spinsPerFirstHit;
    std::string_view yuTimeReached;
    std::string_view netBallsPerSpin;
    std::string_view spinsPerHour;
    std::string_view yenPerSpin;
    std::string_view yenPerHour;

    std::string_view playValueHeading;
    std::string_view playHours;
    std::string_view mean;
    std::string_view standardDeviation;
    std::string_view winRate;
    std::array<std::string_view, 5> percentiles; // by balancePercentiles

    std::string_view breakEvenHeading;
    std::string_view inCash;
    std::string_view mixed;
    std::string_view onOwnBalls;

    std::string_view borderHeading;
    std::string_view ballsPer100YenHead;
    std::string_view sellPriceHead;
    std::string_view evenExchange; // the first rate, {0} balls
    std::string_view mixedHead;    // at the shop's own-ball share {0}

    std::string_view startSpinHeading;
    std::string_view startSpinChartTitle; // its values until the first chain ends
    std::string_view startSpinBreakEven;
    std::string_view startSpinHead;
    std::string_view startYenHead;
    std::string_view hoursYenHead; // {0}: the hours of a play
    std::string_view spinsToFirstHitHead;
};

const MachineReportWords& machineReportWords(ReportLanguage language);

} // namespace quilbo

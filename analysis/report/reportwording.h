#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quilbo {

enum class ReportLanguage { japanese, english };

// Every text of the readable report in one language. "{0}", "{1}" ... stand for the numbers
// put in, so each language keeps its own word order.
struct ReportWording {
    std::string_view title;
    std::string_view run;
    std::string_view spinBySpin;
    std::string_view interrupted;
    std::string_view listSeparator;

    std::string_view machineHeading;
    std::string_view normalOdds;
    std::string_view kakuhenOdds;
    std::string_view drawnAs;
    std::string_view spinsPer1000Yen;
    std::string_view ballCosts;
    std::string_view spinsPerHour;
    std::string_view payout;
    std::string_view kakuhenCost;
    std::string_view buyPrice;
    std::string_view sellPrice;
    std::string_view balls;
    std::string_view yen;

    std::string_view balanceHeading;
    std::string_view winRate;
    std::string_view mean;
    std::string_view standardDeviation;
    std::string_view lowest;
    std::string_view highest;
    std::string_view percentile;
    std::string_view median;
    std::string_view perHour;
    std::string_view histogramHeading;
    std::string_view binRange;
    std::string_view spreadHeading;
    std::string_view spreadSample;
    std::string_view hours;

    std::string_view simulated;
    std::string_view exact;
    std::string_view hitsHeading;
    std::string_view normalHitRate;
    std::string_view kakuhenHitRate;
    std::string_view chainShare;
    std::string_view hitsPerPlay;
    std::string_view chainsPerPlay;
    std::string_view chainsHeading;
    std::string_view meanChainLength;
    std::string_view chainLength;
    std::string_view chainLengthOrMore;
    std::string_view unendingChains;
    std::string_view drySpellHeading;
    std::string_view drySpell;

    std::string_view modelHeading;
    std::string_view drySpellPerRun;
    std::string_view cycleHeading;
    std::string_view cycleHits;
    std::string_view cycleSpins;
    std::string_view cycleNetBalls;
    std::string_view noCycle;
    std::string_view longRunBallsPerSpin;
    std::string_view ballBreakEven;
    std::string_view cashBreakEven;
    std::string_view spinsPer1000YenValue;
    std::string_view none;

    // The heads of the table and of its CSV file.
    std::string_view itemHead;
    std::string_view settingHead;
    // The heads of the CSV file of the plays.
    std::string_view playHead;
    std::string_view balanceHead;
    std::string_view spinsHead;
    std::string_view hitsHead;
    std::string_view chainsHead;
    std::string_view longestDrySpellHead;

    // The notes under a saved chart: the machine and shop, then the run.
    std::string_view machineNote;
    std::string_view runNote;
};

const ReportWording& reportWording(ReportLanguage language);

// The pattern with "{0}", "{1}" ... replaced by the values in turn.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string> values);

} // namespace quilbo

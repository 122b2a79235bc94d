#include "analysis/report/reportcsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numeric>
#include <optional>

#include "analysis/report/csvtables.h"
#include "analysis/report/reportwords.h"

namespace quilbo {

namespace {

// The shortest text that reads back as the same double; empty for none.
std::string number(double value) {
    if (!std::isfinite(value))
        return {};
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return {text.data(), end};
}

std::string number(const std::optional<double>& value) {
    return value ? number(*value) : std::string();
}

std::string whole(std::int64_t value) {
    return std::to_string(value);
}

class ReportCsv {
public:
    explicit ReportCsv(ReportLanguage language)
        : language_(language)
        , words_(machineReportWords(language)) {}

    std::string text(const std::vector<MachineReport>& machines) {
        text_ = utf8ByteOrderMark;
        for (std::size_t i = 0; i < machines.size(); ++i) {
            if (i > 0)
                line({});
            machine(machines[i], "[" + std::to_string(i + 1) + "] ");
        }
        return text_;
    }

private:
    void line(const std::vector<std::string>& fields) { text_ += csvLine(fields); }

    void figure(std::string_view label, double exact, const Estimate& simulated) {
        line({std::string(label), number(exact), number(simulated.value),
              number(simulated.standardError)});
    }

    void machine(const MachineReport& m, const std::string& tag) {
        const StateMachine& machine = m.document.machine;
        const ExactFigures& exact = m.exact;
        const RunFigures& simulated = m.simulated;
        line({tag + nameIn(machine, language_)});
        line({std::string(words_.figuresHeading), std::string(words_.exactHead),
              std::string(words_.simulatedHead), "±"});
        figure(words_.hitsPerFirstHit, exact.hitsPerFirstHit, simulated.hitsPerFirstHit);
        figure(words_.meanChainLength, exact.chain.meanLength, simulated.meanChainLength);
        // The run's last length holds the longer chains too.
        const std::size_t last = simulated.chainLengthShare.size() - 1;
        for (std::size_t length = 1; length <= last; ++length) {
            const std::vector<double>& shares = exact.chain.share;
            double share = length <= shares.size() ? shares[length - 1] : 0.0;
            if (length == last)
                share = std::accumulate(
                    shares.begin() + static_cast<std::ptrdiff_t>(std::min(last - 1, shares.size())),
                    shares.end(), exact.chain.longer);
            figure(fillIn(length == last ? words_.chainsOfLengthOrMore : words_.chainsOfLength,
                          {whole(static_cast<std::int64_t>(length))}),
                   share, simulated.chainLengthShare[length]);
        }
        figure(words_.netBallsPerChain, exact.chain.netBalls, simulated.netBallsPerFirstHit);
        figure(words_.spinsPerFirstHit, exact.spinsPerFirstHit, simulated.spinsPerFirstHit);
        if (exact.yuTimeReached)
            figure(words_.yuTimeReached, *exact.yuTimeReached, simulated.yuTimeReached);
        figure(words_.netBallsPerSpin, exact.ballsPerSpin, simulated.ballsPerSpin);
        figure(words_.spinsPerHour, exact.spinsPerHour, simulated.spinsPerHour);
        figure(words_.yenPerSpin, exact.yenPerSpin, simulated.yenPerSpin);
        figure(words_.yenPerHour, exact.yenPerHour, simulated.yenPerHour);
        line({std::string(words_.breakEvenHeading)});
        line({std::string(words_.inCash), number(exact.breakEven.cash)});
        line({fillIn(words_.mixed, {number(m.document.shop.ownBallShare * 100) + "%"}),
              number(exact.breakEven.mixed)});
        line({std::string(words_.onOwnBalls), number(exact.breakEven.ownBalls)});
        states(m);
        border(m);
        startSpins(m);
    }

    void states(const MachineReport& m) {
        const StateMachine& machine = m.document.machine;
        line({std::string(words_.statesHeading)});
        line({std::string(words_.stateHead), std::string(words_.oddsHead),
              std::string(words_.supportHead), std::string(words_.spinShareHead),
              std::string(words_.timeShareHead), std::string(words_.netBallsHead),
              std::string(words_.yenHead), std::string(words_.hitShareHead),
              std::string(words_.stayHitHead), std::string(words_.staySimulatedHead), "±"});
        for (std::size_t s = 0; s < machine.states.size(); ++s) {
            const MachineState& state = machine.states[s];
            const StateFigures figures =
                s < m.exact.states.size() ? m.exact.states[s] : StateFigures{};
            const Estimate stay =
                state.end == StateEnd::afterSpins && s < m.simulated.stayHitChance.size()
                    ? m.simulated.stayHitChance[s]
                    : shareOf(0, 0);
            line({nameIn(state, language_), number(state.odds),
                  std::string(state.support ? words_.yes : words_.no), number(figures.spinShare),
                  number(figures.timeShare), number(figures.netBallsPerSpin),
                  number(figures.yenPerSpin), number(figures.hitShare),
                  number(figures.stayHitChance), number(stay.value), number(stay.standardError)});
        }
    }

    void border(const MachineReport& m) {
        line({std::string(words_.borderHeading)});
        line({std::string(words_.ballsPer100YenHead), std::string(words_.sellPriceHead),
              std::string(words_.inCash),
              fillIn(words_.mixedHead, {number(m.document.shop.ownBallShare * 100) + "%"}),
              std::string(words_.onOwnBalls)});
        for (const BorderRow& row : m.exact.border)
            line({number(row.ballsPer100Yen), number(row.sellPrice), number(row.breakEven.cash),
                  number(row.breakEven.mixed), number(row.breakEven.ownBalls)});
    }

    void startSpins(const MachineReport& m) {
        const StartCounterValues& values = m.exact.byStartSpin;
        line({std::string(words_.startSpinHeading)});
        line({std::string(words_.startSpinBreakEven),
              values.breakEven ? whole(*values.breakEven) : std::string()});
        line({std::string(words_.startSpinHead), std::string(words_.startYenHead),
              fillIn(words_.hoursYenHead, {number(values.hours)}),
              std::string(words_.spinsToFirstHitHead)});
        for (std::size_t row = 0; row < values.tableCounters.size(); ++row) {
            const std::int64_t counter = values.tableCounters[row];
            const auto at =
                static_cast<std::size_t>(std::clamp<std::int64_t>(counter, 0, values.yuTimeAfter));
            line({whole(counter), number(values.yenFrom(counter)),
                  row < values.yenForHours.size() ? number(values.yenForHours[row]) : std::string(),
                  at < values.spinsToFirstHit.size() ? number(values.spinsToFirstHit[at])
                                                     : std::string()});
        }
    }

    ReportLanguage language_;
    const MachineReportWords& words_;
    std::string text_;
};

} // namespace

std::string machineReportCsv(const std::vector<MachineReport>& machines, ReportLanguage language) {
    return ReportCsv(language).text(machines);
}

} // namespace quilbo

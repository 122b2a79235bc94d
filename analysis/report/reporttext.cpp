#include "analysis/report/reporttext.h"

#include <algorithm>
#include <functional>

#include "analysis/report/reportnumbers.h"
#include "analysis/report/reportwords.h"
#include "analysis/textreport.h"
#include "text/numbertext.h"

namespace quilbo {

namespace {

constexpr int labelColumns = 44;
constexpr int cellColumns = 24;
constexpr int exactColumns = 14;
constexpr int simulatedColumns = 24;

std::string padded(std::string text, int columns) {
    text.append(static_cast<std::size_t>(std::max(columns - displayWidth(text), 1)), ' ');
    return text;
}

using Cells = std::vector<std::string>;

class ReportText {
public:
    ReportText(const std::vector<MachineReport>& machines, ReportLanguage language)
        : machines_(machines)
        , language_(language)
        , words_(machineReportWords(language)) {}

    std::string text(const ReportRun& run) {
        line(std::string(words_.title));
        line("  " + fillIn(words_.run, {formatNumber(run.plays), formatNumber(run.hours),
                                        std::to_string(run.seed), formatNumber(run.threads),
                                        figure(run.seconds, 3)}));
        for (std::size_t i = 0; i < machines_.size(); ++i) {
            line("  " + tag(i) + " " + nameIn(machines_[i].document.machine, language_));
            if (const std::int64_t done = machines_[i].simulated.plays; done < run.plays)
                line("      " +
                     fillIn(words_.interrupted, {formatNumber(done), formatNumber(run.plays)}));
        }
        machineSection();
        figureSection();
        playValueSection();
        breakEvenSection();
        for (std::size_t i = 0; i < machines_.size(); ++i) {
            statesTable(i);
            borderTable(i);
            startSpinTable(i);
        }
        return text_;
    }

private:
    static std::string tag(std::size_t index) { return "[" + std::to_string(index + 1) + "]"; }

    void line(std::string text) {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        text_ += text + "\n";
    }

    void heading(std::string_view words) {
        std::string text = padded(std::string(words), labelColumns);
        for (std::size_t i = 0; i < machines_.size(); ++i)
            text = padded(text + tag(i), labelColumns + static_cast<int>(i + 1) * cellColumns);
        line("");
        line(text);
    }

    // A row with a cell a machine; one with nothing in any cell is left out.
    void row(const std::string& label,
             const std::function<std::string(const MachineReport&)>& cell) {
        Cells cells;
        for (const MachineReport& m : machines_)
            cells.push_back(cell(m));
        if (std::all_of(cells.begin(), cells.end(), [](const auto& text) { return text.empty(); }))
            return;
        std::string text = padded("  " + label, labelColumns);
        for (std::size_t i = 0; i < cells.size(); ++i)
            text = padded(text + cells[i], labelColumns + static_cast<int>(i + 1) * cellColumns);
        line(text);
    }

    void row(std::string_view label, const std::function<std::string(const MachineReport&)>& cell) {
        row(std::string(label), cell);
    }

    // The exact value and the simulated one of each machine side by side.
    void figureRow(const std::string& label,
                   const std::function<std::string(const MachineReport&)>& exact,
                   const std::function<std::string(const MachineReport&)>& simulated) {
        Cells cells;
        for (const MachineReport& m : machines_) {
            cells.push_back(m.exact.exists ? exact(m) : std::string(words_.none));
            cells.push_back(simulated(m));
        }
        if (std::all_of(cells.begin(), cells.end(), [](const auto& text) { return text.empty(); }))
            return;
        std::string text = padded("  " + label, labelColumns);
        int end = labelColumns;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            end += i % 2 == 0 ? exactColumns : simulatedColumns;
            text = padded(text + cells[i], end);
        }
        line(text);
    }

    void figureRow(std::string_view label,
                   const std::function<std::string(const MachineReport&)>& exact,
                   const std::function<std::string(const MachineReport&)>& simulated) {
        figureRow(std::string(label), exact, simulated);
    }

    // A table under its heads, each column as wide as its widest cell.
    void table(const Cells& heads, const std::vector<Cells>& rows) {
        std::vector<int> widths;
        for (const std::string& head : heads)
            widths.push_back(displayWidth(head));
        for (const Cells& cells : rows)
            for (std::size_t i = 0; i < cells.size(); ++i)
                widths[i] = std::max(widths[i], displayWidth(cells[i]));
        const auto tableLine = [&](const Cells& cells) {
            std::string text = "  ";
            for (std::size_t i = 0; i < cells.size(); ++i)
                text = padded(text + cells[i], displayWidth(text) + widths[i] + 3);
            line(text);
        };
        tableLine(heads);
        for (const Cells& cells : rows)
            tableLine(cells);
    }

    // The heading of a table of one machine, after a blank line.
    void machineHeading(std::string_view words, std::size_t index) {
        line("");
        line(fillIn(words_.ofMachine,
                    {std::string(words),
                     tag(index) + " " + nameIn(machines_[index].document.machine, language_)}));
    }

    std::string stateName(const StateMachine& machine, int state) const {
        return nameIn(machine.states.at(static_cast<std::size_t>(state)), language_);
    }

    void machineSection() {
        heading(words_.machineHeading);
        row(words_.normalOdds, [](const MachineReport& m) {
            return odds(1 / m.document.machine.states.front().odds);
        });
        row(words_.spinsPer1000Yen,
            [](const MachineReport& m) { return formatNumber(m.document.shop.spinsPer1000Yen); });
        row(words_.pricesAndOwnBalls, [](const MachineReport& m) {
            const ShopTerms& shop = m.document.shop;
            return formatNumber(shop.buyPrice) + " / " + figure(shop.sellPrice, 3) + ", " +
                   formatNumber(shop.ownBallShare * 100) + "%";
        });
        row(words_.spinsPerHourBySupport, [](const MachineReport& m) {
            return formatNumber(m.document.machine.normalSpinsPerHour) + " / " +
                   formatNumber(m.document.machine.supportSpinsPerHour);
        });
        row(words_.yuTime, [this](const MachineReport& m) {
            const StateMachine& machine = m.document.machine;
            if (!machine.yuTime)
                return std::string(words_.none);
            return fillIn(
                machine.yuTime->countsSupportSpins ? words_.yuTimeValue : words_.yuTimeSupportSpins,
                {formatNumber(machine.yuTime->after), stateName(machine, machine.yuTime->state)});
        });
        row(words_.playEnd, [this](const MachineReport& m) {
            switch (m.document.shop.playEnd) {
            case PlayEnd::afterHours:
                return std::string(words_.afterHours);
            case PlayEnd::afterFirstChain:
                return std::string(words_.afterFirstChain);
            case PlayEnd::atLossLimit:
                break;
            }
            return fillIn(words_.atLossLimit, {wholeYen(m.document.shop.lossLimitYen)});
        });
    }

    void figureSection() {
        line("");
        std::string head = padded(std::string(words_.figuresHeading), labelColumns);
        int end = labelColumns;
        for (std::size_t i = 0; i < machines_.size(); ++i) {
            end += exactColumns;
            head = padded(head + tag(i) + " " + std::string(words_.exactHead), end);
            end += simulatedColumns;
            head = padded(head + std::string(words_.simulatedHead), end);
        }
        line(head);
        const auto simulated = [](Estimate RunFigures::*estimate) {
            return [=](const MachineReport& m) { return withError(m.simulated.*estimate); };
        };
        figureRow(
            words_.hitsPerFirstHit,
            [](const MachineReport& m) { return figure(m.exact.hitsPerFirstHit); },
            simulated(&RunFigures::hitsPerFirstHit));
        figureRow(
            words_.meanChainLength,
            [](const MachineReport& m) { return figure(m.exact.chain.meanLength); },
            simulated(&RunFigures::meanChainLength));
        for (std::size_t length = 1; length <= 5; ++length)
            figureRow(
                fillIn(words_.chainsOfLength, {formatNumber(static_cast<std::int64_t>(length))}),
                [=](const MachineReport& m) {
                    const std::vector<double>& share = m.exact.chain.share;
                    return percent(length <= share.size() ? share[length - 1] : 0.0);
                },
                [=](const MachineReport& m) {
                    return withError(m.simulated.chainLengthShare[length], percent);
                });
        figureRow(
            words_.netBallsPerChain,
            [](const MachineReport& m) { return figure(m.exact.chain.netBalls); },
            simulated(&RunFigures::netBallsPerFirstHit));
        figureRow(
            words_.spinsPerFirstHit,
            [](const MachineReport& m) { return figure(m.exact.spinsPerFirstHit); },
            simulated(&RunFigures::spinsPerFirstHit));
        figureRow(
            words_.yuTimeReached,
            [](const MachineReport& m) {
                return m.exact.yuTimeReached ? percent(*m.exact.yuTimeReached) : "";
            },
            [](const MachineReport& m) {
                return m.document.machine.yuTime ? withError(m.simulated.yuTimeReached, percent)
                                                 : "";
            });
        figureRow(
            words_.netBallsPerSpin,
            [](const MachineReport& m) { return figure(m.exact.ballsPerSpin); },
            simulated(&RunFigures::ballsPerSpin));
        figureRow(
            words_.spinsPerHour,
            [](const MachineReport& m) { return figure(m.exact.spinsPerHour); },
            simulated(&RunFigures::spinsPerHour));
        figureRow(
            words_.yenPerSpin, [](const MachineReport& m) { return figure(m.exact.yenPerSpin); },
            simulated(&RunFigures::yenPerSpin));
        figureRow(
            words_.yenPerHour, [](const MachineReport& m) { return figure(m.exact.yenPerHour); },
            simulated(&RunFigures::yenPerHour));
    }

    void playValueSection() {
        heading(words_.playValueHeading);
        row(words_.playHours,
            [](const MachineReport& m) { return figure(m.simulated.meanPlayHours); });
        row(words_.mean, [](const MachineReport& m) {
            return withError(m.simulated.meanPlayYen,
                             [](double yen, int) { return wholeYen(yen); });
        });
        row(words_.standardDeviation,
            [](const MachineReport& m) { return wholeYen(m.simulated.playYenDeviation); });
        row(words_.winRate,
            [](const MachineReport& m) { return withError(m.simulated.winRate, percent); });
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
            row(words_.percentiles[i], [i](const MachineReport& m) {
                return wholeYen(m.simulated.playYenPercentiles[i]);
            });
    }

    void breakEvenSection() {
        heading(words_.breakEvenHeading);
        row(words_.inCash, [this](const MachineReport& m) {
            return optionalFigure(m.exact.breakEven.cash, words_.none);
        });
        // One row for each own-ball share of the shops, in the machines' order.
        std::vector<double> shares;
        for (const MachineReport& m : machines_)
            if (std::find(shares.begin(), shares.end(), m.document.shop.ownBallShare) ==
                shares.end())
                shares.push_back(m.document.shop.ownBallShare);
        for (const double share : shares)
            row(fillIn(words_.mixed, {formatNumber(share * 100) + "%"}),
                [this, share](const MachineReport& m) {
                    return m.document.shop.ownBallShare == share
                               ? optionalFigure(m.exact.breakEven.mixed, words_.none)
                               : std::string();
                });
        row(words_.onOwnBalls, [this](const MachineReport& m) {
            return optionalFigure(m.exact.breakEven.ownBalls, words_.none);
        });
    }

    std::string endOf(const StateMachine& machine, std::size_t index) const {
        const MachineState& state = machine.states[index];
        switch (state.end) {
        case StateEnd::never:
            break;
        case StateEnd::afterSpins:
            return fillIn(words_.endsAfterSpins,
                          {formatNumber(state.endsAfter), stateName(machine, state.endsIn)});
        case StateEnd::afterHits:
            return fillIn(words_.endsAfterHits,
                          {formatNumber(state.endsAfter), stateName(machine, state.endsIn)});
        }
        const auto self = static_cast<int>(index);
        const bool drawnAway =
            std::any_of(state.events.begin(), state.events.end(),
                        [&](const SpinEvent& event) { return event.next != self; });
        return std::string(drawnAway ? words_.endsNeverOrDraw : words_.endsNever);
    }

    void statesTable(std::size_t index) {
        const MachineReport& m = machines_[index];
        const StateMachine& machine = m.document.machine;
        machineHeading(words_.statesHeading, index);
        std::vector<Cells> rows;
        for (std::size_t s = 0; s < machine.states.size(); ++s) {
            const MachineState& state = machine.states[s];
            const bool exact = m.exact.exists && s < m.exact.states.size();
            const StateFigures figures = exact ? m.exact.states[s] : StateFigures{};
            const auto known = [&](const std::string& text) { return exact ? text : "-"; };
            rows.push_back({nameIn(state, language_), odds(1 / state.odds),
                            std::string(state.support ? words_.yes : words_.no), endOf(machine, s),
                            known(percent(figures.spinShare)), known(percent(figures.timeShare)),
                            known(figure(figures.netBallsPerSpin)),
                            known(figure(figures.yenPerSpin)), known(percent(figures.hitShare)),
                            figures.stayHitChance ? percent(*figures.stayHitChance) : "-",
                            state.end == StateEnd::afterSpins
                                ? withError(m.simulated.stayHitChance.at(s), percent)
                                : "-"});
        }
        table({std::string(words_.stateHead), std::string(words_.oddsHead),
               std::string(words_.supportHead), std::string(words_.endsHead),
               std::string(words_.spinShareHead), std::string(words_.timeShareHead),
               std::string(words_.netBallsHead), std::string(words_.yenHead),
               std::string(words_.hitShareHead), std::string(words_.stayHitHead),
               std::string(words_.staySimulatedHead)},
              rows);
    }

    void borderTable(std::size_t index) {
        const MachineReport& m = machines_[index];
        if (!m.exact.exists || m.exact.border.empty())
            return;
        machineHeading(words_.borderHeading, index);
        std::vector<Cells> rows;
        for (const BorderRow& border : m.exact.border) {
            std::string rate = figure(border.ballsPer100Yen, 3);
            if (rows.empty())
                rate = fillIn(words_.evenExchange, {rate});
            const auto cell = [this](const std::optional<double>& spins) {
                return spins ? figure(*spins, 3) : std::string(words_.none);
            };
            rows.push_back({rate, figure(border.sellPrice, 3), cell(border.breakEven.cash),
                            cell(border.breakEven.mixed), cell(border.breakEven.ownBalls)});
        }
        table({std::string(words_.ballsPer100YenHead), std::string(words_.sellPriceHead),
               std::string(words_.inCash),
               fillIn(words_.mixedHead, {formatNumber(m.document.shop.ownBallShare * 100) + "%"}),
               std::string(words_.onOwnBalls)},
              rows);
    }

    void startSpinTable(std::size_t index) {
        const MachineReport& m = machines_[index];
        const StartCounterValues& values = m.exact.byStartSpin;
        if (!m.exact.exists || values.tableCounters.empty())
            return;
        machineHeading(words_.startSpinHeading, index);
        line(padded("  " + std::string(words_.startSpinBreakEven), labelColumns) +
             (values.breakEven ? formatNumber(*values.breakEven) : std::string(words_.none)));
        std::vector<Cells> rows;
        for (const std::int64_t counter : values.tableCounters) {
            const auto at =
                static_cast<std::size_t>(std::clamp<std::int64_t>(counter, 0, values.yuTimeAfter));
            rows.push_back(
                {formatNumber(counter), wholeYen(values.yenFrom(counter)),
                 at < values.spinsToFirstHit.size() ? figure(values.spinsToFirstHit[at]) : "-"});
        }
        table({std::string(words_.startSpinHead), std::string(words_.startYenHead),
               std::string(words_.spinsToFirstHitHead)},
              rows);
    }

    const std::vector<MachineReport>& machines_;
    ReportLanguage language_;
    const MachineReportWords& words_;
    std::string text_;
};

} // namespace

std::string machineReportText(const std::vector<MachineReport>& machines, const ReportRun& run,
                              ReportLanguage language) {
    return ReportText(machines, language).text(run);
}

} // namespace quilbo

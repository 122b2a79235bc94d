#include "analysis/machinecomparison.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <tuple>

#include "analysis/comparisonwording.h"
#include "analysis/reportnumbers.h"
#include "analysis/textreport.h"
#include "text/numbertext.h"

namespace quilbo {

namespace {

constexpr int labelColumns = 40;
constexpr int cellColumns = 20;

std::string padded(std::string text, int columns) {
    text.append(static_cast<std::size_t>(std::max(columns - displayWidth(text), 1)), ' ');
    return text;
}

class Comparison {
public:
    Comparison(const std::vector<MachineAnalysis>& machines, ReportLanguage language)
        : machines_(machines)
        , words_(comparisonWording(language))
        , interrupted_(reportWording(language).interrupted) {}

    std::string text(const ComparisonRun& run) {
        line(std::string(words_.title));
        line("  " + fillIn(words_.run, {formatNumber(run.plays), formatNumber(run.hours),
                                        std::to_string(run.seed), formatNumber(run.threads),
                                        figure(run.seconds, 3)}));
        for (std::size_t i = 0; i < machines_.size(); ++i) {
            line("  [" + std::to_string(i + 1) + "] " + machines_[i].machine.name);
            if (const std::int64_t done = machines_[i].simulated.plays; done < run.plays)
                line("      " +
                     fillIn(interrupted_, {formatNumber(done), formatNumber(run.plays)}));
        }
        machineSection();
        exactSection();
        simulatedSection();
        breakEvenSection();
        borderSection();
        startSpinSection();
        return text_;
    }

private:
    void line(const std::string& text) {
        std::string trimmed = text;
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.pop_back();
        text_ += trimmed + "\n";
    }

    void heading(std::string_view words) {
        std::string text = padded(std::string(words), labelColumns);
        for (std::size_t i = 0; i < machines_.size(); ++i)
            text = padded(text + "[" + std::to_string(i + 1) + "]",
                          labelColumns + static_cast<int>(i + 1) * cellColumns);
        line("");
        line(text);
    }

    // A row with nothing in any cell is left out.
    void textRow(const std::string& label,
                 const std::function<std::string(const MachineAnalysis&)>& cell) {
        std::vector<std::string> cells;
        for (const MachineAnalysis& m : machines_)
            cells.push_back(cell(m));
        if (std::all_of(cells.begin(), cells.end(),
                        [](const std::string& text) { return text.empty(); }))
            return;
        std::string text = padded("  " + label, labelColumns);
        for (std::size_t i = 0; i < cells.size(); ++i)
            text = padded(text + cells[i], labelColumns + static_cast<int>(i + 1) * cellColumns);
        line(text);
    }

    void row(std::string_view label,
             const std::function<std::string(const MachineAnalysis&)>& cell) {
        textRow(std::string(label), cell);
    }

    void machineSection() {
        heading(words_.machineHeading);
        row(words_.normalOdds,
            [](const MachineAnalysis& m) { return odds(m.machine.normalHitChance()); });
        row(words_.supportOdds,
            [](const MachineAnalysis& m) { return odds(m.machine.supportHitChance()); });
        row(words_.spinsPer1000Yen,
            [](const MachineAnalysis& m) { return formatNumber(m.machine.spinsPer1000Yen()); });
        row(words_.supportBallsPerSpin,
            [](const MachineAnalysis& m) { return formatNumber(m.machine.supportBallsPerSpin); });
        row(words_.spinsPerHourByMode, [](const MachineAnalysis& m) {
            return formatNumber(m.machine.normalSpinsPerHour) + " / " +
                   formatNumber(m.machine.supportSpinsPerHour);
        });
        row(words_.yuTime, [this](const MachineAnalysis& m) {
            if (!m.machine.yuTime)
                return std::string(words_.none);
            return fillIn(words_.yuTimeValue, {formatNumber(m.machine.yuTime->after),
                                               formatNumber(m.machine.yuTime->spins)});
        });
        row(words_.pricesAndOwnBalls, [](const MachineAnalysis& m) {
            return formatNumber(m.machine.shop.buyPrice) + " / " +
                   formatNumber(m.machine.shop.sellPrice) + ", " +
                   formatNumber(m.machine.shop.ownBallShare * 100) + "%";
        });
    }

    // The fixed-length stays of all machines, each once, in a steady order.
    std::vector<std::tuple<bool, MachineMode, std::int64_t>> fixedStays() const {
        std::vector<std::tuple<bool, MachineMode, std::int64_t>> stays;
        for (const MachineAnalysis& m : machines_)
            for (const FixedStayChance& stay : m.exact.fixedStays)
                stays.emplace_back(stay.yuTime, stay.mode, stay.spins);
        std::sort(stays.begin(), stays.end());
        stays.erase(std::unique(stays.begin(), stays.end()), stays.end());
        return stays;
    }

    static std::optional<std::size_t> stayIndex(const MachineAnalysis& m, bool yuTime,
                                                MachineMode mode, std::int64_t spins) {
        for (std::size_t i = 0; i < m.exact.fixedStays.size(); ++i) {
            const FixedStayChance& stay = m.exact.fixedStays[i];
            if (stay.yuTime == yuTime && stay.mode == mode && stay.spins == spins)
                return i;
        }
        return std::nullopt;
    }

    std::string stayLabel(bool yuTime, MachineMode mode, std::int64_t spins) const {
        if (yuTime)
            return fillIn(words_.yuTimeStay, {formatNumber(spins)});
        if (mode == MachineMode::st)
            return fillIn(words_.stStay, {formatNumber(spins)});
        return fillIn(words_.jitanStay, {formatNumber(spins)});
    }

    // The rows of figures both the model and the run give, each cell from `pick`.
    void figureRows(bool exact) {
        const auto pick = [exact](auto fromExact, auto fromRun) {
            return [=](const MachineAnalysis& m) { return exact ? fromExact(m) : fromRun(m); };
        };
        const auto modeRate = [&](MachineMode mode) {
            const auto index = static_cast<std::size_t>(mode);
            return pick(
                [=](const MachineAnalysis& m) { return odds(m.exact.hitChanceByMode[index]); },
                // Blank for a mode the plays never came to.
                [=](const MachineAnalysis& m) -> std::string {
                    const Estimate& rate = m.simulated.hitRateByMode[index];
                    if (!rate.known())
                        return "";
                    return rate.value > 0 ? odds(rate.value) : "-";
                });
        };
        row(words_.normalHitRate, modeRate(MachineMode::normal));
        row(words_.kakuhenHitRate, modeRate(MachineMode::kakuhen));
        row(words_.stHitRate, modeRate(MachineMode::st));
        row(words_.jitanHitRate, modeRate(MachineMode::jitan));
        for (const auto& [yuTime, mode, spins] : fixedStays()) {
            textRow(stayLabel(yuTime, mode, spins),
                    [&, yuTime = yuTime, mode = mode,
                     spins = spins](const MachineAnalysis& m) -> std::string {
                        const auto index = stayIndex(m, yuTime, mode, spins);
                        if (!index)
                            return "";
                        return exact ? percent(m.exact.fixedStays[*index].hitChance)
                                     : withError(m.simulated.fixedStayHitChance[*index], percent);
                    });
        }
        row(words_.yuTimeReached,
            pick(
                [](const MachineAnalysis& m) {
                    return m.exact.yuTimeReached ? percent(*m.exact.yuTimeReached) : "";
                },
                [](const MachineAnalysis& m) {
                    return m.machine.yuTime ? withError(m.simulated.yuTimeReached, percent) : "";
                }));
        row(words_.meanChainLength,
            pick([](const MachineAnalysis& m) { return figure(m.exact.chain.meanLength); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.meanChainLength); }));
        for (std::size_t length = 1; length <= 5; ++length)
            textRow(
                fillIn(words_.chainsOfLength, {formatNumber(static_cast<std::int64_t>(length))}),
                pick(
                    [=](const MachineAnalysis& m) {
                        return percent(m.exact.chain.lengthShare[length]);
                    },
                    [=](const MachineAnalysis& m) {
                        return withError(m.simulated.chainLengthShare[length], percent);
                    }));
        row(words_.netBallsPerFirstHit,
            pick([](const MachineAnalysis& m) { return figure(m.exact.chain.netBalls); },
                 [](const MachineAnalysis& m) {
                     return withError(m.simulated.netBallsPerFirstHit);
                 }));
        row(words_.hitsPerFirstHit,
            pick([](const MachineAnalysis& m) { return figure(m.exact.hitsPerFirstHit()); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.hitsPerFirstHit); }));
        row(words_.spinsPerFirstHit,
            pick([](const MachineAnalysis& m) { return figure(m.exact.spinsPerFirstHit()); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.spinsPerFirstHit); }));
        row(words_.netBallsPerSpin,
            pick([](const MachineAnalysis& m) { return figure(m.exact.ballsPerSpin); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.ballsPerSpin); }));
        row(words_.spinsPerHour,
            pick([](const MachineAnalysis& m) { return figure(m.exact.spinsPerHour); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.spinsPerHour); }));
        row(words_.yenPerSpin,
            pick([](const MachineAnalysis& m) { return figure(m.exact.yenPerSpin); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.yenPerSpin); }));
        row(words_.yenPerHour,
            pick([](const MachineAnalysis& m) { return figure(m.exact.yenPerHour); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.yenPerHour); }));
    }

    void exactSection() {
        heading(words_.exactHeading);
        figureRows(true);
    }

    void simulatedSection() {
        heading(words_.simulatedHeading);
        figureRows(false);
        line("");
        line(std::string(words_.playValueHeading));
        row(words_.playHours,
            [](const MachineAnalysis& m) { return figure(m.simulated.meanPlayHours); });
        row(words_.mean, [](const MachineAnalysis& m) {
            return withError(m.simulated.meanPlayYen,
                             [](double yen, int) { return wholeYen(yen); });
        });
        row(words_.standardDeviation,
            [](const MachineAnalysis& m) { return wholeYen(m.simulated.playYenDeviation); });
        row(words_.winRate,
            [](const MachineAnalysis& m) { return withError(m.simulated.winRate, percent); });
        static_assert(balancePercentiles.size() == ComparisonWording{}.percentiles.size());
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
            row(words_.percentiles[i], [i](const MachineAnalysis& m) {
                return wholeYen(m.simulated.playYenPercentiles[i]);
            });
    }

    void breakEvenSection() {
        heading(words_.breakEvenHeading);
        row(words_.onOwnBalls, [this](const MachineAnalysis& m) {
            return optionalFigure(m.exact.ownBallBreakEven, words_.none);
        });
        row(words_.inCash, [this](const MachineAnalysis& m) {
            return optionalFigure(m.exact.cashBreakEven, words_.none);
        });
        row(words_.mixed, [this](const MachineAnalysis& m) {
            return optionalFigure(m.exact.mixedBreakEven, words_.none);
        });
    }

    void borderSection() {
        heading(words_.borderHeading);
        row(words_.borderHead, [](const MachineAnalysis&) {
            std::string heads;
            for (const double share : borderOwnBallShares)
                heads = padded(heads + formatNumber(share * 100) + "%", displayWidth(heads) + 6);
            return heads;
        });
        for (std::size_t rate = 0; rate < borderBallsPer100YenAt4Yen.size(); ++rate)
            textRow(borderRateLabel(rate), [this, rate](const MachineAnalysis& m) {
                const double sellPrice = borderSellPrices(m.machine.shop.buyPrice)[rate];
                std::string cells;
                for (const double share : borderOwnBallShares) {
                    const auto line = breakEven(m.machine, m.exact.cycle, sellPrice, share);
                    cells = padded(cells + (line ? figure(*line, 3) : std::string(words_.none)),
                                   displayWidth(cells) + 6);
                }
                return cells;
            });
    }

    // One row for each start counter of any machine, blank for the machines without it.
    void startSpinSection() {
        heading(words_.startSpinHeading);
        row(words_.startSpinBreakEven, [this](const MachineAnalysis& m) -> std::string {
            const StartSpinValues& values = m.exact.byStartSpin;
            if (values.rows.empty())
                return "";
            return values.breakEven ? formatNumber(*values.breakEven) : std::string(words_.none);
        });
        std::vector<std::int64_t> starts;
        for (const MachineAnalysis& m : machines_)
            for (const StartSpinValue& value : m.exact.byStartSpin.rows)
                starts.push_back(value.startSpins);
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        for (const std::int64_t start : starts)
            textRow(fillIn(words_.fromStartSpin, {formatNumber(start)}),
                    [start](const MachineAnalysis& m) -> std::string {
                        const std::vector<StartSpinValue>& rows = m.exact.byStartSpin.rows;
                        const auto found = std::find_if(
                            rows.begin(), rows.end(),
                            [&](const StartSpinValue& value) { return value.startSpins == start; });
                        return found == rows.end() ? "" : wholeYen(found->yen);
                    });
    }

    // The sell price of an exchange rate at each buy price of the machines, in their order.
    std::string borderRateLabel(std::size_t rate) const {
        std::vector<double> buyPrices;
        for (const MachineAnalysis& m : machines_)
            if (std::find(buyPrices.begin(), buyPrices.end(), m.machine.shop.buyPrice) ==
                buyPrices.end())
                buyPrices.push_back(m.machine.shop.buyPrice);
        std::string label;
        for (const double buyPrice : buyPrices)
            label += (label.empty() ? "" : " / ") + figure(borderSellPrices(buyPrice)[rate], 3);
        return label;
    }

    const std::vector<MachineAnalysis>& machines_;
    const ComparisonWording& words_;
    std::string_view interrupted_;
    std::string text_;
};

} // namespace

std::string machineComparisonText(const std::vector<MachineAnalysis>& machines,
                                  const ComparisonRun& run, ReportLanguage language) {
    return Comparison(machines, language).text(run);
}

} // namespace quilbo

#include "analysis/machinecomparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <tuple>

#include "analysis/textreport.h"
#include "settings/numbertext.h"

namespace quilbo {

namespace {

constexpr int labelColumns = 40;
constexpr int cellColumns = 20;

// The English and the Japanese of one text; "{0}", "{1}" stand for what is put in.
struct Words {
    std::string_view english;
    std::string_view japanese;
};

std::string inLanguage(const Words& words, ReportLanguage language,
                       const std::vector<std::string>& values = {}) {
    std::string text(language == ReportLanguage::english ? words.english : words.japanese);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

// A figure to `significant` digits, without an exponent.
std::string figure(double value, int significant = 4) {
    if (!std::isfinite(value))
        return "-";
    const int magnitude =
        value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::clamp(significant - 1 - magnitude, 0, 9);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string percent(double share, int significant = 4) {
    return std::isfinite(share) ? figure(share * 100, significant) + "%" : "-";
}

std::string wholeYen(double yen) {
    return std::isfinite(yen) ? formatNumber(static_cast<std::int64_t>(std::llround(yen))) : "-";
}

std::string odds(double chance) {
    return chance > 0 ? "1/" + figure(1 / chance, 4) : "-";
}

// A simulated value to four digits beside its error to two, in the unit `show` gives both.
std::string withError(const Estimate& estimate,
                      const std::function<std::string(double, int)>& show = figure) {
    if (!estimate.known())
        return "-";
    if (!std::isfinite(estimate.standardError))
        return show(estimate.value, 4);
    return show(estimate.value, 4) + " ± " + show(estimate.standardError, 2);
}

std::string optionalFigure(const std::optional<double>& value, ReportLanguage language) {
    return value ? figure(*value) : inLanguage({"none", "なし"}, language);
}

std::string padded(std::string text, int columns) {
    text.append(static_cast<std::size_t>(std::max(columns - displayWidth(text), 1)), ' ');
    return text;
}

class Comparison {
public:
    Comparison(const std::vector<MachineAnalysis>& machines, ReportLanguage language)
        : machines_(machines)
        , language_(language) {}

    std::string text(const ComparisonRun& run) {
        line(inLanguage({"Quilbo machines side by side", "Quilbo 機種比較"}, language_));
        line("  " +
             inLanguage({"{0} plays of {1} hours each, seed {2}, {3} threads, {4} s",
                         "{0} 遊技 × {1} 時間、シード {2}、{3} スレッド、{4} 秒"},
                        language_,
                        {formatNumber(run.plays), formatNumber(run.hours), formatNumber(run.seed),
                         formatNumber(run.threads), figure(run.seconds, 3)}));
        for (std::size_t i = 0; i < machines_.size(); ++i)
            line("  [" + std::to_string(i + 1) + "] " + machines_[i].machine.name);
        machineSection();
        exactSection();
        simulatedSection();
        breakEvenSection();
        borderSection();
        return text_;
    }

private:
    void line(const std::string& text) {
        std::string trimmed = text;
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.pop_back();
        text_ += trimmed + "\n";
    }

    void heading(const Words& words) {
        std::string text = padded(inLanguage(words, language_), labelColumns);
        for (std::size_t i = 0; i < machines_.size(); ++i)
            text = padded(text + "[" + std::to_string(i + 1) + "]",
                          labelColumns + static_cast<int>(i + 1) * cellColumns);
        line("");
        line(text);
    }

    void textRow(const std::string& label,
                 const std::function<std::string(const MachineAnalysis&)>& cell) {
        std::string text = padded("  " + label, labelColumns);
        for (std::size_t i = 0; i < machines_.size(); ++i)
            text = padded(text + cell(machines_[i]),
                          labelColumns + static_cast<int>(i + 1) * cellColumns);
        line(text);
    }

    void row(const Words& label, const std::function<std::string(const MachineAnalysis&)>& cell) {
        textRow(inLanguage(label, language_), cell);
    }

    void machineSection() {
        heading({"Machine and shop", "機種と店"});
        row({"odds in normal and jitan", "通常・時短の当たり確率"},
            [](const MachineAnalysis& m) { return odds(m.machine.normalHitChance()); });
        row({"odds in kakuhen and st", "確変・STの当たり確率"},
            [](const MachineAnalysis& m) { return odds(m.machine.supportHitChance()); });
        row({"spins per 1000 yen", "1000円あたり回転数"},
            [](const MachineAnalysis& m) { return formatNumber(m.machine.spinsPer1000Yen()); });
        row({"balls a spin takes with the support", "電サポ中1回転の玉数"},
            [](const MachineAnalysis& m) { return formatNumber(m.machine.supportBallsPerSpin); });
        row({"spins per hour, normal / support", "1時間の回転数（通常／電サポ）"},
            [](const MachineAnalysis& m) {
                return formatNumber(m.machine.normalSpinsPerHour) + " / " +
                       formatNumber(m.machine.supportSpinsPerHour);
            });
        row({"遊タイム", "遊タイム"}, [this](const MachineAnalysis& m) {
            if (!m.machine.yuTime)
                return inLanguage({"none", "なし"}, language_);
            return inLanguage(
                {"{1} after {0}", "{0} 回転後 {1}"}, language_,
                {formatNumber(m.machine.yuTime->after), formatNumber(m.machine.yuTime->spins)});
        });
        row({"buy / sell price, own balls", "貸玉／交換単価、持ち玉比率"},
            [](const MachineAnalysis& m) {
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
            return inLanguage({"遊タイム of {0} spins hits", "遊タイム {0} 回転の当選率"},
                              language_, {formatNumber(spins)});
        if (mode == MachineMode::st)
            return inLanguage({"ST of {0} spins continues", "ST {0} 回転の継続率"}, language_,
                              {formatNumber(spins)});
        return inLanguage({"時短 of {0} spins pulls back", "時短 {0} 回転の引き戻し率"}, language_,
                          {formatNumber(spins)});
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
                [=](const MachineAnalysis& m) {
                    const Estimate& rate = m.simulated.hitRateByMode[index];
                    return rate.known() && rate.value > 0 ? odds(rate.value) : "-";
                });
        };
        row({"hit rate in normal", "通常時の当たり確率"}, modeRate(MachineMode::normal));
        row({"hit rate in kakuhen", "確変中の当たり確率"}, modeRate(MachineMode::kakuhen));
        row({"hit rate in st", "ST中の当たり確率"}, modeRate(MachineMode::st));
        row({"hit rate in jitan", "時短中の当たり確率"}, modeRate(MachineMode::jitan));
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
        row({"遊タイム reached by a run of normal", "遊タイム到達率（通常時1回ごと）"},
            pick(
                [](const MachineAnalysis& m) {
                    return m.exact.yuTimeReached ? percent(*m.exact.yuTimeReached) : "";
                },
                [](const MachineAnalysis& m) {
                    return m.machine.yuTime ? withError(m.simulated.yuTimeReached, percent) : "";
                }));
        row({"mean chain length (hits)", "平均連チャン数"},
            pick([](const MachineAnalysis& m) { return figure(m.exact.chain.meanLength); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.meanChainLength); }));
        for (std::size_t length = 1; length <= 5; ++length)
            textRow(inLanguage({"chains of length {0}", "{0} 連チャン"}, language_,
                               {formatNumber(static_cast<std::int64_t>(length))}),
                    pick(
                        [=](const MachineAnalysis& m) {
                            return percent(m.exact.chain.lengthShare[length]);
                        },
                        [=](const MachineAnalysis& m) {
                            return withError(m.simulated.chainLengthShare[length], percent);
                        }));
        row({"net balls per first hit", "初当たり1回の差玉"},
            pick([](const MachineAnalysis& m) { return figure(m.exact.chain.netBalls); },
                 [](const MachineAnalysis& m) {
                     return withError(m.simulated.netBallsPerFirstHit);
                 }));
        row({"hits per first hit", "初当たり1回の当たり数"},
            pick([](const MachineAnalysis& m) { return figure(m.exact.hitsPerFirstHit()); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.hitsPerFirstHit); }));
        row({"spins per first hit", "初当たり1回の回転数"},
            pick([](const MachineAnalysis& m) { return figure(m.exact.spinsPerFirstHit()); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.spinsPerFirstHit); }));
        row({"net balls per spin", "1回転あたりの差玉"},
            pick([](const MachineAnalysis& m) { return figure(m.exact.ballsPerSpin); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.ballsPerSpin); }));
        row({"spins per hour", "1時間の回転数"},
            pick([](const MachineAnalysis& m) { return figure(m.exact.spinsPerHour); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.spinsPerHour); }));
        row({"yen per spin", "1回転あたりの期待値（円）"},
            pick([](const MachineAnalysis& m) { return figure(m.exact.yenPerSpin); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.yenPerSpin); }));
        row({"yen per hour", "時給（円）"},
            pick([](const MachineAnalysis& m) { return figure(m.exact.yenPerHour); },
                 [](const MachineAnalysis& m) { return withError(m.simulated.yenPerHour); }));
    }

    void exactSection() {
        heading({"Exact figures (long run)", "理論値（長期）"});
        figureRows(true);
    }

    void simulatedSection() {
        heading({"Simulated figures (± standard error)", "シミュレーション（± 標準誤差）"});
        figureRows(false);
        line("");
        line(inLanguage({"Value of one play at the shop (yen)", "1遊技の収支（円、店の条件で）"},
                        language_));
        row({"hours of a play", "1遊技の時間"},
            [](const MachineAnalysis& m) { return figure(m.simulated.meanPlayHours); });
        row({"mean", "平均"}, [](const MachineAnalysis& m) {
            return withError(m.simulated.meanPlayYen,
                             [](double yen, int) { return wholeYen(yen); });
        });
        row({"standard deviation", "標準偏差"},
            [](const MachineAnalysis& m) { return wholeYen(m.simulated.playYenDeviation); });
        row({"win rate (above 0)", "勝率（0円超）"},
            [](const MachineAnalysis& m) { return withError(m.simulated.winRate, percent); });
        const Words percentiles[] = {{"5th percentile", "5% 点"},
                                     {"25th percentile", "25% 点"},
                                     {"median", "中央値"},
                                     {"75th percentile", "75% 点"},
                                     {"95th percentile", "95% 点"}};
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
            row(percentiles[i], [i](const MachineAnalysis& m) {
                return wholeYen(m.simulated.playYenPercentiles[i]);
            });
    }

    void breakEvenSection() {
        heading({"Break-even, spins per 1000 yen", "ボーダー（1000円あたり回転数）"});
        row({"on own balls", "持ち玉"}, [this](const MachineAnalysis& m) {
            return optionalFigure(m.exact.ownBallBreakEven, language_);
        });
        row({"in cash", "現金"}, [this](const MachineAnalysis& m) {
            return optionalFigure(m.exact.cashBreakEven, language_);
        });
        row({"mixed at the shop's own-ball share", "店の持ち玉比率で"},
            [this](const MachineAnalysis& m) {
                return optionalFigure(m.exact.mixedBreakEven, language_);
            });
    }

    void borderSection() {
        heading({"Border by sell price and own balls", "交換単価と持ち玉比率ごとのボーダー"});
        row({"yen a ball / own balls", "交換単価／持ち玉比率"}, [](const MachineAnalysis&) {
            std::string heads;
            for (const double share : borderOwnBallShares)
                heads = padded(heads + formatNumber(share * 100) + "%", displayWidth(heads) + 6);
            return heads;
        });
        for (const double sellPrice : borderSellPrices)
            textRow(figure(sellPrice, 3), [this, sellPrice](const MachineAnalysis& m) {
                std::string cells;
                for (const double share : borderOwnBallShares) {
                    const auto line = breakEven(m.machine, m.exact.cycle, sellPrice, share);
                    cells = padded(
                        cells + (line ? figure(*line, 3) : inLanguage({"none", "なし"}, language_)),
                        displayWidth(cells) + 6);
                }
                return cells;
            });
    }

    const std::vector<MachineAnalysis>& machines_;
    ReportLanguage language_;
    std::string text_;
};

} // namespace

std::string machineComparisonText(const std::vector<MachineAnalysis>& machines,
                                  const ComparisonRun& run, ReportLanguage language) {
    return Comparison(machines, language).text(run);
}

} // namespace quilbo

#include "analysis/report/reporttext.h"

#include <algorithm>
#include <functional>

#include "analysis/report/reportnumbers.h"
#include "analysis/report/reporttables.h"
#include "analysis/report/reportwords.h"
#include "analysis/report/textreport.h"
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
        row(label, cells);
    }

    void row(const std::string& label, const Cells& cells) {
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
                   const std::function<std::pair<std::string, std::string>(std::size_t)>& cell) {
        Cells cells;
        for (std::size_t i = 0; i < machines_.size(); ++i) {
            auto [exact, simulated] = cell(i);
            cells.push_back(std::move(exact));
            cells.push_back(std::move(simulated));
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
        std::vector<std::vector<FigureRow>> rows;
        for (const MachineReport& m : machines_)
            rows.push_back(figureRows(m, language_));
        for (std::size_t r = 0; r < rows.front().size(); ++r)
            figureRow(rows.front()[r].label, [&](std::size_t i) {
                return std::pair{rows[i][r].exact, rows[i][r].simulated};
            });
    }

    void playValueSection() {
        heading(words_.playValueHeading);
        std::vector<std::vector<ValueRow>> rows;
        for (const MachineReport& m : machines_)
            rows.push_back(playValueRows(m, language_));
        for (std::size_t r = 0; r < rows.front().size(); ++r) {
            Cells cells;
            for (const std::vector<ValueRow>& machine : rows)
                cells.push_back(machine[r].value);
            row(rows.front()[r].label, cells);
        }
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

    void reportTable(std::string_view words, std::size_t index, const ReportTable& table) {
        machineHeading(words, index);
        this->table(table.heads, table.rows);
    }

    void statesTable(std::size_t index) {
        reportTable(words_.statesHeading, index, quilbo::statesTable(machines_[index], language_));
    }

    void borderTable(std::size_t index) {
        const ReportTable border = quilbo::borderTable(machines_[index], language_);
        if (!border.rows.empty())
            reportTable(words_.borderHeading, index, border);
    }

    void startSpinTable(std::size_t index) {
        const MachineReport& m = machines_[index];
        const ReportTable values = quilbo::startSpinTable(m, language_);
        if (values.rows.empty())
            return;
        machineHeading(words_.startSpinHeading, index);
        line(padded("  " + std::string(words_.startSpinBreakEven), labelColumns) +
             startSpinBreakEven(m, language_));
        table(values.heads, values.rows);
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

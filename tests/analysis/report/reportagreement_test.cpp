#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/exact/exactfigures.h"
#include "analysis/machinecomparison.h"
#include "analysis/machinefile/machinefile.h"
#include "analysis/model/statemachineof.h"
#include "analysis/report/reporttext.h"
#include "analysis/tableexactmodel.h"
#include "fakes/presetfiles.h"
#include "settings/settings.h"
#include "text/numbertext.h"

namespace quilbo {
namespace {

TableMachine preset(const std::string& file) {
    return testing::tableMachineIn(std::filesystem::path(QUILBO_MACHINES_DIR) / file);
}

// A row's fields: the label, then each cell, two spaces or more apart.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos) {
        std::size_t end = line.find("  ", at);
        fields.push_back(line.substr(at, end == std::string::npos ? end : end - at));
        at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
    return fields;
}

// The fields of every row of the section whose heading starts with `section`.
std::vector<std::vector<std::string>> rowsOf(const std::string& text, const std::string& section) {
    std::istringstream lines(text);
    std::vector<std::vector<std::string>> rows;
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            inSection = false;
        else if (line.starts_with(section))
            inSection = true;
        else if (inSection && line.starts_with("  "))
            rows.push_back(fieldsOf(line));
    }
    return rows;
}

// The first cell of the row under `label` in the section.
std::string cellOf(const std::string& text, const std::string& section, const std::string& label) {
    for (const std::vector<std::string>& row : rowsOf(text, section))
        if (row.size() > 1 && row.front() == label)
            return row[1];
    ADD_FAILURE() << "no row " << label << " under " << section << " in\n" << text;
    return {};
}

std::vector<TableMachine> todaysMachines() {
    std::vector<TableMachine> machines{preset("loop-kakuhen.json"), preset("st-with-jitan.json"),
                                       preset("light-with-yutime.json"),
                                       tableMachineFor(SettingsRecord{})};
    SettingsRecord oneYen;
    oneYen.buyPrice = 1;
    oneYen.sellPrice = 0.9F;
    machines.push_back(tableMachineFor(oneYen));
    return machines;
}

// The report of one of today's machines, read as states, shows every exact figure that
// today's report of it showed, to the digit.
TEST(MachineReport, ShowsTodaysExactFiguresOfTodaysMachines) {
    const ComparisonRun todaysRun{10, 8, 1, 1, 0.5};
    const ReportRun run{10, 8, 1, 1, 0.5};
    for (const TableMachine& table : todaysMachines()) {
        SCOPED_TRACE(table.name);
        const TableExactModel model = tableExactModel(table);
        TableFigures noPlays;
        noPlays.fixedStayHitChance.resize(model.fixedStays.size());
        const std::string today = machineComparisonText({MachineAnalysis{table, model, noPlays}},
                                                        todaysRun, ReportLanguage::english);
        MachineDocument document{stateMachineOf(table), shopTermsOf(table)};
        ExactFigures exact = exactFigures(document.machine, document.shop);
        ASSERT_TRUE(exact.exists);
        RunFigures noRun;
        noRun.stayHitChance.resize(document.machine.states.size());
        const std::string report =
            machineReportText({MachineReport{std::move(document), std::move(exact), noRun}}, run,
                              ReportLanguage::english);
        std::vector<std::string> labels{"hits per first hit",
                                        "mean chain length (hits)",
                                        "net balls per first hit",
                                        "spins per first hit",
                                        "net balls per spin",
                                        "spins per hour",
                                        "yen per spin",
                                        "yen per hour"};
        for (int length = 1; length <= 5; ++length)
            labels.push_back("chains of length " + std::to_string(length));
        if (table.yuTime)
            labels.emplace_back("yu-time reached per hit");
        for (const std::string& label : labels)
            EXPECT_EQ(cellOf(report, "Exact and simulated", label),
                      cellOf(today, "Exact figures", label))
                << label;
        const std::string mixed =
            "mixed, " + formatNumber(table.shop.ownBallShare * 100) + "% on own balls";
        for (const auto& [label, todays] :
             {std::pair<std::string, std::string>{"in cash", "in cash"},
              {"on own balls", "on own balls"},
              {mixed, "mixed at the shop's own-ball share"}})
            EXPECT_EQ(cellOf(report, "Border at the shop", label),
                      cellOf(today, "Break-even", todays))
                << label;
        // Today's border rows are labelled by the sell price, with a cell for no own balls,
        // half and all; the report's by the rate, then the sell price, in cash, mixed, own.
        const std::vector<std::vector<std::string>> todays = rowsOf(today, "Border by sell price");
        const std::vector<std::vector<std::string>> rows =
            rowsOf(report, "Border by exchange rate");
        ASSERT_EQ(rows.size(), borderRatesAt4Yen.size() + 1);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const std::vector<std::string>& row = rows[i];
            ASSERT_EQ(row.size(), 5U);
            const auto todaysRow = std::find_if(todays.begin(), todays.end(),
                                                [&](const auto& r) { return r[0] == row[1]; });
            ASSERT_NE(todaysRow, todays.end()) << row[1];
            ASSERT_EQ(todaysRow->size(), 4U);
            EXPECT_EQ(row[2], (*todaysRow)[1]) << row[1];
            EXPECT_EQ(row[4], (*todaysRow)[3]) << row[1];
            if (table.shop.ownBallShare == 0.5) {
                EXPECT_EQ(row[3], (*todaysRow)[2]) << row[1];
            }
        }
        const std::string breakEvenSpin =
            cellOf(today, "Yen by start spin", "break-even start spin");
        EXPECT_EQ(cellOf(report, "Yen by start spin", "break-even start spin"), breakEvenSpin);
        for (const StartSpinValue& row : model.byStartSpin.rows) {
            const std::string counter = formatNumber(row.startSpins);
            EXPECT_EQ(cellOf(report, "Yen by start spin", counter),
                      cellOf(today, "Yen by start spin", "from spin " + counter))
                << counter;
        }
    }
}

} // namespace
} // namespace quilbo

#pragma once

#include <string>
#include <vector>

#include "analysis/report/machinereport.h"

namespace quilbo {

// A figure of a machine, exact beside simulated; a cell with nothing to show is empty.
struct FigureRow {
    std::string label;
    std::string exact;
    std::string simulated;
};

struct ValueRow {
    std::string label;
    std::string value;
};

struct ReportTable {
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> rows;
};

// The report's figures of a machine in its order, every machine with the same rows.
std::vector<FigureRow> figureRows(const MachineReport& report, ReportLanguage language);
// The value of its plays at the shop, from the plays alone.
std::vector<ValueRow> playValueRows(const MachineReport& report, ReportLanguage language);
// Its states and "where the money is made".
ReportTable statesTable(const MachineReport& report, ReportLanguage language);
// The border by exchange rate, scaled to the shop's buy price; no rows without exact figures.
ReportTable borderTable(const MachineReport& report, ReportLanguage language);
// 期待値 by start spin at the table's counters; no rows without exact figures.
ReportTable startSpinTable(const MachineReport& report, ReportLanguage language);
// The least start spin worth playing, or the words for none.
std::string startSpinBreakEven(const MachineReport& report, ReportLanguage language);

} // namespace quilbo

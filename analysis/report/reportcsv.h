#pragma once

#include <string>
#include <vector>

#include "analysis/report/machinereport.h"

namespace quilbo {

// The report's tables for a spreadsheet, machine by machine, with heads in the report's
// language: its figures exact beside simulated with their standard errors, its states, its
// border table and its 期待値 by start spin. A table's name stands alone in its first field;
// numbers are written in full, a figure missing is an empty field. UTF-8 with a byte-order
// mark, lines ending in CR LF.
std::string machineReportCsv(const std::vector<MachineReport>& machines, ReportLanguage language);

} // namespace quilbo

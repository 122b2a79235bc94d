#include "analysis/report/csvtables.h"

#include "analysis/report/reportwording.h"
#include "text/numbertext.h"

namespace quilbo {

std::string csvLine(std::span<const std::string> fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        const std::string& field = fields[i];
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            line += field;
            continue;
        }
        line += '"';
        for (const char c : field) {
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    return line + "\r\n";
}

void writePlaysCsv(std::ostream& out, const AnalysisReport& report,
                   std::span<const PlaySummary> plays) {
    const ReportWording& words = reportWording(report.setup.language);
    out << utf8ByteOrderMark
        << csvLine(std::vector<std::string>{
               std::string(words.playHead), std::string(words.balanceHead),
               std::string(words.spinsHead), std::string(words.hitsHead),
               std::string(words.chainsHead), std::string(words.longestDrySpellHead)});
    const std::string spins = formatNumber(report.setup.spinsPerPlay);
    for (const PlaySummary& play : plays)
        out << csvLine(std::vector<std::string>{
            formatNumber(play.play), formatNumber(play.balance), spins, formatNumber(play.hits),
            formatNumber(play.chainsStarted), formatNumber(play.longestDrySpell)});
}

std::string tableCsv(const AnalysisReport& report, std::span<const ReportSection> sections) {
    const ReportWording& words = reportWording(report.setup.language);
    std::string text(utf8ByteOrderMark);
    text +=
        csvLine(std::vector<std::string>{std::string(words.itemHead), std::string(words.simulated),
                                         std::string(words.exact), std::string(words.settingHead)});
    for (const ReportSection section : sections)
        for (const ReportLine& line : reportLines(report, section)) {
            switch (line.kind) {
            case ReportLine::Kind::columns:
                break; // the file's own heads
            case ReportLine::Kind::heading:
            case ReportLine::Kind::group:
                text += csvLine(std::vector<std::string>{line.label});
                break;
            case ReportLine::Kind::row:
                text += csvLine(std::vector<std::string>{line.label, line.value, line.exact});
                break;
            case ReportLine::Kind::setting:
                text += csvLine(std::vector<std::string>{line.label, "", "", valueWithNote(line)});
                break;
            }
        }
    return text;
}

} // namespace quilbo

#include "analysis/report/reporttables.h"

#include <algorithm>

#include "analysis/report/reportnumbers.h"
#include "analysis/report/reportwords.h"
#include "text/numbertext.h"

namespace quilbo {

namespace {

std::string stateName(const StateMachine& machine, int state, ReportLanguage language) {
    return nameIn(machine.states.at(static_cast<std::size_t>(state)), language);
}

std::string endOf(const StateMachine& machine, std::size_t index, ReportLanguage language) {
    const MachineReportWords& words = machineReportWords(language);
    const MachineState& state = machine.states[index];
    switch (state.end) {
    case StateEnd::never:
        break;
    case StateEnd::afterSpins:
        return fillIn(words.endsAfterSpins,
                      {formatNumber(state.endsAfter), stateName(machine, state.endsIn, language)});
    case StateEnd::afterHits:
        return fillIn(words.endsAfterHits,
                      {formatNumber(state.endsAfter), stateName(machine, state.endsIn, language)});
    }
    const auto self = static_cast<int>(index);
    const bool drawnAway = std::any_of(state.events.begin(), state.events.end(),
                                       [&](const SpinEvent& event) { return event.next != self; });
    return std::string(drawnAway ? words.endsNeverOrDraw : words.endsNever);
}

} // namespace

std::vector<FigureRow> figureRows(const MachineReport& m, ReportLanguage language) {
    const MachineReportWords& words = machineReportWords(language);
    std::vector<FigureRow> rows;
    const auto add = [&](std::string label, std::string exact, std::string simulated) {
        rows.push_back({std::move(label),
                        m.exact.exists ? std::move(exact) : std::string(words.none),
                        std::move(simulated)});
    };
    const auto simulated = [&](Estimate RunFigures::*estimate) {
        return withError(m.simulated.*estimate);
    };
    add(std::string(words.hitsPerFirstHit), figure(m.exact.hitsPerFirstHit),
        simulated(&RunFigures::hitsPerFirstHit));
    add(std::string(words.meanChainLength), figure(m.exact.chain.meanLength),
        simulated(&RunFigures::meanChainLength));
    for (std::size_t length = 1; length <= 5; ++length) {
        const std::vector<double>& share = m.exact.chain.share;
        add(fillIn(words.chainsOfLength, {formatNumber(static_cast<std::int64_t>(length))}),
            percent(length <= share.size() ? share[length - 1] : 0.0),
            withError(m.simulated.chainLengthShare[length], percent));
    }
    add(std::string(words.netBallsPerChain), figure(m.exact.chain.netBalls),
        simulated(&RunFigures::netBallsPerFirstHit));
    add(std::string(words.spinsPerFirstHit), figure(m.exact.spinsPerFirstHit),
        simulated(&RunFigures::spinsPerFirstHit));
    add(std::string(words.yuTimeReached),
        m.exact.yuTimeReached ? percent(*m.exact.yuTimeReached) : "",
        m.document.machine.yuTime ? withError(m.simulated.yuTimeReached, percent) : "");
    add(std::string(words.netBallsPerSpin), figure(m.exact.ballsPerSpin),
        simulated(&RunFigures::ballsPerSpin));
    add(std::string(words.spinsPerHour), figure(m.exact.spinsPerHour),
        simulated(&RunFigures::spinsPerHour));
    add(std::string(words.yenPerSpin), figure(m.exact.yenPerSpin),
        simulated(&RunFigures::yenPerSpin));
    add(std::string(words.yenPerHour), figure(m.exact.yenPerHour),
        simulated(&RunFigures::yenPerHour));
    return rows;
}

std::vector<ValueRow> playValueRows(const MachineReport& m, ReportLanguage language) {
    const MachineReportWords& words = machineReportWords(language);
    const RunFigures& plays = m.simulated;
    std::vector<ValueRow> rows{
        {std::string(words.playHours), figure(plays.meanPlayHours)},
        {std::string(words.mean),
         withError(plays.meanPlayYen, [](double yen, int) { return wholeYen(yen); })},
        {std::string(words.standardDeviation), wholeYen(plays.playYenDeviation)},
        {std::string(words.winRate), withError(plays.winRate, percent)},
    };
    for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
        rows.push_back({std::string(words.percentiles[i]), wholeYen(plays.playYenPercentiles[i])});
    return rows;
}

ReportTable statesTable(const MachineReport& m, ReportLanguage language) {
    const MachineReportWords& words = machineReportWords(language);
    const StateMachine& machine = m.document.machine;
    ReportTable table{{std::string(words.stateHead), std::string(words.oddsHead),
                       std::string(words.supportHead), std::string(words.endsHead),
                       std::string(words.spinShareHead), std::string(words.timeShareHead),
                       std::string(words.netBallsHead), std::string(words.yenHead),
                       std::string(words.hitShareHead), std::string(words.stayHitHead),
                       std::string(words.staySimulatedHead)},
                      {}};
    for (std::size_t s = 0; s < machine.states.size(); ++s) {
        const MachineState& state = machine.states[s];
        const bool exact = m.exact.exists && s < m.exact.states.size();
        const StateFigures figures = exact ? m.exact.states[s] : StateFigures{};
        const auto known = [&](const std::string& text) { return exact ? text : "-"; };
        table.rows.push_back(
            {nameIn(state, language), odds(1 / state.odds),
             std::string(state.support ? words.yes : words.no), endOf(machine, s, language),
             known(percent(figures.spinShare)), known(percent(figures.timeShare)),
             known(figure(figures.netBallsPerSpin)), known(figure(figures.yenPerSpin)),
             known(percent(figures.hitShare)),
             figures.stayHitChance ? percent(*figures.stayHitChance) : "-",
             state.end == StateEnd::afterSpins ? withError(m.simulated.stayHitChance.at(s), percent)
                                               : "-"});
    }
    return table;
}

ReportTable borderTable(const MachineReport& m, ReportLanguage language) {
    const MachineReportWords& words = machineReportWords(language);
    ReportTable table{
        {std::string(words.ballsPer100YenHead), std::string(words.sellPriceHead),
         std::string(words.inCash),
         fillIn(words.mixedHead, {formatNumber(m.document.shop.ownBallShare * 100) + "%"}),
         std::string(words.onOwnBalls)},
        {}};
    if (!m.exact.exists)
        return table;
    const auto cell = [&](const std::optional<double>& spins) {
        return spins ? figure(*spins, 3) : std::string(words.none);
    };
    for (const BorderRow& border : m.exact.border) {
        std::string rate = figure(border.ballsPer100Yen, 3);
        if (table.rows.empty())
            rate = fillIn(words.evenExchange, {rate});
        table.rows.push_back({rate, figure(border.sellPrice, 3), cell(border.breakEven.cash),
                              cell(border.breakEven.mixed), cell(border.breakEven.ownBalls)});
    }
    return table;
}

ReportTable startSpinTable(const MachineReport& m, ReportLanguage language) {
    const MachineReportWords& words = machineReportWords(language);
    const StartCounterValues& values = m.exact.byStartSpin;
    ReportTable table{{std::string(words.startSpinHead), std::string(words.startYenHead),
                       fillIn(words.hoursYenHead, {formatNumber(values.hours)}),
                       std::string(words.spinsToFirstHitHead)},
                      {}};
    if (!m.exact.exists)
        return table;
    for (std::size_t row = 0; row < values.tableCounters.size(); ++row) {
        const std::int64_t counter = values.tableCounters[row];
        const auto at =
            static_cast<std::size_t>(std::clamp<std::int64_t>(counter, 0, values.yuTimeAfter));
        table.rows.push_back(
            {formatNumber(counter), wholeYen(values.yenFrom(counter)),
             row < values.yenForHours.size() ? wholeYen(values.yenForHours[row]) : "-",
             at < values.spinsToFirstHit.size() ? figure(values.spinsToFirstHit[at]) : "-"});
    }
    return table;
}

std::string startSpinBreakEven(const MachineReport& m, ReportLanguage language) {
    const std::optional<std::int64_t>& spin = m.exact.byStartSpin.breakEven;
    return spin ? formatNumber(*spin) : std::string(machineReportWords(language).none);
}

} // namespace quilbo

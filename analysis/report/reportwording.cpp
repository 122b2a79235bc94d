#include "analysis/report/reportwording.h"

namespace quilbo {

namespace {

// The machine's options carry the captions of the options dialog, the figures the words of
// the window's statistics table.
constexpr ReportWording japanese{
    .title = u8"Quilbo 遊戯分析",
    .run = u8"{0} 遊戯 × {1} 時間 (1遊戯 {2} 回転)、シード {3}、{4} スレッド、{5} 秒",
    .spinBySpin = u8"1回転ずつ抽選",
    .interrupted = u8"中断: {1} 遊戯のうち {0} 遊戯の結果です",
    .listSeparator = u8"、",

    .machineHeading = u8"台と店の設定",
    .normalOdds = u8"通常時当たり確率",
    .kakuhenOdds = u8"確変時当たり確率",
    .drawnAs = u8"(抽選は {0})",
    .spinsPer1000Yen = u8"千円あたり回転数",
    .ballCosts = u8"(1回転 {0} 個、千円で {1} 個)",
    .spinsPerHour = u8"1Hあたり回転数",
    .payout = u8"当たり時出玉数",
    .kakuhenCost = u8"確変時1回転に要する玉数",
    .buyPrice = u8"買取単価",
    .sellPrice = u8"売却単価",
    .balls = u8"{0} 個",
    .yen = u8"{0} 円",

    .balanceHeading = u8"最終収支 (円)",
    .winRate = u8"勝率 (収支がプラス)",
    .mean = u8"平均",
    .standardDeviation = u8"標準偏差",
    .lowest = u8"最低",
    .highest = u8"最高",
    .percentile = u8"{0}% 点",
    .median = u8"中央値",
    .perHour = u8"1時間あたり",
    .histogramHeading = u8"最終収支の分布 (円)",
    .binRange = u8"{0} ～ {1}",
    .spreadHeading = u8"収支の推移 (円)",
    .spreadSample = u8"(最初の {0} 遊戯から)",
    .hours = u8"{0} 時間",

    .simulated = u8"シミュレーション",
    .exact = u8"理論値",
    .hitsHeading = u8"当たり",
    .normalHitRate = u8"当たり率 通常時",
    .kakuhenHitRate = u8"当たり率 確変時",
    .chainShare = u8"初当たりの確変割合",
    .hitsPerPlay = u8"1遊戯あたり当たり回数",
    .chainsPerPlay = u8"1遊戯あたり確変突入回数",
    .chainsHeading = u8"連チャン数の分布 ({0} 回の連チャン)",
    .meanChainLength = u8"平均連チャン数",
    .chainLength = u8"{0} 連",
    .chainLengthOrMore = u8"{0} 連以上",
    .unendingChains = u8"終わらない連チャン",
    .drySpellHeading = u8"通常時のハマり (当たりのない連続回転) があった遊戯",
    .drySpell = u8"{0} 回転以上",

    .modelHeading = u8"理論値のみ",
    .drySpellPerRun = u8"通常時に {0} 回転ハマる確率",
    .cycleHeading = u8"初当たりから次の初当たりまで",
    .cycleHits = u8"当たり回数",
    .cycleSpins = u8"回転数 (通常時 {0}、確変時 {1})",
    .cycleNetBalls = u8"差玉 (個)",
    .noCycle = u8"初当たりが来ないか、連チャンが終わりません",
    .longRunBallsPerSpin = u8"長期の1回転あたり差玉 (個)",
    .ballBreakEven = u8"ボーダー (持ち玉が増減しない)",
    .cashBreakEven = u8"ボーダー (現金投資、売却単価で換金)",
    .spinsPer1000YenValue = u8"千円あたり {0} 回転",
    .none = u8"なし",

    .itemHead = u8"項目",
    .settingHead = u8"設定",
    .playHead = u8"遊戯番号",
    .balanceHead = u8"最終収支 (円)",
    .spinsHead = u8"回転数",
    .hitsHead = u8"当たり回数",
    .chainsHead = u8"確変突入回数",
    .longestDrySpellHead = u8"通常時の最長ハマり (回転)",

    .machineNote = u8"通常 1/{0}、確変 1/{1}、出玉 {2} 個、確変中 1 回転 {3} 個、千円 {4} 回転、"
                   u8"1 時間 {5} 回転、貸玉 {6} 円、交換 {7} 円",
    .runNote = u8"{0} 遊戯 × {1} 時間、シード {2}",
};

constexpr ReportWording english{
    .title = "Quilbo play analysis",
    .run = "{0} plays of {1} hours ({2} spins each), seed {3}, {4} threads, {5} s",
    .spinBySpin = "spin by spin",
    .interrupted = "interrupted: the result of {0} of {1} plays",
    .listSeparator = ", ",

    .machineHeading = "Machine and shop",
    .normalOdds = "normal-mode odds",
    .kakuhenOdds = "kakuhen-mode odds",
    .drawnAs = "(drawn as {0})",
    .spinsPer1000Yen = "spins per 1000 yen",
    .ballCosts = "({0} balls a spin, {1} balls per 1000 yen)",
    .spinsPerHour = "spins per hour",
    .payout = "payout of a hit",
    .kakuhenCost = "balls a kakuhen spin takes",
    .buyPrice = "buy price of a ball",
    .sellPrice = "sell price of a ball",
    .balls = "{0} balls",
    .yen = "{0} yen",

    .balanceHeading = "Final balance (yen)",
    .winRate = "win rate (balance above 0)",
    .mean = "mean",
    .standardDeviation = "standard deviation",
    .lowest = "lowest",
    .highest = "highest",
    .percentile = "{0}th percentile",
    .median = "median",
    .perHour = "per hour",
    .histogramHeading = "Distribution of final balances (yen)",
    .binRange = "{0} to {1}",
    .spreadHeading = "Balance on the way (yen)",
    .spreadSample = "(from the first {0} plays)",
    .hours = "{0} hours",

    .simulated = "simulated",
    .exact = "exact",
    .hitsHeading = "Hits",
    .normalHitRate = "hit rate in normal mode",
    .kakuhenHitRate = "hit rate in kakuhen mode",
    .chainShare = "kakuhen share of first hits",
    .hitsPerPlay = "hits per play",
    .chainsPerPlay = "chains per play",
    .chainsHeading = "Chain lengths ({0} chains)",
    .meanChainLength = "mean length",
    .chainLength = "{0} hits",
    .chainLengthOrMore = "{0} hits or more",
    .unendingChains = "chains that never end",
    .drySpellHeading = "Plays with a normal-mode dry spell (spins without a hit)",
    .drySpell = "{0} spins or more",

    .modelHeading = "Exact model only",
    .drySpellPerRun = "{0} normal spins without a hit",
    .cycleHeading = "From one first hit to the next",
    .cycleHits = "hits",
    .cycleSpins = "spins ({0} normal, {1} kakuhen)",
    .cycleNetBalls = "net balls",
    .noCycle = "no first hit comes, or chains never end",
    .longRunBallsPerSpin = "long-run net balls per spin",
    .ballBreakEven = "break-even, balls hold level",
    .cashBreakEven = "break-even, cash at the sell price",
    .spinsPer1000YenValue = "{0} spins per 1000 yen",
    .none = "none",

    .itemHead = "item",
    .settingHead = "setting",
    .playHead = "play",
    .balanceHead = "final balance (yen)",
    .spinsHead = "spins",
    .hitsHead = "hits",
    .chainsHead = "chains",
    .longestDrySpellHead = "longest normal-mode dry spell (spins)",

    .machineNote = "normal 1/{0}, kakuhen 1/{1}, payout {2} balls, {3} balls a kakuhen spin, "
                   "{4} spins per 1000 yen, {5} spins an hour, balls bought at {6} yen, sold at "
                   "{7} yen",
    .runNote = "{0} plays of {1} hours, seed {2}",
};

} // namespace

const ReportWording& reportWording(ReportLanguage language) {
    return language == ReportLanguage::japanese ? japanese : english;
}

std::string fillIn(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string text(pattern);
    int index = 0;
    for (const std::string& value : values) {
        std::string mark(1, '{');
        mark += std::to_string(index++);
        mark += '}';
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

} // namespace quilbo

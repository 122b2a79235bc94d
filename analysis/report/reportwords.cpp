#include "analysis/report/reportwords.h"

namespace quilbo {

namespace {

constexpr MachineReportWords japanese{
    .title = u8"Quilbo 機種分析",
    .run = u8"{0} 遊戯 × 最長 {1} 時間、シード {2}、{3} スレッド、{4} 秒",
    .interrupted = u8"中断: {1} 遊戯のうち {0} 遊戯の結果です",
    .none = u8"なし",
    .yes = u8"あり",
    .no = u8"なし",

    .machineHeading = u8"機種と店",
    .normalOdds = u8"通常時の当たり確率",
    .spinsPer1000Yen = u8"1000円あたり回転数",
    .pricesAndOwnBalls = u8"貸玉／交換単価、持ち玉比率",
    .spinsPerHourBySupport = u8"1時間の回転数（通常／電サポ）",
    .yuTime = u8"遊タイム",
    .yuTimeValue = u8"{0} 回転で {1}",
    .yuTimeSupportSpins = u8"{0} 回転で {1}（電サポ中は数えない）",
    .playEnd = u8"遊戯の終わり",
    .afterHours = u8"時間まで",
    .afterFirstChain = u8"即ヤメ（最初の連チャン後）",
    .atLossLimit = u8"負け {0} 円で",

    .statesHeading = u8"状態ごとの内訳（どこで稼ぐか）：",
    .stateHead = u8"状態",
    .oddsHead = u8"当たり確率",
    .supportHead = u8"電サポ",
    .endsHead = u8"終わり",
    .spinShareHead = u8"回転の割合",
    .timeShareHead = u8"時間の割合",
    .netBallsHead = u8"差玉／回転",
    .yenHead = u8"円／回転",
    .hitShareHead = u8"当たりの割合",
    .stayHitHead = u8"当選率（理論）",
    .staySimulatedHead = u8"当選率（シミュレーション）",
    .endsNever = u8"当たりまで",
    .endsAfterSpins = u8"{0} 回転で{1}へ",
    .endsAfterHits = u8"当たり {0} 回で{1}へ",

    .figuresHeading = u8"理論値とシミュレーション（± 標準誤差）",
    .exactHead = u8"理論値",
    .simulatedHead = u8"シミュレーション",
    .hitsPerFirstHit = u8"初当たり1回の当たり数",
    .meanChainLength = u8"平均連チャン数",
    .chainsOfLength = u8"{0} 連チャン",
    .netBallsPerChain = u8"初当たり1回の差玉",
    .spinsPerFirstHit = u8"初当たり1回の回転数",
    .yuTimeReached = u8"遊タイム到達率（当たり1回ごと）",
    .netBallsPerSpin = u8"1回転あたりの差玉",
    .spinsPerHour = u8"1時間の回転数",
    .yenPerSpin = u8"1回転あたりの期待値（円）",
    .yenPerHour = u8"時給（仕事量、円）",

    .playValueHeading = u8"1遊戯の収支（円、店の条件で）",
    .playHours = u8"1遊戯の時間",
    .mean = u8"平均",
    .standardDeviation = u8"標準偏差",
    .winRate = u8"勝率（0円超）",
    .percentiles = {u8"5% 点", u8"25% 点", u8"中央値", u8"75% 点", u8"95% 点"},

    .breakEvenHeading = u8"店のボーダー（1000円あたり回転数）",
    .inCash = u8"現金",
    .mixed = u8"店の持ち玉比率 {0} で",
    .onOwnBalls = u8"持ち玉",

    .borderHeading = u8"交換率ごとのボーダー（1000円あたり回転数）：",
    .ballsPer100YenHead = u8"100円あたり玉数",
    .sellPriceHead = u8"交換単価（円）",
    .evenExchange = u8"{0}（等価）",
    .mixedHead = u8"持ち玉比率 {0}",

    .startSpinHeading = u8"回転数別期待値（円、最初の連チャンが終わるまで）：",
    .startSpinBreakEven = u8"期待値が0円以上になる回転数",
    .startSpinHead = u8"回転数",
    .startYenHead = u8"期待値（円）",
    .spinsToFirstHitHead = u8"初当たりまでの回転数",
};

constexpr MachineReportWords english{
    .title = "Quilbo machine analysis",
    .run = "{0} plays of up to {1} hours each, seed {2}, {3} threads, {4} s",
    .interrupted = "interrupted: the result of {0} of {1} plays",
    .none = "none",
    .yes = "on",
    .no = "off",

    .machineHeading = "Machine and shop",
    .normalOdds = "odds in normal play",
    .spinsPer1000Yen = "spins per 1000 yen",
    .pricesAndOwnBalls = "buy / sell price, own balls",
    .spinsPerHourBySupport = "spins per hour, normal / support",
    .yuTime = "yu-time",
    .yuTimeValue = "{1} after {0} spins",
    .yuTimeSupportSpins = "{1} after {0} spins without support",
    .playEnd = "a play ends",
    .afterHours = "at the end of its hours",
    .afterFirstChain = "after the first chain",
    .atLossLimit = "at a loss of {0} yen",

    .statesHeading = "By state, where the money is made: ",
    .stateHead = "state",
    .oddsHead = "odds",
    .supportHead = "support",
    .endsHead = "ends",
    .spinShareHead = "spins",
    .timeShareHead = "time",
    .netBallsHead = "net balls a spin",
    .yenHead = "yen a spin",
    .hitShareHead = "hits",
    .stayHitHead = "stay hits, exact",
    .staySimulatedHead = "stay hits, simulated",
    .endsNever = "at a hit",
    .endsAfterSpins = "after {0} spins, to {1}",
    .endsAfterHits = "after {0} hits, to {1}",

    .figuresHeading = "Exact and simulated (± std. error)",
    .exactHead = "exact",
    .simulatedHead = "simulated",
    .hitsPerFirstHit = "hits per first hit",
    .meanChainLength = "mean chain length (hits)",
    .chainsOfLength = "chains of length {0}",
    .netBallsPerChain = "net balls per first hit",
    .spinsPerFirstHit = "spins per first hit",
    .yuTimeReached = "yu-time reached per hit",
    .netBallsPerSpin = "net balls per spin",
    .spinsPerHour = "spins per hour",
    .yenPerSpin = "yen per spin",
    .yenPerHour = "yen per hour",

    .playValueHeading = "Value of one play at the shop (yen)",
    .playHours = "hours of a play",
    .mean = "mean",
    .standardDeviation = "standard deviation",
    .winRate = "win rate (above 0)",
    .percentiles = {"5th percentile", "25th percentile", "median", "75th percentile",
                    "95th percentile"},

    .breakEvenHeading = "Border at the shop (spins per 1000 yen)",
    .inCash = "in cash",
    .mixed = "mixed, {0} on own balls",
    .onOwnBalls = "on own balls",

    .borderHeading = "Border by exchange rate, spins per 1000 yen: ",
    .ballsPer100YenHead = "balls per 100 yen",
    .sellPriceHead = "yen a ball",
    .evenExchange = "{0} (1:1)",
    .mixedHead = "own balls {0}",

    .startSpinHeading = "Yen by start spin, until the first chain ends: ",
    .startSpinBreakEven = "break-even start spin",
    .startSpinHead = "start spin",
    .startYenHead = "yen",
    .spinsToFirstHitHead = "spins to the first hit",
};

} // namespace

const MachineReportWords& machineReportWords(ReportLanguage language) {
    return language == ReportLanguage::japanese ? japanese : english;
}

} // namespace quilbo

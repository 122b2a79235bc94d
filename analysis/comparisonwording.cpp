#include "analysis/comparisonwording.h"

namespace quilbo {

namespace {

constexpr ComparisonWording japanese{
    .title = u8"Quilbo 機種比較",
    .run = u8"{0} 遊戯 × {1} 時間、シード {2}、{3} スレッド、{4} 秒",
    .none = u8"なし",

    .machineHeading = u8"機種と店",
    .normalOdds = u8"通常・時短の当たり確率",
    .supportOdds = u8"確変・STの当たり確率",
    .spinsPer1000Yen = u8"1000円あたり回転数",
    .supportBallsPerSpin = u8"電サポ中1回転の玉数",
    .spinsPerHourByMode = u8"1時間の回転数（通常／電サポ）",
    .yuTime = u8"遊タイム",
    .yuTimeValue = u8"{0} 回転後 {1}",
    .pricesAndOwnBalls = u8"貸玉／交換単価、持ち玉比率",

    .yuTimeStay = u8"遊タイム {0} 回転の当選率",
    .stStay = u8"ST {0} 回転の継続率",
    .jitanStay = u8"時短 {0} 回転の引き戻し率",
    .normalHitRate = u8"通常時の当たり確率",
    .kakuhenHitRate = u8"確変中の当たり確率",
    .stHitRate = u8"ST中の当たり確率",
    .jitanHitRate = u8"時短中の当たり確率",
    .yuTimeReached = u8"遊タイム到達率（当たり1回ごと）",
    .meanChainLength = u8"平均連チャン数",
    .chainsOfLength = u8"{0} 連チャン",
    .netBallsPerFirstHit = u8"初当たり1回の差玉",
    .hitsPerFirstHit = u8"初当たり1回の当たり数",
    .spinsPerFirstHit = u8"初当たり1回の回転数",
    .netBallsPerSpin = u8"1回転あたりの差玉",
    .spinsPerHour = u8"1時間の回転数",
    .yenPerSpin = u8"1回転あたりの期待値（円）",
    .yenPerHour = u8"時給（円）",

    .exactHeading = u8"理論値（長期）",
    .simulatedHeading = u8"シミュレーション（± 標準誤差）",
    .playValueHeading = u8"1遊戯の収支（円、店の条件で）",
    .playHours = u8"1遊戯の時間",
    .mean = u8"平均",
    .standardDeviation = u8"標準偏差",
    .winRate = u8"勝率（0円超）",
    .percentiles = {u8"5% 点", u8"25% 点", u8"中央値", u8"75% 点", u8"95% 点"},

    .breakEvenHeading = u8"ボーダー（1000円あたり回転数）",
    .onOwnBalls = u8"持ち玉",
    .inCash = u8"現金",
    .mixed = u8"店の持ち玉比率で",
    .borderHeading = u8"交換単価と持ち玉比率ごとのボーダー",
    .borderHead = u8"交換単価／持ち玉比率",

    .startSpinHeading = u8"回転数別期待値（円、即ヤメ）",
    .startSpinBreakEven = u8"期待値が0円以上になる回転数",
    .fromStartSpin = u8"{0} 回転から",
};

constexpr ComparisonWording english{
    .title = "Quilbo machines side by side",
    .run = "{0} plays of {1} hours each, seed {2}, {3} threads, {4} s",
    .none = "none",

    .machineHeading = "Machine and shop",
    .normalOdds = "odds in normal and jitan",
    .supportOdds = "odds in kakuhen and st",
    .spinsPer1000Yen = "spins per 1000 yen",
    .supportBallsPerSpin = "balls a spin takes with the support",
    .spinsPerHourByMode = "spins per hour, normal / support",
    .yuTime = "yu-time",
    .yuTimeValue = "{1} after {0}",
    .pricesAndOwnBalls = "buy / sell price, own balls",

    .yuTimeStay = "yu-time of {0} spins hits",
    .stStay = "ST of {0} spins continues",
    .jitanStay = "jitan of {0} spins pulls back",
    .normalHitRate = "hit rate in normal",
    .kakuhenHitRate = "hit rate in kakuhen",
    .stHitRate = "hit rate in st",
    .jitanHitRate = "hit rate in jitan",
    .yuTimeReached = "yu-time reached per hit",
    .meanChainLength = "mean chain length (hits)",
    .chainsOfLength = "chains of length {0}",
    .netBallsPerFirstHit = "net balls per first hit",
    .hitsPerFirstHit = "hits per first hit",
    .spinsPerFirstHit = "spins per first hit",
    .netBallsPerSpin = "net balls per spin",
    .spinsPerHour = "spins per hour",
    .yenPerSpin = "yen per spin",
    .yenPerHour = "yen per hour",

    .exactHeading = "Exact figures (long run)",
    .simulatedHeading = "Simulated figures (± standard error)",
    .playValueHeading = "Value of one play at the shop (yen)",
    .playHours = "hours of a play",
    .mean = "mean",
    .standardDeviation = "standard deviation",
    .winRate = "win rate (above 0)",
    .percentiles = {"5th percentile", "25th percentile", "median", "75th percentile",
                    "95th percentile"},

    .breakEvenHeading = "Break-even, spins per 1000 yen",
    .onOwnBalls = "on own balls",
    .inCash = "in cash",
    .mixed = "mixed at the shop's own-ball share",
    .borderHeading = "Border by sell price and own balls",
    .borderHead = "yen a ball / own balls",

    .startSpinHeading = "Yen by start spin, until the chain ends",
    .startSpinBreakEven = "break-even start spin",
    .fromStartSpin = "from spin {0}",
};

} // namespace

const ComparisonWording& comparisonWording(ReportLanguage language) {
    return language == ReportLanguage::japanese ? japanese : english;
}

} // namespace quilbo

#pragma once

#include "text/qttext.h"

namespace quilbo {

// The texts of the analysis window that its form does not hold; the report's own words come
// from the analysis library.
struct AnalysisTexts {
    const char* playTooLong;
    const char* pictureNotSaved;
    const char* tableNotSaved;
    const char* saveTableTitle;
    const char* tableFilter;
    const char* tableFile;
    const char* emptyState;
    const char* firstRunUnderWay;
    const char* oldWhileRunning;
    const char* oldAfterOptions;
    const char* tableName;
    const char* progressName;
    const char* statusName;
    const char* borderName;
    const char* histogramName;
    const char* spreadName;
    const char* saveHistogramTitle;
    const char* saveSpreadTitle;
    const char* pictureFilter;
    const char* histogramFile;
    const char* spreadFile;
    const char* playsCaption;
    const char* progress;
    const char* simulatedHead;
    const char* labelSeparator;
    const char* spinsValue;
    const char* startSpinName;
    const char* startSpinBorder;
    const char* startSpinShopRate;
    const char* optionsMachine;
    const char* standardMachine;
    const char* openMachineTitle;
    const char* machineFilter;
    const char* machineNotRead;
    const char* oldAfterMachine;
    const char* machineTablesName;
};

inline constexpr AnalysisTexts analysisTexts{
    .playTooLong = u8"遊戯時間が長すぎるため、この設定では分析できません",
    .pictureNotSaved = u8"図を保存できませんでした。",
    .tableNotSaved = u8"表を保存できませんでした。",
    .saveTableTitle = u8"表の保存",
    .tableFilter = u8"CSV ファイル (*.csv)",
    .tableFile = "kekka.csv",
    .emptyState = u8"遊戯時間と遊戯回数を決めて「開始」を押すと、オプションの台と店で遊戯を"
                  u8"くり返し、収支の分布を理論値と並べてここに示します。",
    .firstRunUnderWay = u8"シミュレーション中です…",
    .oldWhileRunning = u8"前回の結果です (新しい結果を計算中)",
    .oldAfterOptions = u8"前回の結果です (オプションが変わりました。「開始」で計算し直します)",
    .tableName = u8"結果の表",
    .progressName = u8"進行状況",
    .statusName = u8"実行の状況",
    .borderName = u8"ボーダー",
    .histogramName = u8"最終収支の分布図",
    .spreadName = u8"収支の推移図",
    .saveHistogramTitle = u8"分布図の保存",
    .saveSpreadTitle = u8"推移図の保存",
    .pictureFilter = u8"PNG 画像 (*.png)",
    .histogramFile = "bunpu.png",
    .spreadFile = "suii.png",
    .playsCaption = u8"遊戯数",
    .progress = u8"{0} / {1} 遊戯",
    // The one place that says what "±" means.
    .simulatedHead = u8"シミュレーション (± 標準誤差)",
    .labelSeparator = u8"：",
    .spinsValue = u8"{0} 回転",
    .startSpinName = u8"回転数別期待値の図",
    // At the shop's own-ball share.
    .startSpinBorder = u8"ボーダー：{0}",
    .startSpinShopRate = u8"この店：{0}",
    .optionsMachine = u8"オプションの台",
    .standardMachine = u8"標準の台",
    .openMachineTitle = u8"機種ファイルを開く",
    .machineFilter = u8"機種ファイル (*.json)",
    .machineNotRead = u8"{0}: 読めません",
    .oldAfterMachine = u8"前回の結果です (台が変わりました。「開始」で計算し直します)",
    .machineTablesName = u8"台の表",
};

} // namespace quilbo

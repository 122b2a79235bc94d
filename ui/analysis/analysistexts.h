#pragma once

#include "platform/qttext.h"

namespace quilbo {

// The texts of the analysis window that its form does not hold; the report's own words come
// from the analysis library.
struct AnalysisTexts {
    const char* playTooLong;
    const char* pictureNotSaved;
    const char* saveHistogramTitle;
    const char* saveSpreadTitle;
    const char* pictureFilter;
    const char* histogramFile;
    const char* spreadFile;
    const char* playsCaption;
    const char* progress;
    const char* itemHead;
    const char* simulatedHead;
    const char* labelSeparator;
    const char* spinsValue;
};

inline constexpr AnalysisTexts analysisTexts{
    .playTooLong = u8"遊戯時間が長すぎるため、この設定では分析できません",
    .pictureNotSaved = u8"図を保存できませんでした。",
    .saveHistogramTitle = u8"分布図の保存",
    .saveSpreadTitle = u8"推移図の保存",
    .pictureFilter = u8"PNG 画像 (*.png)",
    .histogramFile = "bunpu.png",
    .spreadFile = "suii.png",
    .playsCaption = u8"遊戯数",
    .progress = u8"%v / %m 遊戯",
    .itemHead = u8"項目",
    // The one place that says what "±" means.
    .simulatedHead = u8"シミュレーション (± 標準誤差)",
    .labelSeparator = u8"：",
    .spinsValue = u8"{0} 回転",
};

} // namespace quilbo

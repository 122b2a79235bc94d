#include "engine/play.h"

#include "engine/modeindicator.h"
#include "text/numbertext.h"

namespace quilbo {

std::int64_t ballsPerPurchase(float buyPrice) {
    return floorInt(1000.0 / static_cast<double>(buyPrice));
}

std::int64_t normalBallsPerSpin(const SettingsRecord& settings) {
    return floorInt(static_cast<double>(ballsPerPurchase(settings.buyPrice)) /
                    static_cast<double>(settings.spinsPer1000Yen));
}

void resetPlay(PlayRecord& play, const SettingsRecord& settings, DisplaySurface& display) {
    display.setSpinInterval(settings.spinInterval);
    play = PlayRecord{};
    play.ballsPerSpin = normalBallsPerSpin(settings);
    display.clearHistory();
    display.setFieldText(lblMode, modeText(false, settings));
    display.setFieldText(lblKaiten, "[ 0 ]  0 / 0");
    display.setFieldText(lblTama, u8"0 個 ( 0 箱 )");
    display.setFieldText(lblTousi, u8"0 円");
    display.setFieldText(lblKankin, u8"0 円");
    display.setFieldText(lblSyusi, u8"0 円");
    display.setFieldText(lblTime, u8"0 時間");
    for (int row = 0; row < statisticsRows; ++row) {
        display.setFieldText(lblNor(row), "");
        display.setFieldText(lblKak(row), "");
    }
    display.setFieldBackColor(lblMode, systemWindowBackground);
    display.setFieldForeColor(lblSyusi, darkBlue);
}

} // namespace quilbo

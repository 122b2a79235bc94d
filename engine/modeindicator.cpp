#include "engine/modeindicator.h"

#include "text/numbertext.h"

namespace quilbo {

std::string modeText(bool kakuhen, const SettingsRecord& settings) {
    if (kakuhen)
        return u8"当たり率：1/" + formatNumber(settings.kakuhenOdds) + u8"  確率変動中";
    return u8"当たり率：1/" + formatNumber(settings.normalOdds) + u8"  通常";
}

void showMode(bool kakuhen, const SettingsRecord& settings, DisplaySurface& display) {
    display.setFieldBackColor(lblMode, kakuhen ? green : systemWindowBackground);
    display.setFieldText(lblMode, modeText(kakuhen, settings));
}

} // namespace quilbo

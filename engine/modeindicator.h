#pragma once

#include <string>

#include "engine/display.h"
#include "settings/settings.h"

namespace quilbo {

// "当たり率：1/67.1  確率変動中" or "当たり率：1/315.5  通常".
std::string modeText(bool kakuhen, const SettingsRecord& settings);

// Background first, then the text.
void showMode(bool kakuhen, const SettingsRecord& settings, DisplaySurface& display);

} // namespace quilbo

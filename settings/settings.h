#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "settings/settingsstore.h"

namespace quilbo {

// The eleven options, read by the engine at each use and written only by loading and by
// the options dialog's OK.
struct SettingsRecord {
    std::int16_t spinInterval = 200;
    bool soundOn = true;
    float normalOdds = 315.5f;
    float kakuhenOdds = 67.1f;
    std::int16_t spinsPer1000Yen = 22;
    std::int16_t spinsPerHour = 350;
    std::int16_t payoutBalls = 2100;
    std::int16_t kakuhenBallsPerSpin = 3;
    float buyPrice = 4.0f;
    float sellPrice = 2.3f;
    std::int16_t ballsPerBox = 2000;
};

// Names one of the eleven options by its row in settingDefinitions, in the order of loading.
enum class SettingId : std::size_t {
    spinInterval,
    soundOn,
    normalOdds,
    kakuhenOdds,
    spinsPer1000Yen,
    spinsPerHour,
    payoutBalls,
    kakuhenBallsPerSpin,
    buyPrice,
    sellPrice,
    ballsPerBox,
};
inline constexpr std::size_t settingCount = 11;

using SettingField =
    std::variant<std::int16_t SettingsRecord::*, float SettingsRecord::*, bool SettingsRecord::*>;

struct SettingDefinition {
    SettingId id;
    std::string_view key;
    SettingField field;
    double firstRunDefault;
    double restoreValue;
    std::int16_t minimum; // the dialog's accepted range; unused for the two non-text options
    std::int16_t maximum;
    // Whether the engine can run with a value read from the store; others fall back to the
    // first-run default. Values merely outside the dialog's range are kept.
    bool (*runnable)(double value);
};

namespace detail {
constexpr bool anyValue(double) {
    return true;
}
constexpr bool positive(double v) {
    return v > 0;
}
constexpr bool atLeastOne(double v) {
    return v >= 1;
}
// The draw's range, twice the odds rounded down, must fit 16 bits.
constexpr bool drawableOdds(double v) {
    return v * 2 >= -32768.0 && v * 2 < 32768.0;
}
// 1000 yen must buy a countable number of balls.
constexpr bool purchasablePrice(double v) {
    return v > 0 && 1000.0 / v < 2147483648.0;
}
// Keeps the exchange value of any ball count the play can reach within 64 bits.
constexpr bool plausiblePrice(double v) {
    return v >= -1e9 && v <= 1e9;
}
} // namespace detail

inline constexpr std::string_view settingsApplication = "Quilbo";
inline constexpr std::string_view settingsSection = "Option";

// In the order in which they are loaded.
inline constexpr std::array<SettingDefinition, settingCount> settingDefinitions{{
    {SettingId::spinInterval, "Opt001", &SettingsRecord::spinInterval, 200, 200, 1, 1000,
     detail::atLeastOne},
    {SettingId::soundOn, "Opt002", &SettingsRecord::soundOn, 1, 1, 0, 1, detail::anyValue},
    {SettingId::normalOdds, "Opt101", &SettingsRecord::normalOdds, 315.5, 315.5, 100, 500,
     detail::drawableOdds},
    {SettingId::kakuhenOdds, "Opt102", &SettingsRecord::kakuhenOdds, 67.1, 67.1, 10, 100,
     detail::drawableOdds},
    {SettingId::spinsPer1000Yen, "Opt103", &SettingsRecord::spinsPer1000Yen, 22, 24, 10, 50,
     detail::positive},
    {SettingId::spinsPerHour, "Opt104", &SettingsRecord::spinsPerHour, 350, 350, 100, 500,
     detail::positive},
    {SettingId::payoutBalls, "Opt105", &SettingsRecord::payoutBalls, 2100, 2100, 1000, 5000,
     detail::anyValue},
    {SettingId::kakuhenBallsPerSpin, "Opt107", &SettingsRecord::kakuhenBallsPerSpin, 3, 1, -20, 20,
     detail::anyValue},
    {SettingId::buyPrice, "Opt201", &SettingsRecord::buyPrice, 4, 4, 1, 10,
     detail::purchasablePrice},
    {SettingId::sellPrice, "Opt202", &SettingsRecord::sellPrice, 2.3, 2.5, 1, 10,
     detail::plausiblePrice},
    {SettingId::ballsPerBox, "Opt203", &SettingsRecord::ballsPerBox, 2000, 2000, 1000, 5000,
     detail::positive},
}};

static_assert(
    [] {
        for (std::size_t row = 0; row < settingDefinitions.size(); ++row)
            if (settingDefinitions[row].id != static_cast<SettingId>(row))
                return false;
        return true;
    }(),
    "each option's row in settingDefinitions is its SettingId");

constexpr const SettingDefinition& settingDefinition(SettingId id) {
    return settingDefinitions[static_cast<std::size_t>(id)];
}

// Saving writes the machine and shop options first, then the two simulation options.
inline constexpr std::array<SettingId, settingCount> settingsSaveOrder{
    SettingId::normalOdds,   SettingId::kakuhenOdds, SettingId::spinsPer1000Yen,
    SettingId::spinsPerHour, SettingId::payoutBalls, SettingId::kakuhenBallsPerSpin,
    SettingId::buyPrice,     SettingId::sellPrice,   SettingId::ballsPerBox,
    SettingId::spinInterval, SettingId::soundOn,
};

// The field's value as the store writes it ("True"/"False" for the boolean).
std::string settingText(const SettingsRecord& settings, const SettingDefinition& definition);
// Converts `text` to the field's type and stores it; false (and nothing stored) if it does not.
bool setSettingFromText(SettingsRecord& settings, const SettingDefinition& definition,
                        std::string_view text);
// Whether the field's value lies within the dialog's accepted range.
bool withinDialogRange(const SettingsRecord& settings, const SettingDefinition& definition);
void setFirstRunDefault(SettingsRecord& settings, const SettingDefinition& definition);
// The first-run default or the restore value, as text.
std::string firstRunDefaultText(const SettingDefinition& definition);
std::string restoreValueText(const SettingDefinition& definition);

void loadSettings(SettingsRecord& settings, SettingsStore& store);
// True when the store took every write.
bool saveSettings(const SettingsRecord& settings, SettingsStore& store);

} // namespace quilbo

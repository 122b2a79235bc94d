#include "settings/settings.h"

#include <utility>

#include "settings/numbertext.h"

namespace quilbo {

namespace {

// The type of the record's field that a member pointer names.
template <class Member>
using ValueOf =
    std::remove_reference_t<decltype(std::declval<SettingsRecord&>().*std::declval<Member>())>;

std::string formatValue(bool value) {
    return formatBoolean(value);
}
template <class T> std::string formatValue(T value) {
    return formatNumber(value);
}

std::string valueText(const SettingField& field, double value) {
    return std::visit(
        [&](auto member) { return formatValue(static_cast<ValueOf<decltype(member)>>(value)); },
        field);
}

template <class T> std::optional<T> parseAs(std::string_view text);
template <> std::optional<std::int16_t> parseAs(std::string_view text) {
    return parseShort(text);
}
template <> std::optional<float> parseAs(std::string_view text) {
    return parseSingle(text);
}
template <> std::optional<bool> parseAs(std::string_view text) {
    return parseBoolean(text);
}

} // namespace

std::string settingText(const SettingsRecord& settings, const SettingSpec& spec) {
    return std::visit([&](auto member) { return formatValue(settings.*member); }, spec.field);
}

bool setSettingFromText(SettingsRecord& settings, const SettingSpec& spec, std::string_view text) {
    return std::visit(
        [&](auto member) {
            const auto value = parseAs<ValueOf<decltype(member)>>(text);
            if (!value || !spec.runnable(static_cast<double>(*value)))
                return false;
            settings.*member = *value;
            return true;
        },
        spec.field);
}

bool withinDialogRange(const SettingsRecord& settings, const SettingSpec& spec) {
    const double value =
        std::visit([&](auto member) { return static_cast<double>(settings.*member); }, spec.field);
    return value >= spec.minimum && value <= spec.maximum;
}

void setFirstRunDefault(SettingsRecord& settings, const SettingSpec& spec) {
    std::visit(
        [&](auto member) {
            settings.*member = static_cast<ValueOf<decltype(member)>>(spec.firstRunDefault);
        },
        spec.field);
}

std::string firstRunDefaultText(const SettingSpec& spec) {
    return valueText(spec.field, spec.firstRunDefault);
}

std::string restoreValueText(const SettingSpec& spec) {
    return valueText(spec.field, spec.restoreValue);
}

void loadSettings(SettingsRecord& settings, SettingsStore& store) {
    for (const SettingSpec& spec : settingSpecs) {
        const std::string text = store.readSetting(settingsApplication, settingsSection, spec.key,
                                                   firstRunDefaultText(spec));
        if (!setSettingFromText(settings, spec, text))
            setFirstRunDefault(settings, spec);
    }
}

bool saveSettings(const SettingsRecord& settings, SettingsStore& store) {
    bool allTaken = true;
    for (const SettingId id : settingsSaveOrder) {
        const SettingSpec& spec = settingSpec(id);
        allTaken = store.writeSetting(settingsApplication, settingsSection, spec.key,
                                      settingText(settings, spec)) &&
                   allTaken;
    }
    // A refused write leaves the store as it was: nothing of the set is committed.
    return allTaken && store.commit();
}

} // namespace quilbo

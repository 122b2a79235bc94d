#include "settings/settings.h"

#include <utility>

#include "text/numbertext.h"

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

std::string settingText(const SettingsRecord& settings, const SettingDefinition& definition) {
    return std::visit([&](auto member) { return formatValue(settings.*member); }, definition.field);
}

bool setSettingFromText(SettingsRecord& settings, const SettingDefinition& definition,
                        std::string_view text) {
    return std::visit(
        [&](auto member) {
            const auto value = parseAs<ValueOf<decltype(member)>>(text);
            if (!value || !definition.runnable(static_cast<double>(*value)))
                return false;
            settings.*member = *value;
            return true;
        },
        definition.field);
}

bool withinDialogRange(const SettingsRecord& settings, const SettingDefinition& definition) {
    const double value = std::visit(
        [&](auto member) { return static_cast<double>(settings.*member); }, definition.field);
    return value >= definition.minimum && value <= definition.maximum;
}

void setFirstRunDefault(SettingsRecord& settings, const SettingDefinition& definition) {
    std::visit(
        [&](auto member) {
            settings.*member = static_cast<ValueOf<decltype(member)>>(definition.firstRunDefault);
        },
        definition.field);
}

std::string firstRunDefaultText(const SettingDefinition& definition) {
    return valueText(definition.field, definition.firstRunDefault);
}

std::string restoreValueText(const SettingDefinition& definition) {
    return valueText(definition.field, definition.restoreValue);
}

void loadSettings(SettingsRecord& settings, SettingsStore& store) {
    for (const SettingDefinition& definition : settingDefinitions) {
        const std::string text = store.readSetting(settingsApplication, settingsSection,
                                                   definition.key, firstRunDefaultText(definition));
        if (!setSettingFromText(settings, definition, text))
            setFirstRunDefault(settings, definition);
    }
}

bool saveSettings(const SettingsRecord& settings, SettingsStore& store) {
    bool allTaken = true;
    for (const SettingId id : settingsSaveOrder) {
        const SettingDefinition& definition = settingDefinition(id);
        allTaken = store.writeSetting(settingsApplication, settingsSection, definition.key,
                                      settingText(settings, definition)) &&
                   allTaken;
    }
    // A refused write leaves the store as it was: nothing of the set is committed.
    return allTaken && store.commit();
}

} // namespace quilbo

#include "ui/mainwindow/machinechoice.h"

#include <utility>

#include "settings/settings.h"

namespace quilbo {

namespace {

// Beside the options and the machines window's section.
constexpr std::string_view storeSection = "MainWindow";
constexpr std::string_view machineKey = "Machine";
constexpr std::string_view presetPrefix = "preset:";
constexpr std::string_view filePrefix = "file:";

} // namespace

MachineChoice keptMachineChoice(SettingsStore& store) {
    const std::string kept = store.readSetting(settingsApplication, storeSection, machineKey, "");
    for (const auto& [prefix, kind] : {std::pair{presetPrefix, MachineChoice::Kind::preset},
                                       std::pair{filePrefix, MachineChoice::Kind::file}})
        if (kept.size() > prefix.size() && kept.starts_with(prefix))
            return {kind, kept.substr(prefix.size())};
    return {};
}

void keepMachineChoice(SettingsStore& store, const MachineChoice& choice) {
    bool kept = false;
    switch (choice.kind) {
    case MachineChoice::Kind::standard:
        kept = store.removeSetting(settingsApplication, storeSection, machineKey);
        break;
    case MachineChoice::Kind::preset:
        kept = store.writeSetting(settingsApplication, storeSection, machineKey,
                                  std::string(presetPrefix) + choice.name);
        break;
    case MachineChoice::Kind::file:
        kept = store.writeSetting(settingsApplication, storeSection, machineKey,
                                  std::string(filePrefix) + choice.name);
        break;
    }
    // A store that refuses keeps the choice for this run only, as a failed commit does.
    if (kept)
        store.commit();
}

} // namespace quilbo

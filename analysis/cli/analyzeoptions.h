#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/batch/batchrun.h"
#include "analysis/cli/storedsettings.h"
#include "analysis/report/analysisreport.h"
#include "settings/settings.h"

namespace quilbo {

// The command-line options that set one field of the settings.
struct SettingOption {
    std::string_view name;
    SettingId setting;
    std::string_view help;
};

inline constexpr std::array<SettingOption, 8> settingOptions{{
    {"--normal-odds", SettingId::normalOdds, "n of the hit rate 1/n in normal mode"},
    {"--kakuhen-odds", SettingId::kakuhenOdds, "n of the hit rate 1/n in kakuhen mode"},
    {"--spins-per-1000", SettingId::spinsPer1000Yen,
     "spins that 1000 yen of balls buys in normal mode"},
    {"--spins-per-hour", SettingId::spinsPerHour, "spins played in one hour"},
    {"--payout", SettingId::payoutBalls, "balls a hit pays"},
    {"--kakuhen-cost", SettingId::kakuhenBallsPerSpin,
     "balls a spin takes in kakuhen mode (negative: adds)"},
    {"--buy-price", SettingId::buyPrice, "yen for one ball when buying"},
    {"--sell-price", SettingId::sellPrice, "yen for one ball when exchanging"},
}};

// The settings in the setup are the store's values with the options' changes.
struct AnalyzeOptions : AnalysisSetup {
    std::optional<std::uint64_t> seed; // a fresh one when not given
    int threads = 0;                   // every core when not given
    bool json = false;
    bool quiet = false; // no progress bar
    // Machine files to analyse side by side instead of the options' machine.
    std::vector<std::string> machineFiles;
    bool writeMachine = false; // print the options' machine as a machine file
    std::optional<std::string> csvFile;
    // Where the report or the machine file goes instead of standard output.
    std::optional<std::string> outputFile;
    // What the settings' own conversion changed of a value given, for the user to see.
    std::vector<std::string> notes;
};

struct HelpRequested {};
struct VersionRequested {};

struct OptionError {
    std::string message;
};

using ParsedOptions = std::variant<AnalyzeOptions, HelpRequested, VersionRequested, OptionError>;

// The stored settings: the window's own store, or the INI file given with --settings.
using SettingsLoader =
    std::function<StoredSettingsResult(const std::optional<std::string>& iniFile)>;

// Reads the arguments after the program name over the stored settings. Every value is
// checked: a setting by the store's own number texts and by what the engine can run with,
// the run against the limits it is sized for.
ParsedOptions parseAnalyzeOptions(std::span<const std::string_view> arguments,
                                  const SettingsLoader& loadStored);
// The same over settings already loaded, whatever --settings names.
ParsedOptions parseAnalyzeOptions(std::span<const std::string_view> arguments,
                                  const StoredSettings& stored);

// How the program ends, as --help lists them.
enum ExitStatus : int {
    exitSuccess = 0,
    exitNotWritten = 1, // the report, the machine file or the CSV file could not be written
    exitBadOptions = 2,
    exitInterrupted = 130, // as a shell reports a program ended by Ctrl+C
    exitTerminated = 143,  // and one ended by a kill (SIGTERM)
};

std::string usageText();
std::string versionText();

} // namespace quilbo

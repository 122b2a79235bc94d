#include "analysis/cli/analyzeoptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "analysis/machine.h"
#include "analysis/runlimits.h"
#include "engine/playlimits.h"
#include "text/numbertext.h"

namespace quilbo {

namespace {

std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}

// The value of a whole-number option within its limits, or the reason it is none.
std::variant<std::int64_t, std::string> wholeNumber(std::string_view text, std::int64_t lowest,
                                                    std::int64_t highest) {
    const std::string range =
        "a whole number from " + formatNumber(lowest) + " to " + formatNumber(highest);
    const auto value = numberTextValue(text);
    if (!value || *value != std::floor(*value) || *value < static_cast<double>(lowest) ||
        *value > static_cast<double>(highest))
        return quoted(text) + " is not " + range;
    return static_cast<std::int64_t>(*value);
}

// A play of a machine file lasts its hours at up to 10000 spins an hour.
constexpr double maxMachineHours = 10'000;

std::optional<std::uint64_t> seedValue(std::string_view text) {
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return seed;
}

// A note when the setting holds another value than the text gave, as a whole number or a
// single-precision real would.
std::optional<std::string> conversionNote(const SettingsRecord& settings,
                                          const SettingOption& option, std::string_view text) {
    const std::string kept = settingText(settings, settingDefinition(option.setting));
    if (numberTextValue(kept) == numberTextValue(text))
        return std::nullopt;
    return std::string(option.name) + ": " + quoted(text) + " is taken as " + kept;
}

std::optional<std::string> setSetting(AnalyzeOptions& options, const SettingOption& option,
                                      std::string_view text) {
    const SettingDefinition& definition = settingDefinition(option.setting);
    if (setSettingFromText(options.settings, definition, text)) {
        if (auto note = conversionNote(options.settings, option, text))
            options.notes.push_back(std::move(*note));
        return std::nullopt;
    }
    if (!isNumberText(text))
        return quoted(text) + " is not a number";
    const bool whole = std::holds_alternative<std::int16_t SettingsRecord::*>(definition.field);
    if (whole && !parseShort(text))
        return quoted(text) + " is not a whole number from -32768 to 32767";
    return quoted(text) + " is a value the machine cannot run with";
}

class Parser {
public:
    Parser(std::span<const std::string_view> arguments, const SettingsLoader& loadStored)
        : arguments_(arguments)
        , loadStored_(loadStored) {}

    ParsedOptions parse() {
        while (next_ < arguments_.size()) {
            const std::string_view argument = arguments_[next_++];
            if (argument == "--help" || argument == "-h")
                return HelpRequested{};
            if (argument == "--version")
                return VersionRequested{};
            if (auto error = take(argument))
                return OptionError{*error};
        }
        if (auto error = applyToStored())
            return OptionError{*error};
        if (auto error = checkRun())
            return OptionError{*error};
        return options_;
    }

private:
    // The option's value: after "=", or the next argument (which may begin with "-").
    std::optional<std::string_view> valueOf(std::string_view& name) {
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            const std::string_view value = name.substr(equals + 1);
            name = name.substr(0, equals);
            return value;
        }
        if (next_ < arguments_.size())
            return arguments_[next_++];
        return std::nullopt;
    }

    std::optional<std::string> take(std::string_view argument) {
        std::string_view name = argument;
        if (!name.starts_with("--"))
            return quoted(argument) + " is not an option";
        if (name == "--json") {
            options_.json = true;
            return std::nullopt;
        }
        if (name == "--spin-by-spin") {
            options_.kernel = KernelChoice::spinBySpin;
            return std::nullopt;
        }
        if (name == "--quiet") {
            options_.quiet = true;
            return std::nullopt;
        }
        if (name == "--write-machine") {
            options_.writeMachine = true;
            return std::nullopt;
        }
        const bool hasEquals = name.find('=') != std::string_view::npos;
        const std::optional<std::string_view> value = valueOf(name);
        if (name == "--json" || name == "--spin-by-spin" || name == "--quiet" ||
            name == "--version" || name == "--write-machine")
            return std::string(name) + " takes no value";
        if (!knows(name))
            return quoted(hasEquals ? name : argument) + " is not an option";
        if (!value)
            return std::string(name) + " needs a value";
        if (auto error = takeValue(name, *value))
            return std::string(name) + ": " + *error;
        return std::nullopt;
    }

    static bool knows(std::string_view name) {
        for (const SettingOption& option : settingOptions)
            if (option.name == name)
                return true;
        return name == "--hours" || name == "--plays" || name == "--seed" || name == "--threads" ||
               name == "--lang" || name == "--csv" || name == "--machine" || name == "--settings";
    }

    // Setting options are checked at once and laid over the stored settings at the end, as
    // --settings may come after them.
    std::optional<std::string> takeValue(std::string_view name, std::string_view value) {
        for (const SettingOption& option : settingOptions)
            if (option.name == name) {
                settingChanges_.emplace_back(&settingDefinition(option.setting), value);
                return setSetting(options_, option, value);
            }
        if (name == "--settings") {
            settingsFile_ = std::string(value);
        } else if (name == "--hours") {
            const auto hours = numberTextValue(value);
            if (!hours || !std::isfinite(*hours) || *hours <= 0)
                return quoted(value) + " is not a number of hours above 0";
            options_.hours = *hours;
        } else if (name == "--plays") {
            return takeWhole(value, 1, maxCommandLinePlays, options_.plays);
        } else if (name == "--threads") {
            std::int64_t threads = 0;
            auto error = takeWhole(value, 1, maxThreads, threads);
            options_.threads = static_cast<int>(threads);
            return error;
        } else if (name == "--seed") {
            options_.seed = seedValue(value);
            if (!options_.seed)
                return quoted(value) + " is not a whole number from 0 to 18446744073709551615";
        } else if (name == "--machine") {
            options_.machineFiles.emplace_back(value);
        } else if (name == "--lang") {
            if (value != "ja" && value != "en")
                return quoted(value) + " is not ja or en";
            options_.language = value == "ja" ? ReportLanguage::japanese : ReportLanguage::english;
        } else if (name == "--csv") {
            if (value.empty())
                return std::string("\"\" is not a file name");
            options_.csvFile = std::string(value);
        }
        return std::nullopt;
    }

    static std::optional<std::string> takeWhole(std::string_view value, std::int64_t lowest,
                                                std::int64_t highest, std::int64_t& target) {
        auto whole = wholeNumber(value, lowest, highest);
        if (auto* error = std::get_if<std::string>(&whole))
            return *error;
        target = std::get<std::int64_t>(whole);
        return std::nullopt;
    }

    std::optional<std::string> applyToStored() {
        StoredSettingsResult loaded = loadStored_(settingsFile_);
        if (const auto* unreadable = std::get_if<UnreadableSettings>(&loaded))
            return "--settings: " + quoted(*settingsFile_) + " " + unreadable->reason;
        auto& stored = std::get<StoredSettings>(loaded);
        for (const auto& [definition, text] : settingChanges_)
            setSettingFromText(stored.settings, *definition, text);
        options_.settings = stored.settings;
        storedSource_ = std::move(stored.source);
        return std::nullopt;
    }

    bool given(SettingId id) const {
        return std::any_of(settingChanges_.begin(), settingChanges_.end(),
                           [id](const auto& change) { return change.first->id == id; });
    }

    // The money settings the store holds beyond the options' range, that no option replaced:
    // named with the file they came from, as the options the user would reach for are not
    // where the fault lies.
    std::string tooMuchMoney() const {
        std::vector<const SettingOption*> stored;
        for (const SettingOption& option : settingOptions)
            if (std::find(moneySettings.begin(), moneySettings.end(), option.setting) !=
                    moneySettings.end() &&
                !given(option.setting) &&
                !withinDialogRange(options_.settings, settingDefinition(option.setting)))
                stored.push_back(&option);
        const std::string prefix = "the balance of a play of " +
                                   formatNumber(options_.spinsPerPlay) +
                                   " spins with these settings could pass 2^62 yen";
        if (stored.empty())
            return prefix + "; lower --sell-price, --payout, --kakuhen-cost or --hours";
        std::string held;
        std::string flags;
        for (const SettingOption* option : stored) {
            const SettingDefinition& definition = settingDefinition(option->setting);
            const bool last = option == stored.back();
            const std::string_view joint = option == stored.front() ? "" : last ? " and " : ", ";
            held += std::string(joint) + std::string(definition.key) + " (" +
                    std::string(option->help) + ") = " + settingText(options_.settings, definition);
            flags += std::string(joint) + std::string(option->name);
        }
        return prefix + ": " + storedSource_ + " holds " + held + "; give " + flags +
               " for the run, or change " + (stored.size() == 1 ? "it" : "them") + " there";
    }

    std::optional<std::string> checkRun() {
        if (!options_.machineFiles.empty()) {
            if (options_.kernel == KernelChoice::spinBySpin || options_.csvFile)
                return "--machine: --csv and --spin-by-spin are for the options' machine only";
            if (options_.hours > maxMachineHours)
                return "--hours: " + formatNumber(options_.hours) + " hours is more than " +
                       formatNumber(maxMachineHours) + " hours of a machine file";
        }
        const double spins =
            std::floor(options_.hours * static_cast<double>(options_.settings.spinsPerHour));
        const std::string perHour =
            " at " + formatNumber(options_.settings.spinsPerHour) + " spins per hour";
        if (spins < 1)
            return "--hours: " + formatNumber(options_.hours) + " hours is less than one spin" +
                   perHour;
        if (spins > static_cast<double>(maxSpinsPerPlay))
            return "--hours: " + formatNumber(options_.hours) + " hours is more than " +
                   formatNumber(maxSpinsPerPlay) + " spins" + perHour;
        options_.spinsPerPlay = static_cast<std::int64_t>(spins);
        if (!balanceFits(machineFor(options_.settings), options_.spinsPerPlay))
            return tooMuchMoney();
        return std::nullopt;
    }

    std::span<const std::string_view> arguments_;
    const SettingsLoader& loadStored_;
    std::size_t next_ = 0;
    std::optional<std::string> settingsFile_;
    std::vector<std::pair<const SettingDefinition*, std::string_view>> settingChanges_;
    std::string storedSource_;
    AnalyzeOptions options_;
};

} // namespace

namespace {

constexpr std::array<std::pair<ExitStatus, std::string_view>, 5> exitStatuses{{
    {exitSuccess, "the report was written"},
    {exitNotWritten, "the report or the CSV file could not be written"},
    {exitBadOptions, "an option was wrong"},
    {exitInterrupted, "Ctrl+C stopped the run; the report of the plays done was written"},
    {exitTerminated, "a kill (SIGTERM) stopped the run; the same report was written"},
}};

} // namespace

ParsedOptions parseAnalyzeOptions(std::span<const std::string_view> arguments,
                                  const SettingsLoader& loadStored) {
    return Parser(arguments, loadStored).parse();
}

ParsedOptions parseAnalyzeOptions(std::span<const std::string_view> arguments,
                                  const StoredSettings& stored) {
    return parseAnalyzeOptions(arguments,
                               [&](const auto&) -> StoredSettingsResult { return stored; });
}

std::string usageText() {
    std::string text =
        "Usage: quilbo-analyze [options]\n"
        "Plays many independent plays of the machine set up in Quilbo's options and reports\n"
        "the spread of their final balances beside the machine's exact figures.\n"
        "\n"
        "Run:\n"
        "  --hours H           hours of play per play (default 8)\n"
        "  --plays N           number of plays, 1 to " +
        formatNumber(maxCommandLinePlays) +
        " (default 10000)\n"
        "  --seed N            master seed, 0 to 18446744073709551615 (default: a fresh one)\n"
        "  --threads N         worker threads, 1 to " +
        formatNumber(maxThreads) +
        " (default: every core)\n"
        "  --spin-by-spin      play every spin with the live draw (slow; for checking)\n"
        "  --machine FILE      a machine file (quilbo-machine/1 JSON) instead of the options'\n"
        "                      machine; give it again for machines side by side\n"
        "  --write-machine     print the options' machine as a machine file\n"
        "Report:\n"
        "  --lang ja|en        language of the report (default ja)\n"
        "  --json              the figures as JSON\n"
        "  --csv FILE          also one line per play in FILE, UTF-8 with a byte-order mark\n"
        "  --quiet             no progress bar (it is drawn only on a terminal)\n"
        "  --version           the program's version\n"
        "Machine and shop (default: the settings saved by Quilbo):\n"
        "  --settings FILE     read the saved settings from this INI file instead\n";
    for (const SettingOption& option : settingOptions) {
        std::string line = "  " + std::string(option.name) + " X";
        line.resize(22, ' ');
        text += line + std::string(option.help) + "\n";
    }
    text += "\nA play longer than " + formatNumber(maxSpinsPerPlay) +
            " spins is refused. Ctrl+C stops the run and reports the plays done so far.\n"
            "\nExit status:\n";
    for (const auto& [status, meaning] : exitStatuses) {
        std::string line = "  " + formatNumber(static_cast<int>(status));
        line.resize(7, ' ');
        text += line + std::string(meaning) + "\n";
    }
    return text;
}

std::string versionText() {
    return "quilbo-analyze " QUILBO_VERSION "\n";
}

} // namespace quilbo

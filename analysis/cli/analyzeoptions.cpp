#include "analysis/cli/analyzeoptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "analysis/batch/runlimits.h"
#include "analysis/model/machine.h"
#include "engine/playlimits.h"
#include "text/numbertext.h"

namespace quilbo {

namespace {

std::string inQuotes(std::string_view text) {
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
        return inQuotes(text) + " is not " + range;
    return static_cast<std::int64_t>(*value);
}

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
    return std::string(option.name) + ": " + inQuotes(text) + " is taken as " + kept;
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
        return inQuotes(text) + " is not a number";
    const bool whole = std::holds_alternative<std::int16_t SettingsRecord::*>(definition.field);
    if (whole && !parseShort(text))
        return inQuotes(text) + " is not a whole number from -32768 to 32767";
    return inQuotes(text) + " is a value the machine cannot run with";
}

// A play of a machine file lasts its hours at up to 10000 spins an hour.
constexpr double maxMachineHours = 10'000;

constexpr std::array<std::pair<ExitStatus, std::string_view>, 5> exitStatuses{{
    {exitSuccess, "the report was written"},
    {exitNotWritten, "the report, the machine file or the CSV file could not be written"},
    {exitBadOptions, "an option was wrong"},
    {exitInterrupted, "Ctrl+C stopped the run; the report of the plays done was written"},
    {exitTerminated, "a kill (SIGTERM) stopped the run; the same report was written"},
}};

std::string footerText() {
    std::string text =
        "A play longer than " + formatNumber(maxSpinsPerPlay) +
        " spins is refused. Ctrl+C stops the run and reports the plays done\n"
        "so far. Each option but --machine is given at most once. The files of --csv and --output\n"
        "are written whole or not at all: a file that was there stays as it was when the new one\n"
        "cannot be written.\n\nExit status:";
    for (const auto& [status, meaning] : exitStatuses) {
        std::string line = "\n  " + formatNumber(static_cast<int>(status));
        line.resize(8, ' ');
        text += line + std::string(meaning);
    }
    return text;
}

// CLI11's layout with the usage line first, as a shell's own programs put it, and one blank
// line between groups.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_description(const CLI::App*) const override { return {}; }
    std::string make_usage(const CLI::App* app, std::string name) const override {
        return Formatter::make_usage(app, std::move(name)) + Formatter::make_description(app);
    }
    std::string make_group(std::string group, bool isPositional,
                           std::vector<const CLI::Option*> options) const override {
        return Formatter::make_group(std::move(group), isPositional, std::move(options)).substr(1);
    }
};

// Every option, grouped as --help lists them. Values are kept as the text given and checked
// afterwards, each with a reason of its own, a repeated option among them.
void declareOptions(CLI::App& app) {
    app.name("quilbo-analyze");
    app.description("Plays many independent plays of the machine set up in Quilbo's options and "
                    "reports\nthe spread of their final balances beside the machine's exact "
                    "figures.\n");
    app.footer(footerText());
    app.allow_extras(); // named afterwards, in the words of the other refusals
    auto formatter = std::make_shared<HelpFormatter>();
    formatter->column_width(22);
    formatter->label("OPTIONS", "options");
    app.formatter(formatter);
    const auto value = [&app](const std::string& name, const std::string& text,
                              const std::string& help, const std::string& group) {
        app.add_option(name, help)
            ->option_text(text)
            ->group(group)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    };
    const auto flag = [&app](const std::string& name, const std::string& help,
                             const std::string& group) {
        app.add_flag(name, help)
            ->group(group)
            ->disable_flag_override()
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    };
    const std::string run = "Run";
    value("--hours", "H", "hours of play per play (default 8)", run);
    value("--plays", "N",
          "number of plays, 1 to " + formatNumber(maxCommandLinePlays) + " (default 10000)", run);
    value("--seed", "N", "master seed, 0 to 18446744073709551615 (default: a fresh one)", run);
    value("--threads", "N",
          "worker threads, 1 to " + formatNumber(maxThreads) + " (default: every core)", run);
    flag("--spin-by-spin", "play every spin with the live draw (slow; for checking)", run);
    value("--machine", "FILE",
          "a machine file (quilbo-machine/1 or /2 JSON) instead of the\noptions' machine; give it "
          "again for machines side by side",
          run);
    flag("--write-machine", "print the options' machine as a machine file (quilbo-machine/2)", run);
    const std::string report = "Report";
    value("--lang", "ja|en", "language of the report (default ja)", report);
    flag("--json", "the figures as JSON", report);
    value("--csv", "FILE",
          "also one line per play in FILE (with --machine, the report's\ntables), UTF-8 with a "
          "byte-order mark",
          report);
    value("--output", "FILE",
          "the report, or the machine file of --write-machine, into FILE\ninstead of standard "
          "output",
          report);
    flag("--quiet", "no progress bar (it is drawn only on a terminal)", report);
    flag("--version", "the program's version", report);
    app.set_help_flag("-h,--help", "these options and the exit statuses")->group(report);
    const std::string shop = "Machine and shop (default: the settings saved by Quilbo)";
    value("--settings", "FILE", "read the saved settings from this INI file instead", shop);
    for (const SettingOption& option : settingOptions)
        value(std::string(option.name), "X", std::string(option.help), shop);
}

// Whether `name` is an option that takes a value.
bool takesValue(const CLI::App& app, std::string_view name) {
    const CLI::Option* option = app.get_option_no_throw(std::string(name));
    return option != nullptr && option->get_expected_max() > 0;
}

// The arguments as CLI11 reads them, last first. CLI11 would take "--csv=" as "--csv" with the
// argument after it for its value; here the value is the empty text, as with "--csv ''".
std::vector<std::string> cliArguments(const CLI::App& app,
                                      std::span<const std::string_view> arguments) {
    std::vector<std::string> reversed;
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
        if (argument->starts_with("--") && argument->ends_with('=') &&
            takesValue(app, argument->substr(0, argument->size() - 1))) {
            reversed.emplace_back();
            reversed.emplace_back(argument->substr(0, argument->size() - 1));
        } else {
            reversed.emplace_back(*argument);
        }
    }
    return reversed;
}

// CLI11 itself stops at a value missing at the end and at a value given to a flag.
std::string cliError(const CLI::App& app, const CLI::ParseError& error) {
    std::string message = error.what();
    constexpr std::string_view flagGivenValue = " was given a disallowed flag override";
    if (message.ends_with(flagGivenValue))
        return "--" + message.substr(0, message.size() - flagGivenValue.size()) + " takes no value";
    const std::string name = message.substr(0, message.find(':'));
    if (takesValue(app, name))
        return name + " needs a value";
    return message;
}

class Parser {
public:
    Parser(std::span<const std::string_view> arguments, const SettingsLoader& loadStored)
        : arguments_(arguments)
        , loadStored_(loadStored) {
        declareOptions(app_);
    }

    ParsedOptions parse() {
        try {
            app_.parse(cliArguments(app_, arguments_));
        } catch (const CLI::CallForHelp&) {
            return HelpRequested{};
        } catch (const CLI::ParseError& error) {
            return OptionError{cliError(app_, error)};
        }
        if (given("--version"))
            return VersionRequested{};
        if (auto error = notAnOption())
            return OptionError{*error};
        if (auto error = givenTwice())
            return OptionError{*error};
        if (auto error = takeOptions())
            return OptionError{*error};
        if (auto error = applyToStored())
            return OptionError{*error};
        if (auto error = checkRun())
            return OptionError{*error};
        return options_;
    }

private:
    std::optional<std::string> notAnOption() const {
        const std::vector<std::string> extras = app_.remaining();
        if (extras.empty())
            return std::nullopt;
        const std::string& extra = extras.front();
        return inQuotes(extra.starts_with("--") ? extra.substr(0, extra.find('=')) : extra) +
               " is not an option";
    }

    // Of an option given twice one is a mistake, and which is the script's author's to say:
    // refused rather than settled by the last. Machine files are given again to be compared.
    std::optional<std::string> givenTwice() const {
        for (const CLI::Option* option : app_.get_options()) {
            if (option->count() < 2 || option->get_name() == "--machine")
                continue;
            std::string message = option->get_name() + " is given more than once";
            if (option->get_expected_max() == 0)
                return message;
            std::string values;
            for (const std::string& value : option->results())
                values += (values.empty() ? "" : ", ") + inQuotes(value);
            return message + " (" + values + ")";
        }
        return std::nullopt;
    }

    bool given(std::string_view name) const {
        return app_.get_option(std::string(name))->count() > 0;
    }

    // The value of an option given once.
    std::optional<std::string> valueOf(std::string_view name) const {
        const CLI::Option* option = app_.get_option(std::string(name));
        if (option->count() == 0)
            return std::nullopt;
        return option->results().back();
    }

    // Setting options are checked at once and laid over the stored settings afterwards, as
    // those come from --settings wherever it stands.
    std::optional<std::string> takeOptions() {
        for (const SettingOption& option : settingOptions) {
            const auto text = valueOf(option.name);
            if (!text)
                continue;
            settingChanges_.emplace_back(&settingDefinition(option.setting), *text);
            if (auto error = setSetting(options_, option, *text))
                return std::string(option.name) + ": " + *error;
        }
        settingsFile_ = valueOf("--settings");
        options_.json = given("--json");
        options_.quiet = given("--quiet");
        options_.writeMachine = given("--write-machine");
        if (given("--spin-by-spin"))
            options_.kernel = KernelChoice::spinBySpin;
        options_.machineFiles = app_.get_option("--machine")->results();
        return takeRun();
    }

    std::optional<std::string> takeRun() {
        if (const auto text = valueOf("--hours")) {
            const auto hours = numberTextValue(*text);
            if (!hours || !std::isfinite(*hours) || *hours <= 0)
                return "--hours: " + inQuotes(*text) + " is not a number of hours above 0";
            options_.hours = *hours;
        }
        if (const auto text = valueOf("--plays"))
            if (auto error = takeWhole(*text, 1, maxCommandLinePlays, options_.plays))
                return "--plays: " + *error;
        if (const auto text = valueOf("--threads")) {
            std::int64_t threads = 0;
            if (auto error = takeWhole(*text, 1, maxThreads, threads))
                return "--threads: " + *error;
            options_.threads = static_cast<int>(threads);
        }
        if (const auto text = valueOf("--seed")) {
            options_.seed = seedValue(*text);
            if (!options_.seed)
                return "--seed: " + inQuotes(*text) +
                       " is not a whole number from 0 to 18446744073709551615";
        }
        if (const auto text = valueOf("--lang")) {
            if (*text != "ja" && *text != "en")
                return "--lang: " + inQuotes(*text) + " is not ja or en";
            options_.language = *text == "ja" ? ReportLanguage::japanese : ReportLanguage::english;
        }
        for (const auto& [name, file] :
             {std::pair{"--csv", &options_.csvFile}, std::pair{"--output", &options_.outputFile}})
            if (const auto text = valueOf(name)) {
                if (text->empty())
                    return std::string(name) + ": \"\" is not a file name";
                *file = *text;
            }
        if (options_.csvFile && options_.csvFile == options_.outputFile)
            return "--output: " + inQuotes(*options_.outputFile) + " is the file of --csv too";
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
            return "--settings: " + inQuotes(*settingsFile_) + " " + unreadable->reason;
        auto& stored = std::get<StoredSettings>(loaded);
        if (stored.unreadable)
            options_.notes.insert(options_.notes.begin(),
                                  inQuotes(stored.source) +
                                      " cannot be read; the first-run settings are used");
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
            if (options_.kernel == KernelChoice::spinBySpin)
                return "--machine: --spin-by-spin is for the options' machine only";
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
    CLI::App app_;
    std::optional<std::string> settingsFile_;
    std::vector<std::pair<const SettingDefinition*, std::string>> settingChanges_;
    std::string storedSource_;
    AnalyzeOptions options_;
};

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
    CLI::App app;
    declareOptions(app);
    return app.help();
}

std::string versionText() {
    return "quilbo-analyze " QUILBO_VERSION "\n";
}

} // namespace quilbo

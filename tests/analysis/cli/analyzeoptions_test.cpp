#include <gtest/gtest.h>

#include <vector>

#include "analysis/cli/analyzeoptions.h"

namespace quilbo {
namespace {

ParsedOptions parse(std::vector<std::string_view> arguments,
                    const SettingsRecord& stored = SettingsRecord{}) {
    return parseAnalyzeOptions(arguments, StoredSettings{stored, "stored.conf"});
}

AnalyzeOptions accepted(std::vector<std::string_view> arguments,
                        const SettingsRecord& stored = SettingsRecord{}) {
    const ParsedOptions parsed = parse(std::move(arguments), stored);
    if (const auto* error = std::get_if<OptionError>(&parsed))
        ADD_FAILURE() << error->message;
    return std::holds_alternative<AnalyzeOptions>(parsed) ? std::get<AnalyzeOptions>(parsed)
                                                          : AnalyzeOptions{};
}

TEST(AnalyzeOptions, WithoutArgumentsRunsTheStoredMachineForEightHours) {
    SettingsRecord stored;
    stored.normalOdds = 199.8f;
    stored.spinsPerHour = 250;
    const AnalyzeOptions options = accepted({}, stored);
    EXPECT_EQ(options.settings.normalOdds, 199.8f);
    EXPECT_DOUBLE_EQ(options.hours, 8.0);
    EXPECT_EQ(options.spinsPerPlay, 2000);
    EXPECT_EQ(options.plays, 10000);
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_EQ(options.threads, 0);
    EXPECT_EQ(options.language, ReportLanguage::japanese);
    EXPECT_FALSE(options.json);
    EXPECT_EQ(options.kernel, KernelChoice::skipAhead);
}

TEST(AnalyzeOptions, OptionsChangeSingleSettingsByTheStoresNumberTexts) {
    const AnalyzeOptions options =
        accepted({"--normal-odds", "319.7", "--spins-per-1000=18", "--kakuhen-cost", "-5",
                  "--payout", "1500.5", "--sell-price", " 2.5 ", "--kakuhen-odds", "6.5e1",
                  "--buy-price", "1.6", "--spins-per-hour", "400"});
    EXPECT_EQ(options.settings.normalOdds, 319.7f);
    EXPECT_EQ(options.settings.spinsPer1000Yen, 18);
    EXPECT_EQ(options.settings.kakuhenBallsPerSpin, -5);
    EXPECT_EQ(options.settings.payoutBalls, 1500); // halves go to the even neighbour
    EXPECT_EQ(options.settings.sellPrice, 2.5f);
    EXPECT_EQ(options.settings.kakuhenOdds, 65.0f);
    EXPECT_EQ(options.settings.buyPrice, 1.6f);
    EXPECT_EQ(options.spinsPerPlay, 3200);
    // Only a value the settings hold otherwise is noted.
    EXPECT_EQ(options.notes, std::vector<std::string>{"--payout: \"1500.5\" is taken as 1500"});
}

TEST(AnalyzeOptions, ValuesCutByTheSettingsAreNoted) {
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases{
        {{"--spins-per-1000", "18.5"}, "--spins-per-1000: \"18.5\" is taken as 18"},
        {{"--kakuhen-cost=-2.25"}, "--kakuhen-cost: \"-2.25\" is taken as -2"},
        {{"--normal-odds", "315.123456"}, "--normal-odds: \"315.123456\" is taken as 315.1234"},
        {{"--sell-price", "2.5000001"}, "--sell-price: \"2.5000001\" is taken as 2.5"},
    };
    for (const auto& [arguments, note] : cases)
        EXPECT_EQ(accepted(arguments).notes, std::vector<std::string>{note}) << note;
    EXPECT_TRUE(accepted({"--spins-per-1000", "18.0", "--buy-price", "4e0"}).notes.empty());
}

TEST(AnalyzeOptions, QuietAndVersion) {
    EXPECT_FALSE(accepted({}).quiet);
    EXPECT_TRUE(accepted({"--quiet"}).quiet);
    EXPECT_TRUE(std::holds_alternative<VersionRequested>(parse({"--plays", "5", "--version"})));
    const ParsedOptions valued = parse({"--quiet=yes"});
    ASSERT_TRUE(std::holds_alternative<OptionError>(valued));
    EXPECT_EQ(std::get<OptionError>(valued).message, "--quiet takes no value");
}

TEST(AnalyzeOptions, RunAndReportOptions) {
    const AnalyzeOptions options =
        accepted({"--hours", "2.5", "--plays", "1e3", "--seed", "18446744073709551615", "--threads",
                  "3", "--lang", "en", "--json", "--spin-by-spin"});
    EXPECT_EQ(options.spinsPerPlay, 875);
    EXPECT_EQ(options.plays, 1000);
    EXPECT_EQ(options.seed, 18446744073709551615ULL);
    EXPECT_EQ(options.threads, 3);
    EXPECT_EQ(options.language, ReportLanguage::english);
    EXPECT_TRUE(options.json);
    EXPECT_EQ(options.kernel, KernelChoice::spinBySpin);
}

TEST(AnalyzeOptions, MachineFilesAreKeptInTheOrderGiven) {
    const AnalyzeOptions options = accepted(
        {"--machine", "b.json", "--plays", "5", "--machine=a.json", "--machine", "b.json"});
    EXPECT_EQ(options.machineFiles, (std::vector<std::string>{"b.json", "a.json", "b.json"}));
}

TEST(AnalyzeOptions, HelpWinsOverEverythingBeforeIt) {
    EXPECT_TRUE(std::holds_alternative<HelpRequested>(parse({"--plays", "5", "--help"})));
    EXPECT_TRUE(std::holds_alternative<HelpRequested>(parse({"-h"})));
}

struct BadOption {
    std::vector<std::string_view> arguments;
    std::string_view message;
};

TEST(AnalyzeOptions, BadOptionsAreRefusedWithAReason) {
    const std::vector<BadOption> cases{
        {{"--colour"}, "\"--colour\" is not an option"},
        {{"--colour=red"}, "\"--colour\" is not an option"},
        {{"plays"}, "\"plays\" is not an option"},
        {{"--plays"}, "--plays needs a value"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--normal-odds", "abc"}, "--normal-odds: \"abc\" is not a number"},
        {{"--normal-odds", ""}, "--normal-odds: \"\" is not a number"},
        {{"--normal-odds", "20000"}, "--normal-odds: \"20000\" is a value the machine cannot run"},
        {{"--spins-per-1000", "0"}, "--spins-per-1000: \"0\" is a value the machine cannot run"},
        {{"--payout", "40000"}, "--payout: \"40000\" is not a whole number from -32768 to 32767"},
        {{"--buy-price", "-1"}, "--buy-price: \"-1\" is a value the machine cannot run"},
        {{"--sell-price", "1e39"}, "--sell-price: \"1e39\" is a value the machine cannot run"},
        {{"--plays", "0"}, "--plays: \"0\" is not a whole number from 1 to 10000000"},
        {{"--plays", "1.5"}, "--plays: \"1.5\" is not a whole number from 1 to 10000000"},
        {{"--plays", "10000001"}, "--plays: \"10000001\" is not a whole number"},
        {{"--threads", "0"}, "--threads: \"0\" is not a whole number from 1 to 256"},
        {{"--threads", "257"}, "--threads: \"257\" is not a whole number from 1 to 256"},
        {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number from 0 to"},
        {{"--seed", "18446744073709551616"}, "--seed: \"18446744073709551616\" is not"},
        {{"--seed", "1e3"}, "--seed: \"1e3\" is not"},
        {{"--lang", "fr"}, "--lang: \"fr\" is not ja or en"},
        {{"--output="}, "--output: \"\" is not a file name"},
        {{"--csv", "plays.csv", "--output", "plays.csv"},
         "--output: \"plays.csv\" is the file of --csv too"},
        {{"--hours", "0"}, "--hours: \"0\" is not a number of hours above 0"},
        {{"--hours", "-8"}, "--hours: \"-8\" is not a number of hours above 0"},
        {{"--hours", "0.001"}, "--hours: 0.001 hours is less than one spin at 350 spins per hour"},
        {{"--hours", "300000"}, "--hours: 300000 hours is more than 100000000 spins"},
        {{"--sell-price", "1e9", "--hours", "20000"}, "could pass 2^62 yen"},
    };
    for (const BadOption& bad : cases) {
        const ParsedOptions parsed = parse(bad.arguments);
        const auto* error = std::get_if<OptionError>(&parsed);
        ASSERT_NE(error, nullptr) << bad.message;
        EXPECT_NE(error->message.find(bad.message), std::string::npos) << error->message;
    }
}

TEST(AnalyzeOptions, TheUsageListsEverySettingOption) {
    const std::string usage = usageText();
    for (const SettingOption& option : settingOptions)
        EXPECT_NE(usage.find(option.name), std::string::npos) << option.name;
    for (const char* option :
         {"--hours", "--plays", "--seed", "--threads", "--lang", "--json", "--settings"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// Records which file the parser asked the store for, and answers with `stored`.
struct LoaderRecord {
    std::vector<std::optional<std::string>> asked;
    std::optional<SettingsRecord> stored = SettingsRecord{};
    std::string reason = "cannot be read"; // when nothing is stored

    SettingsLoader loader() {
        return [this](const std::optional<std::string>& file) -> StoredSettingsResult {
            asked.push_back(file);
            if (!stored)
                return UnreadableSettings{reason};
            return StoredSettings{*stored, file.value_or("Quilbo.conf")};
        };
    }
};

TEST(AnalyzeOptions, TheUsersStoreIsReadOnceWithoutSettingsFile) {
    LoaderRecord record;
    record.stored->normalOdds = 199.8f;
    const std::vector<std::string_view> arguments{"--plays", "10"};
    const ParsedOptions parsed = parseAnalyzeOptions(arguments, record.loader());
    ASSERT_TRUE(std::holds_alternative<AnalyzeOptions>(parsed));
    EXPECT_EQ(std::get<AnalyzeOptions>(parsed).settings.normalOdds, 199.8f);
    ASSERT_EQ(record.asked.size(), 1U);
    EXPECT_FALSE(record.asked.front().has_value());
}

TEST(AnalyzeOptions, SettingOptionsLieOverTheSettingsFileWhereverItStands) {
    for (const std::vector<std::string_view>& arguments :
         {std::vector<std::string_view>{"--settings", "a.conf", "--normal-odds", "250"},
          std::vector<std::string_view>{"--normal-odds", "250", "--settings=a.conf"}}) {
        LoaderRecord record;
        record.stored->normalOdds = 199.8f;
        record.stored->spinsPerHour = 250;
        const ParsedOptions parsed = parseAnalyzeOptions(arguments, record.loader());
        ASSERT_TRUE(std::holds_alternative<AnalyzeOptions>(parsed));
        const AnalyzeOptions& options = std::get<AnalyzeOptions>(parsed);
        EXPECT_EQ(options.settings.normalOdds, 250.0f);
        EXPECT_EQ(options.settings.spinsPerHour, 250);
        EXPECT_EQ(options.spinsPerPlay, 2000); // the run is sized by the file's spins per hour
        ASSERT_EQ(record.asked.size(), 1U);
        EXPECT_EQ(record.asked.front(), "a.conf");
    }
}

TEST(AnalyzeOptions, AnUnreadableSettingsFileIsAnError) {
    LoaderRecord record;
    record.stored.reset();
    const std::vector<std::string_view> arguments{"--settings", "gone.conf"};
    const ParsedOptions parsed = parseAnalyzeOptions(arguments, record.loader());
    const auto* error = std::get_if<OptionError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, "--settings: \"gone.conf\" cannot be read");
}

TEST(AnalyzeOptions, ASettingsFileThatIsNoFileSaysWhatItIs) {
    LoaderRecord record;
    record.stored.reset();
    record.reason = "is a folder";
    const std::vector<std::string_view> arguments{"--settings", "conf.d"};
    const ParsedOptions parsed = parseAnalyzeOptions(arguments, record.loader());
    const auto* error = std::get_if<OptionError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, "--settings: \"conf.d\" is a folder");
}

// Stored values no option gave are named with the file they came from, since the options the
// user would lower are not at fault; values given as options are named as options.
TEST(AnalyzeOptions, MoneyThatWouldOverflowNamesTheStoredSettingsAndTheirFile) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string ending;
    };
    const std::vector<Case> cases{
        {{"--settings", "big.ini"},
         ": big.ini holds Opt105 (balls a hit pays) = 30000 and Opt202 (yen for one ball when "
         "exchanging) = 1000000000; give --payout and --sell-price for the run, or change them "
         "there"},
        {{"--settings", "big.ini", "--payout", "30000"},
         ": big.ini holds Opt202 (yen for one ball when exchanging) = 1000000000; give "
         "--sell-price for the run, or change it there"},
        {{"--settings", "big.ini", "--sell-price", "1e9", "--payout", "30000"},
         "; lower --sell-price, --payout, --kakuhen-cost or --hours"},
    };
    for (const Case& tried : cases) {
        LoaderRecord record;
        record.stored->sellPrice = 1e9f;
        record.stored->payoutBalls = 30000;
        record.stored->spinsPerHour = 30000;
        const ParsedOptions parsed = parseAnalyzeOptions(tried.arguments, record.loader());
        const auto* error = std::get_if<OptionError>(&parsed);
        ASSERT_NE(error, nullptr) << tried.ending;
        EXPECT_TRUE(error->message.starts_with("the balance of a play of ")) << error->message;
        EXPECT_TRUE(error->message.ends_with(tried.ending)) << error->message;
    }
    LoaderRecord both;
    both.stored->sellPrice = 1e9f;
    both.stored->payoutBalls = 30000;
    both.stored->kakuhenBallsPerSpin = -30000;
    both.stored->spinsPerHour = 30000;
    const std::vector<std::string_view> arguments{"--hours", "1000"};
    const ParsedOptions parsed = parseAnalyzeOptions(arguments, both.loader());
    const auto* error = std::get_if<OptionError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->message.ends_with(
        ": Quilbo.conf holds Opt105 (balls a hit pays) = 30000, Opt107 (balls a spin takes in "
        "kakuhen mode (negative: adds)) = -30000 and Opt202 (yen for one ball when exchanging) = "
        "1000000000; give --payout, --kakuhen-cost and --sell-price for the run, or change them "
        "there"))
        << error->message;
}

TEST(AnalyzeOptions, SettingsNeedsAFile) {
    const ParsedOptions parsed = parse({"--settings"});
    const auto* error = std::get_if<OptionError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, "--settings needs a value");
}

} // namespace
} // namespace quilbo

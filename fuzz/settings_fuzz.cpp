// Arbitrary texts through the number-text grammar, the parse functions and loadSettings with
// the window's fitting of the live play, then a few spins of whatever record results.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/playlimits.h"
#include "fakes/memorystore.h"
#include "fakes/playdriver.h"
#include "text/numbertext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quilbo;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    (void)numberTextValue(input);
    (void)parseShort(input);
    (void)parseBoolean(input);
    if (const auto single = parseSingle(input))
        (void)formatNumber(*single);
    if (const auto value = numberTextValue(input); value && std::isfinite(*value))
        (void)formatNumber(*value);

    // One text per key, separated by newlines; keys without a text stay missing.
    testing::MemoryStore store;
    std::size_t start = 0;
    for (const SettingDefinition& definition : settingDefinitions) {
        if (start > input.size())
            break;
        const std::size_t end = std::min(input.find('\n', start), input.size());
        store.set(definition.key, std::string(input.substr(start, end - start)));
        start = end + 1;
    }
    testing::PlayDriver driver;
    loadSettings(driver.settings, store);
    fitLivePlay(driver.settings);
    if (!livePlayFits(driver.settings))
        __builtin_trap();
    driver.reset();
    for (std::size_t i = start; i < input.size() && i < start + 64; ++i) {
        driver.random.push(static_cast<float>(static_cast<std::uint8_t>(input[i])) / 256.0f);
        driver.spin();
    }
    return 0;
}

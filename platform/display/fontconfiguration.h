#pragma once

#include <thread>

namespace quilbo {

// Reads the system's font configuration on a thread of its own. Qt reads it before the first
// text it lays out, which for the window is while the window is being built; read while the
// application connects to the display, it is ready by then. Where Qt reads no such
// configuration, or changes the environment as it starts, nothing is read here.
class FontConfigurationReading {
public:
    FontConfigurationReading();
    // Waits for the reading to end, unless finish() has already done so.
    ~FontConfigurationReading();
    FontConfigurationReading(const FontConfigurationReading&) = delete;
    FontConfigurationReading& operator=(const FontConfigurationReading&) = delete;

    // Waits for the reading to end; called before anything lays out a text, so that Qt does
    // not read the configuration a second time beside it.
    void finish();

private:
    std::thread thread_;
};

} // namespace quilbo

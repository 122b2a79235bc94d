#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace quilbo {

// A one-line bar of plays done on a terminal stream; it keeps quiet for the first second, so
// short runs leave no trace, and then redraws when the percentage moves, or each second.
class ProgressBar {
public:
    ProgressBar(std::FILE* stream, std::int64_t total);

    void update(std::int64_t done, std::chrono::steady_clock::duration elapsed);
    // Clears the bar if it was ever shown.
    void finish();

    static std::string barText(std::int64_t done, std::int64_t total);

private:
    std::FILE* stream_;
    std::int64_t total_;
    std::string shown_;
    int shownPercent_ = -1;
    std::chrono::steady_clock::duration shownAt_{};
};

// True when the stream goes to a terminal, where a redrawn bar belongs.
bool isTerminal(std::FILE* stream);

} // namespace quilbo

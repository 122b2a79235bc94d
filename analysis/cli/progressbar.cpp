#include "analysis/cli/progressbar.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "text/numbertext.h"

namespace quilbo {

namespace {

constexpr int barColumns = 40;
constexpr auto quietTime = std::chrono::seconds(1);

double percentOf(std::int64_t done, std::int64_t total) {
    // A total of zero counts as complete, which avoids dividing by zero.
    return total > 0 ? static_cast<double>(done) / static_cast<double>(total) * 100.0 : 100.0;
}

} // namespace

ProgressBar::ProgressBar(std::FILE* stream, std::int64_t total)
    : stream_(stream)
    , total_(total) {}

std::string ProgressBar::barText(std::int64_t done, std::int64_t total) {
    const double percent = percentOf(done, total);
    // Rounded down, so the bar fills only at 100%: 50% gives 20 marks, 99.9% gives 39. `done` must
    // lie between 0 and `total`, because the rest of the bar is an unsigned subtraction.
    const auto filled = static_cast<std::size_t>(percent / 100.0 * barColumns);
    std::string text(1, '[');
    text.append(filled, '#');
    text.append(static_cast<std::size_t>(barColumns) - filled, '.');
    text += "] ";
    text += formatNumber(floorInt(percent)) + "%  " + formatNumber(done) + " / " +
            formatNumber(total) + " plays";
    return text;
}

void ProgressBar::update(std::int64_t done, std::chrono::steady_clock::duration elapsed) {
    if (elapsed < quietTime)
        return;
    const int percent = static_cast<int>(floorInt(percentOf(done, total_)));
    // `shownPercent_` starts at -1, so the first call past the quiet time draws.
    if (percent == shownPercent_ && elapsed - shownAt_ < quietTime)
        return;
    shownPercent_ = percent;
    shownAt_ = elapsed;
    shown_ = barText(done, total_);
    std::fprintf(stream_, "\r%s", shown_.c_str());
    std::fflush(stream_);
}

void ProgressBar::finish() {
    if (shown_.empty())
        return;
    std::fprintf(stream_, "\r%s\r", std::string(shown_.size(), ' ').c_str());
    std::fflush(stream_);
    // An empty text marks the bar as not shown, so a second call does nothing.
    shown_.clear();
}

} // namespace quilbo

namespace quilbo {

bool isTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

} // namespace quilbo

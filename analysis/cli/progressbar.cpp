#include "progressbar.h"

#include "numbertext.h"

namespace quilbo {

namespace {

constexpr int barColumns = 40;
constexpr auto quietTime = std::chrono::seconds(1);

} // namespace

ProgressBar::ProgressBar(std::FILE* stream, std::int64_t total)
    : stream_(stream)
    , total_(total) {}

std::string ProgressBar::barText(std::int64_t done, std::int64_t total) {
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    const auto filled = static_cast<std::size_t>(share * barColumns);
    std::string text(1, '[');
    text.append(filled, '#');
    text.append(static_cast<std::size_t>(barColumns) - filled, '.');
    text += "] ";
    text += formatNumber(floorInt(share * 100.0)) + "%  " + formatNumber(done) + " / " +
            formatNumber(total) + " plays";
    return text;
}

void ProgressBar::update(std::int64_t done, std::chrono::steady_clock::duration elapsed) {
    if (elapsed < quietTime)
        return;
    const std::string text = barText(done, total_);
    if (text == shown_)
        return;
    shown_ = text;
    std::fprintf(stream_, "\r%s", text.c_str());
    std::fflush(stream_);
}

void ProgressBar::finish() {
    if (shown_.empty())
        return;
    std::fprintf(stream_, "\r%s\r", std::string(shown_.size(), ' ').c_str());
    std::fflush(stream_);
    shown_.clear();
}

} // namespace quilbo

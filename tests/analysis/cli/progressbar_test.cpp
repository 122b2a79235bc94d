#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "analysis/cli/progressbar.h"

namespace quilbo {
namespace {

TEST(ProgressBar, ShowsThePlaysDone) {
    EXPECT_EQ(ProgressBar::barText(250, 1000),
              "[##########..............................] 25%  250 / 1000 plays");
    EXPECT_EQ(ProgressBar::barText(1000, 1000),
              "[########################################] 100%  1000 / 1000 plays");
}

std::string written(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream))
        text += static_cast<char>(c);
    return text;
}

TEST(ProgressBar, KeepsQuietForASecondThenDrawsWhenThePercentageMoves) {
    using std::chrono::milliseconds;
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    ProgressBar bar(stream, 1000);
    bar.update(500, milliseconds(999));
    EXPECT_EQ(written(stream), "");
    bar.update(500, milliseconds(1000));
    bar.update(509, milliseconds(1500)); // still 50%
    bar.update(510, milliseconds(1600));
    bar.update(512, milliseconds(2600)); // 51% still, but a second later
    bar.finish();
    const std::string half = ProgressBar::barText(500, 1000);
    EXPECT_EQ(written(stream), "\r" + half + "\r" + ProgressBar::barText(510, 1000) + "\r" +
                                   ProgressBar::barText(512, 1000) + "\r" +
                                   std::string(half.size(), ' ') + "\r");
    std::fclose(stream);
}

TEST(ProgressBar, AShortRunLeavesNoTrace) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    ProgressBar bar(stream, 10);
    bar.update(10, std::chrono::milliseconds(300));
    bar.finish();
    EXPECT_EQ(written(stream), "");
    std::fclose(stream);
}

} // namespace
} // namespace quilbo

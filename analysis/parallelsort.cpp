#include "analysis/parallelsort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace quilbo {

namespace {

// Below this a comparison sort is as fast and needs no second buffer.
constexpr std::size_t smallestRadixRun = 1024;
// Each thread's stretch large enough that counting it outweighs waiting for the others.
constexpr std::size_t smallestStretch = std::size_t{1} << 15;
constexpr int digitBits = 8;
constexpr std::size_t digitValues = std::size_t{1} << digitBits;

using DigitCounts = std::array<std::size_t, digitValues>;

// Holds each of a fixed number of threads until all have arrived, and has the last to arrive
// run `step` first. Built on a mutex and a condition: std::barrier waits on atomics, which
// MinGW's C++ library can fail to wake.
template <class Step> class StepBarrier {
public:
    StepBarrier(std::size_t threads, Step step)
        : threads_(threads)
        , step_(step) {}

    void arriveAndWait() {
        std::unique_lock lock(mutex_);
        const std::size_t phase = phase_;
        if (++arrived_ < threads_) {
            allArrived_.wait(lock, [&] { return phase_ != phase; });
            return;
        }
        arrived_ = 0;
        step_();
        ++phase_;
        allArrived_.notify_all();
    }

private:
    const std::size_t threads_;
    Step step_;
    std::mutex mutex_;
    std::condition_variable allArrived_;
    std::size_t arrived_ = 0;
    std::size_t phase_ = 0;
};

// A least-significant-digit radix sort on the values' offsets from the smallest, a byte a
// pass, over only as many bytes as the largest offset has: the balances of a run span a few.
// Each thread keeps its own stretch of the input through every pass, counting its digits and
// then moving its values in order to where the counts of all threads place them, so every
// pass is stable and the result is the same at any number of threads.
class RadixSort {
public:
    RadixSort(std::span<std::int64_t> values, std::size_t threads)
        : values_(values)
        , threads_(threads)
        // Left unset, so that each thread touches the pages it writes first.
        , other_(std::make_unique_for_overwrite<std::int64_t[]>(values.size()))
        , counts_(threads)
        , lowest_(threads)
        , highest_(threads)
        , step_(threads, NextStep{this}) {}

    void run() {
        std::vector<std::jthread> helpers;
        for (std::size_t thread = 1; thread < threads_; ++thread)
            helpers.emplace_back([this, thread] { work(thread); });
        work(0);
    }

private:
    std::span<std::int64_t> stretchOf(std::int64_t* data, std::size_t thread) const {
        const std::size_t size = values_.size();
        const std::size_t first = thread * size / threads_;
        return {data + first, (thread + 1) * size / threads_ - first};
    }

    // Read into locals, so that the stores of a pass cannot be taken to change them.
    auto digitOfPass() const {
        return
            [smallest = static_cast<std::uint64_t>(smallest_), shift = shift_](std::int64_t value) {
                return static_cast<std::size_t>(
                    ((static_cast<std::uint64_t>(value) - smallest) >> shift) & (digitValues - 1));
            };
    }

    void work(std::size_t thread) {
        const auto [low, high] = std::ranges::minmax(stretchOf(values_.data(), thread));
        lowest_[thread] = low;
        highest_[thread] = high;
        step_.arriveAndWait();
        while (shift_ < passesEnd_) {
            const auto digitOf = digitOfPass();
            DigitCounts& counts = counts_[thread];
            counts.fill(0);
            for (const std::int64_t value : stretchOf(source_, thread))
                ++counts[digitOf(value)];
            step_.arriveAndWait();
            if (!skipPass_) {
                std::int64_t* const target = target_;
                for (const std::int64_t value : stretchOf(source_, thread))
                    target[counts[digitOf(value)]++] = value;
            }
            step_.arriveAndWait();
        }
        if (source_ != values_.data()) {
            const auto sorted = stretchOf(source_, thread);
            std::ranges::copy(sorted, values_.data() + (sorted.data() - source_));
        }
    }

    // Runs on one thread while the others wait: after the range is known, after each pass's
    // counting (turning counts into places) and after each pass's moves.
    void nextStep() {
        if (!rangeKnown_) {
            rangeKnown_ = true;
            smallest_ = *std::ranges::min_element(lowest_);
            const std::int64_t largest = *std::ranges::max_element(highest_);
            const std::uint64_t span =
                static_cast<std::uint64_t>(largest) - static_cast<std::uint64_t>(smallest_);
            passesEnd_ =
                static_cast<int>(std::bit_width(span) + digitBits - 1) / digitBits * digitBits;
            source_ = values_.data();
            target_ = other_.get();
            skipPass_ = false;
            return;
        }
        if (!counted_) {
            counted_ = true;
            placeDigits();
            return;
        }
        counted_ = false;
        if (!skipPass_)
            std::swap(source_, target_);
        shift_ += digitBits;
        skipPass_ = false;
    }

    // A pass in which every value has the same digit would move nothing: it is skipped.
    void placeDigits() {
        std::size_t next = 0;
        for (std::size_t digit = 0; digit < digitValues; ++digit) {
            std::size_t ofDigit = 0;
            for (DigitCounts& counts : counts_) {
                const std::size_t count = counts[digit];
                counts[digit] = next;
                next += count;
                ofDigit += count;
            }
            if (ofDigit == values_.size())
                skipPass_ = true;
        }
    }

    std::span<std::int64_t> values_;
    const std::size_t threads_;
    std::unique_ptr<std::int64_t[]> other_;
    std::vector<DigitCounts> counts_;
    std::vector<std::int64_t> lowest_;
    std::vector<std::int64_t> highest_;
    std::int64_t smallest_ = 0;
    int shift_ = 0;
    int passesEnd_ = 0;
    bool rangeKnown_ = false;
    bool counted_ = false;
    bool skipPass_ = false;
    std::int64_t* source_ = nullptr;
    std::int64_t* target_ = nullptr;
    struct NextStep {
        RadixSort* sort;
        void operator()() const { sort->nextStep(); }
    };
    StepBarrier<NextStep> step_;
};

} // namespace

void parallelSort(std::span<std::int64_t> values, int threads) {
    if (values.size() < smallestRadixRun) {
        std::sort(values.begin(), values.end());
        return;
    }
    const std::size_t threadCount = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::max(threads, 1)), 1, values.size() / smallestStretch + 1);
    RadixSort(values, threadCount).run();
}

} // namespace quilbo

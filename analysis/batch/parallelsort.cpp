#include "analysis/batch/parallelsort.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace quilbo {

namespace {

// Below this a comparison sort is as fast.
constexpr std::size_t smallestRadixRun = 1024;
// A bucket this small is sorted by comparison: another pass would cost more than it saves.
constexpr std::size_t smallestBucketToSplit = 64;
// Each thread's buffer for the buckets holds this many values at most, within its second level
// of cache, and all of them together a sixteenth of the values at most.
constexpr std::size_t bufferValues = std::size_t{1} << 16;
constexpr std::size_t valuesPerBufferValue = 16;
// Each thread's stretch large enough that counting it outweighs starting the thread.
constexpr std::size_t smallestStretch = std::size_t{1} << 15;
constexpr int digitBits = 8;
constexpr std::size_t digitValues = std::size_t{1} << digitBits;

using DigitCounts = std::array<std::size_t, digitValues>;

// Keys whose unsigned order is the values' order.
std::uint64_t orderedKey(std::int64_t value) {
    return static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << 63);
}

// A negative double grows more negative as its bits grow: those are turned over.
std::uint64_t orderedKey(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto negative = static_cast<std::uint64_t>(static_cast<std::int64_t>(bits) >> 63);
    return bits ^ (negative | (std::uint64_t{1} << 63));
}

int nextShift(int shift) {
    return std::max(shift - digitBits, 0);
}

// A most-significant-digit radix sort in place, a byte of the keys' offsets from the smallest
// at a time, starting from the highest byte the range of keys has: the values need no second
// buffer as large as themselves. A sorted sequence of keys is one and the same however it is
// reached, so it does not depend on the number of threads.
template <class Value> class RadixSort {
public:
    RadixSort(std::span<Value> values, std::size_t threads)
        : values_(values)
        , threads_(threads) {}

    void run() {
        std::vector<DigitCounts> counts(threads_);
        std::vector<std::uint64_t> lowest(threads_);
        std::vector<std::uint64_t> highest(threads_);
        onEveryThread([&](std::size_t thread) {
            const auto [low, high] = std::ranges::minmax(stretchOf(thread), {}, keyOf);
            lowest[thread] = keyOf(low);
            highest[thread] = keyOf(high);
        });
        smallest_ = *std::ranges::min_element(lowest);
        const std::uint64_t span = *std::ranges::max_element(highest) - smallest_;
        if (span == 0)
            return;
        const int bits = std::bit_width(span);
        int shift = std::max(bits - digitBits, 0);
        // The counts of the first pass are the only full pass over the values split by
        // threads; the moves then run on one, and the buckets on all.
        onEveryThread(
            [&](std::size_t thread) { counts[thread] = countDigits(stretchOf(thread), shift); });
        DigitCounts total{};
        for (const DigitCounts& ofThread : counts)
            for (std::size_t digit = 0; digit < digitValues; ++digit)
                total[digit] += ofThread[digit];
        moveIntoBuckets(values_, total, shift);
        if (shift == 0)
            return;
        std::vector<std::span<Value>> buckets;
        std::size_t first = 0;
        for (const std::size_t count : total) {
            if (count > 1)
                buckets.push_back(values_.subspan(first, count));
            first += count;
        }
        // The largest first, so that no thread is left with a large one at the end.
        std::ranges::sort(buckets, std::greater{},
                          [](std::span<Value> bucket) { return bucket.size(); });
        const std::size_t bufferSize =
            std::clamp(values_.size() / (valuesPerBufferValue * threads_), smallestBucketToSplit,
                       bufferValues);
        std::atomic<std::size_t> next = 0;
        onEveryThread([&](std::size_t) {
            const auto buffer = std::make_unique_for_overwrite<Value[]>(bufferSize);
            for (std::size_t bucket = next++; bucket < buckets.size(); bucket = next++)
                sortFrom(buckets[bucket], nextShift(shift), {buffer.get(), bufferSize});
        });
    }

private:
    static std::uint64_t keyOf(Value value) { return orderedKey(value); }

    std::size_t digitOf(Value value, int shift) const {
        return static_cast<std::size_t>(((keyOf(value) - smallest_) >> shift) & (digitValues - 1));
    }

    std::span<Value> stretchOf(std::size_t thread) const {
        const std::size_t size = values_.size();
        const std::size_t first = thread * size / threads_;
        return values_.subspan(first, (thread + 1) * size / threads_ - first);
    }

    template <class Work> void onEveryThread(const Work& work) const {
        std::vector<std::jthread> helpers;
        for (std::size_t thread = 1; thread < threads_; ++thread)
            helpers.emplace_back([&work, thread] { work(thread); });
        work(0);
    }

    DigitCounts countDigits(std::span<const Value> values, int shift) const {
        DigitCounts counts{};
        for (const Value value : values)
            ++counts[digitOf(value, shift)];
        return counts;
    }

    // Each value still out of place in a bucket is swapped into the next free place of its own,
    // which it then keeps; the value it displaces waits for the next round. The swaps of a
    // round do not wait on one another, as those of a chain of displacements would.
    void moveIntoBuckets(std::span<Value> values, const DigitCounts& counts, int shift) const {
        DigitCounts next{};
        DigitCounts end{};
        std::size_t first = 0;
        for (std::size_t digit = 0; digit < digitValues; ++digit) {
            next[digit] = first;
            first += counts[digit];
            end[digit] = first;
        }
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t digit = 0; digit < digitValues; ++digit) {
                const std::size_t stop = end[digit];
                for (std::size_t place = next[digit]; place < stop; ++place) {
                    const std::size_t home = digitOf(values[place], shift);
                    std::swap(values[place], values[next[home]++]);
                    moved = true;
                }
            }
        }
    }

    // The values agree on every bit above the digit at `shift`. A bucket that fits the buffer
    // is sorted through it from the lowest digit up; a larger one is split in place first.
    void sortFrom(std::span<Value> values, int shift, std::span<Value> buffer) const {
        if (values.size() < smallestBucketToSplit) {
            std::ranges::sort(values, {}, keyOf);
            return;
        }
        if (values.size() <= buffer.size()) {
            sortThrough(values, shift + digitBits, buffer.first(values.size()));
            return;
        }
        const DigitCounts counts = countDigits(values, shift);
        moveIntoBuckets(values, counts, shift);
        if (shift == 0)
            return;
        std::size_t first = 0;
        for (const std::size_t count : counts) {
            if (count > 1)
                sortFrom(values.subspan(first, count), nextShift(shift), buffer);
            first += count;
        }
    }

    // A least-significant-digit sort of the bits below `bits`, a stable pass a digit, between
    // the values and a buffer of their size; a digit all of them share is passed over.
    void sortThrough(std::span<Value> values, int bits, std::span<Value> buffer) const {
        constexpr int mostPasses = 64 / digitBits;
        const int passes = (bits + digitBits - 1) / digitBits;
        std::array<DigitCounts, mostPasses> counts{};
        for (const Value value : values)
            for (int pass = 0; pass < passes; ++pass)
                ++counts[static_cast<std::size_t>(pass)][digitOf(value, pass * digitBits)];
        std::span<Value> source = values;
        std::span<Value> target = buffer;
        for (int pass = 0; pass < passes; ++pass) {
            DigitCounts& places = counts[static_cast<std::size_t>(pass)];
            if (std::ranges::find(places, values.size()) != places.end())
                continue;
            std::exclusive_scan(places.begin(), places.end(), places.begin(), std::size_t{0});
            for (const Value value : source)
                target[places[digitOf(value, pass * digitBits)]++] = value;
            std::swap(source, target);
        }
        if (source.data() != values.data())
            std::ranges::copy(source, values.begin());
    }

    std::span<Value> values_;
    const std::size_t threads_;
    std::uint64_t smallest_ = 0;
};

template <class Value> void sortOn(std::span<Value> values, int threads) {
    if (values.size() < smallestRadixRun) {
        std::ranges::sort(values, {}, [](Value value) { return orderedKey(value); });
        return;
    }
    const std::size_t threadCount = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::max(threads, 1)), 1, values.size() / smallestStretch + 1);
    RadixSort<Value>(values, threadCount).run();
}

} // namespace

void parallelSort(std::span<std::int64_t> values, int threads) {
    sortOn(values, threads);
}

void parallelSort(std::span<double> values, int threads) {
    sortOn(values, threads);
}

} // namespace quilbo

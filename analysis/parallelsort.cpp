#include "analysis/parallelsort.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <thread>

namespace quilbo {

namespace {

// Below this a single thread sorts faster than threads can be started.
constexpr std::size_t smallestSplit = std::size_t{1} << 16;
// Several parts a thread, taken as threads come free, so that a thread the system holds up
// late does not hold up the rest; each part still large enough to be worth taking.
constexpr std::size_t partsPerThread = 4;
constexpr std::size_t smallestPart = std::size_t{1} << 14;
// Samples per bucket: enough that no bucket is much larger than its share.
constexpr std::size_t samplesPerBucket = 64;

// A sample sort: the values are dealt into buckets by splitters drawn from an even sample;
// the input is cut into as many stretches as there are buckets, each moved into the buckets
// by one thread, and then each bucket is copied back in its place and sorted by one thread.
class SampleSort {
public:
    SampleSort(std::vector<std::int64_t>& values, std::size_t buckets, std::size_t threads)
        : values_(values)
        , buckets_(buckets)
        , threads_(threads)
        // Left unset, so that each thread touches the pages it writes first.
        , dealt_(std::make_unique_for_overwrite<std::int64_t[]>(values.size()))
        , bucketOf_(std::make_unique_for_overwrite<unsigned char[]>(values.size()))
        , counts_(buckets * buckets)
        , bucketStart_(buckets + 1) {
        chooseSplitters();
    }

    void run() {
        inParallel([this](std::size_t part) { deal(part); });
        place();
        inParallel([this](std::size_t part) { move(part); });
        inParallel([this](std::size_t bucket) {
            const auto first = values_.begin() + static_cast<std::ptrdiff_t>(bucketStart_[bucket]);
            const auto last =
                values_.begin() + static_cast<std::ptrdiff_t>(bucketStart_[bucket + 1]);
            std::copy(dealt_.get() + bucketStart_[bucket], dealt_.get() + bucketStart_[bucket + 1],
                      first);
            std::sort(first, last);
        });
    }

private:
    // Runs `work` once for each part, the calling thread among the threads that take them.
    template <class Work> void inParallel(const Work& work) {
        std::atomic<std::size_t> next = 0;
        const auto take = [&] {
            for (std::size_t part = next++; part < buckets_; part = next++)
                work(part);
        };
        std::vector<std::jthread> helpers;
        for (std::size_t helper = 1; helper < threads_; ++helper)
            helpers.emplace_back(take);
        take();
    }

    void chooseSplitters() {
        const std::size_t samples = buckets_ * samplesPerBucket;
        std::vector<std::int64_t> sample(samples);
        for (std::size_t i = 0; i < samples; ++i)
            sample[i] = values_[i * values_.size() / samples];
        std::sort(sample.begin(), sample.end());
        for (std::size_t bucket = 1; bucket < buckets_; ++bucket)
            splitters_.push_back(sample[bucket * samplesPerBucket]);
    }

    std::size_t firstOf(std::size_t part) const { return part * values_.size() / buckets_; }

    std::span<const std::int64_t> stretch(std::size_t part) const {
        return std::span(values_).subspan(firstOf(part), firstOf(part + 1) - firstOf(part));
    }

    void deal(std::size_t part) {
        std::size_t* counts = &counts_[part * buckets_];
        std::size_t index = firstOf(part);
        for (const std::int64_t value : stretch(part)) {
            const auto bucket = static_cast<std::size_t>(
                std::upper_bound(splitters_.begin(), splitters_.end(), value) - splitters_.begin());
            bucketOf_[index++] = static_cast<unsigned char>(bucket);
            ++counts[bucket];
        }
    }

    // Turns the counts into where each part's values of each bucket go.
    void place() {
        std::size_t next = 0;
        for (std::size_t bucket = 0; bucket < buckets_; ++bucket) {
            bucketStart_[bucket] = next;
            for (std::size_t part = 0; part < buckets_; ++part) {
                std::size_t& count = counts_[part * buckets_ + bucket];
                const std::size_t start = next;
                next += count;
                count = start;
            }
        }
        bucketStart_[buckets_] = next;
    }

    void move(std::size_t part) {
        std::vector<std::size_t> places(&counts_[part * buckets_], &counts_[(part + 1) * buckets_]);
        std::size_t index = firstOf(part);
        for (const std::int64_t value : stretch(part))
            dealt_[places[bucketOf_[index++]]++] = value;
    }

    std::vector<std::int64_t>& values_;
    const std::size_t buckets_;
    const std::size_t threads_;
    std::vector<std::int64_t> splitters_;
    std::unique_ptr<std::int64_t[]> dealt_; // bucket after bucket
    std::unique_ptr<unsigned char[]> bucketOf_;
    std::vector<std::size_t> counts_; // by part, then bucket
    std::vector<std::size_t> bucketStart_;
};

} // namespace

void parallelSort(std::vector<std::int64_t>& values, int threads) {
    const auto threadCount = static_cast<std::size_t>(std::max(threads, 1));
    if (threadCount == 1 || values.size() < smallestSplit) {
        std::sort(values.begin(), values.end());
        return;
    }
    // One byte names a bucket.
    const std::size_t buckets = std::clamp<std::size_t>(
        threadCount * partsPerThread, 2, std::min<std::size_t>(256, values.size() / smallestPart));
    SampleSort(values, buckets, std::min(threadCount, buckets)).run();
}

} // namespace quilbo

#include "analysis/parallelsort.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <thread>

namespace quilbo {

namespace {

// Below this a single thread sorts faster than threads can be started.
constexpr std::size_t smallestSplit = std::size_t{1} << 16;
// Samples per bucket: enough that no bucket is much larger than its share.
constexpr std::size_t samplesPerBucket = 64;

// A sample sort: the values are dealt into one bucket per thread by splitters drawn from an
// even sample, each thread moves its own stretch of the input into the buckets, then copies
// one bucket back in its place and sorts it.
class SampleSort {
public:
    SampleSort(std::vector<std::int64_t>& values, std::size_t buckets)
        : values_(values)
        , buckets_(buckets)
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
    template <class Work> void inParallel(const Work& work) {
        std::vector<std::jthread> helpers;
        for (std::size_t part = 1; part < buckets_; ++part)
            helpers.emplace_back(work, part);
        work(0);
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
    std::vector<std::int64_t> splitters_;
    std::unique_ptr<std::int64_t[]> dealt_; // bucket after bucket
    std::unique_ptr<unsigned char[]> bucketOf_;
    std::vector<std::size_t> counts_; // by part, then bucket
    std::vector<std::size_t> bucketStart_;
};

} // namespace

void parallelSort(std::vector<std::int64_t>& values, int threads) {
    // One byte names a bucket.
    const std::size_t most = std::clamp<std::size_t>(values.size() / smallestSplit, 1, 256);
    const std::size_t buckets =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), 1, most);
    if (buckets <= 1) {
        std::sort(values.begin(), values.end());
        return;
    }
    SampleSort(values, buckets).run();
}

} // namespace quilbo

#pragma once

#include <cstddef>
#include <vector>

#include "engine/hitdraw.h"

namespace quilbo::testing {

// Yields the given values in turn (then 0.5 for ever), counting the re-seeds.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<float> values)
        : values_(std::move(values)) {}

    void reseedFromClock() override { ++reseeds; }
    float nextUniform() override {
        ++draws;
        return next_ < values_.size() ? values_[next_++] : 0.5f;
    }
    void push(float value) { values_.push_back(value); }

    // The uniform value that makes a draw at `range` yield r (1 to range).
    static float valueFor(int r, int range) {
        return (static_cast<float>(r) - 0.5f) / static_cast<float>(range);
    }

    int reseeds = 0;
    int draws = 0;

private:
    std::vector<float> values_;
    std::size_t next_ = 0;
};

} // namespace quilbo::testing

#include "analysis/model/drawoutcomes.h"

#include "engine/hitdraw.h"

namespace quilbo {

namespace {

double share(int numbers, int range) {
    return range > 0 ? static_cast<double>(numbers) / static_cast<double>(range) : 0.0;
}

// Yields the uniform value that lands the draw on one chosen number.
class OneNumber final : public RandomSource {
public:
    OneNumber(int number, int range)
        : uniform_(static_cast<float>((number - 0.5) / range)) {}
    void reseedFromClock() override {}
    float nextUniform() override { return uniform_; }

private:
    float uniform_;
};

} // namespace

double DrawOutcomes::kakuhenProbability() const {
    return share(kakuhenNumbers, range);
}

double DrawOutcomes::normalProbability() const {
    return share(normalNumbers, range);
}

double DrawOutcomes::hitProbability() const {
    return share(hitNumbers(), range);
}

double DrawOutcomes::kakuhenShareOfHits() const {
    return hitNumbers() > 0 ? static_cast<double>(kakuhenNumbers) / hitNumbers() : 0.0;
}

DrawOutcomes drawOutcomes(float odds) {
    DrawOutcomes outcomes;
    outcomes.range = drawRange(odds);
    for (int number = 1; number <= outcomes.range; ++number) {
        OneNumber source(number, outcomes.range);
        switch (drawHit(odds, source)) {
        case HitKind::Kakuhen:
            ++outcomes.kakuhenNumbers;
            break;
        case HitKind::Normal:
            ++outcomes.normalNumbers;
            break;
        case HitKind::None:
            break;
        }
    }
    return outcomes;
}

} // namespace quilbo

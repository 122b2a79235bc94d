#pragma once

namespace quilbo {

// How one draw at given odds splits its equally likely numbers into kakuhen hits, normal hits
// and misses.
struct DrawOutcomes {
    int range = 0;          // twice the odds rounded down; no number is drawn below 1
    int kakuhenNumbers = 0; // numbers that give a kakuhen hit
    int normalNumbers = 0;  // numbers that give a normal hit

    int hitNumbers() const { return kakuhenNumbers + normalNumbers; }
    double kakuhenProbability() const;
    double normalProbability() const;
    double hitProbability() const;
    // The chance that a hit is a kakuhen hit; 0 when the draw never hits.
    double kakuhenShareOfHits() const;
};

// Asks the live draw itself what each of its numbers gives, so the analysis can never drift
// from the rule it models.
DrawOutcomes drawOutcomes(float odds);

} // namespace quilbo

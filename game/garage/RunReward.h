#pragma once
// The coins a run earns: some for every kill, some for every minute on the session clock, and the sum multiplied
// after a win. Whole coins throughout (each part rounded down), never past what the balance can hold.

#include "engine/core/Fields.h"

// The designer's rates of the run's reward.
struct RunRewardRates {
    float coinsPerKill = 0;     // coins for each kill
    float coinsPerMinute = 0;   // coins for each minute survived (counted by the second)
    float winMultiplier = 1;    // the sum's factor after a win (1 after a loss)

    void Describe(engine::Fields& f);
};

// One run's reward, part by part.
struct RunReward {
    int killCoins = 0;      // from the kills
    int timeCoins = 0;      // from the time survived
    int base = 0;           // killCoins + timeCoins
    float multiplier = 1;   // winMultiplier after a win, else 1
    int total = 0;          // base x multiplier, rounded down: what reaches the balance

    // The reward of a run with `kills` kills that lasted `seconds` on the session clock; negative counts give 0.
    static RunReward Of(const RunRewardRates& rates, int kills, int seconds, bool win);
};

#include "garage/RunReward.h"

#include <algorithm>
#include <climits>
#include <cmath>

void RunRewardRates::Describe(engine::Fields& f) {
    f("coinsPerKill", coinsPerKill).Range(0, 1000)("coinsPerMinute", coinsPerMinute).Range(0, 100000);
    f("winMultiplier", winMultiplier).Range(0, 1000);
}

namespace {
// floor(value) held to what a coin count can be.
int Coins(double value) {
    if (!(value > 0)) return 0;
    return static_cast<int>(std::min(std::floor(value), static_cast<double>(INT_MAX)));
}
}  // namespace

RunReward RunReward::Of(const RunRewardRates& rates, int kills, int seconds, bool win) {
    RunReward r;
    r.killCoins = Coins(static_cast<double>(std::max(kills, 0)) * rates.coinsPerKill);
    r.timeCoins = Coins(static_cast<double>(std::max(seconds, 0)) * rates.coinsPerMinute / 60.0);
    r.base = Coins(static_cast<double>(r.killCoins) + r.timeCoins);
    r.multiplier = win ? rates.winMultiplier : 1.0f;
    r.total = Coins(static_cast<double>(r.base) * r.multiplier);
    return r;
}

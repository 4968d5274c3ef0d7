// The run's reward: coins per kill and per minute, multiplied after a win, whole coins, never wrapping.

#include <gtest/gtest.h>

#include <climits>

#include "garage/RunReward.h"

namespace {

struct Case {
    const char* what;
    int kills;
    int seconds;
    bool win;
    int killCoins, timeCoins, base, total;
};

class RunRewardTable : public ::testing::TestWithParam<Case> {};

TEST_P(RunRewardTable, GivesEachPartAndTheTotal) {
    const RunRewardRates rates{.coinsPerKill = 0.1f, .coinsPerMinute = 10, .winMultiplier = 1.5f};
    const Case& c = GetParam();
    const RunReward r = RunReward::Of(rates, c.kills, c.seconds, c.win);
    EXPECT_EQ(r.killCoins, c.killCoins) << c.what;
    EXPECT_EQ(r.timeCoins, c.timeCoins) << c.what;
    EXPECT_EQ(r.base, c.base) << c.what;
    EXPECT_EQ(r.total, c.total) << c.what;
    EXPECT_FLOAT_EQ(r.multiplier, c.win ? 1.5f : 1.0f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunRewardTable,
    ::testing::Values(Case{"nothing done", 0, 0, false, 0, 0, 0, 0},
                      Case{"9 kills are no coin, 10 are one", 9, 0, false, 0, 0, 0, 0},
                      Case{"10 kills", 10, 0, false, 1, 0, 1, 1},
                      Case{"5 s short of a minute", 0, 55, false, 0, 9, 9, 9},
                      Case{"a minute", 0, 60, false, 0, 10, 10, 10},
                      Case{"a typical loss", 312, 301, false, 31, 50, 81, 81},
                      Case{"a full win", 1746, 900, true, 174, 150, 324, 486},
                      Case{"a win's odd half is dropped", 11, 60, true, 1, 10, 11, 16},
                      Case{"negative counts give nothing", -50, -60, true, 0, 0, 0, 0}));

TEST(RunReward, TheLargestCountsAndRatesStayInTheBalancesRange) {
    const RunRewardRates rates{.coinsPerKill = 1000, .coinsPerMinute = 100000, .winMultiplier = 1000};
    const RunReward r = RunReward::Of(rates, INT_MAX, INT_MAX, true);
    EXPECT_EQ(r.killCoins, INT_MAX);
    EXPECT_EQ(r.timeCoins, INT_MAX);
    EXPECT_EQ(r.base, INT_MAX);
    EXPECT_EQ(r.total, INT_MAX);
}

TEST(RunReward, ZeroRatesAndAZeroMultiplierGiveNothing) {
    const RunReward r = RunReward::Of(RunRewardRates{}, 1000, 900, true);
    EXPECT_EQ(r.total, 0);
    const RunReward none = RunReward::Of(RunRewardRates{.coinsPerKill = 1, .coinsPerMinute = 1, .winMultiplier = 0},
                                         10, 60, true);
    EXPECT_EQ(none.base, 11);
    EXPECT_EQ(none.total, 0);
}

}  // namespace

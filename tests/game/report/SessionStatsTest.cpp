// What the session-end statistics make of a run's record: the damage rows (order, share, grade of the carried
// kind, what is left out), the chart's columns (each the most alive in its stretch, every sample counted once)
// and the short numbers of a tight label.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/SessionStats.h"

using namespace SessionStats;

namespace {

RunTimeline TimelineOf(const std::vector<int>& alive) {
    RunTimeline t;
    for (size_t i = 0; i < alive.size(); ++i) {
        RunTimeline::Sample s;
        s.second = static_cast<int>(i) + 1;
        // Two kinds: the chart counts them together.
        s.alive[0] = alive[i] / 2;
        s.alive[1] = alive[i] - alive[i] / 2;
        t.samples.push_back(s);
    }
    return t;
}

TEST(SessionStatsTest, DamageRowsGoMostFirstWithTheirShareAndTheCarriedGrade) {
    RunRecord run;
    run.damageByWeapon = {{"Saw", 300}, {"Rockets", 900}, {"Gas", 300}, {"Drone", 0},
                          {"Bad", std::numeric_limits<double>::quiet_NaN()}};
    run.weapons = {{"Rockets", 4, 5}, {"Saw", 2, 6}};  // Gas dealt damage but was not carried at the end
    const std::vector<DamageRow> rows = DamageRows(run, 6);
    ASSERT_EQ(rows.size(), 3u) << "no damage and damage that is not a number make no row";
    EXPECT_EQ(rows[0].kind, "Rockets");
    EXPECT_EQ(rows[1].kind, "Gas") << "a tie goes by name";
    EXPECT_EQ(rows[2].kind, "Saw");
    EXPECT_FLOAT_EQ(rows[0].ofTop, 1);
    EXPECT_FLOAT_EQ(rows[2].ofTop, 1.0f / 3);
    EXPECT_FLOAT_EQ(rows[0].ofTotal, 0.6f);
    EXPECT_FLOAT_EQ(rows[2].ofTotal, 0.2f);
    EXPECT_EQ(rows[0].grade, 4);
    EXPECT_EQ(rows[0].maxGrade, 5);
    EXPECT_EQ(rows[1].grade, 0);
    EXPECT_EQ(rows[1].maxGrade, 0);

    const std::vector<DamageRow> two = DamageRows(run, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[1].ofTotal, 0.2f) << "the share is of all damage, shown in a row or not";
    EXPECT_TRUE(DamageRows(RunRecord{}, 6).empty());
}

TEST(SessionStatsTest, ChartColumnsKeepTheMostAliveOfTheirStretch) {
    struct Case {
        std::vector<int> alive;
        size_t columns;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{}, 10, {}},                                    // a run of no full second
        {{5, 0, 7}, 10, {5, 0, 7}},                      // fewer samples than columns: one each
        {{5, 9, 7, 3}, 2, {9, 7}},                       // two seconds a column
        {{1, 2, 3, 4, 5}, 2, {3, 5}},                    // five seconds in two: 3 and 2 of them
        {{1, 2, 3, 4, 5, 6, 7}, 3, {3, 5, 7}},
        {{4, 4, 4}, 0, {}},                              // no room for a column
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AliveColumns(TimelineOf(c.alive), c.columns), c.expected)
            << c.alive.size() << " samples in " << c.columns << " columns";
    }
    // A long run: each column gets samples and the chart's top is the run's peak.
    std::vector<int> long_(900);
    for (size_t i = 0; i < long_.size(); ++i) long_[i] = static_cast<int>(i % 97);
    long_[613] = 4000;
    const std::vector<int> columns = AliveColumns(TimelineOf(long_), 60);
    ASSERT_EQ(columns.size(), 60u);
    EXPECT_EQ(*std::max_element(columns.begin(), columns.end()), 4000);
    for (int v : columns) EXPECT_GT(v, 0);
}

TEST(SessionStatsTest, PickupsAndGemsAreCountedApart) {
    RunRecord run;
    EXPECT_EQ(PickupsTaken(run), 0);
    EXPECT_EQ(GemsTaken(run), 0);
    run.pickups = {{"gem", 812}, {"health", 3}, {"nuke", 1}, {"magnet", 0}, {"fire", 2}};
    EXPECT_EQ(PickupsTaken(run), 6);
    EXPECT_EQ(GemsTaken(run), 812);
}

TEST(SessionStatsTest, ShortNumbersFitATightLabel) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {9999.9, "9999"},  {10000, "10.0k"},  {12345, "12.3k"},   {999999, "999.9k"},
        {1e6, "1.0M"},     {2.56e7, "25.6M"}, {3e9, "3.0G"},     {1e30, "999.9G"},   {-5, "0"},
        {std::nan(""), "0"}, {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ShortNumber(value), text) << value;
}

}  // namespace

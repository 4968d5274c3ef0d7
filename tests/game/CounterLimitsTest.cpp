// Counters at the ends of their range and save records that hold what no cell can: kept, clamped, or refused
// with a warning, never wrapped.

#include <gtest/gtest.h>

#include <climits>

#include "Korvane/Analytics/AnalyticsHelper.h"
#include "app/SLS.h"
#include "app/SaveLoadData.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/GameRootFixture.h"

using namespace engine;

namespace {

// Each case puts one bad member beside a good Coins value in the same Game object. One pass then
// checks that ApplyJson still succeeds, that the bad member keeps the value of a fresh record, and
// that its neighbour is still stored.
TEST(SaveRecordLimitsTest, AMemberThatCannotBeReadKeepsItsDefaultWithAWarningAndTheRestIsRead) {
    struct Case {
        const char* member;  // the bad member, as stored
        const char* warning;
    };
    const Case cases[] = {
        {R"("Level":{"Value":"seven"})", "Level holds \"seven\", not a whole number"},
        {R"("Level":{"Value":7.5})", "Level holds 7.5, not a whole number"},
        {R"("Level":{"Value":4294967298})", "Level holds 4294967298, out of the range of a whole-number cell"},
        {R"("Level":{"Value":-4294967298})", "Level holds -4294967298, out of the range of a whole-number cell"},
        {R"("Level":{"Value":18446744073709551615})", "out of the range of a whole-number cell"},
        {R"("Level":[1,2])", "Level holds array, not {\"Value\": ...}"},
        {R"("Move":{"Value":1})", "Move holds 1, not true or false"},
    };
    for (const Case& c : cases) {
        // A fresh capture and record for each case keep an earlier case's warning or value from
        // satisfying the checks below.
        LogCapture log;
        SaveLoadData d;
        const std::string text = std::string(R"({"Game":{"Coins":{"Value":30},)") + c.member + R"(}})";
        EXPECT_TRUE(d.ApplyJson(text)) << text;
        // The value 1 also exposes truncation: 4294967298 is 2 to the power 32 plus 2, so cutting
        // it to 32 bits would quietly store 2.
        EXPECT_EQ(d.Game.Level.Value(), 1) << text;
        EXPECT_FALSE(d.Game.Move.Value()) << text;
        EXPECT_EQ(d.Game.Coins.Value(), 30) << "the rest of the record is read: " << text;
        EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning)) << text;
    }
    // The accepted side of the boundary: INT_MAX is stored unchanged and must cause no warning at
    // all.
    LogCapture log;
    SaveLoadData d;
    EXPECT_TRUE(d.ApplyJson(R"({"Game":{"Level":{"Value":2147483647}}})"));
    EXPECT_EQ(d.Game.Level.Value(), INT_MAX) << "the largest whole number is a whole number";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

class LevelLimitTest : public GameRootFixture {};

TEST_F(LevelLimitTest, TheLastLevelNumberStaysOnAWin) {
    Frames(2);
    // Starting one below the limit makes the first win an ordinary step up to INT_MAX, and only
    // the second one meets the limit.
    SLS::Data()->Game.Level.SetValue(INT_MAX - 1);
    game->NextLevel();
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), INT_MAX);
    // The capture starts after the first win, so the warning found below belongs to the second.
    LogCapture log;
    game->NextLevel();
    EXPECT_EQ(SLS::Data()->Game.Level.Value(), INT_MAX) << "no wrap to a negative level";
    EXPECT_TRUE(log.Contains("the saved level is at its limit", LogLevel::Warning));
}

TEST_F(LevelLimitTest, TheAnalyticsLevelStaysAtItsLimit) {
    // The index is seeded straight into the preferences. One StartLevel and CompleteLevel pair
    // then raises it by one to INT_MAX, and the next pair must leave it there.
    Prefs::SetInt("AH_GA_Level", INT_MAX - 1);
    AnalyticsHelper::StartLevel();
    AnalyticsHelper::CompleteLevel();
    EXPECT_EQ(Prefs::GetInt("AH_GA_Level", 0), INT_MAX);
    LogCapture log;
    AnalyticsHelper::StartLevel();
    AnalyticsHelper::CompleteLevel();
    EXPECT_EQ(Prefs::GetInt("AH_GA_Level", 0), INT_MAX) << "no wrap to a negative index";
    EXPECT_TRUE(log.Contains("the analytics level is at its limit", LogLevel::Warning));
}

}  // namespace

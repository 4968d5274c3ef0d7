// The run's reward on the real scenes, headless: the session-end screen counts the coins up while the game is
// paused, flies them into the HUD's coin counter, and the balance is written when they land; the reward is due in
// storage from the moment the run ends, so a quit or a killed process during the count loses none of it and pays
// none twice. The HUD's kill count follows the horde's.

#include <gtest/gtest.h>

#include <string>

#include "Korvane/UI/CoinsUI.h"
#include "Korvane/UI/UILevelScoreBonus.h"
#include "app/GameC.h"
#include "app/SLS.h"
#include "app/SaveLoadData.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "garage/SessionRewardUI.h"
#include "session/EnemysC.h"
#include "session/LevelC.h"
#include "session/SesionTimeC.h"
#include "session/SessionEndUI.h"
#include "stats/KillCountUI.h"
#include "support/GameWorldFixture.h"
#include "toolkit/CoinsAnimator.h"

using namespace engine;

namespace {

class RunRewardScenarioTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        reward = world->FindObjectOfType<SessionRewardUI>(true);
        ASSERT_NE(reward, nullptr);
        screen = world->FindObjectOfType<SessionEndUI>(true);
        ASSERT_NE(screen, nullptr);
        // Rates that pay a short run well (the shipped ones pay a coin in six seconds).
        reward->rates = RunRewardRates{.coinsPerKill = 1, .coinsPerMinute = 600, .winMultiplier = 2};
    }
    LevelC* Level() const { return world->FindObjectOfType<LevelC>(); }
    // Plays a run of `seconds` on the clock and lets it end in a win there.
    void PlayShortRun(int seconds) {
        ASSERT_TRUE(StepUntil([&] { return Level() && driver->TapButton("StartButton"); }));
        ASSERT_TRUE(StepUntil([&] { return Level()->enemysC->enemysCount > 0; }, 120));
        Level()->sessionTimeC->exitTime = seconds;
        ASSERT_TRUE(StepUntil([&] { return screen->content && screen->content->activeInHierarchy(); }, (seconds + 2) * 60));
    }
    SaveLoadData Stored() const {
        SaveLoadData d;
        EXPECT_TRUE(d.ApplyJson(world->prefs.GetString("Data")));
        return d;
    }
    // The balance the game starts with next time from what storage holds now: the balance and what is still due
    // (GarageRecordTest checks that the save system pays a due reward at its start).
    int CoinsAtNextStart() const {
        const SaveLoadData d = Stored();
        return d.Game.Coins.Value() + d.Game.RewardDue.Value();
    }

    SessionRewardUI* reward = nullptr;
    SessionEndUI* screen = nullptr;
};

TEST_F(RunRewardScenarioTest, TheCountFliesIntoTheCounterWhilePausedAndTheBalanceIsWrittenWhenItLands) {
    SLS::Data()->Game.Coins.SetValue(30);
    PlayShortRun(5);
    EXPECT_EQ(world->time.timeScale, 0);
    const int kills = Level()->enemysC->EnemyDeath;
    const RunReward& r = reward->last;
    EXPECT_EQ(r.total, RunReward::Of(reward->rates, kills, 5, true).total);
    ASSERT_GE(r.total, 100);
    auto* counter = reward->score.Get();
    ASSERT_NE(counter, nullptr);

    // At once: due in storage, not yet in the balance; the breakdown names the run's parts.
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 30);
    EXPECT_EQ(Stored().Game.RewardDue.Value(), r.total);
    EXPECT_EQ(Stored().Game.Coins.Value(), 30);
    EXPECT_NE(reward->timeText->text.find("00:05"), std::string::npos) << reward->timeText->text;
    EXPECT_NE(reward->killsText->text.find(std::to_string(kills)), std::string::npos) << reward->killsText->text;
    auto* hudKills = world->FindObjectOfType<KillCountUI>(true);
    ASSERT_NE(hudKills, nullptr);
    EXPECT_EQ(hudKills->shown, kills) << "the HUD counted every kill";

    // Paused all along, the count runs, the coins fly and land.
    bool flying = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            flying = flying || counter->textScore > 0;
            return SLS::Data()->Game.Coins.Value() != 30;
        },
        10 * 60));
    EXPECT_TRUE(flying);
    EXPECT_EQ(world->time.timeScale, 0) << "still paused";
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 30 + r.total);
    EXPECT_NEAR(counter->textTotal, static_cast<float>(r.total), 1.0f);
    auto* coins = world->FindObjectOfType<Korvane::UI::CoinsUI>(true);
    EXPECT_EQ(coins->coinsText->text, std::to_string(30 + r.total));
    // Written at once although the throttle's cooldown stands still while paused.
    EXPECT_EQ(Stored().Game.Coins.Value(), 30 + r.total);
    EXPECT_EQ(Stored().Game.RewardDue.Value(), 0);
    EXPECT_EQ(CoinsAtNextStart(), 30 + r.total);
}

TEST_F(RunRewardScenarioTest, AGameKilledDuringTheCountFindsTheRewardDueAndPaysItOnce) {
    PlayShortRun(4);
    const int total = reward->last.total;
    ASSERT_GT(total, 0);
    Frames(10);  // counting, nothing landed
    ASSERT_EQ(SLS::Data()->Game.Coins.Value(), 0);
    EXPECT_EQ(CoinsAtNextStart(), total) << "what storage holds pays the reward";
}

TEST_F(RunRewardScenarioTest, LeavingBeforeTheCoinsLandPaysAtOnceAndOnlyOnce) {
    PlayShortRun(4);
    const int total = reward->last.total;
    ASSERT_GT(total, 0);
    Frames(3);
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("SessionEndButton"); }, 60));
    ASSERT_TRUE(StepUntil([&] { return SLS::Data()->Game.Coins.Value() != 0; }, 120));
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), total);
    Frames(5 * 60);  // coins still in the air land without paying again
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), total);
    EXPECT_EQ(Stored().Game.RewardDue.Value(), 0);
    EXPECT_EQ(CoinsAtNextStart(), total);
}

TEST_F(RunRewardScenarioTest, TheHudKillCountStartsAtZeroWithEveryLevel) {
    auto* hudKills = world->FindObjectOfType<KillCountUI>(true);
    ASSERT_NE(hudKills, nullptr);
    PlayShortRun(6);
    const int kills = Level()->enemysC->EnemyDeath;
    EXPECT_EQ(hudKills->shown, kills);
    EXPECT_EQ(hudKills->text->text, std::to_string(kills));
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("SessionEndButton"); }, 60));
    ASSERT_TRUE(StepUntil([&] { return Level() && Level()->enemysC->EnemyDeath == 0 && hudKills->shown == 0; }, 600));
    EXPECT_EQ(hudKills->text->text, "0");
}

}  // namespace

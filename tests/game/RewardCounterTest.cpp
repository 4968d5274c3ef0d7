// The reward counter: the display drops to zero, waits its delay, counts up, then the coins fly and only then the
// balance rises by the whole reward; the bonus variant's totals and formats; conversions that cannot overflow.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "CoinsFixture.h"
#include "Korvane/UI/UILevelScoreBonus.h"
#include "engine/core/Time.h"
#include "engine/runtime/World.h"

using namespace engine;
using Korvane::UI::UILevelScore;
using Korvane::UI::UILevelScoreBonus;

namespace {

// Each test builds a counter under a canvas, steps the fixture's world a set number of frames,
// then compares the counter's texts and values with the saved coin balance. A run starts with
// AnimateScore, which takes the delay in seconds, and SetScore, which gives the amount; 60 frames
// make one second. The balance is shared by everything in a test, so tests that need exact sums
// set it first.
class RewardCounter : public CoinsFixture {};

// With a delay of 1 s and a count of 1 s, the frames checked are 59 (still waiting), 90 (half-way
// through the count) and 121 (just past its end).
TEST_F(RewardCounter, CountsUpAfterItsDelayThenFliesThenTheBalanceRises) {
    coins->popUpTime = 0.2f;
    UILevelScore* counter = MakeCounter(canvas);
    Frames(2);
    const int before = Balance();
    // Coins in flight leave the idle count, so a lower number later means that the flight has
    // begun, and the same number again means that all of them are back.
    const int idle = IdleCoins();
    counter->AnimateScore(1);
    counter->SetScore(100);
    EXPECT_EQ(counter->scoreText->text, "0.0") << "the display drops at once";
    Frames(59);
    EXPECT_EQ(counter->scoreText->text, "0.0") << "still waiting its delay";
    Frames(31);
    EXPECT_GT(counter->textScore, 0);
    EXPECT_LT(counter->textScore, 100) << "half-way through the count-up";
    EXPECT_EQ(IdleCoins(), idle) << "no coins before the count ends";
    Frames(31);
    EXPECT_EQ(counter->scoreText->text, "100.0");
    EXPECT_EQ(Balance(), before) << "the balance waits for the coins";
    EXPECT_GE(FramesUntil([&] { return IdleCoins() < idle; }, 30), 0) << "the coins fly";
    EXPECT_EQ(Balance(), before);
    // The predicate stops at the first change of the balance, so the next line also proves that
    // the reward arrives in one step and not coin by coin.
    EXPECT_GE(FramesUntil([&] { return Balance() != before; }), 0);
    EXPECT_EQ(Balance(), before + 100);
    EXPECT_EQ(IdleCoins(), idle);
    // Two more seconds leave room for a second grant to show itself.
    Frames(120);
    EXPECT_EQ(Balance(), before + 100) << "granted once";
}

TEST_F(RewardCounter, GrantsWholeCoinsTruncatedTowardZero) {
    struct Case {
        float score;
        int coins;
    };
    // Truncation drops the fraction, so -2.7 gives -2 and not -3. A plain cast of NaN or of 1e20
    // to int is undefined in C++, which is why these have fixed results: 0 for NaN and the nearest
    // int limit for the others.
    const Case cases[] = {{99.9f, 99}, {100, 100}, {0.5f, 0}, {-2.7f, -2}, {std::nanf(""), 0},
                          {1e20f, std::numeric_limits<int>::max()}, {-1e20f, std::numeric_limits<int>::min()}};
    for (const Case& c : cases) EXPECT_EQ(UILevelScore::WholeCoins(c.score), c.coins) << c.score;

    UILevelScore* counter = MakeCounter(canvas);
    Frames(2);
    // Starting from 7 shows that the reward is added to the balance and does not replace it: 7 +
    // 99 = 106.
    SLS::Data()->Game.Coins.SetValue(7);
    counter->AnimateScore(0);
    counter->SetScore(99.9f);
    EXPECT_GE(FramesUntil([&] { return Balance() != 7; }), 0);
    EXPECT_EQ(Balance(), 7 + 99);
}

TEST_F(RewardCounter, TheBalanceSaturatesInsteadOfWrapping) {
    Frames(2);
    // Only 5 coins fit below the limit, so adding 100 would overflow a signed int by 95; the sum
    // must stop at the limit, and likewise at the lower end.
    SLS::Data()->Game.Coins.SetValue(std::numeric_limits<int>::max() - 5);
    UILevelScore::AddCoins(100);
    EXPECT_EQ(Balance(), std::numeric_limits<int>::max());
    SLS::Data()->Game.Coins.SetValue(std::numeric_limits<int>::min() + 5);
    UILevelScore::AddCoins(-100);
    EXPECT_EQ(Balance(), std::numeric_limits<int>::min());
}

TEST_F(RewardCounter, EachRunGrantsTheRewardItCounted) {
    // A first run of 100 and a second of 200 started `second` frames later (the triple reward's advertisement).
    // However early the second starts, the first grants the 100 it was given: a second started within the first's
    // delay (3 frames: before it read its reward; 9: just after) changes nothing of the first's.
    struct Case {
        int second;  // frames after the first start
        int first, total;
    };
    const Case cases[] = {{3, 100, 300}, {9, 100, 300}, {30, 100, 300}, {90, 100, 300}, {400, 100, 300}};
    coins->popUpTime = 0.2f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        UILevelScore* counter = MakeCounter(canvas);
        Frames(2);
        SLS::Data()->Game.Coins.SetValue(0);
        counter->AnimateScore(0.1f);
        counter->SetScore(100);
        Frames(c.second);
        counter->AnimateScore(0.1f);
        counter->SetScore(200);
        ASSERT_GE(FramesUntil([&] { return Balance() != 0; }), 0);
        EXPECT_EQ(Balance(), c.first);
        ASSERT_GE(FramesUntil([&] { return Balance() == c.total; }), 0);
        Frames(120);
        EXPECT_EQ(Balance(), c.total);
        counter->gameObject().SetActive(false);
    }
}

TEST_F(RewardCounter, ACountLeftBeforeItsCoinsLandIsGrantedAtOnceAndOnce) {
    // Leaving at each stage: during the delay, while counting, while the coins fly.
    struct Case {
        const char* stage;
        int leaveAfter;  // frames after the start
    };
    coins->popUpTime = 0.2f;
    // The delay ends at frame 60 and the count at frame 120. So 20 is inside the delay, 80 is 20
    // frames into the count, and 125 is 5 frames after its end, before the balance has risen.
    for (const Case c : {Case{"delay", 20}, Case{"count", 80}, Case{"flight", 125}}) {
        SCOPED_TRACE(c.stage);
        // The counter gets a parent of its own, so that it is left the way a player leaves a
        // screen: through its parent and not by a call on the counter.
        SceneObject* screen = Child(canvas, "Screen", {0.5f, 0.5f}, {0, 0});
        UILevelScore* counter = MakeCounter(screen);
        Frames(2);
        SLS::Data()->Game.Coins.SetValue(0);
        counter->AnimateScore(1);
        counter->SetScore(50);
        Frames(c.leaveAfter);
        ASSERT_EQ(Balance(), 0);
        screen->SetActive(false);
        // No frame runs between the deactivation and this check, so the grant has to happen within
        // SetActive itself.
        EXPECT_EQ(Balance(), 50);
        screen->SetActive(true);
        // The screen is active again for four seconds, which would show a resumed run or a late
        // coin paying a second time.
        Frames(240);
        EXPECT_EQ(Balance(), 50) << "the coins in the air grant nothing more";
        world.Destroy(screen);
        Frames(1);
    }
}

TEST_F(RewardCounter, APauseHoldsTheDelayAndTheCount) {
    UILevelScore* counter = MakeCounter(canvas);
    Frames(2);
    Time::SetTimeScale(0);
    counter->AnimateScore(0.5f);
    counter->SetScore(100);
    // 300 frames are 5 s of real steps, ten times the delay, yet no scaled time passes. The drop
    // to zero is not held by the pause, as it happens in the call.
    Frames(300);
    EXPECT_EQ(counter->scoreText->text, "0.0");
    EXPECT_EQ(Balance(), 0);
    Time::SetTimeScale(1);
    EXPECT_GE(FramesUntil([&] { return Balance() == 100; }), 0);
}

TEST_F(RewardCounter, BonusTotalsFollowEveryChange) {
    auto* counter = MakeCounter<UILevelScoreBonus>(canvas);
    struct Step {
        const char* what;
        void (*apply)(UILevelScoreBonus&);
        float score, bonus, total;
    };
    // The total is score times bonus and is worked out anew at each change: 50 * 0 = 0, 50 * 3 =
    // 150, 50 * 4 = 200, 60 * 4 = 240. The steps build on one another, so their order matters.
    const Step steps[] = {
        {"SetScore(50)", [](UILevelScoreBonus& c) { c.SetScore(50); }, 50, 0, 0},
        {"SetBonus(3)", [](UILevelScoreBonus& c) { c.SetBonus(3); }, 50, 3, 150},
        {"AddBonus(1)", [](UILevelScoreBonus& c) { c.AddBonus(1); }, 50, 4, 200},
        {"AddScore(10)", [](UILevelScoreBonus& c) { c.AddScore(10); }, 60, 4, 240},
        {"ResetScore()", [](UILevelScoreBonus& c) { c.ResetScore(); }, 0, 0, 0},
    };
    for (const Step& s : steps) {
        s.apply(*counter);
        EXPECT_FLOAT_EQ(counter->score, s.score) << s.what;
        EXPECT_FLOAT_EQ(counter->bonus, s.bonus) << s.what;
        EXPECT_FLOAT_EQ(counter->total, s.total) << s.what;
    }
}

TEST_F(RewardCounter, BonusCountsScoreThenBonusThenTotalEachInItsFormat) {
    auto* counter = MakeCounter<UILevelScoreBonus>(canvas);
    counter->bonusText = Label(canvas, "Bonus");
    counter->totalText = Label(canvas, "Total");
    counter->scoreTextFormat = "F0";
    counter->bonusTextFormat = "F2";
    Frames(2);
    counter->SetScore(50);
    counter->SetBonus(3);
    counter->AnimateScore(0.5f);
    EXPECT_EQ(counter->scoreText->text, "0");
    EXPECT_EQ(counter->bonusText->text, "0.00");
    EXPECT_EQ(counter->totalText->text, "0") << "the total uses the score's format";
    // 0.5 s delay, then the score counts (1 s); the bonus starts 0.3 s after the score, the total 0.3 s later.
    Frames(30 + 10);
    // Frame 40 is 0.67 s: the score started at 0.5 s, while the bonus is due at 0.8 s (frame 48).
    EXPECT_GT(counter->textScore, 0);
    EXPECT_FLOAT_EQ(counter->textBonus, 0) << "the bonus waits its pause";
    Frames(20 + 5);
    // Frame 65 is one frame before the total is due at 1.1 s (frame 66), so a small change to the
    // pauses breaks this check.
    EXPECT_GT(counter->textBonus, 0);
    EXPECT_FLOAT_EQ(counter->textTotal, 0);
    Frames(120);
    EXPECT_EQ(counter->scoreText->text, "50");
    EXPECT_EQ(counter->bonusText->text, "3.00");
    EXPECT_EQ(counter->totalText->text, "150");
    EXPECT_GE(FramesUntil([&] { return Balance() == 50; }), 0) << "the coins are the score, not the total";

    // The new format is set between two runs, so the text has to be formatted with the current
    // value of the field and not with one kept from the first run.
    counter->bonusTextFormat = "F1";
    counter->AnimateScore(0);
    Frames(200);
    EXPECT_EQ(counter->bonusText->text, "3.0");
    EXPECT_EQ(counter->totalText->text, "150") << "only the bonus follows its format";
}

}  // namespace

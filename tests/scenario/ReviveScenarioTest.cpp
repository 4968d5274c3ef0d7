// The revive on the real scenes, headless: with a revive bought, the car's destruction is held and the revive's
// countdown shows over the paused game; accepting gives half the health back and clears the crowd near the car;
// declining or the countdown's end lets the run end in a loss as without a revive. The countdown runs on real time
// while the game stands still, and nothing but its own buttons or its end stops it.

#include <gtest/gtest.h>

#include "app/GameC.h"
#include "app/SLS.h"
#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "garage/ReviveOfferUI.h"
#include "report/GameReport.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "session/SessionEndUI.h"
#include "support/GameWorldFixture.h"

using namespace engine;

namespace {

class ReviveScenarioTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        offer = world->FindObjectOfType<ReviveOfferUI>(true);
        end = world->FindObjectOfType<SessionEndUI>(true);
        ASSERT_TRUE(offer && end);
    }
    LevelC* Level() const { return world->FindObjectOfType<LevelC>(); }
    PlayerCharacter* Car() const { return Level()->playerC->charecterC.Get(); }
    void StartRun(int revives) {
        SLS::Data()->Garage.SetRank("revive", revives);
        ASSERT_TRUE(StepUntil([&] { return Level() && driver->TapButton("StartButton"); }));
        ASSERT_TRUE(StepUntil([&] { return Level()->enemysC->enemysCount > 3; }, 240));
    }
    void Wreck() { GameC::Instance()->events->DamagePlayer(Car()->helth + 1); }
    bool Shown(const Component& screen) const {
        auto* ui = dynamic_cast<const Korvane::UI::BaseUIBehaviour*>(&screen);
        return ui && ui->content && ui->content->activeInHierarchy();
    }
    int Seconds() const { return std::stoi(offer->timer->timerText->text); }

    ReviveOfferUI* offer = nullptr;
    SessionEndUI* end = nullptr;
};

TEST_F(ReviveScenarioTest, AcceptingGivesHalfTheHealthBackClearsTheCrowdAndTheNextWreckEndsTheRun) {
    StartRun(1);
    ASSERT_EQ(offer->revives, 1);
    // A crowd at the car.
    for (const auto& ref : Level()->enemysC->enemys) {
        if (EnemyCharacter* enemy = ref.Get(); enemy && !enemy->isBoss) {
            enemy->transform().SetPosition(Car()->Position() + Vector3(2, 0, 0));
        }
    }
    bool deathRaised = false;
    struct Listener {
        bool* raised;
        void On(Vector3) { *raised = true; }
    } listener{&deathRaised};
    GameC::Instance()->events->OnPlayerDeath.Add(&listener, &Listener::On);
    Wreck();
    Frames(2);
    EXPECT_TRUE(offer->Offering());
    EXPECT_TRUE(Shown(*offer));
    EXPECT_EQ(world->time.timeScale, 0) << "the game waits";
    EXPECT_FALSE(deathRaised) << "the destruction is held";
    EXPECT_FALSE(Car()->isDeath);
    EXPECT_EQ(Seconds(), 10);
    Frames(90);  // 1.5 s of real time with the game paused
    EXPECT_EQ(Seconds(), 9) << "the countdown runs while the game is paused";

    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("ReviveButton"); }, 30));
    Frames(3);
    EXPECT_FALSE(offer->Offering());
    EXPECT_EQ(world->time.timeScale, 1);
    EXPECT_NEAR(Car()->helth, Car()->maxHelth * 0.5f, 1e-3f);
    EXPECT_EQ(offer->revives, 0);
    int near = 0;
    for (const auto& ref : Level()->enemysC->enemys) {
        const EnemyCharacter* enemy = ref.Get();
        if (enemy && !enemy->isBoss && enemy->helth > 0 && glm::distance(enemy->Position(), Car()->Position()) < 6) ++near;
    }
    EXPECT_EQ(near, 0) << "the crowd near the car is gone";
    EXPECT_FALSE(deathRaised);

    Wreck();  // at once: the cleared crowd's gems would soon open a level-up
    EXPECT_FALSE(offer->Offering()) << "no revive left";
    EXPECT_TRUE(deathRaised);
    ASSERT_TRUE(StepUntil([&] { return Shown(*end); }, 120));
    EXPECT_EQ(end->lineText->text, end->lineTextLose);
    ASSERT_EQ(GameReport::Instance().runs.size(), 1u);
    EXPECT_EQ(GameReport::Instance().runs[0].revives, 1);
    GameC::Instance()->events->OnPlayerDeath.Remove(&listener, &Listener::On);
}

TEST_F(ReviveScenarioTest, DecliningByKeyOrTheCountdownsEndEndsTheRunInALoss) {
    struct Case {
        const char* what;
        bool byKey;
        int earliest, latest;  // frames after the wreck in which the end screen may show (the countdown is 10.5 s,
                               // the destruction's end a second more)
    };
    for (const Case& c : {Case{"Escape declines", true, 1, 120}, Case{"the countdown runs out", false, 690, 760}}) {
        SetUp();
        StartRun(1);
        Wreck();
        Frames(2);
        ASSERT_TRUE(offer->Offering()) << c.what;
        if (c.byKey) driver->TapKey(Key::Escape);
        int frames = 2;
        while (!Shown(*end) && frames < 900) {
            world->Step();
            ++frames;
        }
        EXPECT_TRUE(Shown(*end)) << c.what;
        EXPECT_GE(frames, c.earliest) << c.what;
        EXPECT_LE(frames, c.latest) << c.what;
        EXPECT_EQ(end->lineText->text, end->lineTextLose) << c.what;
        EXPECT_TRUE(Car()->isDeath) << c.what;
        EXPECT_EQ(offer->revives, 1) << c.what << ": nothing spent";
    }
}

TEST_F(ReviveScenarioTest, WithoutARevivesRankTheWreckEndsTheRunAsAlways) {
    StartRun(0);
    Wreck();
    Frames(2);
    EXPECT_FALSE(offer->Offering());
    EXPECT_FALSE(Shown(*offer));
    EXPECT_TRUE(Car()->isDeath);
    ASSERT_TRUE(StepUntil([&] { return Shown(*end); }, 90));
}

// The developer's destroy key wrecks the car as a hit does: with a revive the offer opens, and the key pressed again
// while it shows does not destroy the held car behind it.
TEST_F(ReviveScenarioTest, TheDestroyKeyWrecksTheCarAsAHitDoes) {
    using Korvane::DeveloperUtilities::DeveloperKeys;
    StartRun(1);
    DeveloperKeys::SetEnabled(true);
    driver->TapKey(DeveloperKeys::kDestroyCar);
    Frames(3);
    EXPECT_TRUE(offer->Offering());
    EXPECT_FALSE(Car()->isDeath) << "held for the revive";
    driver->TapKey(DeveloperKeys::kDestroyCar);
    Frames(3);
    EXPECT_TRUE(offer->Offering());
    EXPECT_FALSE(Car()->isDeath);
    DeveloperKeys::SetEnabled(false);
    ASSERT_TRUE(driver->TapButton("ReviveButton"));
    Frames(3);
    EXPECT_FALSE(offer->Offering());
    EXPECT_GT(Car()->helth, 0);
}

}  // namespace

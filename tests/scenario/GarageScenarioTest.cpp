// The garage on the real scenes, headless: opened from the title screen by its button, a purchase spends the
// coins, raises the rank and writes the record at once; the next run starts with the bought ranks applied; a
// short balance buys nothing; a new player's run is the run without a garage.

#include <gtest/gtest.h>

#include "app/SLS.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "engine/physics/Collider.h"
#include "garage/Garage.h"
#include "garage/GarageUI.h"
#include "pickups/BoxC.h"
#include "pickups/CollectrorC.h"
#include "session/EnemysC.h"
#include "session/ExpirienceC.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "support/GameWorldFixture.h"

using namespace engine;

namespace {

class GarageScenarioTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        garage = world->FindObjectOfType<Garage>(true);
        screen = world->FindObjectOfType<GarageUI>(true);
        ASSERT_TRUE(garage && screen);
    }
    LevelC* Level() const { return world->FindObjectOfType<LevelC>(); }
    bool Shown() const { return screen->content && screen->content->activeInHierarchy(); }
    void OpenGarage() {
        ASSERT_TRUE(StepUntil([&] { return Level() && driver->TapButton("GarageButton"); }));
        ASSERT_TRUE(StepUntil([&] { return Shown(); }, 60));
    }
    GarageRowUI* Row(const std::string& id) const {
        for (const auto& row : screen->made) {
            if (row && row->upgradeId == id) return row.Get();
        }
        return nullptr;
    }
    SaveLoadData Stored() const {
        SaveLoadData d;
        EXPECT_TRUE(d.ApplyJson(world->prefs.GetString("Data")));
        return d;
    }

    Garage* garage = nullptr;
    GarageUI* screen = nullptr;
};

TEST_F(GarageScenarioTest, TheTitleOpensItAPurchaseIsWrittenAtOnceAndTheNextRunShowsIt) {
    SLS::Data()->Game.Coins.SetValue(260);
    OpenGarage();
    ASSERT_EQ(screen->made.size(), garage->upgrades.size());
    GarageRowUI* health = Row("health");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->rankText->text, "0/5");
    EXPECT_EQ(health->priceText->text, "100");
    EXPECT_TRUE(health->buyButton->interactable);
    EXPECT_FALSE(Row("revive")->buyButton->interactable) << "3000 is more than 260";

    PlayerCharacter* car = Level()->playerC->charecterC.Get();
    const float baseHealth = car->maxHelth, baseSpeed = car->MaxSpeed;
    const float baseReach = Level()->collectrorC->trigger->radius();
    ASSERT_TRUE(driver->TapButton(*health->buyButton));
    Frames(2);
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 160);
    EXPECT_EQ(SLS::Data()->Garage.Rank("health"), 1);
    EXPECT_EQ(Stored().Garage.Rank("health"), 1) << "written at once";
    EXPECT_EQ(Stored().Game.Coins.Value(), 160);
    EXPECT_EQ(health->rankText->text, "1/5");
    EXPECT_EQ(health->priceText->text, "250");
    EXPECT_FALSE(health->buyButton->interactable) << "160 is short of 250";
    EXPECT_TRUE(Row("armour")->buyButton->interactable) << "but pays the armour's 150";
    ASSERT_TRUE(driver->TapButton(*Row("armour")->buyButton));
    Frames(2);
    EXPECT_EQ(SLS::Data()->Game.Coins.Value(), 10);
    EXPECT_FALSE(garage->Buy("health")) << "10 coins buy nothing";
    EXPECT_EQ(SLS::Data()->Garage.Rank("health"), 1);

    // Back to the title, and the run starts with the ranks.
    driver->TapKey(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return !Shown(); }, 60));
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("StartButton"); }, 60));
    ASSERT_TRUE(StepUntil([&] { return Level()->enemysC->enemysCount > 0; }, 120));
    EXPECT_NEAR(car->maxHelth, baseHealth * 1.03f, 1e-3f);
    EXPECT_NEAR(car->helth, car->maxHelth, 1e-3f);
    EXPECT_NEAR(car->damageTaken, 0.98f, 1e-4f);
    EXPECT_NEAR(car->MaxSpeed, baseSpeed, 1e-4f) << "no engine rank";
    EXPECT_NEAR(Level()->collectrorC->trigger->radius(), baseReach, 1e-4f);
}

TEST_F(GarageScenarioTest, ANewPlayersRunIsTheRunWithoutAGarage) {
    ASSERT_TRUE(StepUntil([&] { return Level() != nullptr; }));
    PlayerCharacter* car = Level()->playerC->charecterC.Get();
    const float health = car->maxHelth, speed = car->MaxSpeed, reach = Level()->collectrorC->trigger->radius();
    BoxC* boxes = world->FindObjectOfType<BoxC>();
    ASSERT_NE(boxes, nullptr);
    const float rate = boxes->spawnRate;
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("StartButton"); }, 60));
    ASSERT_TRUE(StepUntil([&] { return Level()->enemysC->enemysCount > 0; }, 120));
    EXPECT_EQ(car->maxHelth, health);
    EXPECT_EQ(car->MaxSpeed, speed);
    EXPECT_EQ(car->damageTaken, 1);
    EXPECT_EQ(Level()->collectrorC->trigger->radius(), reach);
    EXPECT_EQ(Level()->expirienceC->gainScale, 1);
    EXPECT_EQ(boxes->spawnRate, rate);
}

TEST_F(GarageScenarioTest, EveryBoughtRankAppliesAtTheRunsStart) {
    for (const GarageUpgrade& u : garage->upgrades) SLS::Data()->Garage.SetRank(u.id, u.MaxRank());
    SLS::Data()->Garage.SetRank("unknown", 4);  // a rank of an upgrade the data no longer has
    ASSERT_TRUE(StepUntil([&] { return Level() != nullptr; }));
    PlayerCharacter* car = Level()->playerC->charecterC.Get();
    const float health = car->maxHelth, speed = car->MaxSpeed, reach = Level()->collectrorC->trigger->radius();
    const float rate = world->FindObjectOfType<BoxC>()->spawnRate;
    ASSERT_TRUE(StepUntil([&] { return driver->TapButton("StartButton"); }, 60));
    ASSERT_TRUE(StepUntil([&] { return Level()->enemysC->enemysCount > 0; }, 120));
    const GarageBonuses& b = garage->applied;
    EXPECT_GT(b.health, 1);
    EXPECT_LT(b.damageTaken, 1);
    EXPECT_NEAR(car->maxHelth, health * b.health, 1e-2f);
    EXPECT_NEAR(car->MaxSpeed, speed * b.speed, 1e-4f);
    EXPECT_EQ(car->damageTaken, b.damageTaken);
    EXPECT_NEAR(Level()->collectrorC->trigger->radius(), reach * b.collector, 1e-4f);
    EXPECT_EQ(Level()->expirienceC->gainScale, b.experience);
    EXPECT_NEAR(world->FindObjectOfType<BoxC>()->spawnRate, rate * b.luck, 1e-5f);
    EXPECT_GE(b.revives, 1);
    EXPECT_GE(b.charges, 1);
    EXPECT_EQ(SLS::Data()->Garage.Rank("unknown"), 4) << "kept";
}

}  // namespace

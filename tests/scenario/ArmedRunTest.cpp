// Armed runs on the real first level, headless: the car starts with the scene's weapon, the hub's grant request
// hands it the other kinds, and every kind it carries deals damage to the horde while the car drives in circles.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameC.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/World.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "support/GameWorldFixture.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"

using namespace engine;

namespace {

class ArmedRunTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(StepUntil([&] { return driver->TapButton("StartButton"); }));
        Frames(5);
        level = LevelC::Instance();
        ASSERT_NE(level, nullptr);
        registry = level->weaponC.Get();
        ASSERT_NE(registry, nullptr);
    }
    // Drives in a wide circle for `seconds`, the joystick held all along.
    void Circle(float seconds) {
        const int n = static_cast<int>(seconds * 60);
        for (int i = 0; i < n; ++i) {
            const float a = static_cast<float>(i) / 60.0f * 0.6f;
            driver->HoldJoystick({std::cos(a), std::sin(a)});
            Step();
        }
    }
    // One frame; kills drop experience, so a level-up choice may pause the run: its first offer is taken.
    void Step() {
        world->Step();
        if (world->time.timeScale == 0 && world->time.frameCount % 10 == 0) driver->TapButton("Offer0");
    }

    LevelC* level = nullptr;
    WeaponC* registry = nullptr;
};

TEST_F(ArmedRunTest, TheStartingWeaponIsSceneDataAndKillsWithItsOwnDamage) {
    ASSERT_EQ(registry->currentWeapons.size(), 1u);
    EXPECT_EQ(registry->currentWeapons[0]->GetWeaponType(), WeaponType::ChainBall);
    EXPECT_EQ(registry->currentWeapons[0]->GetLevel(), 1);
    Circle(40);
    EXPECT_GT(registry->DamageBy(WeaponType::ChainBall), 0);
    EXPECT_GT(level->enemysC->EnemyDeath, 0);
}

TEST_F(ArmedRunTest, EveryGrantedKindDealsDamage) {
    GameC* game = GameC::Instance();
    EventsC* hub = game->events.Get();
    const WeaponType granted[] = {WeaponType::Rocket, WeaponType::CircularSaw, WeaponType::Drone,
                                  WeaponType::MachineGun, WeaponType::PoisonGas};
    for (WeaponType k : granted) hub->GetWeapon(game->GetWeaponByType(k));
    ASSERT_EQ(registry->currentWeapons.size(), 6u);
    Circle(60);
    for (WeaponType k : {WeaponType::ChainBall, WeaponType::Rocket, WeaponType::CircularSaw, WeaponType::Drone,
                         WeaponType::MachineGun, WeaponType::PoisonGas}) {
        EXPECT_GT(registry->DamageBy(k), 0) << "kind " << static_cast<int>(k);
    }
}

}  // namespace

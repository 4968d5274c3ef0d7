// The molotov in the real game: granted during a run, it throws bottles around the car whose fire patches hurt the
// horde, and the damage is counted for the molotov.

#include <gtest/gtest.h>

#include <vector>

#include "app/GameC.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "support/GameWorldFixture.h"
#include "weapons/Molotov.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"

using namespace engine;

namespace {

class MolotovRunTest : public GameWorldFixture {
protected:
    LevelC* Level() const { return world->FindObjectOfType<LevelC>(); }
};

TEST_F(MolotovRunTest, AGrantedMolotovSetsFireAroundTheCarAndItsDamageIsCounted) {
    ASSERT_TRUE(StepUntil([&] { return Level() && driver->TapButton("StartButton"); }));
    ASSERT_TRUE(StepUntil([&] { return Level()->enemysC->enemysCount > 0; }, 120));
    Weapon* templ = GameC::Instance()->GetWeaponByType(WeaponType::MolotovCocktail);
    ASSERT_NE(templ, nullptr);
    GameC::Instance()->events->GetWeapon(templ);
    WeaponC* registry = Level()->weaponC.Get();
    ASSERT_NE(registry, nullptr);
    bool carried = false;
    for (const Weapon* w : registry->CurrentWeaponList()) carried |= w->GetWeaponType() == WeaponType::MolotovCocktail;
    EXPECT_TRUE(carried);
    bool thrown = false;
    EXPECT_TRUE(StepUntil(
        [&] {
            std::vector<Molotov*> bottles;
            world->FindObjectsOfType<Molotov>(bottles);
            thrown |= !bottles.empty();
            return registry->DamageBy(WeaponType::MolotovCocktail) > 0;
        },
        60 * 30))
        << "no fire patch hurt an enemy in 30 seconds";
    EXPECT_TRUE(thrown);
}

}  // namespace

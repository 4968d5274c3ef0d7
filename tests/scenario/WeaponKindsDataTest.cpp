// Every weapon kind is in the shipped data: a name in scene files and a template in the game root's table that
// passes the start-up check. A kind added without its template would never be granted. (Its level-up record is
// checked with the level-up screen, LevelUpScenarioTest.)

#include <gtest/gtest.h>

#include <string>

#include "app/GameC.h"
#include "support/GameWorldFixture.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponTemplateCheck.h"

namespace {

class WeaponKindsDataTest : public GameWorldFixture {};

// The kind's name in scene files, or "" when the enum's name table lacks it.
std::string KindName(WeaponType kind) {
    for (const auto& [name, value] : engine::EnumNames<WeaponType>::values) {
        if (value == kind) return name;
    }
    return {};
}

TEST_F(WeaponKindsDataTest, EveryKindHasANameAndATemplateInTheGameRootsTable) {
    GameC* game = world->FindObjectOfType<GameC>(true);
    ASSERT_NE(game, nullptr);
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const auto kind = static_cast<WeaponType>(k);
        SCOPED_TRACE(k);
        EXPECT_FALSE(KindName(kind).empty()) << "no name in ENGINE_ENUM_NAMES";
        const Weapon* weapon = game->GetWeaponByType(kind);
        ASSERT_NE(weapon, nullptr) << "no template in the game root's weapons table";
        WeaponCheckError fault;
        EXPECT_TRUE(CheckWeaponObject(weapon->gameObject(), fault)) << fault.place << ": " << fault.reason;
    }
}

}  // namespace

// Every weapon kind is complete in the shipped data: a template in the game root's table that passes the
// start-up check, and a level-up record with a name, a drawable icon and a text for every grade step. A kind
// added without one of them would show a blank offer or none at all.

#include <gtest/gtest.h>

#include <string>

#include "app/GameC.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiSystem.h"
#include "support/GameWorldFixture.h"
#include "weapons/ItemsUIDates.h"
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

TEST_F(WeaponKindsDataTest, EveryKindHasATemplateAndALevelUpRecord) {
    GameC* game = world->FindObjectOfType<GameC>(true);
    ASSERT_NE(game, nullptr);
    const ItemsUIDates* records = game->ItemsDataUI.Get();
    ASSERT_NE(records, nullptr);
    engine::SpriteLibrary& sprites = world->ui().sprites();
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const auto kind = static_cast<WeaponType>(k);
        SCOPED_TRACE(k);
        EXPECT_FALSE(KindName(kind).empty()) << "no name in ENGINE_ENUM_NAMES";
        const Weapon* weapon = game->GetWeaponByType(kind);
        ASSERT_NE(weapon, nullptr) << "no template in the game root's weapons table";
        WeaponCheckError fault;
        EXPECT_TRUE(CheckWeaponObject(weapon->gameObject(), fault)) << fault.place << ": " << fault.reason;

        const ItemUIData* record = (*records)[kind];
        ASSERT_NE(record, nullptr) << "no record in ItemsData";
        EXPECT_FALSE(record->name.empty());
        EXPECT_GE(sprites.Find(record->iconSprite.name), 0)
            << "icon '" << record->iconSprite.name << "' is unknown";
        EXPECT_GE(record->descriptionText.size(), static_cast<size_t>(weapon->maxGraude))
            << "one text per step, from a new weapon up to the highest grade";
    }
}

}  // namespace

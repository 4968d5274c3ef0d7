// Every weapon kind of the registry is in the shipped data: a name in scene files and a template in the game
// root's table that passes the start-up check. A kind added without its template or its interface record would
// never be offered: the start-up check of the kinds refuses it and names what is missing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameC.h"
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

TEST_F(WeaponKindsDataTest, AKindWithoutItsDataIsNamedByTheStartUpCheck) {
    GameC* game = world->FindObjectOfType<GameC>(true);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->ItemsDataUI.Get(), nullptr);
    WeaponCheckError fault;
    ASSERT_TRUE(CheckWeaponKinds(*game, fault)) << fault.place << ": " << fault.reason;

    const WeaponKindRow& last = kWeaponKinds[kWeaponTypeCount - 1];
    const std::string kind = std::string("weapon kind '") + last.name + "'";
    struct Case {
        const char* what;
        std::function<void(GameC&)> breakIt;
        std::string place;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"no template",
         [&](GameC& g) { std::erase_if(g.weapons, [&](const auto& w) { return w && w->weaponType == last.kind; }); },
         "/weapons", "has no template of " + kind},
        {"no record",
         [&](GameC& g) {
             std::erase_if(g.ItemsDataUI->itemsUIDates, [&](const ItemUIData& r) { return r.weaponType == last.kind; });
         },
         "/ItemsDataUI", "has no record of " + kind},
        {"a record without a name",
         [&](GameC& g) {
             for (ItemUIData& r : g.ItemsDataUI->itemsUIDates) {
                 if (r.weaponType == last.kind) r.name.clear();
             }
         },
         "/ItemsDataUI", "the record of " + kind + " has no name"},
        {"one grade text short",
         [&](GameC& g) {
             const int grades = g.GetWeaponByType(last.kind)->maxGraude;
             for (ItemUIData& r : g.ItemsDataUI->itemsUIDates) {
                 if (r.weaponType == last.kind) r.descriptionText.resize(static_cast<size_t>(grades - 1));
             }
         },
         "/ItemsDataUI", "grade texts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<engine::Ref<Weapon>> weapons = game->weapons;
        const std::vector<ItemUIData> records = game->ItemsDataUI->itemsUIDates;
        c.breakIt(*game);
        WeaponCheckError broken;
        EXPECT_FALSE(CheckWeaponKinds(*game, broken));
        EXPECT_EQ(broken.place, game->gameObject().Path() + "/GameC" + c.place);
        EXPECT_NE(broken.reason.find(c.reason), std::string::npos) << broken.reason;
        game->weapons = weapons;
        game->ItemsDataUI->itemsUIDates = records;
        EXPECT_TRUE(CheckWeaponKinds(*game, broken)) << "restored: " << broken.reason;
    }
}

TEST(WeaponKindsRegistryTest, TheCountAndTheNamesComeFromTheRows) {
    ASSERT_EQ(static_cast<int>(std::size(kWeaponKinds)), kWeaponTypeCount);
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const WeaponKindRow& row = kWeaponKinds[k];
        EXPECT_EQ(static_cast<int>(row.kind), k) << row.name;
        EXPECT_EQ(KindName(row.kind), row.name);
    }
}

}  // namespace

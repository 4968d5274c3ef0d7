// The level-up cards against the weapons: every figure a card of the shipped root scene states (damage, bottles,
// blade size, fire rate) is what the weapon's parts really have at that grade, once the registry has granted
// and graded the weapon as a level-up does. The cards are data written by hand; a retuned template or a changed
// grade rule leaves them stale without this check.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "support/GameRootFixture.h"
#include "support/ShippedGameRoot.h"
#include "weapons/ChainBallWeapon.h"
#include "weapons/DroneWeapon.h"
#include "weapons/ItemsUIDates.h"
#include "weapons/MashineGunWeapon.h"
#include "weapons/MolotovCocktailWeapon.h"
#include "weapons/PoisonGasWeapon.h"
#include "weapons/RocketWeapon.h"
#include "weapons/SawWeapon.h"
#include "weapons/WeaponC.h"

using namespace engine;

namespace {

// The value every part agrees on; NaN (which no card equals) when there is none or they differ.
float Agreed(const std::vector<float>& values) {
    if (values.empty()) return std::numeric_limits<float>::quiet_NaN();
    for (float v : values) {
        if (std::fabs(v - values.front()) > 1e-4f) return std::numeric_limits<float>::quiet_NaN();
    }
    return values.front();
}

template <class W>
W& As(Weapon& w) {
    return dynamic_cast<W&>(w);
}

float BladesDamage(const std::vector<Ref<Projectile>>& blades) {
    std::vector<float> values;
    for (const auto& p : blades) values.push_back(p->damage);
    return Agreed(values);
}

// A figure as the cards write it: an upgrade card's pattern captures the figure before and after the step
// ("Damage 24 → 36"), a new weapon's card the figure at grade 1. `real` reads it from the weapon's parts.
struct Figure {
    std::string what;
    std::regex pattern;
    std::function<float(Weapon&)> real;
    bool onNewCard = true;  // false: only the upgrade cards state it
};

// The numbers the first match of `pattern` captures, in order; empty when the text does not state the figure.
std::vector<float> Stated(const std::string& text, const std::regex& pattern) {
    std::vector<float> numbers;
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return numbers;
    for (size_t i = 1; i < match.size(); ++i) {
        if (match[i].matched) numbers.push_back(std::stof(match[i].str()));
    }
    return numbers;
}

// "Damage 12", "Damage 12 → 24", "Bomb damage 30 → 60", "6.2 damage each".
const char* const kDamage = R"((?:[Dd]amage (\d+(?:\.\d+)?)(?: → (\d+(?:\.\d+)?))?|(\d+(?:\.\d+)?) damage))";

Figure Damage(std::function<float(Weapon&)> real) { return {"damage", std::regex(kDamage), std::move(real)}; }

// What the cards of every kind driven by one weapon class state: a kind that reuses a class (another machine
// gun with other data) is checked by that class's row; a new class adds its row here.
struct Row {
    std::string className;
    std::vector<Figure> figures;
};

std::vector<Row> Rows() {
    return {
        {"ChainBallWeapon", {Damage([](Weapon& w) { return BladesDamage(As<ChainBallWeapon>(w).sawProjectiles); })}},
        {"RocketWeapon", {Damage([](Weapon& w) {
             // Every rail that fires: the fanned-out ones join at later grades.
             auto& r = As<RocketWeapon>(w);
             std::vector<float> values;
             for (const Ref<RocketLouncher>& rail : {r.rocketLouncher, r.rocketLouncher_1, r.rocketLouncher_2}) {
                 if (rail && rail->isActive) values.push_back(rail->damage);
             }
             return Agreed(values);
         })}},
        {"MolotovCocktailWeapon",
         {{"bottles per throw", std::regex(R"((?:(\d+) burning bottles|every throw\\n(\d+) → (\d+)))"),
           [](Weapon& w) { return static_cast<float>(As<MolotovCocktailWeapon>(w).molotovLauncher->molotovCount); }}}},
        {"SawWeapon",
         {Damage([](Weapon& w) { return BladesDamage(As<SawWeapon>(w).sawProjectiles); }),
          {"blade size", std::regex(R"(Blades (\d+)% → (\d+)% size)"),
           [](Weapon& w) {
               std::vector<float> values;
               for (const auto& saw : As<SawWeapon>(w).saws) {
                   values.push_back(saw->transform.localScale().x * 100);
                   values.push_back(saw->transform.localScale().y * 100);
               }
               return Agreed(values);
           },
           false}}},
        {"DroneWeapon", {Damage([](Weapon& w) { return As<DroneWeapon>(w).DroneViwual->damage; })}},
        {"MashineGunWeapon",
         {Damage([](Weapon& w) {
              std::vector<float> values;
              for (const auto& barrel : As<MashineGunWeapon>(w).mashineGunLaunchers) values.push_back(barrel->damage);
              return Agreed(values);
          }),
          // What the car fires: the rates of all its barrels together (a card counting one barrel of two told
          // the player half the shots).
          {"shots a second", std::regex(R"((?:(\d+(?:\.\d+)?) shots a second|Fire rate (\d+(?:\.\d+)?) → (\d+(?:\.\d+)?) shots))"),
           [](Weapon& w) {
               float total = 0;
               for (const auto& barrel : As<MashineGunWeapon>(w).mashineGunLaunchers) {
                   if (barrel && barrel->isActiveAndEnabled()) total += barrel->LauncherSpeed;
               }
               return total;
           }}}},
        {"PoisonGasWeapon", {Damage([](Weapon& w) { return As<PoisonGasWeapon>(w).gasLauncher->damage; })}},
    };
}

class WeaponCardTextTest : public GameRootFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(shipped.Load(world));
        shippedGame = shipped.game;
        ASSERT_NE(shippedGame->ItemsDataUI.Get(), nullptr) << "the game root has the level-up records";
        game->weapons = shippedGame->weapons;

        car = world.CreateObject("Car");
        registry = car->CreateChild("Weapons")->AddComponent<WeaponC>();
        // One car carries every kind, so that each is granted new before it is graded up.
        registry->MaxWeaponsNamber = static_cast<int>(shippedGame->weapons.size());
        Frames(1);
    }

    // The carried weapon of that kind, after the hub's grant (what a tap on an offer raises).
    Weapon* Grant(Weapon* templ) {
        hub->GetWeapon(templ);
        for (const auto& w : registry->currentWeapons) {
            if (w && w->GetWeaponType() == templ->GetWeaponType()) return w.Get();
        }
        return nullptr;
    }

    ShippedGameRoot shipped;  // loaded, not attached: read as data
    GameC* shippedGame = nullptr;
    SceneObject* car = nullptr;
    WeaponC* registry = nullptr;
};

TEST_F(WeaponCardTextTest, EveryCardStatesWhatTheWeaponHasAtThatGrade) {
    const std::vector<Row> rows = Rows();
    const std::vector<ItemUIData>& records = shippedGame->ItemsDataUI->itemsUIDates;
    ASSERT_FALSE(records.empty());
    for (const ItemUIData& record : records) {
        SCOPED_TRACE(record.name);
        const int kind = static_cast<int>(record.weaponType);
        ASSERT_TRUE(kind >= 0 && kind < kWeaponTypeCount) << "a record of no kind";
        const std::string className = kWeaponKinds[kind].className;
        const Row* row = nullptr;
        for (const Row& r : rows) {
            if (r.className == className) row = &r;
        }
        ASSERT_NE(row, nullptr) << className << " has no row here saying what its cards state";
        Weapon* templ = shippedGame->GetWeaponByType(record.weaponType);
        ASSERT_NE(templ, nullptr);
        ASSERT_GE(record.descriptionText.size(), static_cast<size_t>(templ->maxGraude));

        // real[g][f]: figure f at grade g, read after the grant that reached g.
        std::vector<std::vector<float>> real(1);
        for (int grade = 1; grade <= templ->maxGraude; ++grade) {
            Weapon* carried = Grant(templ);
            ASSERT_NE(carried, nullptr);
            ASSERT_EQ(carried->GetLevel(), grade);
            std::vector<float> figures;
            for (const Figure& f : row->figures) figures.push_back(f.real(*carried));
            real.push_back(figures);
        }

        // Card k is offered at grade k: the new weapon's card (k = 0) states grade 1, the others grade k → k + 1.
        for (int k = 0; k < templ->maxGraude; ++k) {
            const std::string& text = record.descriptionText[static_cast<size_t>(k)];
            for (size_t f = 0; f < row->figures.size(); ++f) {
                const Figure& figure = row->figures[f];
                if (k == 0 && !figure.onNewCard) continue;
                SCOPED_TRACE("card " + std::to_string(k) + ", " + figure.what + ": " + text);
                const std::vector<float> stated = Stated(text, figure.pattern);
                if (k == 0) {
                    ASSERT_EQ(stated.size(), 1u);
                    EXPECT_NEAR(stated[0], real[1][f], 1e-3f);
                } else {
                    ASSERT_EQ(stated.size(), 2u);
                    EXPECT_NEAR(stated[0], real[static_cast<size_t>(k)][f], 1e-3f);
                    EXPECT_NEAR(stated[1], real[static_cast<size_t>(k) + 1][f], 1e-3f);
                }
            }
        }
    }
}

}  // namespace

#include "weapons/WeaponTemplateCheck.h"

#include "app/GameC.h"
#include "engine/core/SceneObject.h"
#include "weapons/ChainBallWeapon.h"
#include "weapons/DroneWeapon.h"
#include "weapons/ItemsUIDates.h"
#include "weapons/MashineGunWeapon.h"
#include "weapons/MolotovCocktailWeapon.h"
#include "weapons/PoisonGasWeapon.h"
#include "weapons/RocketWeapon.h"
#include "weapons/SawWeapon.h"

namespace {

struct Checker {
    std::string at;  // "Object/Class"
    WeaponCheckError& error;

    // Returns false in every case, so a caller can report and leave in one statement.
    bool Fail(const std::string& field, const std::string& reason) {
        error.place = at + "/" + field;
        error.reason = reason;
        return false;
    }
    template <class T>
    bool Need(const engine::Ref<T>& ref, const std::string& field) {
        return ref ? true : Fail(field, "is missing");
    }
    template <class T>
    bool NeedAll(const std::vector<engine::Ref<T>>& refs, const std::string& field) {
        if (refs.empty()) return Fail(field, "is empty");
        for (size_t i = 0; i < refs.size(); ++i) {
            // The index counts from 0, so a null third entry of saws is reported as "saws/2".
            if (!refs[i]) return Fail(field + "/" + std::to_string(i), "is missing");
        }
        return true;
    }
    bool NeedRocket(const engine::Ref<Rocket>& rocket, const std::string& field) {
        // Tested first because the next line reads through the rocket.
        if (!Need(rocket, field)) return false;
        return Need(rocket->projectile, field + "/projectile");
    }
    bool NeedRail(const engine::Ref<RocketLouncher>& rail, const std::string& field) {
        return Need(rail, field) && NeedRocket(rail->rocket, field + "/rocket");
    }
};

// The class of the kind's registry row.
const char* ClassFor(WeaponType kind) {
    for (const WeaponKindRow& row : kWeaponKinds) {
        if (row.kind == kind) return row.className;
    }
    return nullptr;
}

}  // namespace

bool CheckWeaponObject(const engine::SceneObject& root, WeaponCheckError& error) {
    const Weapon* weapon = root.GetComponent<Weapon>();
    if (!weapon) {
        error = {root.name, "has no Weapon component"};
        return false;
    }
    Checker c{root.name + "/" + weapon->TypeName(), error};
    const char* expected = ClassFor(weapon->weaponType);
    if (!expected) {
        return c.Fail("weaponType", "names an unknown weapon kind (" +
                                        std::to_string(static_cast<int>(weapon->weaponType)) + ")");
    }
    if (std::string(weapon->TypeName()) != expected) {
        return c.Fail("weaponType", std::string("kind needs a ") + expected);
    }
    // The parts each class drives (a kind that reuses a class is checked with it).
    if (const auto* w = dynamic_cast<const ChainBallWeapon*>(weapon)) return c.NeedAll(w->sawProjectiles, "sawProjectiles");
    if (const auto* w = dynamic_cast<const SawWeapon*>(weapon)) {
        return c.NeedAll(w->sawProjectiles, "sawProjectiles") && c.NeedAll(w->saws, "saws");
    }
    if (const auto* w = dynamic_cast<const RocketWeapon*>(weapon)) {
        return c.NeedRail(w->rocketLouncher, "rocketLouncher") && c.NeedRail(w->rocketLouncher_1, "rocketLouncher_1") &&
               c.NeedRail(w->rocketLouncher_2, "rocketLouncher_2");
    }
    if (const auto* w = dynamic_cast<const MolotovCocktailWeapon*>(weapon)) {
        return c.Need(w->molotovLauncher, "molotovLauncher") && c.Need(w->molotovLauncher->molotov, "molotovLauncher/molotov");
    }
    if (const auto* w = dynamic_cast<const DroneWeapon*>(weapon)) {
        if (!c.Need(w->DroneViwual, "DroneViwual")) return false;
        const DroneVisual& drone = *w->DroneViwual;
        return c.Need(drone.Visual, "DroneViwual/Visual") && c.Need(drone.droneLauncher, "DroneViwual/droneLauncher") &&
               c.NeedRocket(drone.droneLauncher->rocket, "DroneViwual/droneLauncher/rocket");
    }
    if (const auto* w = dynamic_cast<const MashineGunWeapon*>(weapon)) {
        if (!c.NeedAll(w->mashineGunLaunchers, "mashineGunLaunchers")) return false;
        for (size_t i = 0; i < w->mashineGunLaunchers.size(); ++i) {
            if (!c.Need(w->mashineGunLaunchers[i]->bullet, "mashineGunLaunchers/" + std::to_string(i) + "/bullet")) return false;
        }
        return true;
    }
    if (const auto* w = dynamic_cast<const PoisonGasWeapon*>(weapon)) {
        return c.Need(w->gasLauncher, "gasLauncher") && c.Need(w->gasLauncher->bullet, "gasLauncher/bullet");
    }
    return true;
}

bool CheckWeaponKinds(const GameC& game, WeaponCheckError& error) {
    const std::string at = game.gameObject().Path() + "/GameC";
    const ItemsUIDates* records = game.ItemsDataUI.Get();
    for (const WeaponKindRow& row : kWeaponKinds) {
        const std::string kind = std::string("weapon kind '") + row.name + "'";
        const Weapon* weapon = game.GetWeaponByType(row.kind);
        if (!weapon) {
            error = {at + "/weapons", "has no template of " + kind + " (every row of weapons/WeaponKinds.h needs one)"};
            return false;
        }
        const ItemUIData* record = records ? (*records)[row.kind] : nullptr;
        if (!record) {
            error = {at + "/ItemsDataUI", "has no record of " + kind + " (its name, icon and grade texts)"};
            return false;
        }
        if (record->name.empty()) {
            error = {at + "/ItemsDataUI", "the record of " + kind + " has no name"};
            return false;
        }
        // Entry i describes the step from grade i to i + 1: a weapon that grows to maxGraude needs that many.
        if (static_cast<int>(record->descriptionText.size()) < weapon->maxGraude) {
            error = {at + "/ItemsDataUI", "the record of " + kind + " has " +
                                              std::to_string(record->descriptionText.size()) +
                                              " grade texts; its template's " + std::to_string(weapon->maxGraude) +
                                              " grades need as many"};
            return false;
        }
    }
    return true;
}

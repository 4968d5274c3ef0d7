#pragma once
// The weapon registry of a level: the weapons the car carries, in the order they were gained. It answers two
// requests on the hub: a grant (OnGetWeapon: a new weapon of the template's kind while there is room, otherwise
// the next grade of the carried one) and a list request (OnReqwestWeapon, answered within the same call by
// OnReqwestWeaponResult with the carried weapons). New weapons become children of the registry, which rides
// with the car. It also keeps the run's tally of damage dealt per weapon kind.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "weapons/WeaponType.h"

class EventsC;
class Weapon;

class WeaponC : public engine::Component {
    ENGINE_COMPONENT(WeaponC)
public:
    // The carried weapons, in the order gained; in scene data, the weapons the car starts with (placed below).
    std::vector<engine::Ref<Weapon>> currentWeapons;
    int MaxWeaponsNamber = 6;  // the most weapon kinds the car can carry

    void Describe(engine::Fields& f) override;

    // The grant: true when a weapon of the template's kind is carried afterwards. A carried kind is graded up
    // (and counts as granted even at its highest grade); a new kind is copied below the registry while fewer
    // than MaxWeaponsNamber are carried. A missing template grants nothing.
    bool SetWeapon(Weapon* newWeapon);

    // Hub handlers.
    void OnGetWeapon(Weapon* weaponTemplate);
    void OnReqwestWeapon();

    // The carried weapons as the hub's list answer carries them (kept in step with currentWeapons).
    const std::vector<Weapon*>& CurrentWeaponList();

    // Damage dealt by projectiles of a kind in this level (health taken from enemies).
    void AddDamage(WeaponType kind, float amount);
    float DamageBy(WeaponType kind) const;

protected:
    void Start() override;
    // Developer key G: grants the next kind of the game root's table that is not carried yet.
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<EventsC> hub;
    std::vector<Weapon*> weaponList;  // currentWeapons as plain pointers, for the hub's answer
    std::array<float, kWeaponTypeCount> damageByKind{};
};

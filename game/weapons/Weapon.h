#pragma once
// The weapon record: a weapon template's kind, base damage and grade. Each kind's class (ChainBallWeapon,
// RocketWeapon, ...) derives from it and applies its grade's effect to its launchers in NextGraude.
//
// Lifetime: a weapon is a copy of a template made by the registry (WeaponC) or placed in the level scene; it ends
// with the level. Grades move 0 (template) -> 1 (on creation) -> ... -> maxGraude, never down. When the car is
// destroyed the weapon throws its loose parts off.

#include <vector>

#include "app/ImprovedBehaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "weapons/WeaponType.h"

class EventsC;

class Weapon : public ImprovedBehaviour {
    ENGINE_COMPONENT(Weapon)
public:
    // Grades from data stay within this, so that the counts grades add to (bottles, blades) cannot overflow.
    static constexpr int kMaxGrade = 1000;
    WeaponType weaponType = WeaponType::Null;
    float weaponDamage = 0;  // base damage the grade formulas start from
    int maxGraude = 0;       // the highest grade
    int graude = 0;          // the current grade; a template's value is the grade before the first grade-up
    std::vector<engine::Ref<engine::RigidBody>> rigidbodys;  // loose parts thrown off when the car is destroyed

    void Describe(engine::Fields& f) override {
        f("weaponType", weaponType)("weaponDamage", weaponDamage)("maxGraude", maxGraude).Range(0, kMaxGrade);
        f("graude", graude).Range(-kMaxGrade, kMaxGrade)("rigidbodys", rigidbodys);
    }

    WeaponType GetWeaponType() const { return weaponType; }
    float GetDamege() const { return weaponDamage; }
    bool IsLevelMax() const { return graude >= maxGraude; }
    int GetLevel() const { return graude; }

    // The grade-up: raises the grade by one while it is below maxGraude; true when it rose.
    virtual bool NextGraude() {
        if (graude >= maxGraude) return false;
        ++graude;
        return true;
    }

    // Hub handler: the car was destroyed at `position`; the loose parts fly off.
    void OnPlayerDeath(engine::Vector3 position);

protected:
    // The first grade-up (a template at grade 0 becomes a weapon at grade 1), then the hub subscription.
    void Awake() override;
    void OnDestroy() override;
    // Developer key: space grants seven grades at once.
    void Update() override;

private:
    engine::Ref<EventsC> hub;
};

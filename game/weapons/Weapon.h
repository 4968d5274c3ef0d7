#pragma once
// The weapon record: a weapon template's kind and grade. The launchers build on it.

#include "app/ImprovedBehaviour.h"
#include "weapons/WeaponType.h"

class Weapon : public ImprovedBehaviour {
    ENGINE_COMPONENT(Weapon)
public:
    WeaponType weaponType = WeaponType::Null;
    int graude = 0;  // the current grade, counted from 0

    void Describe(engine::Fields& f) override { f("weaponType", weaponType)("graude", graude); }
    // Raises the grade by one.
    virtual void NextGraude() { ++graude; }
};

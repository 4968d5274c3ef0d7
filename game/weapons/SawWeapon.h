#pragma once
// The circular saws: blades that spin beside the car (the spin is the template's) and grow with the grade.

#include <vector>

#include "engine/core/Transform.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"

class SawWeapon : public Weapon {
    ENGINE_COMPONENT(SawWeapon)
public:
    std::vector<engine::Ref<Projectile>> sawProjectiles;  // the blades' damage volumes
    std::vector<engine::Ref<engine::SceneObject>> saws;   // the blades, scaled (s, s, 1) with s = 1 + grade / 10

    void Describe(engine::Fields& f) override;
    // Every blade's damage = weaponDamage x grade; every saw's local scale = (s, s, 1), s = 1 + grade / 10.
    bool NextGraude() override;
};

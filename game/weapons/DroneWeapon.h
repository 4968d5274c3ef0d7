#pragma once
// The drone weapon: one drone that flies round the car dropping bombs; grades set the bombs' damage.

#include "weapons/DroneVisual.h"
#include "weapons/Weapon.h"

class DroneWeapon : public Weapon {
    ENGINE_COMPONENT(DroneWeapon)
public:
    engine::Ref<DroneVisual> DroneViwual;  // the drone

    void Describe(engine::Fields& f) override;
    // Each bomb's damage = weaponDamage x grade.
    bool NextGraude() override;
};

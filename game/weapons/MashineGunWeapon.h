#pragma once
// The machine-gun weapon: one or more barrels on the car. Grades set each barrel's damage (a sum, not a
// product) and rate.

#include <vector>

#include "weapons/MashineGunLauncher.h"
#include "weapons/Weapon.h"

class MashineGunWeapon : public Weapon {
    ENGINE_COMPONENT(MashineGunWeapon)
public:
    std::vector<engine::Ref<MashineGunLauncher>> mashineGunLaunchers;  // the barrels
    float launcherSpeedGraudev = 4;  // shots per second per grade

    void Describe(engine::Fields& f) override;
    // Every barrel: damage = weaponDamage + 0.2 x grade, LauncherSpeed = launcherSpeedGraudev x grade.
    bool NextGraude() override;
};

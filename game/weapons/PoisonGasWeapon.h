#pragma once
// The poison-gas weapon: one launcher that leaves clouds behind the moving car; grades set their damage.

#include "weapons/PoisonGasLauncher.h"
#include "weapons/Weapon.h"

class PoisonGasWeapon : public Weapon {
    ENGINE_COMPONENT(PoisonGasWeapon)
public:
    engine::Ref<PoisonGasLauncher> gasLauncher;  // the launcher

    void Describe(engine::Fields& f) override;
    // Each new cloud's damage = weaponDamage x grade.
    bool NextGraude() override;
};

#pragma once
// The molotov weapon: one launcher that throws volleys of bottles; each grade adds a bottle per volley.

#include "weapons/MolotovLauncher.h"
#include "weapons/Weapon.h"

class MolotovCocktailWeapon : public Weapon {
    ENGINE_COMPONENT(MolotovCocktailWeapon)
public:
    engine::Ref<MolotovLauncher> molotovLauncher;  // the launcher
    int molotovCountStart = 0;                     // bottles per volley before the first grade

    void Describe(engine::Fields& f) override;
    // The launcher throws molotovCountStart + grade bottles per volley.
    bool NextGraude() override;
};

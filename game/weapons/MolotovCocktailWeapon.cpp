/*
 * Turns the weapon's grade into the launcher's bottle count.
 */
#include "weapons/MolotovCocktailWeapon.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MolotovCocktailWeapon)

void MolotovCocktailWeapon::Describe(engine::Fields& f) {
    Weapon::Describe(f);
    f("molotovLauncher", molotovLauncher)("molotovCountStart", molotovCountStart);
}

bool MolotovCocktailWeapon::NextGraude() {
    if (!Weapon::NextGraude()) return false;
    // Computed from the starting count, not added to the last value: a start of 2 at grade 3 gives
    // 5 bottles.
    if (MolotovLauncher* launcher = molotovLauncher.Get()) launcher->molotovCount = molotovCountStart + graude;
    return true;
}

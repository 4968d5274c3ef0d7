#include "weapons/MolotovCocktailWeapon.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MolotovCocktailWeapon)

void MolotovCocktailWeapon::Describe(engine::Fields& f) {
    Weapon::Describe(f);
    f("molotovLauncher", molotovLauncher)("molotovCountStart", molotovCountStart).Range(0, MolotovLauncher::kMaxBottles);
}

bool MolotovCocktailWeapon::NextGraude() {
    if (!Weapon::NextGraude()) return false;
    if (MolotovLauncher* launcher = molotovLauncher.Get()) {
        // Every bottle of a volley is an object; past the launcher's bound the volley stays at the bound.
        launcher->molotovCount = std::clamp(molotovCountStart + graude, 0, MolotovLauncher::kMaxBottles);
    }
    return true;
}

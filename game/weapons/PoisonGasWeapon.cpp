/*
 * Scales the gas launcher's damage with the weapon's grade.
 */
#include "weapons/PoisonGasWeapon.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PoisonGasWeapon)

void PoisonGasWeapon::Describe(engine::Fields& f) {
    Weapon::Describe(f);
    f("gasLauncher", gasLauncher);
}

bool PoisonGasWeapon::NextGraude() {
    if (!Weapon::NextGraude()) return false;
    // A product, unlike the machine gun's sum: weaponDamage 10 at grade 3 gives 30 for later
    // clouds.
    if (PoisonGasLauncher* launcher = gasLauncher.Get()) launcher->damage = weaponDamage * static_cast<float>(graude);
    return true;
}

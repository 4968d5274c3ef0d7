/*
 * Passes every successful grade-up on to the drone as bomb damage, which the drone hands to its
 * launcher at the next leg.
 */
#include "weapons/DroneWeapon.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(DroneWeapon)

void DroneWeapon::Describe(engine::Fields& f) {
    Weapon::Describe(f);
    f("DroneViwual", DroneViwual);
}

bool DroneWeapon::NextGraude() {
    if (!Weapon::NextGraude()) return false;
    if (DroneVisual* drone = DroneViwual.Get()) drone->damage = weaponDamage * static_cast<float>(graude);
    return true;
}

/*
 * Carries each successful grade-up over to the rocket rails, writing their damage and switching on
 * the later ones.
 */
#include "weapons/RocketWeapon.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(RocketWeapon)

void RocketWeapon::Describe(engine::Fields& f) {
    Weapon::Describe(f);
    f("rocketLouncher", rocketLouncher)("rocketLouncher_1", rocketLouncher_1)("rocketLouncher_2", rocketLouncher_2);
}

bool RocketWeapon::NextGraude() {
    if (!Weapon::NextGraude()) return false;
    const int g = graude;
    // With weaponDamage 25, grade 3 gives 75 to the first two rails; the third is left untouched
    // until grade 5.
    const float damage = weaponDamage * static_cast<float>(g);
    if (RocketLouncher* first = rocketLouncher.Get()) first->damage = damage;
    if (RocketLouncher* second = rocketLouncher_1.Get(); second && g >= 3) {
        second->isActive = true;
        second->damage = damage;
    }
    if (RocketLouncher* third = rocketLouncher_2.Get(); third && g >= 5) {
        third->isActive = true;
        third->damage = damage;
    }
    return true;
}

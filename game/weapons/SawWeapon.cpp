/*
 * Carries each successful grade-up over to the saws as higher damage and larger blades.
 */
#include "weapons/SawWeapon.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SawWeapon)

void SawWeapon::Describe(engine::Fields& f) {
    Weapon::Describe(f);
    f("sawProjectiles", sawProjectiles)("saws", saws);
}

bool SawWeapon::NextGraude() {
    if (!Weapon::NextGraude()) return false;
    const float g = static_cast<float>(graude);
    for (const engine::Ref<Projectile>& p : sawProjectiles) {
        if (p) p->damage = weaponDamage * g;
    }
    // Worked out from the grade, not from the current scale, so growth does not compound: grade 5
    // gives 1.5.
    const float s = 1 + g / 10;
    for (const engine::Ref<engine::SceneObject>& saw : saws) {
        if (saw) saw->transform.SetLocalScale(engine::Vector3(s, s, 1));
    }
    return true;
}

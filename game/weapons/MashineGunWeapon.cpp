/*
 * Passes each new grade on to the barrels, which read the values at their next shot.
 */
#include "weapons/MashineGunWeapon.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MashineGunWeapon)

void MashineGunWeapon::Describe(engine::Fields& f) {
    Weapon::Describe(f);
    f("mashineGunLaunchers", mashineGunLaunchers)("launcherSpeedGraudev", launcherSpeedGraudev);
}

bool MashineGunWeapon::NextGraude() {
    if (!Weapon::NextGraude()) return false;
    const float g = static_cast<float>(graude);
    for (const engine::Ref<MashineGunLauncher>& ref : mashineGunLaunchers) {
        MashineGunLauncher* barrel = ref.Get();
        if (!barrel) continue;
        // Both values are computed afresh from the grade, so they do not accumulate: weaponDamage
        // 25 at grade 2 gives 25.4 damage, and 4 per grade gives 8 shots per second.
        barrel->damage = weaponDamage + 0.2f * g;
        barrel->LauncherSpeed = launcherSpeedGraudev * g;
    }
    return true;
}

#include "weapons/MolotovLauncher.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MolotovLauncher)

void MolotovLauncher::Describe(engine::Fields& f) {
    f("damage", damage)("LauncherSpeed", LauncherSpeed)("molotovSpeed", molotovSpeed)("radius", radius);
    f("molotovCount", molotovCount)("molotovDuration", molotovDuration);
}

#pragma once
// Start-up checks of weapon data: a weapon template (or a weapon placed in a level) must carry a Weapon of a
// known kind, of the class that drives that kind, with every launcher, blade and projectile template it names.
// A fault is reported as the place in the object ("Rocket/RocketWeapon/rocketLouncher_1") and a reason.

#include <string>

namespace engine {
class SceneObject;
}

struct WeaponCheckError {
    std::string place;
    std::string reason;
};

// True when `root` is a sound weapon; otherwise false with `error` filled.
bool CheckWeaponObject(const engine::SceneObject& root, WeaponCheckError& error);

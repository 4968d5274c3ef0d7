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

class GameC;

// True when `root` is a sound weapon; otherwise false with `error` filled.
bool CheckWeaponObject(const engine::SceneObject& root, WeaponCheckError& error);
// True when every kind of the registry (weapons/WeaponKinds.h) has its data in the game root: a template in its
// `weapons` table and a record in its `ItemsDataUI` with a name and a text per grade step; otherwise false with
// the missing piece named in `error` (the place is the game root's path).
bool CheckWeaponKinds(const GameC& game, WeaponCheckError& error);

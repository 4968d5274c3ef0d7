#pragma once
// Weapon kinds.

#include "engine/core/Fields.h"

enum class WeaponType : int {
    Null = -1,
    ChainBall = 0,
    Rocket = 1,
    MolotovCocktail = 2,
    CircularSaw = 3,
    Drone = 4,
    MachineGun = 5,
    PoisonGas = 6,
};

ENGINE_ENUM_NAMES(WeaponType, {"Null", WeaponType::Null}, {"ChainBall", WeaponType::ChainBall},
                  {"Rocket", WeaponType::Rocket}, {"MolotovCocktail", WeaponType::MolotovCocktail},
                  {"CircularSaw", WeaponType::CircularSaw}, {"Drone", WeaponType::Drone},
                  {"MachineGun", WeaponType::MachineGun}, {"PoisonGas", WeaponType::PoisonGas})

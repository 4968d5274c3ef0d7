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

// Kinds are numbered 0 .. kWeaponTypeCount - 1; everything that goes through every kind (the level-up offers,
// the damage tally, the report) counts with this, so a new kind at the end raises it and nothing else.
inline constexpr int kWeaponTypeCount = 7;

ENGINE_ENUM_NAMES(WeaponType, {"Null", WeaponType::Null}, {"ChainBall", WeaponType::ChainBall},
                  {"Rocket", WeaponType::Rocket}, {"MolotovCocktail", WeaponType::MolotovCocktail},
                  {"CircularSaw", WeaponType::CircularSaw}, {"Drone", WeaponType::Drone},
                  {"MachineGun", WeaponType::MachineGun}, {"PoisonGas", WeaponType::PoisonGas})

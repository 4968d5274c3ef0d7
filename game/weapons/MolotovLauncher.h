#pragma once
// The molotov launcher on the car: throws volleys of bottles onto a ring around the car, each leaving a patch of
// fire. Declared here as far as the molotov weapon's grade-ups need it; the throwing comes with the fire.

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"

class MolotovLauncher : public ImprovedBehaviour {
    ENGINE_COMPONENT(MolotovLauncher)
public:
    float damage = 25;          // each hit of a fire patch; 0 leaves the patch template's own damage
    float LauncherSpeed = 0.5f; // volleys per second
    // (the bottle template, `molotov`, comes with the fire)
    float molotovSpeed = 30;    // flight speed, units per second
    float radius = 10;          // distance of the landing points from the launcher
    int molotovCount = 4;       // bottles per volley; written by the weapon's grade-ups
    float molotovDuration = 4;  // seconds a fire patch burns

    void Describe(engine::Fields& f) override;
};

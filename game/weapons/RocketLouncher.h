#pragma once
// A rocket rail on the car. While switched on it shows a rocket, fires it in an arc to a point on the ground 15
// units ahead of itself, and shows the next one: one firing cycle every 1 / LauncherSpeed seconds after a start
// delay. It never aims. The car's destruction stops it; rockets in flight still land and explode.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "weapons/Rocket.h"
#include "weapons/WeaponLauncher.h"

class RocketLouncher : public WeaponLauncher {
    ENGINE_COMPONENT(RocketLouncher)
public:
    float damage = 25;                // each explosion's damage; written by the rocket weapon's grade-ups
    float LauncherSpeed = 0.5f;       // firing cycles per second
    float LauncherDelaySpeed = 0.5f;  // fraction of a cycle (0..1) from a launch to the next mount step
    float LauncherDelay = 0.3f;       // seconds before the first cycle
    engine::Ref<Rocket> rocket;       // the rocket template
    engine::Ref<Rocket> currentRocket;  // the rocket on the rail, or none
    float rocketSpeed = 30;           // flight speed, units per second
    bool isActive = false;            // mounts and fires only while set; switched on by the grade-ups

    void Describe(engine::Fields& f) override;

    // Fires the mounted rocket at `TargetPosition`; nothing without one.
    void LauncherRocket(engine::Vector3 TargetPosition);
    // Mounts a new rocket unless one is mounted.
    void SpavnRocket();

protected:
    const engine::Component* ShotTemplate() const override { return rocket.Get(); }
    engine::Routine Firing() override;
};

#pragma once
// The molotov launcher on the car: from its first frame, and then every 1 / LauncherSpeed seconds, it throws a
// volley of molotovCount bottles that land evenly spaced on a circle of `radius` around it (the ring turned by a
// random angle), each leaving a patch of fire that burns for molotovDuration seconds. The car's destruction stops
// the volleys; patches already burning burn out.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "weapons/Molotov.h"
#include "weapons/WeaponLauncher.h"

class MolotovLauncher : public WeaponLauncher {
    ENGINE_COMPONENT(MolotovLauncher)
public:
    float damage = 25;          // each hit of a fire patch; 0 leaves the patch template's own damage
    float LauncherSpeed = 0.5f; // volleys per second
    engine::Ref<Molotov> molotov;  // the bottle template
    float molotovSpeed = 30;    // flight speed, units per second
    float radius = 10;          // distance of the landing points from the launcher
    static constexpr int kMaxBottles = 100;  // bottles of one volley, each a pooled object
    int molotovCount = 4;       // bottles per volley; written by the weapon's grade-ups
    float molotovDuration = 4;  // seconds a fire patch burns

    void Describe(engine::Fields& f) override;

    // Throws one bottle from the launcher to `TargetPosition`; it bursts into fire there.
    void LauncherRocket(engine::Vector3 TargetPosition);

protected:
    const engine::Component* ShotTemplate() const override { return molotov.Get(); }
    // The throwing routine: a volley at once, then one every interval.
    engine::Routine Firing() override;

private:
    void Volley();
};

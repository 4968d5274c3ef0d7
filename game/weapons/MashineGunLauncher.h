#pragma once
// A machine-gun barrel on the car: after a start delay it fires a bullet at a steady rate straight ahead,
// scattered sideways at random. A bullet flies to the end of the range and is destroyed there, hitting every
// enemy it passes through. The rate is read anew for every shot; the car's destruction stops the barrel.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponLauncher.h"

class MashineGunLauncher : public WeaponLauncher {
    ENGINE_COMPONENT(MashineGunLauncher)
public:
    float damage = 25;                        // each bullet's damage; written by the weapon's grade-ups
    float LauncherSpeed = 0.5f;               // shots per second; written by the weapon's grade-ups
    engine::Ref<Projectile> bullet;           // the bullet template
    float bulletSpeed = 30;                   // units per second
    float radius = 10;                        // the range: how far ahead of the barrel a bullet's path ends
    float StartDelay = 4;                     // seconds before the first shot interval begins
    engine::Ref<engine::ParticleSystem> vfx;  // the muzzle flash (optional)
    engine::Vector2 offSet{-3, 3};            // range of the sideways scatter

    void Describe(engine::Fields& f) override;

    // Fires one bullet at `TargetPosition`.
    void LauncherBullet(engine::Vector3 TargetPosition);

protected:
    const engine::Component* ShotTemplate() const override { return bullet.Get(); }
    engine::Routine Firing() override;
};

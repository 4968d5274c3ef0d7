#pragma once
// The gas launcher on the car: while the car moves it leaves a poison cloud behind at a steady rate; a standing
// car leaves none. The decision is taken at the end of each interval. The car's destruction stops it; clouds
// already dropped grow and vanish as usual. A launcher fitted while the car drives (a level-up taken with the
// stick held) starts from the car's moving state, not from a standing car.

#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponLauncher.h"

class PoisonGasLauncher : public WeaponLauncher {
    ENGINE_COMPONENT(PoisonGasLauncher)
public:
    float damage = 25;                       // each cloud's damage; written by the weapon's grade-ups
    float LauncherSpeed = 0.5f;              // clouds per second while the car moves
    engine::Ref<Projectile> bullet;          // the cloud template
    engine::Vector2 radiusRange{2, 4};       // range of a cloud's final size (uniform scale)
    engine::Vector2 gasDurationRange{2, 4};  // range of a cloud's growth time, which is its lifetime
    float offset = 0.25f;                    // greatest sideways shift of a new cloud
    engine::Curve GasSizeCurve;              // easing of a cloud's growth
    bool isMove = false;                     // the car is moving (taken from the player controller at start)

    void Describe(engine::Fields& f) override;

    // Drops one cloud at the launcher (the argument is not used for placement).
    void LauncherBullet(engine::Vector3 TargetPosition);

    // Hub handlers (and the car's death, which stops the routine).
    void OnPlayerMoveStart(engine::Vector3 value);
    void OnPlayerMoveStop();

protected:
    const engine::Component* ShotTemplate() const override { return bullet.Get(); }
    engine::Routine Firing() override;
    void Start() override;
    void OnDestroy() override;
};

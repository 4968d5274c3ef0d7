#pragma once
// The chain ball: a ball on a chain that swings round the car. On its first frame it asks the hub for the car's
// transform and hangs itself on it; the swing itself is the template's (a spinning pivot), and the code only sets
// the blades' damage per grade.

#include <vector>

#include "engine/core/Transform.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"

class ChainBallWeapon : public Weapon {
    ENGINE_COMPONENT(ChainBallWeapon)
public:
    std::vector<engine::Ref<Projectile>> sawProjectiles;  // the ball's damage volumes

    void Describe(engine::Fields& f) override;
    // Every blade's damage = weaponDamage x grade.
    bool NextGraude() override;
    // Hub handler, once: attaches the chain ball to the car.
    void OnPlayerTransforn(engine::Transform* value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<EventsC> transformHub;  // where OnPlayerTransforn was added, while it waits for the answer
};

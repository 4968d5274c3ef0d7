#pragma once
// The drone's bomb dropper: a bomb hangs under the drone; each leg drops it to the ground below, where it
// explodes, and hangs the next.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "weapons/Rocket.h"
#include "weapons/WeaponType.h"

class DroneLauncher : public engine::Component {
    ENGINE_COMPONENT(DroneLauncher)
public:
    engine::Ref<Rocket> rocket;         // the bomb template
    engine::Ref<Rocket> currentRocket;  // the bomb hanging under the drone, or none

    void Describe(engine::Fields& f) override;

    // Drops the hanging bomb (it explodes with `damage` on the ground), then hangs a new one.
    void Launch(float damage);
    // Hangs a new bomb.
    void SpavnRocket();

protected:
    void Awake() override;

private:
    WeaponType kind = WeaponType::Null;  // the weapon this drone belongs to, for the damage tally
};

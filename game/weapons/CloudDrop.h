#pragma once
// Dropping one growing cloud behind the car: the gas launcher's clouds and the fire trail's use it alike. The
// cloud is a copy of `cloud` made at the host (so it shares the host's orientation), shifted sideways at
// random, drifted 2 units backwards over half a second and grown to a random size over a random time, at the
// end of which it vanishes. It hits every enemy that enters it while it grows.

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponType.h"

namespace engine {
class Component;
}

struct CloudSettings {
    float damage = 25;
    engine::Vector2 radiusRange{2, 4};       // range of the final uniform scale
    engine::Vector2 gasDurationRange{2, 4};  // range of the growth time (the cloud's lifetime), seconds
    float offset = 0.25f;                    // greatest sideways shift
    const engine::Curve* sizeCurve = nullptr;  // easing of the growth; null or empty: linear
    WeaponType kind = WeaponType::Null;      // for the damage tally
};

// The new cloud, or nullptr when there is no template.
Projectile* DropCloud(engine::Component& host, Projectile* cloud, const CloudSettings& settings);

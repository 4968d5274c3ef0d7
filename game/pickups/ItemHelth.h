#pragma once
// A health pack. Collected, it rises above the car, spins upright (eased by Curve) and drops in; used, it
// raises OnItemHealth(power): the car restores that share of its maximum health.

#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "pickups/Item.h"

class ItemHelth : public Item {
    ENGINE_COMPONENT(ItemHelth)
public:
    float power = 0.3f;  // share of the car's maximum health restored
    engine::Curve Curve; // easing of the spin before the pack drops into the car

    void Describe(engine::Fields& f) override;

    // Colliders off; a hop to (value.x, 2, value.z), a one-second spin to (0, 1, 0), a straight drop to
    // `value` (all in the parent's space), then Use().
    void MoveToUse(engine::Vector3 value) override;
    // Raises OnItemHealth(power), then the base Use.
    void Use() override;
};

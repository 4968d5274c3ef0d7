#pragma once
// A power-up: the car leaves burning clouds behind it for Duration seconds.

#include "engine/core/Fields.h"
#include "pickups/Item.h"

class ItemFire : public Item {
    ENGINE_COMPONENT(ItemFire)
public:
    float Duration = 5;  // seconds the effect lasts

    void Describe(engine::Fields& f) override;
    // Raises OnItemFire(Duration), then the base Use.
    void Use() override;
};

#pragma once
// A power-up: the car drives faster for Duration seconds.

#include "engine/core/Fields.h"
#include "pickups/Item.h"

class ItemTire : public Item {
    ENGINE_COMPONENT(ItemTire)
public:
    float Duration = 5;  // seconds the effect lasts

    void Describe(engine::Fields& f) override;
    // Raises OnItemTire(Duration), then the base Use.
    void Use() override;
};

#pragma once
// A power-up: the enemies freeze for Duration seconds.

#include "engine/core/Fields.h"
#include "pickups/Item.h"

class ItemIce : public Item {
    ENGINE_COMPONENT(ItemIce)
public:
    float Duration = 5;  // seconds the effect lasts

    void Describe(engine::Fields& f) override;
    // Raises OnItemIce(Duration), then OnPlayIceVFX at its position, then the base Use.
    void Use() override;
};

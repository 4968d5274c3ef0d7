#pragma once
// A power-up: every enemy on screen dies at once; a boss on screen loses half its maximum health.

#include "pickups/Item.h"

class ItemNuke : public Item {
    ENGINE_COMPONENT(ItemNuke)
public:
    // Raises OnNukeUse, then OnPlayNukeVFX at its position, then the base Use.
    void Use() override;
};

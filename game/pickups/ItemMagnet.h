#pragma once
// A power-up: every experience gem on the field flies to the car.

#include "pickups/Item.h"

class ItemMagnet : public Item {
    ENGINE_COMPONENT(ItemMagnet)
public:
    // Raises OnItemMagnet, then OnPlayMagnetVFX at its position, then the base Use.
    void Use() override;
};

/*
 * Reads its position once, so both hub events carry the same point, then runs the base Use.
 */
#include "pickups/ItemMagnet.h"

#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(ItemMagnet)

void ItemMagnet::Use() {
    if (EventsC* hub = Hub()) {
        const engine::Vector3 at = transform().position();
        hub->ItemMagnet(at);
        hub->PlayMagnetVFX(at);
    }
    Item::Use();
}

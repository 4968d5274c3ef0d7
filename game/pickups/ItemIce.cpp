/*
 * Both hub events go out before the base Use, which runs even when there is no hub to tell.
 */
#include "pickups/ItemIce.h"

#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(ItemIce)

void ItemIce::Describe(engine::Fields& f) {
    Item::Describe(f);
    f("Duration", Duration);
}

void ItemIce::Use() {
    if (EventsC* hub = Hub()) {
        hub->ItemIce(Duration);
        hub->PlayIceVFX(transform().position());
    }
    Item::Use();
}

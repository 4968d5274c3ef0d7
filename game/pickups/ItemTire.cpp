/*
 * Hands Duration to the hub if one exists; the base Use follows in both cases.
 */
#include "pickups/ItemTire.h"

#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(ItemTire)

void ItemTire::Describe(engine::Fields& f) {
    Item::Describe(f);
    f("Duration", Duration);
}

void ItemTire::Use() {
    if (EventsC* hub = Hub()) {
        hub->ItemTire(Duration);
    }
    Item::Use();
}

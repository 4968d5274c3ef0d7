/*
 * Announces the effect's length on the event hub when there is one; the base Use runs either way.
 */
#include "pickups/ItemFire.h"

#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(ItemFire)

void ItemFire::Describe(engine::Fields& f) {
    Item::Describe(f);
    f("Duration", Duration);
}

void ItemFire::Use() {
    if (EventsC* hub = Hub()) {
        hub->ItemFire(Duration);
    }
    Item::Use();
}

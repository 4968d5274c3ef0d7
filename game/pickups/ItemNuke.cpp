/*
 * Without a hub neither the blast nor its effect is raised; the base Use still runs.
 */
#include "pickups/ItemNuke.h"

#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(ItemNuke)

void ItemNuke::Use() {
    if (EventsC* hub = Hub()) {
        hub->NukeUse();
        hub->PlayNukeVFX(transform().position());
    }
    Item::Use();
}

#pragma once
// The item controller of a level: makes the pickups that enemies and boxes drop (under one "ItemParent"
// container), keeps the list of those lying on the field, destroys every used one, and on the magnet sends every
// listed experience gem hopping to the car's anchor.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "pickups/Item.h"

class EventsC;

class ItemC : public engine::Component {
    ENGINE_COMPONENT(ItemC)
public:
    engine::Ref<engine::SceneObject> PlayerParent;  // rides with the car; magnet-pulled gems fly to it
    static constexpr size_t kItemRoom = 2048;
    std::vector<engine::Ref<Item>> items;           // the pickups lying on the field
    engine::Ref<engine::SceneObject> itemParent;    // container of the dropped pickups, made on the first frame

    void Describe(engine::Fields& f) override;

    // Hub handlers.
    // A copy of `item` at `position` (world, identity rotation) under itemParent, listed.
    void OnItemSpawn(Item* item, engine::Vector3 position);
    // Unlists the pickup (when listed) and destroys its object.
    void OnItemUsed(Item* item);
    // Every listed experience gem moves under PlayerParent, hops to its origin and leaves the list.
    void OnItemMagnet(engine::Vector3 position);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<EventsC> hub;
};

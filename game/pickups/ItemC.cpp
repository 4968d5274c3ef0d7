#include "pickups/ItemC.h"

#include <algorithm>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "pickups/ItemExperience.h"
#include "session/EventsC.h"
#include "toolkit/PoolManager.h"
#include "toolkit/PoolSpawn.h"

ENGINE_REGISTER_COMPONENT(ItemC)

void ItemC::Describe(engine::Fields& f) { f("PlayerParent", PlayerParent); }

void ItemC::Start() {
    // Room for the pickups a grown horde leaves lying at once, so that a new peak does not grow the list in play.
    items.reserve(kItemRoom);
    itemParent = gameObject().CreateChild("ItemParent");
    // Room for every pooled pickup on the ground at once, in the list and under the parent: a drop grows nothing.
    if (PoolManager* pools = PoolManager::Instance()) {
        const auto pooled = static_cast<size_t>(pools->InstancesCarrying<Item>());
        items.reserve(pooled);
        if (engine::SceneObject* parent = itemParent.Get()) parent->ReserveChildren(pooled);
    }
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (!hub) return;
    hub->OnItemMagnet.Add(this, &ItemC::OnItemMagnet);
    hub->OnItemSpawn.Add(this, &ItemC::OnItemSpawn);
    hub->OnItemUsed.Add(this, &ItemC::OnItemUsed);
}

void ItemC::OnDestroy() {
    if (!hub) return;
    hub->OnItemMagnet.Remove(this, &ItemC::OnItemMagnet);
    hub->OnItemSpawn.Remove(this, &ItemC::OnItemSpawn);
    hub->OnItemUsed.Remove(this, &ItemC::OnItemUsed);
}

void ItemC::OnItemSpawn(Item* item, engine::Vector3 position) {
    if (!item) return;
    // Should the container be gone, the copy goes under the controller itself.
    engine::SceneObject* parent = itemParent.Get();
    engine::SceneObject* copy = SpawnCopy(world(), item->gameObject(), position, engine::Quaternion(1, 0, 0, 0),
                                                    parent ? &parent->transform : &transform());
    if (Item* made = copy ? copy->GetComponent<Item>() : nullptr) items.emplace_back(made);
}

void ItemC::OnItemUsed(Item* item) {
    if (!item) return;
    auto it = std::find_if(items.begin(), items.end(), [item](const engine::Ref<Item>& r) { return r.Get() == item; });
    if (it != items.end()) items.erase(it);
    // This runs for unlisted pickups too: a gem pulled by the magnet has already left the list.
    world().Destroy(&item->gameObject());
}

void ItemC::OnItemMagnet(engine::Vector3 position) {
    (void)position;
    engine::SceneObject* anchor = PlayerParent.Get();
    if (!anchor) return;
    // Pulled gems leave the list, so a second magnet does not touch them again; destroyed entries go too.
    std::erase_if(items, [anchor](const engine::Ref<Item>& r) {
        Item* item = r.Get();
        if (!item) return true;
        auto* gem = dynamic_cast<ItemExperience*>(item);
        // Other kinds of pickup stay listed and keep their place.
        if (!gem) return false;
        gem->transform().SetParent(&anchor->transform, true);
        // LocalMoveTo measures from the local position, so the new parent has to be set first; it
        // attaches no Use and leaves the colliders as they are.
        gem->LocalMoveTo(engine::Vector3(0));
        return true;
    });
}

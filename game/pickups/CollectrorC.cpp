#include "pickups/CollectrorC.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "pickups/Item.h"
#include "session/EventsC.h"
#include "toolkit/PoolManager.h"

ENGINE_REGISTER_COMPONENT(CollectrorC)

void CollectrorC::Describe(engine::Fields& f) {
    f("trigger", trigger)("collectorRadius", collectorRadius);
}

void CollectrorC::Start() {
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (!hub) return;
    hub->OnPlayerPosition.Add(this, &CollectrorC::OnPlayerPosition);
    hub->OnCollectrorRadiusChange.Add(this, &CollectrorC::OnCollectrorRadiusChange);
    // Pickups fly in as its children: room for every pooled pickup, so that a magnet's sweep grows no list.
    if (PoolManager* pools = PoolManager::Instance()) {
        gameObject().ReserveChildren(gameObject().children().size() +
                                     static_cast<size_t>(pools->InstancesCarrying<Item>()));
    }
}

void CollectrorC::OnDestroy() {
    if (!hub) return;
    hub->OnPlayerPosition.Remove(this, &CollectrorC::OnPlayerPosition);
    hub->OnCollectrorRadiusChange.Remove(this, &CollectrorC::OnCollectrorRadiusChange);
}

void CollectrorC::OnCollectrorRadiusChange(float value) {
    collectorRadius = value;
    if (engine::SphereCollider* sphere = trigger.Get()) sphere->SetRadius(value);
}

void CollectrorC::OnTriggerEnter(engine::Collider& other) {
    Item* item = other.gameObject().GetComponent<Item>();
    if (!item) return;
    // The parent changes first because MoveToUse hops in the parent's space; under this transform,
    // zero is the collector's own origin.
    other.transform().SetParent(&transform(), true);
    item->MoveToUse(engine::Vector3(0));
}

#include "pickups/ItemExperience.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(ItemExperience)

void ItemExperience::Describe(engine::Fields& f) {
    Item::Describe(f);
    f("ExpirienceCount", ExpirienceCount)("SpriteRenderer", SpriteRenderer)("SpriteLevels", SpriteLevels);
    f("PlateRenderer", PlateRenderer);
}

void ItemExperience::Awake() {
    Item::Awake();
    firstCount_ = ExpirienceCount;
    if (engine::MeshRenderer* renderer = SpriteRenderer.Get()) {
        firstMesh_ = renderer->mesh;
        firstMaterial_ = renderer->sharedMaterial();
    }
}

void ItemExperience::OnPoolReuse() {
    Item::OnPoolReuse();
    absorbed_ = false;
    ExpirienceCount = firstCount_;
    if (engine::MeshRenderer* renderer = SpriteRenderer.Get()) {
        renderer->SetMesh(firstMesh_);
        renderer->SetSharedMaterial(firstMaterial_.Get());
    }
}

void ItemExperience::AddExpirienceCount(float value) {
    ExpirienceCount += value;
    if (SpriteLevels.empty()) return;
    // One look per 30 experience, the last for everything above; clamped before the cast (1e30 or NaN from data).
    const float last = static_cast<float>(SpriteLevels.size() - 1);
    const float k = std::trunc(ExpirienceCount / 30);
    ShowLook(k >= 1 ? static_cast<int>(std::min(k, last)) : 0);
}

void ItemExperience::ShowLook(int index) {
    engine::MeshRenderer* renderer = SpriteRenderer.Get();
    if (!renderer) return;
    const ItemLook& look = SpriteLevels[static_cast<size_t>(index)];
    renderer->SetMesh(look.mesh);
    if (engine::Material* m = look.material.Get()) renderer->SetSharedMaterial(m);
    renderer->transform().SetLocalScale(look.scale);
    engine::MeshRenderer* plate = PlateRenderer.Get();
    if (plate && look.plateScale != engine::Vector3(0)) plate->transform().SetLocalScale(look.plateScale);
}

void ItemExperience::Use() {
    // An absorbed gem's experience lives on in the gem that took it.
    if (absorbed_) return;
    if (EventsC* hub = Hub()) hub->ExpirienceUp(ExpirienceCount);
    Item::Use();
}

void ItemExperience::OnTriggerEnter(engine::Collider& other) {
    ItemExperience* gem = other.gameObject().GetComponent<ItemExperience>();
    if (!gem || gem == this) return;
    // Within one physics step a gem can meet several others: once absorbed it neither absorbs nor is absorbed
    // again, so no experience is counted twice.
    if (absorbed_ || gem->absorbed_) return;
    Begin();
    gem->Begin();
    if (gem->ItemID < ItemID) return;  // the other is older: its own volume does the absorbing
    gem->absorbed_ = true;
    gem->DisableTriggers();
    AddExpirienceCount(gem->ExpirienceCount);
    if (EventsC* hub = Hub()) hub->ItemUsed(gem);
}

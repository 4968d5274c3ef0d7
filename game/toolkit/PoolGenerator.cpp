#include "toolkit/PoolGenerator.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "toolkit/PoolManager.h"

ENGINE_REGISTER_COMPONENT(PoolGenerator)

void PoolGenerator::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("pools", pools);
}

void PoolGenerator::Start() {
    CreatePools();
    SubscribeToLevelStartLoading();
}

void PoolGenerator::SubscribeToLevelStartLoading() {
    // Never removed: the generator lives as long as the root scene and the game root.
    if (GameC* game = GameC::Instance()) game->OnLevelStartLoading.Add(this, &PoolGenerator::OnLevelStartLoading);
}

void PoolGenerator::CreatePools() {
    PoolManager* manager = PoolManager::Instance();
    if (!manager) return;
    for (const PoolData& entry : pools) {
        PoolObject* templateObject = entry.templateObject.Get();
        manager->CreatePool(templateObject ? &templateObject->gameObject() : nullptr, entry.count);
    }
    std::vector<PoolObject*> found;
    GetComponentsInChildren<PoolObject>(found, true);
    poolObjects.assign(found.begin(), found.end());
}

void PoolGenerator::OnLevelStartLoading(int level) {
    (void)level;
    for (const engine::Ref<PoolObject>& pooled : poolObjects) {
        if (PoolObject* p = pooled.Get()) p->Destroy();
    }
}

void PoolGenerator::OnValidate() {
    for (PoolData& entry : pools) {
        PoolObject* templateObject = entry.templateObject.Get();
        entry.name = templateObject ? templateObject->gameObject().name : std::string();
    }
}

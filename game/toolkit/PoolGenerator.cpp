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
    // Every pooled instance may run a routine at once (its timed return among them): room for them beside the
    // routines that already run, so that no routine started in play grows the scheduler's lists.
    world().routines.Reserve(static_cast<size_t>(world().routines.runningCount()) +
                             static_cast<size_t>(manager->InstancesCarrying<PoolObject>()));
    std::vector<PoolObject*> found;
    GetComponentsInChildren<PoolObject>(found, true);
    PoolObject::ReserveTimedReturns(found);
    poolObjects.assign(found.begin(), found.end());
    // An instance made later, because a pool ran empty, must come back at level loads too: otherwise it would
    // stay wherever its taker put it and be destroyed with that level.
    if (!growthSource) {
        growthSource = manager;
        manager->OnPoolGrown.Add(this, &PoolGenerator::OnPoolGrown);
    }
}

void PoolGenerator::OnPoolGrown(PoolObject* pooled) {
    if (pooled) poolObjects.emplace_back(pooled);
}

void PoolGenerator::OnDestroy() {
    if (PoolManager* manager = growthSource.Get()) manager->OnPoolGrown.Remove(this, &PoolGenerator::OnPoolGrown);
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

#include "toolkit/PoolManager.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "toolkit/PoolObject.h"

ENGINE_REGISTER_COMPONENT(PoolManager)

// ---- ObjectInstance ----

PoolManager::ObjectInstance::ObjectInstance(engine::SceneObject* objectInstance, int poolKey)
    : sceneObject(objectInstance), transform(&objectInstance->transform), poolKey(poolKey) {
    objectInstance->SetActive(false);
    if (PoolObject* component = objectInstance->GetComponent<PoolObject>()) {
        hasPoolObjectComponent = true;
        poolObjectComponent = component;
        // The component's back reference is set by the manager once this record is shared.
    }
}

void PoolManager::ObjectInstance::Reuse(engine::Vector3 position, engine::Quaternion rotation) {
    engine::SceneObject* object = sceneObject.Get();
    if (!object) return;
    transform->SetPosition(position);
    transform->SetRotation(rotation);
    if (PoolObject* component = poolObjectComponent.Get()) component->OnObjectReuse();
    object->SetActive(true);
}

void PoolManager::ObjectInstance::SetParent(engine::Transform* parent) {
    if (!sceneObject) return;
    transform->SetParent(parent, false);
    if (PoolObject* component = poolObjectComponent.Get()) component->SetPoolParent(parent);
}

PoolObject* PoolManager::ObjectInstance::GetPoolObject() const { return poolObjectComponent.Get(); }

// ---- pools ----

void PoolManager::CreatePool(engine::SceneObject* templateObject, int poolSize) {
    if (!templateObject) {
        engine::Log::Error("PoolManager: CreatePool has no template", this);
        return;
    }
    const int key = templateObject->GetInstanceID();
    if (poolDictionary.contains(key)) return;
    poolDictionary[key];

    engine::SceneObject* holder = world().CreateObject(templateObject->name + " pool", gameObject().scene());
    holder->transform.SetParent(&transform(), true);
    PoolSource& source = poolSources[key];
    source.templateObject = templateObject;
    source.holder = holder;
    source.order = static_cast<int>(poolSources.size()) - 1;
    for (int i = 0; i < poolSize; ++i) {
        if (std::shared_ptr<ObjectInstance> instance = AddInstance(key, source)) EnqueueObject(instance);
    }
}

std::shared_ptr<PoolManager::ObjectInstance> PoolManager::AddInstance(int poolKey, PoolSource& source) {
    engine::SceneObject* templateObject = source.templateObject.Get();
    engine::SceneObject* holder = source.holder.Get();
    if (!templateObject || !holder) return nullptr;
    engine::SceneObject* copy = world().Instantiate(*templateObject);
    auto instance = std::make_shared<ObjectInstance>(copy, poolKey);
    if (PoolObject* component = instance->GetPoolObject()) component->SetObjectInstance(instance);
    instance->SetParent(&holder->transform);
    ++source.size;
    ++source.inUse;  // until it is queued
    return instance;
}

engine::Component* PoolManager::Take(const engine::SceneObject& templateObject, engine::Vector3 position,
                                     engine::Quaternion rotation) {
    const int key = templateObject.GetInstanceID();
    auto pool = poolDictionary.find(key);
    if (pool == poolDictionary.end()) return nullptr;
    std::deque<std::shared_ptr<ObjectInstance>>& queue = pool->second;

    PoolSource& source = poolSources[key];
    std::shared_ptr<ObjectInstance> instance;
    while (!queue.empty() && !instance) {
        instance = std::move(queue.front());
        queue.pop_front();
        instance->queued = false;
        ++source.inUse;
        // An instance destroyed along with a scene that held it is dropped from its pool.
        if (!instance->sceneObject) {
            instance.reset();
            --source.inUse;
            --source.size;
        }
    }
    bool grown = false;
    if (!instance) {
        instance = AddInstance(key, source);
        if (!instance) return nullptr;
        grown = true;
        const engine::SceneObject* holder = source.holder.Get();
        engine::Log::Warning("PoolManager: the pool '" + (holder ? holder->name : templateObject.name) +
                                 "' ran empty and grew to " + std::to_string(source.size) + " instances",
                             this);
    }
    source.peakInUse = std::max(source.peakInUse, source.inUse);
    instance->Reuse(position, rotation);
    PoolObject* taken = instance->GetPoolObject();
    if (grown && taken) OnPoolGrown.Raise(taken);
    return taken;
}

void PoolManager::EnqueueObject(const std::shared_ptr<ObjectInstance>& objectInstance) {
    if (!objectInstance || objectInstance->queued) return;
    auto pool = poolDictionary.find(objectInstance->poolKey);
    if (pool == poolDictionary.end()) return;
    objectInstance->queued = true;
    pool->second.push_back(objectInstance);
    if (auto source = poolSources.find(objectInstance->poolKey); source != poolSources.end()) --source->second.inUse;
}

std::vector<PoolManager::PoolStats> PoolManager::Stats() const {
    std::vector<PoolStats> stats(poolSources.size());
    for (const auto& [key, source] : poolSources) {
        const engine::SceneObject* holder = source.holder.Get();
        stats[static_cast<size_t>(source.order)] = {holder ? holder->name : std::string(), source.size,
                                                    source.peakInUse};
    }
    return stats;
}

int PoolManager::IdleCount(const engine::SceneObject* templateObject) const {
    if (!templateObject) return -1;
    auto pool = poolDictionary.find(templateObject->GetInstanceID());
    return pool == poolDictionary.end() ? -1 : static_cast<int>(pool->second.size());
}

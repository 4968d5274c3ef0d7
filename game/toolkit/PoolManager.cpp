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
    // The raw transform pointer is valid only while the scene object lives, so this check has to
    // come before it is used.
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

void PoolManager::InstanceQueue::PushBack(std::shared_ptr<ObjectInstance> instance) {
    if (count_ == ring_.size()) Reserve(count_ + 1);  // a safeguard: the pool made room when it was made or grew
    ring_[(head_ + count_) % ring_.size()] = std::move(instance);
    ++count_;
}

void PoolManager::InstanceQueue::Reserve(size_t count) {
    if (count <= ring_.size()) return;
    // Unrolled into the wider ring, oldest first.
    std::vector<std::shared_ptr<ObjectInstance>> wider(std::max({count, ring_.size() * 2, size_t{8}}));
    for (size_t i = 0; i < count_; ++i) wider[i] = std::move(ring_[(head_ + i) % ring_.size()]);
    ring_ = std::move(wider);
    head_ = 0;
}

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
    poolDictionary[key].Reserve(static_cast<size_t>(std::max(poolSize, 0)));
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
    // The component shares ownership of its record, which keeps the record alive while the
    // instance is out of the queue.
    if (PoolObject* component = instance->GetPoolObject()) component->SetObjectInstance(instance);
    instance->SetParent(&holder->transform);
    ++source.size;
    ++source.inUse;  // until it is queued
    return instance;
}

std::shared_ptr<PoolManager::ObjectInstance> PoolManager::Acquire(const engine::SceneObject& templateObject,
                                                                   bool& grown) {
    grown = false;
    const int key = templateObject.GetInstanceID();
    auto pool = poolDictionary.find(key);
    if (pool == poolDictionary.end()) return nullptr;
    InstanceQueue& queue = pool->second;

    PoolSource& source = poolSources[key];
    std::shared_ptr<ObjectInstance> instance;
    while (!queue.empty() && !instance) {
        instance = queue.PopFront();
        instance->queued = false;
        ++source.inUse;
        // An instance destroyed along with a scene that held it is dropped from its pool.
        if (!instance->sceneObject) {
            instance.reset();
            --source.inUse;
            --source.size;
        }
    }
    if (!instance) {
        instance = AddInstance(key, source);
        if (!instance) return nullptr;
        grown = true;
        // Room in the queue for every instance now, while growing allocates anyway: otherwise the ring would
        // widen later, in whatever frame the grown pool's instances all come back.
        queue.Reserve(static_cast<size_t>(source.size));
        const engine::SceneObject* holder = source.holder.Get();
        engine::Log::Warning("PoolManager: the pool '" + (holder ? holder->name : templateObject.name) +
                                 "' ran empty and grew to " + std::to_string(source.size) + " instances",
                             this);
    }
    source.peakInUse = std::max(source.peakInUse, source.inUse);
    return instance;
}

engine::Component* PoolManager::Take(const engine::SceneObject& templateObject, engine::Vector3 position,
                                     engine::Quaternion rotation) {
    bool grown = false;
    std::shared_ptr<ObjectInstance> instance = Acquire(templateObject, grown);
    if (!instance) return nullptr;
    instance->Reuse(position, rotation);
    PoolObject* taken = instance->GetPoolObject();
    // Raised last, so a listener finds the new instance already placed and active.
    if (grown && taken) OnPoolGrown.Raise(taken);
    return taken;
}

void PoolManager::ReparentTaken(ObjectInstance& instance, engine::Transform& parent) {
    // The parent's list is made room for the rest of the pool too (what it holds now and what is still idle), so
    // that it reaches that size on the first take instead of growing as a spawner's instances pile up in play;
    // doubled at least when it grows, as push_back would, since several pools may share one parent.
    MakeRoomUnder(parent.gameObject(), instance.poolKey);
    instance.transform->SetParent(&parent, false);
}

void PoolManager::MakeRoomUnder(engine::SceneObject& holder, int poolKey) {
    const auto pool = poolDictionary.find(poolKey);
    const size_t wanted = holder.children().size() + 1 + (pool == poolDictionary.end() ? 0 : pool->second.size());
    const size_t capacity = holder.children().capacity();
    if (wanted > capacity) holder.ReserveChildren(std::max(wanted, 2 * capacity));
}

void PoolManager::ReparentTakenObject(engine::SceneObject& taken, const engine::SceneObject& templateObject,
                                      engine::Transform& parent) {
    MakeRoomUnder(parent.gameObject(), templateObject.GetInstanceID());
    taken.transform.SetParent(&parent, false);
}

// Follows the same order as Reuse, hook before activation, but leaves placement to the caller,
// which must have finished it.
void PoolManager::Activate(ObjectInstance& instance, bool grown) {
    if (PoolObject* component = instance.poolObjectComponent.Get()) component->OnObjectReuse();
    if (engine::SceneObject* object = instance.sceneObject.Get()) object->SetActive(true);
    // The component is fetched again because the hook or the activation may have destroyed it.
    if (PoolObject* taken = instance.GetPoolObject(); grown && taken) OnPoolGrown.Raise(taken);
}

engine::SceneObject* PoolManager::TakeCopy(const engine::SceneObject& templateObject, engine::Transform* parent) {
    bool grown = false;
    std::shared_ptr<ObjectInstance> instance = Acquire(templateObject, grown);
    engine::SceneObject* object = instance ? instance->sceneObject.Get() : nullptr;
    if (!object) return nullptr;
    engine::Transform& t = *instance->transform;
    if (parent) ReparentTaken(*instance, *parent);
    const engine::Transform& from = templateObject.transform;
    t.SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
    t.SetLocalScale(from.localScale());
    Activate(*instance, grown);
    return object;
}

engine::SceneObject* PoolManager::TakeCopy(const engine::SceneObject& templateObject, engine::Vector3 position,
                                           engine::Quaternion rotation, engine::Transform* parent) {
    bool grown = false;
    std::shared_ptr<ObjectInstance> instance = Acquire(templateObject, grown);
    engine::SceneObject* object = instance ? instance->sceneObject.Get() : nullptr;
    if (!object) return nullptr;
    engine::Transform& t = *instance->transform;
    t.SetLocalScale(templateObject.transform.localScale());
    // The same arithmetic as a copy made under `parent`, so that the placement is the same to the last bit.
    if (parent) {
        ReparentTaken(*instance, *parent);
        const engine::Matrix4& inv = parent->worldToLocalMatrix();
        t.SetLocalPosition(engine::Vector3(inv * engine::Vector4(position, 1)));
        t.SetLocalRotation(glm::inverse(parent->rotation()) * rotation);
    } else {
        t.SetPosition(position);
        t.SetRotation(rotation);
    }
    Activate(*instance, grown);
    return object;
}

void PoolManager::EnqueueObject(const std::shared_ptr<ObjectInstance>& objectInstance) {
    // The flag turns a repeated return into a no-op, which also keeps the in-use count from
    // falling twice for one take.
    if (!objectInstance || objectInstance->queued) return;
    auto pool = poolDictionary.find(objectInstance->poolKey);
    if (pool == poolDictionary.end()) return;
    objectInstance->queued = true;
    pool->second.PushBack(objectInstance);
    if (auto source = poolSources.find(objectInstance->poolKey); source != poolSources.end()) --source->second.inUse;
}

std::vector<PoolManager::PoolStats> PoolManager::Stats() const {
    // Orders run from 0 to the pool count minus one, so each entry has its own slot although the
    // map iterates in no set order.
    std::vector<PoolStats> stats(poolSources.size());
    for (const auto& [key, source] : poolSources) {
        const engine::SceneObject* holder = source.holder.Get();
        stats[static_cast<size_t>(source.order)] = {holder ? holder->name : std::string(), source.size,
                                                    source.peakInUse};
    }
    return stats;
}

// Keeps an exhausted pool, 0, apart from a missing one, -1.
int PoolManager::IdleCount(const engine::SceneObject* templateObject) const {
    if (!templateObject) return -1;
    auto pool = poolDictionary.find(templateObject->GetInstanceID());
    return pool == poolDictionary.end() ? -1 : static_cast<int>(pool->second.size());
}

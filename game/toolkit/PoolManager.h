#pragma once
// Object pools: one first-in-first-out queue of idle, inactive instances per template object.
//
// A pool is keyed by the instance identifier of the template's stored scene object, so it is found only through
// the very template that created it. Takes hand out the instance that has been idle longest; returns go through
// PoolObject::Destroy. Pools are sized by their creator; a take from an empty pool makes one more instance (and
// warns with the pool's name and new size) rather than failing, because callers never check. The new instance is
// announced through OnPoolGrown, so whoever hands every pooled object back (the generator) hands it back too.
// An instance is queued at most once, so returning an idle instance again can never hand it out twice.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/MonoSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class PoolObject;

class PoolManager : public MonoSingleton<PoolManager> {
    ENGINE_COMPONENT(PoolManager)
public:
    // One created instance: owned by its pool's queue while idle and referenced by its PoolObject for life.
    class ObjectInstance {
    public:
        // Wraps `objectInstance` (deactivating it) for the pool `poolKey`.
        ObjectInstance(engine::SceneObject* objectInstance, int poolKey);

        // Places the instance at the world position and rotation, runs its PoolObject's take hook (while still
        // inactive), then activates it.
        void Reuse(engine::Vector3 position, engine::Quaternion rotation);
        // Re-parents under `parent` keeping the local placement, and makes `parent` its PoolObject's holder.
        void SetParent(engine::Transform* parent);
        // The cached PoolObject component, or nullptr.
        PoolObject* GetPoolObject() const;
        int GetPoolKey() const { return poolKey; }
        // The instance's scene object, or nullptr once it has been destroyed (with a level that held it).
        engine::SceneObject* GetSceneObject() const { return sceneObject.Get(); }

    private:
        friend class PoolManager;
        engine::Ref<engine::SceneObject> sceneObject;
        engine::Transform* transform = nullptr;  // valid while sceneObject is
        bool hasPoolObjectComponent = false;
        engine::Ref<PoolObject> poolObjectComponent;
        int poolKey = 0;
        bool queued = false;  // idle in its pool's queue
    };

    // Creates the pool of `templateObject` with `poolSize` instances under a holder named "<name> pool", unless
    // that template already has a pool (then nothing happens, whatever the size).
    void CreatePool(engine::SceneObject* templateObject, int poolSize);
    // Instances made for the pools whose template carries a T. Pools do not grow in play, so this bounds how many
    // can be out at once: the lists that hold them in play are sized from it when a level starts.
    template <class T>
    int InstancesCarrying() const {
        int count = 0;
        for (const auto& [key, source] : poolSources) {
            const engine::SceneObject* templateObject = source.templateObject.Get();
            if (templateObject && templateObject->GetComponent<T>()) count += source.size;
        }
        return count;
    }

    // Takes the longest-idle instance of the template's pool, places it and activates it. Null when the template
    // has no pool, or when the instance carries no T (that instance then stays active and out of the queue).
    template <class T>
    T* ReuseObject(T* templateObject, engine::Vector3 position, engine::Quaternion rotation) {
        if (!templateObject) return nullptr;
        return dynamic_cast<T*>(Take(templateObject->gameObject(), position, rotation));
    }
    // As above at the parent's origin with the parent's orientation: placed at zero, then re-parented under
    // `parent` keeping its local placement.
    template <class T>
    T* ReuseObject(T* templateObject, engine::Transform* parent) {
        return ReuseObject(templateObject, engine::Vector3(0), parent);
    }
    // As above with `position` relative to `parent`.
    template <class T>
    T* ReuseObject(T* templateObject, engine::Vector3 position, engine::Transform* parent) {
        T* taken = ReuseObject(templateObject, position, engine::Quaternion(1, 0, 0, 0));
        if (!taken) return nullptr;
        if (parent) {
            ReparentTakenObject(taken->gameObject(), templateObject->gameObject(), *parent);
        } else {
            taken->transform().SetParent(nullptr, false);
        }
        return taken;
    }

    // For spawn paths that stand in for World::Instantiate: the longest-idle instance of the template's pool,
    // placed as Instantiate places a copy before its lifecycle runs: under `parent` at the template's own local
    // placement, or at the world `position` and `rotation` (under `parent` when given). Then the take hook
    // runs and the instance is activated. nullptr when the template has no pool.
    engine::SceneObject* TakeCopy(const engine::SceneObject& templateObject, engine::Transform* parent);
    engine::SceneObject* TakeCopy(const engine::SceneObject& templateObject, engine::Vector3 position,
                                  engine::Quaternion rotation, engine::Transform* parent);
    // Room under `holder` for every instance of the template's pool (children it may take all at once).
    void MakeRoomUnder(engine::SceneObject& holder, const engine::SceneObject& templateObject) {
        MakeRoomUnder(holder, templateObject.GetInstanceID());
    }
    // Instances of the template's pool (made, growth included); 0 without a pool.
    size_t PoolSize(const engine::SceneObject& templateObject) const {
        const auto source = poolSources.find(templateObject.GetInstanceID());
        return source == poolSources.end() ? 0 : static_cast<size_t>(source->second.size);
    }
    bool HasPool(const engine::SceneObject& templateObject) const {
        return poolDictionary.contains(templateObject.GetInstanceID());
    }

    // Puts an instance back at the tail of its pool's queue; nothing when it is already queued.
    void EnqueueObject(const std::shared_ptr<ObjectInstance>& objectInstance);

    // Idle instances in the template's pool; -1 when it has no pool (tools and tests).
    int IdleCount(const engine::SceneObject* templateObject) const;

    // What a pool went through, for sizing the generator's list from a real run.
    struct PoolStats {
        std::string name;    // the holder's name: "<template> pool"
        int size = 0;        // instances made, growth included
        int peakInUse = 0;   // most instances out of the queue at once
    };
    // One entry per pool, in creation order.
    std::vector<PoolStats> Stats() const;

    // Raised with the PoolObject of every instance made because its pool ran empty (after it was taken).
    engine::Event<PoolObject*> OnPoolGrown;

private:
    // A first-in-first-out queue in a ring that keeps its storage: a pool's queue cycles every instance through
    // it all run long, and a deque would allocate a block every few hundred returns.
    class InstanceQueue {
    public:
        bool empty() const { return count_ == 0; }
        size_t size() const { return count_; }
        std::shared_ptr<ObjectInstance> PopFront() {
            std::shared_ptr<ObjectInstance> front = std::move(ring_[head_]);
            head_ = (head_ + 1) % ring_.size();
            --count_;
            return front;
        }
        void PushBack(std::shared_ptr<ObjectInstance> instance);
        // Room for `count` queued instances without growing; at least doubled when it grows.
        void Reserve(size_t count);

    private:
        std::vector<std::shared_ptr<ObjectInstance>> ring_;
        size_t head_ = 0;
        size_t count_ = 0;
    };

    // Where a pool's instances come from, so that an empty pool can make one more.
    struct PoolSource {
        engine::Ref<engine::SceneObject> templateObject;
        engine::Ref<engine::SceneObject> holder;
        int size = 0;       // instances made
        int inUse = 0;      // out of the queue now
        int peakInUse = 0;
        int order = 0;      // creation order, for Stats
    };

    engine::Component* Take(const engine::SceneObject& templateObject, engine::Vector3 position,
                            engine::Quaternion rotation);
    // The instance out of the queue (or made, when the pool ran empty: `grown`), counted as in use; nullptr
    // without a pool.
    std::shared_ptr<ObjectInstance> Acquire(const engine::SceneObject& templateObject, bool& grown);
    // Lays a taken instance under `parent` (keeping its local placement).
    void ReparentTaken(ObjectInstance& instance, engine::Transform& parent);
    // Room under `holder` for the rest of the pool `poolKey` (what it holds now and what is still idle).
    void MakeRoomUnder(engine::SceneObject& holder, int poolKey);
    // As ReparentTaken for an instance known by its object and its pool's template.
    void ReparentTakenObject(engine::SceneObject& taken, const engine::SceneObject& templateObject,
                             engine::Transform& parent);
    // Runs the take hook, activates, and announces a grown instance.
    void Activate(ObjectInstance& instance, bool grown);
    // Copies the template, wraps the copy and lays it under the pool's holder; nullptr when the source is gone.
    std::shared_ptr<ObjectInstance> AddInstance(int poolKey, PoolSource& source);

    std::unordered_map<int, InstanceQueue> poolDictionary;
    std::unordered_map<int, PoolSource> poolSources;
};

#pragma once
// Base of every pooled object: remembers its pool record and holder, returns itself to its pool at once or after
// a delay, and offers a hook that runs on every take.
//
// Subclasses that override Destroy() should add `using PoolObject::Destroy;` so that Destroy(t) stays visible.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Recyclable.h"
#include "engine/core/Routine.h"
#include "toolkit/PoolManager.h"

class PoolObject : public engine::Component, public engine::Recyclable {
    ENGINE_COMPONENT(PoolObject)
public:
    bool destroyActivated = false;  // a delayed return is pending; cleared on each take

    // Plain setters of the pool record and the holder under which the instance lies while idle.
    void SetObjectInstance(std::shared_ptr<PoolManager::ObjectInstance> value) { objectInstance = std::move(value); }
    void SetPoolParent(engine::Transform* parent);

    // Runs on every take, before the instance is activated. Overrides call the base first.
    virtual void OnObjectReuse();
    // Returns the instance to its pool at once: deactivates it, lays it under its holder (world placement kept)
    // and queues it again.
    virtual void Destroy();
    // Returns the instance after `t` seconds of scaled time; nothing while a delayed return is pending.
    virtual void Destroy(float t);

    // World::Destroy on a pooled instance returns it through Destroy() instead; objects made by no pool are
    // destroyed as asked.
    bool RecycleInsteadOfDestroy() override;

    // The pool record, or nullptr for an object that was not made by a pool.
    const std::shared_ptr<PoolManager::ObjectInstance>& ObjectInstance() const { return objectInstance; }
    // The holder object, or nullptr.
    engine::SceneObject* PoolParent() const { return poolParent.Get(); }
    // Makes the routine frames of every instance's timed return at once, so that they wait in the routines' frame
    // pool: a timed return in play (a blast's, a number's) takes one there instead of the heap.
    static void ReserveTimedReturns(const std::vector<PoolObject*>& instances);

private:
    engine::Routine DestroyAfter(float t);

    engine::Ref<engine::SceneObject> poolParent;
    std::shared_ptr<PoolManager::ObjectInstance> objectInstance;
};

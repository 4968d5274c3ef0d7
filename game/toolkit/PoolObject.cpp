#include "toolkit/PoolObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(PoolObject)

void PoolObject::SetPoolParent(engine::Transform* parent) {
    poolParent = parent ? &parent->gameObject() : nullptr;
}

void PoolObject::OnObjectReuse() { destroyActivated = false; }

void PoolObject::Destroy() {
    gameObject().SetActive(false);
    if (engine::SceneObject* holder = poolParent.Get()) transform().SetParent(&holder->transform, true);
    if (!objectInstance) {
        // Not made by a pool: there is no queue to return to, so deactivating is all that can be done.
        engine::Log::Warning("PoolObject: '" + gameObject().name + "' was not made by a pool; it is only deactivated",
                             this);
        return;
    }
    // Comes last because once queued the instance can be taken again.
    if (PoolManager* manager = PoolManager::Instance()) manager->EnqueueObject(objectInstance);
}

bool PoolObject::RecycleInsteadOfDestroy() {
    if (!objectInstance) return false;
    Destroy();
    return true;
}

void PoolObject::Destroy(float t) {
    if (destroyActivated) return;
    // Set before the routine starts, so further delayed calls do nothing until OnObjectReuse
    // clears it on the next take.
    destroyActivated = true;
    StartRoutine(DestroyAfter(t));
}

void PoolObject::ReserveTimedReturns(const std::vector<PoolObject*>& instances) {
    std::vector<engine::Routine> frames;
    frames.reserve(instances.size());
    // Never started: made and ended at once, their frames go to the pool.
    for (PoolObject* instance : instances) {
        if (instance) frames.push_back(instance->DestroyAfter(0));
    }
}

engine::Routine PoolObject::DestroyAfter(float t) {
    co_await engine::WaitSeconds(t);
    // A virtual call, so a subclass's own return steps run after the delay too.
    Destroy();
}

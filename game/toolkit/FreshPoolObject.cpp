/*
 * Lets a pooled instance pass for a newly made copy by recording its hierarchy once and writing
 * that record back on later takes. Awake captures the objects and components, OnObjectReuse
 * restores them from the second life on, and Destroy stops their tweens before the base class
 * takes the instance back. Objects added after the capture are not in the record and are left
 * alone.
 */
#include "toolkit/FreshPoolObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenManager.h"
#include "toolkit/PoolReuse.h"

ENGINE_REGISTER_COMPONENT(FreshPoolObject)

void FreshPoolObject::Awake() {
    PoolObject::Awake();
    // The pool's copy is live for a moment when it is made (then deactivated): as the template made it.
    Capture();
}

void FreshPoolObject::OnObjectReuse() {
    PoolObject::OnObjectReuse();
    // Covers a take that arrives before Awake has made the record.
    if (placements_.empty()) Capture();
    // The first take sees 0 and skips the restore, as the copy is still unused; the second sees 1
    // and restores.
    if (lives_++ > 0) Restore();
}

void FreshPoolObject::Capture() {
    placements_.clear();
    parts_.clear();
    Capture(gameObject());
}

void FreshPoolObject::Capture(engine::SceneObject& object) {
    const engine::Transform& t = object.transform;
    placements_.push_back({&object, t.localPosition(), t.localRotation(), t.localScale(), object.activeSelf()});
    for (const auto& c : object.components()) {
        parts_.push_back({c.get(), c->enabled(), dynamic_cast<PoolReuse*>(c.get())});
    }
    // Parents are recorded before their children, which puts the root at index 0, where Restore
    // skips it.
    for (const auto& child : object.children()) Capture(*child);
}

void FreshPoolObject::Restore() {
    // The root's placement is the taker's; its own flag is the pool's.
    for (size_t i = 1; i < placements_.size(); ++i) {
        const Placement& p = placements_[i];
        engine::SceneObject* object = p.object.Get();
        if (!object) continue;
        object->transform.SetLocalPositionAndRotation(p.position, p.rotation);
        object->transform.SetLocalScale(p.scale);
        object->SetActive(p.active);
    }
    for (const Part& part : parts_) {
        engine::Component* c = part.component.Get();
        // A component destroyed since the capture is skipped, which also keeps the raw reuse
        // pointer from being used after its component is gone.
        if (!c) continue;
        c->SetEnabled(part.enabled);
        c->StartAgainWhenEnabled();
        if (part.reuse) part.reuse->OnPoolReuse();
    }
}

void FreshPoolObject::KillTweens() {
    engine::TweenManager& tweens = engine::WorldOf(*this).tweens();
    for (const Placement& p : placements_) {
        if (engine::SceneObject* object = p.object.Get()) tweens.KillTweens(object);
    }
    for (const Part& part : parts_) {
        if (engine::Component* c = part.component.Get()) tweens.KillTweens(c);
    }
}

void FreshPoolObject::Destroy() {
    // An instance that was never taken has no life to clean up. Tweens are stopped first, so none
    // is left running on an instance already returned.
    if (lives_ > 0) KillTweens();
    PoolObject::Destroy();
}

#include "session/DestractableEnv.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "toolkit/Extensions.h"

ENGINE_REGISTER_COMPONENT(DestractableEnv)

void DestractableEnv::Describe(engine::Fields& f) {
    f("colisionMask", colisionMask)("collider", collider)("rigidbody", rigidbody)("brokenLayer", brokenLayer);
}

void DestractableEnv::Start() {
    engine::Collider* own = GetComponent<engine::Collider>();
    if (!own) own = gameObject().AddComponent<engine::BoxCollider>();
    collider = own;
    engine::RigidBody* body = gameObject().AddComponent<engine::RigidBody>();
    body->SetIsKinematic(true);
    rigidbody = body;
    own->SetIsTrigger(true);
    intactLayer = gameObject().layer;
    restPosition = transform().localPosition();
    restRotation = transform().localRotation();
    restScale = transform().localScale();
    started = true;
}

void DestractableEnv::Restore() {
    if (!started || !broken) return;
    broken = false;
    if (shrinkTween.IsActive()) shrinkTween.Kill();
    shrinkTween = {};
    engine::RigidBody* body = rigidbody.Get();
    engine::Collider* own = collider.Get();
    gameObject().SetLayer(intactLayer);
    transform().SetLocalPosition(restPosition);
    transform().SetLocalRotation(restRotation);
    transform().SetLocalScale(restScale);
    if (body) {
        body->SetVelocity(engine::Vector3(0));
        body->SetIsKinematic(true);
    }
    if (own) own->SetIsTrigger(true);
    gameObject().SetActive(true);
}

void DestractableEnv::OnTriggerEnter(engine::Collider& other) {
    if (!Extensions::Includes(static_cast<int>(colisionMask.value), other.gameObject().layer)) return;
    engine::Collider* own = collider.Get();
    engine::RigidBody* body = rigidbody.Get();
    // Only an intact object (still a trigger) breaks: the entry of a second collider in the same step must not
    // start a second blast and shrink.
    if (!own || !body || !own->isTrigger()) return;
    // Intact scenery meets nothing but the car (cheap); once broken it may need to land on the ground, which
    // its broken layer meets. Changed first, so the collider rebuilt below joins with the new layer.
    if (!brokenLayer.empty()) {
        const int layer = engine::Layers::NameToLayer(brokenLayer);
        if (layer >= 0) gameObject().SetLayer(layer);
    }
    broken = true;
    own->SetIsTrigger(false);
    body->SetIsKinematic(false);
    engine::Vector3 centre = other.transform().position();
    centre.y = -0.5f;
    body->AddExplosionForce(250, centre, 25);
    engine::SceneObject* self = &gameObject();
    shrinkTween = engine::TweenScale(transform(), 0.0f, 3)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self] { self->SetActive(false); });
}

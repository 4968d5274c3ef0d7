/*
 * Runs the box from closed to destroyed: Start turns the body at random and shuts the lid, a
 * matching collider leads to OnTriggerAction, and that hands a drop to the hub before OpenCup
 * builds the animation whose end destroys the object. isCupClosed is the gate between the two
 * states, and OnPoolReuse sets it again for a box that comes back.
 */
#include "pickups/Box.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/runtime/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(Box)

void Box::Describe(engine::Fields& f) {
    f("box", box)("cup", cup)("openCup", openCup)("closeCup", closeCup)("moveDown", moveDown);
    f("dropList", dropList)("isCupClosed", isCupClosed)("OpenVFX", OpenVFX)("triggerMask", triggerMask);
}

void Box::Start() {
    if (engine::SceneObject* body = box.Get()) {
        body->transform.Rotate(engine::Vector3(0, engine::Random::Range(160.0f, 200.0f), 0), engine::Space::Self);
    }
    CloseCupInstance();
}

void Box::OnPoolReuse() {
    // A sequence left from the earlier life ends in Destroy, so it has to stop before the box is
    // used again.
    if (boxSequence.IsActive()) boxSequence.Kill();
    boxSequence = engine::Sequence{};
    isCupClosed = true;
}

void Box::CloseCupInstance() {
    if (engine::SceneObject* lid = cup.Get()) lid->transform.SetLocalEulerAngles(closeCup);
    isCupClosed = true;
}

void Box::OnTriggerEnter(engine::Collider& other) {
    if (!isCupClosed || !triggerMask.Includes(other.gameObject().layer)) return;
    OnTriggerAction();
}

void Box::OnTriggerAction() {
    if (dropList.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(dropList.size()));
    // Without a game root or hub nothing drops, yet the box still opens.
    if (GameC* game = GameC::Instance(); game && game->events) {
        game->events->SpawnItem(dropList[static_cast<size_t>(index)].Get(), Position());
    }
    OpenCup();
}

void Box::OpenCup() {
    isCupClosed = false;
    float linger = 0;
    if (engine::ParticleSystem* burst = OpenVFX.Get()) {
        burst->Play();
        linger = burst->duration;
    }
    if (boxSequence.IsActive()) boxSequence.Kill();
    boxSequence = engine::WorldOf(*this).tweens().CreateSequence();
    constexpr float kLidTime = 0.5f;
    if (engine::SceneObject* lid = cup.Get()) {
        boxSequence.Append(engine::TweenLocalRotation(lid->transform, openCup, kLidTime));
    } else {
        boxSequence.AppendInterval(kLidTime);
    }
    boxSequence.AppendInterval(linger);
    if (engine::SceneObject* body = box.Get()) {
        // Both inserts start as the lid finishes: the shrink runs from 0.5 to 0.75 s and the sink
        // to 1.0 s, while a 2 s burst stretches the appended part to 2.5 s.
        boxSequence.Insert(kLidTime, engine::TweenPositionY(body->transform, moveDown, 0.5f));
        boxSequence.Insert(kLidTime, engine::TweenScale(body->transform, 0.0f, 0.25f));
    }
    boxSequence.SetLink(this).OnComplete([this] { world().Destroy(&gameObject()); });
}

/*
 * Gives a pickup its identity and its flights. Begin does the set-up once per life, whether Start
 * or an earlier collision reaches it first; MoveToUse then switches the colliders off, flies and
 * calls Use, which reports to the hub. The flights share moveTween, so a new one replaces the one
 * before.
 */
#include "pickups/Item.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(Item)

namespace {
// Begin takes the current value and then adds one, so the first pickup gets 0.
int itemCounter = 0;  // shared by all pickups, from program start, never reset
constexpr float kHopHeight = 2;
}  // namespace

int Item::NextItemID() { return itemCounter; }

void Item::Describe(engine::Fields& f) { f("speed", speed); }

EventsC* Item::Hub() {
    GameC* game = GameC::Instance();
    return game ? game->events.Get() : nullptr;
}

void Item::Awake() {
    // Room for the colliders gathered on the first frame, made here (for a pooled pickup, at its making).
    size_t colliders = 0;
    for (const auto& c : gameObject().components()) colliders += dynamic_cast<engine::Collider*>(c.get()) != nullptr;
    trigger.reserve(colliders);
}

void Item::Start() { Begin(); }

void Item::OnPoolReuse() {
    if (moveTween.IsActive()) moveTween.Kill();
    moveTween = engine::Tween{};
    // Begin returns early while this is set, so clearing it lets the next life gather its
    // colliders and draw a new number.
    myTransform = nullptr;
    trigger.clear();
}

void Item::Begin() {
    if (myTransform) return;
    trigger.clear();  // keeps its storage for a pooled pickup's next life
    for (const auto& c : gameObject().components()) {
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) trigger.emplace_back(collider);
    }
    myTransform = &transform();
    ItemID = itemCounter++;
}

void Item::DisableTriggers() {
    Begin();
    for (const engine::Ref<engine::Collider>& c : trigger) {
        if (engine::Collider* collider = c.Get()) collider->SetEnabled(false);
    }
}

// At speed 5 a distance of 10 takes 2 s; callers pass the straight distance, so the hop's height
// adds no time.
float Item::FlightTime(float distance) const { return speed > 0 ? distance / speed : 0.0f; }

void Item::MoveToUse(engine::Vector3 value) {
    DisableTriggers();
    LocalMoveTo(value);
    // LocalMoveTo has just put a new tween in moveTween, so the callback must be attached after
    // it.
    moveTween.OnComplete([this] { Use(); });
}

void Item::Use() {
    if (EventsC* hub = Hub()) hub->ItemUsed(this);
}

void Item::MoveTo(engine::Vector3 value) {
    if (moveTween.IsActive()) moveTween.Kill();
    engine::Transform& t = transform();
    const float duration = FlightTime(glm::length(value - t.position()));
    moveTween = engine::TweenJump(t, value, kHopHeight, 1, duration).SetEase(engine::Ease::Linear);
    moveTween.SetLink(this);
}

void Item::LocalMoveTo(engine::Vector3 value) {
    if (moveTween.IsActive()) moveTween.Kill();
    engine::Transform& t = transform();
    const float duration = FlightTime(glm::length(value - t.localPosition()));
    moveTween = engine::TweenLocalJump(t, value, kHopHeight, 1, duration).SetEase(engine::Ease::Linear);
    moveTween.SetLink(this);
}

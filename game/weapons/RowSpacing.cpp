#include "weapons/RowSpacing.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(Specer)

void Specer::Describe(engine::Fields& f) {
    f("rectTransformParent", rectTransformParent)("spacingPosition", spacingPosition)("offSet", offSet);
    f("moveDuration", moveDuration)("zeroPosition", zeroPosition);
}

engine::Vector3 Specer::Step(int count) {
    stepScreenWidth_ = world().screen.width;
    if (count <= 0) return engine::Vector3(0);
    return {static_cast<float>(world().screen.width) / static_cast<float>(count), 0, 0};
}

void Specer::Start() {
    if (engine::RectTransform* parent = rectTransformParent.Get()) zeroPosition = parent->transform().position();
}

void Specer::SpaisingToZero() {
    engine::RectTransform* parent = rectTransformParent.Get();
    if (!parent) return;
    engine::Transform& container = parent->transform();
    zeroPosition = container.position();
    const int count = container.childCount();
    spacingPosition = Step(count);
    for (engine::Tween& t : moves_) t.Kill();
    for (int i = 0; i < count; ++i) container.GetChild(i)->SetPosition(zeroPosition);
}

void Specer::Spaising() {
    // The container is the row's fixed anchor; reading it again keeps the row right after a layout or resize
    // that moved it since the last spread.
    if (engine::RectTransform* parent = rectTransformParent.Get()) {
        zeroPosition = parent->transform().position();
        const bool stale = stepScreenWidth_ != 0 && stepScreenWidth_ != world().screen.width;
        if (spacingPosition == engine::Vector3(0) || stale) spacingPosition = Step(parent->transform().childCount());
    }
    Place(true);
}

void Specer::Place(bool animate) {
    engine::RectTransform* parent = rectTransformParent.Get();
    if (!parent) return;
    engine::Transform& container = parent->transform();
    const int count = container.childCount();
    int active = 0;
    for (int i = 0; i < count; ++i) {
        if (container.GetChild(i)->gameObject().activeSelf()) ++active;
    }
    const float middle = static_cast<float>(active - 1) / 2.0f;
    // Only the spreading moves are replaced: other tweens of the children (a tapped button's punch) play on.
    if (moves_.size() < static_cast<size_t>(count)) moves_.resize(static_cast<size_t>(count));
    int index = 0;
    for (int i = 0; i < count; ++i) {
        engine::Transform& child = *container.GetChild(i);
        if (!child.gameObject().activeSelf()) {
            moves_[static_cast<size_t>(i)].Kill();
            child.SetPosition(offSet - spacingPosition);
            continue;
        }
        const engine::Vector3 place = zeroPosition + offSet + spacingPosition * (static_cast<float>(index) - middle);
        ++index;
        engine::Tween& move = moves_[static_cast<size_t>(i)];
        move.Kill();
        if (animate) {
            move = engine::TweenPosition(child, place, moveDuration).SetUpdate(true);
        } else {
            child.SetPosition(place);
        }
    }
    spreadWidth_ = world().screen.width;
    spreadHeight_ = world().screen.height;
}

void Specer::Update() {
    // A resized window changes the step, and a layout pass may move the container after a spread made while it
    // was hidden or stale: spread again at once from where the container really is.
    if (spreadWidth_ == 0) return;
    engine::RectTransform* parent = rectTransformParent.Get();
    if (!parent) return;
    const bool resized = spreadWidth_ != world().screen.width || spreadHeight_ != world().screen.height;
    const engine::Vector3 container = parent->transform().position();
    if (!resized && glm::length(container - zeroPosition) < 0.5f) return;
    zeroPosition = container;
    if (resized) spacingPosition = Step(parent->transform().childCount());
    Place(false);
}

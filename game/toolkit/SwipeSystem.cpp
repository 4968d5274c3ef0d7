/*
 * Records the pointer position at the input system's touch and again at its release, then
 * classifies the straight line between the two and raises OnSwipe. The path taken in between plays
 * no part. The subscriptions last from enable to disable.
 */
#include "toolkit/SwipeSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Input.h"
#include "toolkit/InputSystem.h"

ENGINE_REGISTER_COMPONENT(SwipeSystem)

namespace {
// cos of about 25 degrees against the axes; against the longer diagonals it admits about 50 degrees.
constexpr float kDirectionThreshold = 0.906f;
// In pixels; a movement this short or shorter counts as none.
constexpr float kMinMovement = 0.00001f;
}  // namespace

const std::array<std::pair<SwipeDirection, engine::Vector2>, 8>& SwipeSystem::GetCardinalDirections() {
    // The axes must stay ahead of the diagonals, because FindSwipeDirection takes the first match
    // and the longer diagonals would also match movements close to an axis.
    static const std::array<std::pair<SwipeDirection, engine::Vector2>, 8> table{{
        {SwipeDirection::Up, {0, 1}},
        {SwipeDirection::Down, {0, -1}},
        {SwipeDirection::Left, {-1, 0}},
        {SwipeDirection::Right, {1, 0}},
        {SwipeDirection::UpRight, {1, 1}},
        {SwipeDirection::UpLeft, {-1, 1}},
        {SwipeDirection::DownLeft, {-1, -1}},
        {SwipeDirection::DownRight, {1, -1}},
    }};
    return table;
}

SwipeDirection SwipeSystem::FindSwipeDirection(engine::Vector2 direction) {
    for (const auto& [name, vector] : GetCardinalDirections()) {
        // A movement 20 degrees off vertical, (0.34, 0.94), scores 0.94 with Up and returns it,
        // though UpRight would score 1.28. At 30 degrees, (0.5, 0.87), Up and Right both fail and
        // UpRight matches with 1.37.
        if (glm::dot(direction, vector) > kDirectionThreshold) return name;
    }
    return SwipeDirection::None;
}

void SwipeSystem::OnEnable() {
    InputSystem* input = InputSystem::Instance();
    // Remembered even when null, so OnDisable knows whether there is anything to remove.
    subscribedTo = input;
    if (!input) return;
    input->OnTouch.Add(this, &SwipeSystem::OnTouch);
    input->OnRelease.Add(this, &SwipeSystem::OnRelease);
}

void SwipeSystem::OnDisable() {
    // The input system subscribed to, not a fresh look-up: at shutdown it may already be gone.
    InputSystem* input = subscribedTo.Get();
    subscribedTo.Reset();
    if (!input) return;
    input->OnTouch.Remove(this, &SwipeSystem::OnTouch);
    input->OnRelease.Remove(this, &SwipeSystem::OnRelease);
}

void SwipeSystem::OnTouch() { startTouchPosition = engine::Vector3(engine::Input::MousePosition(), 0); }

void SwipeSystem::OnRelease() {
    endTouchPosition = engine::Vector3(engine::Input::MousePosition(), 0);
    DetectSwipe();
}

void SwipeSystem::DetectSwipe() {
    engine::Vector2 d(endTouchPosition.x - startTouchPosition.x, endTouchPosition.y - startTouchPosition.y);
    const float length = glm::length(d);
    // Avoids dividing by a zero length. The zero vector scores 0 against every table entry, so it
    // comes out as None, and the event is still raised with it.
    d = length > kMinMovement ? d / length : engine::Vector2(0);
    const SwipeDirection direction = FindSwipeDirection(d);
    if (OnSwipe.empty()) return;
    OnSwipe.Raise({{startTouchPosition.x, startTouchPosition.y}, {endTouchPosition.x, endTouchPosition.y}, direction});
}

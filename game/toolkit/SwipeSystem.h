#pragma once
// Classifies each touch of the input system (from press to release) as a swipe in one of eight directions. There
// is no minimum length: any movement counts; only a touch that does not move gives None.

#include <array>
#include <utility>

#include "app/MonoSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "toolkit/SwipeData.h"

class InputSystem;

class SwipeSystem : public MonoSingleton<SwipeSystem> {
    ENGINE_COMPONENT(SwipeSystem)
public:
    engine::Event<SwipeData> OnSwipe;  // one per release

    // The direction table, not normalised (the diagonals are longer), in the order the classifier tries it.
    static const std::array<std::pair<SwipeDirection, engine::Vector2>, 8>& GetCardinalDirections();
    // The first table direction whose dot product with the normalised movement exceeds 0.906, else None.
    static SwipeDirection FindSwipeDirection(engine::Vector2 direction);

    // Handlers of the input system's touch and release.
    void OnTouch();
    void OnRelease();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DetectSwipe();

    engine::Vector3 startTouchPosition{0};
    engine::Vector3 endTouchPosition{0};
    engine::Ref<InputSystem> subscribedTo;
};

#include "toolkit/TweenReserve.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenManager.h"

ENGINE_REGISTER_COMPONENT(TweenReserve)

void TweenReserve::Describe(engine::Fields& f) {
    f("tweens", tweens)("sequences", sequences)("sequenceItems", sequenceItems);
}

void TweenReserve::Awake() {
    const auto figure = [](int value) { return static_cast<size_t>(std::max(0, value)); };
    engine::WorldOf(*this).tweens().Reserve(figure(tweens), figure(sequences), figure(sequenceItems));
}

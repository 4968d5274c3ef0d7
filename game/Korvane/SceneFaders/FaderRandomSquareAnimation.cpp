/*
 * Shuffles the tile list in place with a Fisher-Yates pass from the back.
 */
#include "Korvane/SceneFaders/FaderRandomSquareAnimation.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"

namespace Korvane::SceneFaders {

ENGINE_REGISTER_COMPONENT(FaderRandomSquareAnimation)

void FaderRandomSquareAnimation::Order() {
    for (size_t i = parts.size(); i > 1; --i) {
        // The upper bound has to be exclusive: on the first pass j = i would index past the end.
        const int j = engine::Random::Range(0, static_cast<int>(i));
        std::swap(parts[i - 1], parts[static_cast<size_t>(j)]);
    }
}

}  // namespace Korvane::SceneFaders

/*
 * Sorts the tiles by distance from a point picked at random within the screen size, which gives
 * the base class a spreading order for its fades.
 */
#include "Korvane/SceneFaders/FaderWaveSquareAnimation.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"

namespace Korvane::SceneFaders {

ENGINE_REGISTER_COMPONENT(FaderWaveSquareAnimation)

void FaderWaveSquareAnimation::Order() {
    const int x = engine::Random::Range(0, engine::Screen::width());
    const int y = engine::Random::Range(0, engine::Screen::height());
    OrderFrom({static_cast<float>(x), static_cast<float>(y)});
}

void FaderWaveSquareAnimation::OrderFrom(engine::Vector2 start) {
    // Squared distance sorts the same as true distance and saves the root: offsets (3, 4) and (6,
    // 8) give 25 and 100. Dead tiles count as 0 and go to the front, where Fade passes over them.
    auto distance = [start](const engine::Ref<engine::Image>& tile) {
        if (!tile) return 0.0f;
        const engine::Vector3 p = tile->transform().position();
        const engine::Vector2 d = engine::Vector2(p.x, p.y) - start;
        return d.x * d.x + d.y * d.y;
    };
    std::stable_sort(parts.begin(), parts.end(),
                     [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
}

}  // namespace Korvane::SceneFaders

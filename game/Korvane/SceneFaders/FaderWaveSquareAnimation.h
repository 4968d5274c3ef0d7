#pragma once
// A cover of tiles that appear (and vanish) in a wave spreading from a random point of the screen, nearest first.

#include "Korvane/SceneFaders/FaderSquareAnimationBase.h"
#include "engine/core/Math.h"

namespace Korvane::SceneFaders {

class FaderWaveSquareAnimation : public FaderSquareAnimationBase {
    ENGINE_COMPONENT(FaderWaveSquareAnimation)
public:
    static constexpr const char* kFullName = "Korvane.SceneFaders.FaderWaveSquareAnimation";

    // Orders `parts` by the distance of each tile's screen position from `start`, nearest first (stable).
    void OrderFrom(engine::Vector2 start);

protected:
    void Order() override;
};

}  // namespace Korvane::SceneFaders

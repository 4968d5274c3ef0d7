#pragma once
// A cover of tiles that appear (and vanish) one by one in a random order, new for every cover and uncover.

#include "Korvane/SceneFaders/FaderSquareAnimationBase.h"

namespace Korvane::SceneFaders {

class FaderRandomSquareAnimation : public FaderSquareAnimationBase {
    ENGINE_COMPONENT(FaderRandomSquareAnimation)
public:
    static constexpr const char* kFullName = "Korvane.SceneFaders.FaderRandomSquareAnimation";

protected:
    void Order() override;
};

}  // namespace Korvane::SceneFaders

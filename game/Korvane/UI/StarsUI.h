#pragma once
// A row of stars: the first `count` slots show a won star, the rest an empty slot.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Korvane::UI {

class StarsUI : public engine::Component {
    ENGINE_COMPONENT(StarsUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.StarsUI";
    std::vector<engine::Ref<engine::Image>> stars;  // the slots, in order
    engine::Sprite starIcon;                        // a won star
    engine::Sprite starBackgroundIcon;              // an empty slot

    void Describe(engine::Fields& f) override;
    void SetCount(int count);
};

}  // namespace Korvane::UI

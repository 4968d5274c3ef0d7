#pragma once
// Developer tool: a key (F2 by default) shows and hides the engine's sample screens that the root scene carries,
// so the interface and rendering features can be looked at in the running game.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Korvane::DeveloperUtilities {

class SampleShowcase : public engine::Component {
    ENGINE_COMPONENT(SampleShowcase)
public:
    static constexpr const char* kFullName = "Korvane.DeveloperUtilities.SampleShowcase";
    engine::Ref<engine::SceneObject> samples;  // shown and hidden as a whole
    std::string key = "F2";                    // key name as engine::KeyName spells it

    void Describe(engine::Fields& f) override;
    // Shows the samples when hidden, hides them when shown.
    void Toggle();

protected:
    void Awake() override;
    void Update() override;

private:
    int keyCode_ = 0;  // resolved from `key` once
};

}  // namespace Korvane::DeveloperUtilities

#pragma once
// The on-screen frame-rate label ("59 FPS"), refreshed every `refresh` seconds (0: every frame) with the same
// sampling rule as the performance optimizer. The QA console switches it on and off.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::DeveloperUtilities {

class FPSCounter : public engine::Component {
    ENGINE_COMPONENT(FPSCounter)
public:
    static constexpr const char* DisplayFormat = "{0} FPS";
    engine::Ref<engine::TextLabel> fpsText;  // the label on this object
    float timer = 0;                         // seconds left until the next refresh
    float refresh = 0;                       // refresh interval, seconds; 0 refreshes every frame

    void Describe(engine::Fields& f) override;

    // The value shown, whole frames per second.
    float AverageFramerate() const { return averageFramerate_; }

protected:
    void Awake() override { OnValidate(); }
    void OnValidate();
    void Update() override;

private:
    float averageFramerate_ = 0;
};

}  // namespace Korvane::DeveloperUtilities

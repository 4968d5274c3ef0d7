#pragma once
// One switch of the performance tester: a label, and a button coloured pure green while its feature is on and
// pure red while it is off. The colour follows the button's own choice, not a new reading of the feature.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::DeveloperUtilities {

class PerfomanceTesterButton : public engine::Component {
    ENGINE_COMPONENT(PerfomanceTesterButton)
public:
    engine::Ref<engine::TextLabel> text;  // the label among the children
    engine::Ref<engine::Button> button;   // the button on this object
    std::function<bool()> predicate;      // whether the feature is on
    std::function<void(bool)> execute;    // switches the feature on or off

    void Describe(engine::Fields& f) override;

    // Shows `buttonText`, keeps both functions, attaches the click and colours the button by `predicate()`.
    void Init(const std::string& buttonText, std::function<bool()> isOn, std::function<void(bool)> setOn);
    void OnButtonClicked();
    // Green (0, 1, 0, 1) when enabled, red (1, 0, 0, 1) otherwise, on the button's own image.
    void ChangeColor(bool enabled);

protected:
    void Awake() override { OnValidate(); }
    void OnValidate();
};

}  // namespace Korvane::DeveloperUtilities

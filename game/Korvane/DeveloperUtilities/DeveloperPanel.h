#pragma once
// The developer panel: the access gate and the tools it unlocks. Access granted shows every tool (and turns
// the developer keys on for the rest of the run); the gate's close button hides them again, each tool keeping
// its panel's open state.

#include <vector>

#include "Korvane/DeveloperUtilities/AccessPanel.h"
#include "Korvane/DeveloperUtilities/BaseDeveloperTool.h"
#include "app/MonoSingleton.h"
#include "engine/core/Fields.h"

namespace Korvane::DeveloperUtilities {

class DeveloperPanel : public MonoSingleton<DeveloperPanel> {
    ENGINE_COMPONENT(DeveloperPanel)
public:
    static constexpr const char* kFullName = "Korvane.DeveloperUtilities.DeveloperPanel";
    engine::Ref<AccessPanel> accessPanel;                        // the gate
    std::vector<engine::Ref<BaseDeveloperTool>> developerTools;  // the tools the gate unlocks, in order

    void Describe(engine::Fields& f) override;

    // Opens the gate (the gate closes itself).
    void TogglePanel();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnAccessGranted();
    void OnExit();
};

}  // namespace Korvane::DeveloperUtilities

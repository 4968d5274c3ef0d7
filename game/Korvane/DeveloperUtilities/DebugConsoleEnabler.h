#pragma once
// The developer tool that opens the in-game debug console (DebugConsole) without an entry code. Every press
// opens the console; the console closes itself.

#include "Korvane/DeveloperUtilities/BaseDeveloperTool.h"

namespace Korvane::DeveloperUtilities {

class DebugConsoleEnabler : public BaseDeveloperTool {
    ENGINE_COMPONENT(DebugConsoleEnabler)
public:
    void Describe(engine::Fields& f) override { BaseDeveloperTool::Describe(f); }

protected:
    void InitInternal() override {}
    void TogglePanel() override;
};

}  // namespace Korvane::DeveloperUtilities

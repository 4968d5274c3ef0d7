#include "Korvane/DeveloperUtilities/DeveloperPanelEnabler.h"

#include "Korvane/DeveloperUtilities/DeveloperPanel.h"
#include "engine/core/ComponentRegistry.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(DeveloperPanelEnabler)

void DeveloperPanelEnabler::Describe(engine::Fields& f) {
    f("settingsUI", settingsUI);
}

void DeveloperPanelEnabler::OnPointerDown(const engine::PointerEventData&) {
    if (!DeveloperPanel::Instance() || !settingsUI || !settingsUI->IsOpened()) return;
    // A second finger restarts the wait rather than leaving the first one running unseen.
    if (waitAndShowCoroutine.running()) StopRoutine(waitAndShowCoroutine);
    waitAndShowCoroutine = StartRoutine(WaitAndShow());
}

void DeveloperPanelEnabler::OnPointerUp(const engine::PointerEventData&) {
    if (waitAndShowCoroutine.valid()) StopRoutine(waitAndShowCoroutine);
}

engine::Routine DeveloperPanelEnabler::WaitAndShow() {
    // Real seconds: the open settings hold a run (time scale 0), and the hold must still count there.
    co_await engine::WaitRealSeconds(timeToOpen);
    if (DeveloperPanel* panel = DeveloperPanel::Instance()) panel->TogglePanel();
}

}  // namespace Korvane::DeveloperUtilities

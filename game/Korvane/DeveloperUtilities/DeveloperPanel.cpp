/*
 * Ties the access gate's two events to the list of tools: a grant turns the developer keys on and
 * shows the tools, an exit hides them. Start subscribes and OnDestroy unsubscribes, both only when
 * a gate is set.
 */
#include "Korvane/DeveloperUtilities/DeveloperPanel.h"

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "engine/core/ComponentRegistry.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(DeveloperPanel)

void DeveloperPanel::Describe(engine::Fields& f) {
    f("accessPanel", accessPanel)("developerTools", developerTools);
    f.Operation("TogglePanel", &DeveloperPanel::TogglePanel);
}

void DeveloperPanel::Start() {
    if (!accessPanel) return;
    accessPanel->OnAccessGranted.Add(this, &DeveloperPanel::OnAccessGranted);
    accessPanel->OnExit.Add(this, &DeveloperPanel::OnExit);
}

void DeveloperPanel::OnDestroy() {
    if (!accessPanel) return;
    accessPanel->OnAccessGranted.Remove(this, &DeveloperPanel::OnAccessGranted);
    accessPanel->OnExit.Remove(this, &DeveloperPanel::OnExit);
}

void DeveloperPanel::TogglePanel() {
    if (accessPanel) accessPanel->Show();
}

void DeveloperPanel::OnAccessGranted() {
    DeveloperKeys::SetEnabled(true);
    for (auto& tool : developerTools) {
        // Empty entries are skipped, so a tool that is not there does not keep the later ones from
        // showing.
        if (tool) tool->Show();
    }
}

void DeveloperPanel::OnExit() {
    for (auto& tool : developerTools) {
        if (tool) tool->Hide();
    }
}

}  // namespace Korvane::DeveloperUtilities

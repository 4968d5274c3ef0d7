/*
 * Drives a tool through two independent switches: Show and Hide set the canvas, while the toggle
 * button flips the panel.
 */
#include "Korvane/DeveloperUtilities/BaseDeveloperTool.h"

#include "engine/core/SceneObject.h"

namespace Korvane::DeveloperUtilities {

void BaseDeveloperTool::Describe(engine::Fields& f) {
    f("content", content)("canvas", canvas)("toggleConsole", toggleConsole)("isOpened", isOpened);
    f.Operation("Show", &BaseDeveloperTool::Show);
    f.Operation("Hide", &BaseDeveloperTool::Hide);
}

void BaseDeveloperTool::Start() {
    if (toggleConsole) toggleConsole->onClick.Add(this, &BaseDeveloperTool::OnToggle);
    InitInternal();
}

void BaseDeveloperTool::Show() {
    if (canvas) canvas->SetEnabled(true);
}

void BaseDeveloperTool::Hide() {
    if (canvas) canvas->SetEnabled(false);
}

void BaseDeveloperTool::TogglePanel() {
    // Flips the flag without asking the panel, so the scene's isOpened must match the panel's
    // initial state; otherwise the first click changes nothing visible.
    isOpened = !isOpened;
    if (content) content->SetActive(isOpened);
}

}  // namespace Korvane::DeveloperUtilities

/*
 * Each toggle flips `isOpened` and asks the live console, if there is one, to show its panel;
 * nothing here hides it.
 */
#include "Korvane/DeveloperUtilities/DebugConsoleEnabler.h"

#include "Korvane/DeveloperUtilities/DebugConsole.h"
#include "engine/core/ComponentRegistry.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(DebugConsoleEnabler)

void DebugConsoleEnabler::TogglePanel() {
    isOpened = !isOpened;
    if (DebugConsole* console = DebugConsole::Instance()) console->ShowDebugPanel(false);
}

}  // namespace Korvane::DeveloperUtilities

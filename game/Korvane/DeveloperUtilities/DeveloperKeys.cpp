/*
 * Keeps one process-wide flag, off at start, which GetKeyDown tests first, so the input is not
 * read while it is off.
 */
#include "Korvane/DeveloperUtilities/DeveloperKeys.h"

#include "engine/platform/Input.h"

namespace Korvane::DeveloperUtilities {

namespace {
bool enabled = false;
}

bool DeveloperKeys::Enabled() { return enabled; }
void DeveloperKeys::SetEnabled(bool value) { enabled = value; }
bool DeveloperKeys::GetKeyDown(engine::Key key) { return enabled && engine::Input::GetKeyDown(key); }

}  // namespace Korvane::DeveloperUtilities

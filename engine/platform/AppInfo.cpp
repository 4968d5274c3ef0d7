/*
 * Returns the version string that the HORDEDRIVE_VERSION macro supplies at compile time.
 */
#include "engine/platform/AppInfo.h"

namespace engine {

const char* ApplicationVersion() { return HORDEDRIVE_VERSION; }

}  // namespace engine

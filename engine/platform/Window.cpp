#include "engine/platform/Platform.h"

namespace engine {

// Replaced by the SDL window.
std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, std::string& error) {
    (void)options;
    error = "this build has no window support yet";
    return nullptr;
}

}  // namespace engine

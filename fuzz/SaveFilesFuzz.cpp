// The save folder's small files that a player (or a tool) may edit by hand: the input as developer.json and as
// window.json. Neither may stop the game: the access code is always four digits (the file's or the default), and
// a window state keeps every value in its range and saves and reads back the same.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Korvane/DeveloperUtilities/AccessCode.h"
#include "FuzzFiles.h"
#include "engine/core/Log.h"
#include "engine/platform/WindowState.h"

namespace {

bool InRange(const engine::WindowState& s) {
    using W = engine::WindowState;
    const bool defaultSize = s.width == W{}.width && s.height == W{}.height;
    const bool sized = s.width >= W::kMinSize && s.width <= W::kMaxSize && s.height >= W::kMinSize &&
                       s.height <= W::kMaxSize;
    const bool placed = !s.hasPosition || (s.x >= -W::kMaxOffset && s.x <= W::kMaxOffset &&
                                           s.y >= -W::kMaxOffset && s.y <= W::kMaxOffset);
    return (defaultSize || sized) && placed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Korvane::DeveloperUtilities::AccessCode;
    static const std::string dir = [] {
        unsetenv(AccessCode::kEnvironmentVariable);
        engine::Log::SetSink([](const engine::LogLine&) {});
        return fuzz::MakeFolder("save");
    }();

    fuzz::WriteInput(dir + "/" + AccessCode::kFileName, data, size);
    if (!AccessCode::IsValid(AccessCode::Configured(dir))) __builtin_trap();

    const std::string window = dir + "/window.json";
    fuzz::WriteInput(window, data, size);
    engine::WindowState state;
    std::string warning;
    engine::LoadWindowState(window, state, warning);
    if (!InRange(state) || warning.size() > 4096) __builtin_trap();
    std::string error;
    if (!engine::SaveWindowState(window, state, error)) __builtin_trap();
    engine::WindowState again;
    if (!engine::LoadWindowState(window, again, warning)) __builtin_trap();
    if (again.width != state.width || again.height != state.height || again.hasPosition != state.hasPosition ||
        again.fullScreen != state.fullScreen || (state.hasPosition && (again.x != state.x || again.y != state.y))) {
        __builtin_trap();
    }
    return 0;
}

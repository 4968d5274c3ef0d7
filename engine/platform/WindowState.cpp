/*
 * Stores a window's size, place and full-screen flag as a small JSON object and reads them back.
 * Loading parses without exceptions, then takes size, position and flag as separate groups, so a
 * bad group leaves the caller's values alone while the others still apply. Saving goes through a
 * temporary file beside the target, and the target is replaced only after the text has been
 * written out.
 */
#include "engine/platform/WindowState.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Takes `key` into `out` when it is an integer in [lo, hi].
bool ReadInt(const nlohmann::json& j, const char* key, int lo, int hi, int& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    // Compared as 64 bits before the narrowing cast, so 5000000000 fails the range test instead of
    // wrapping into a plausible int.
    const long long v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

bool LoadWindowState(const std::string& path, WindowState& state, std::string& warning) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!in || j.is_discarded() || !j.is_object()) {
        warning = path + ": not a window state (JSON object); using the default window";
        return false;
    }
    // Size is taken as a pair: a width of 800 with a height of 100 (below kMinSize) changes
    // neither.
    int w = state.width, h = state.height;
    if (ReadInt(j, "width", WindowState::kMinSize, WindowState::kMaxSize, w) &&
        ReadInt(j, "height", WindowState::kMinSize, WindowState::kMaxSize, h)) {
        state.width = w;
        state.height = h;
    }
    int x = 0, y = 0;
    if (ReadInt(j, "x", -WindowState::kMaxOffset, WindowState::kMaxOffset, x) &&
        ReadInt(j, "y", -WindowState::kMaxOffset, WindowState::kMaxOffset, y)) {
        state.x = x;
        state.y = y;
        state.hasPosition = true;
    }
    if (const auto it = j.find("fullScreen"); it != j.end() && it->is_boolean()) state.fullScreen = it->get<bool>();
    return true;
}

bool SaveWindowState(const std::string& path, const WindowState& state, std::string& error) {
    nlohmann::json j = {{"width", state.width}, {"height", state.height}, {"fullScreen", state.fullScreen}};
    if (state.hasPosition) {
        j["x"] = state.x;
        j["y"] = state.y;
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << j.dump(2) << "\n";
        // Flushing makes a write failure show in the stream state here, while the old file is
        // still intact.
        out.flush();
        if (!out) {
            error = temporary + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine

#pragma once
// Where the window was and how big, kept between runs in `window.json` of the save folder, so the game opens as
// the player left it. A missing or unreadable file gives the defaults; values out of range are dropped.

#include <string>

namespace engine {

struct WindowState {
    int width = 540;   // windowed size in screen points (not the full-screen size)
    int height = 960;
    int x = 0;         // windowed position of the top-left corner; used only when hasPosition
    int y = 0;
    bool hasPosition = false;
    bool fullScreen = false;

    static constexpr int kMinSize = 160;
    static constexpr int kMaxSize = 16384;
    static constexpr int kMaxOffset = 65536;  // |x|, |y| beyond this cannot be on any display
};

// Reads `path` into `state`, keeping defaults for what is missing or out of range. False, with `warning`
// naming the file and the reason, when the file exists but cannot be read; a missing file is not a warning.
bool LoadWindowState(const std::string& path, WindowState& state, std::string& warning);
// Writes `state` to `path` atomically (a temporary file renamed over it). False with `error` on failure.
bool SaveWindowState(const std::string& path, const WindowState& state, std::string& error);

}  // namespace engine

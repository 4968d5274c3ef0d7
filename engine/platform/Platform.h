#pragma once
// The window: an SDL2 window with an OpenGL context and its event pump. Headless runs have none.

#include <memory>
#include <string>

#include "engine/platform/WindowState.h"

namespace engine {

class WorldBase;

struct WindowOptions {
    int width = 540;   // portrait by default
    int height = 960;
    std::string title = "hordedrive";
    bool resizable = true;
    bool hidden = false;  // benchmarks and tests that only need the context
    bool hasPosition = false;  // place the window at (x, y) instead of centring it
    int x = 0;
    int y = 0;
    bool fullScreen = false;   // open in full screen (F11 leaves it)
    bool fitDisplay = false;   // hold the size to the display's usable area (a size read from a file)
};

// The options that reopen a window as `state` left it.
WindowOptions WindowOptionsFrom(const WindowState& state);

class Platform {
public:
    virtual ~Platform() = default;
    // Takes the window's events into `world` (input, resize, F11). False once the user closed the window.
    virtual bool PumpEvents(WorldBase& world) = 0;
    // Seconds since the window opened (a monotonic clock).
    virtual double Now() const = 0;
    // Sleeps as needed so that frames run no faster than `fps` (no cap when fps <= 0).
    virtual void CapFrameRate(int fps) = 0;
    // The window's windowed size and place and whether it is in full screen, to open it the same way next run.
    virtual WindowState State() const = 0;
};

// Opens the window with a GL 3.3 core context; nullptr with `error` when it cannot.
std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, std::string& error);

}  // namespace engine

#pragma once
// Screen size and resolution of the current world, in pixels. The window keeps it in step with its drawable
// size; headless runs keep the default portrait 540 x 960 unless a test sets another.

namespace engine {

struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 160;
    bool fullScreen = false;
    // Set by SetResolution; the window applies it on the next frame.
    bool resolutionRequested = false;
    // Set by SetFullScreen; the window goes in or out of full screen on the next frame.
    bool fullScreenRequested = false;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    // Asks for a new resolution (the window resizes its drawable; headless worlds take it at once).
    static void SetResolution(int width, int height, bool fullScreen);
    // Asks the window to go into or out of full screen, as F11 does (headless worlds take it at once).
    static void SetFullScreen(bool on);
    static ScreenState& State();
};

}  // namespace engine

#include "engine/core/Time.h"

#include "engine/core/Screen.h"
#include "engine/core/WorldBase.h"

namespace engine {

TimeState& Time::State() { return WorldBase::Current().time; }
float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return State().smoothDeltaTime; }
// The clocks are kept as double and narrowed only on return: near 100000 seconds neighbouring
// floats are about 0.008 s apart.
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return State().frameCount; }
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

ScreenState& Screen::State() { return WorldBase::Current().screen; }
int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
bool Screen::fullScreen() { return State().fullScreen; }
void Screen::SetFullScreen(bool on) {
    ScreenState& s = State();
    s.fullScreen = on;
    if (!WorldBase::Current().headless()) s.fullScreenRequested = true;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    ScreenState& s = State();
    if (width <= 0 || height <= 0) return;
    s.fullScreen = fullScreen;
    if (WorldBase::Current().headless()) {
        s.width = width;
        s.height = height;
    } else {
        s.width = width;
        s.height = height;
        s.resolutionRequested = true;
    }
}

}  // namespace engine
